#pragma once
// The print canvas on a QPrinter: millimetres of the printable area become
// device pixels of the printer, texts go out in the chosen font. The canvas
// opens its painter on the printer when it is created (the job starts) and
// EndDoc closes it (the job is sent, or the PDF file written).
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <memory>
#include <string>

#include "common/print_canvas.h"

class QPrinter;

namespace zeph {

// Whether `path` is a file that holds a whole PDF document: it ends with
// the "%%EOF" trailer (a line end may follow).
bool PdfFileComplete(const QString& path);

class QtPrintCanvas : public PrintCanvas {
public:
    // Starts the job on `printer`, which must outlive the canvas. Throws
    // std::runtime_error when the printer cannot start (no printer, a file
    // that cannot be written).
    explicit QtPrintCanvas(QPrinter& printer);
    ~QtPrintCanvas() override;
    QtPrintCanvas(const QtPrintCanvas&) = delete;
    QtPrintCanvas& operator=(const QtPrintCanvas&) = delete;

    double PrintableWidth() const override { return width_; }
    double PrintableHeight() const override { return height_; }
    double TwipsPerPixelX() const override { return twipsPerPixelX_; }
    double TwipsPerPixelY() const override { return twipsPerPixelY_; }
    // Ends the job; a second call does nothing. Throws std::runtime_error
    // when the job did not finish: the painter or the printer reports an
    // error, or the PDF file written is not a complete PDF file (a disk that
    // filled up, a device that takes nothing); a PDF file that was there
    // before is then left as it was.
    void EndDoc() override;

    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;

protected:
    void DeviceNewPage() override;
    void DeviceFont(const PrintFont& font) override;
    void DeviceText(double x, double y, std::string_view text, std::int32_t color) override;
    void DeviceLine(double x1, double y1, double x2, double y2, std::int32_t color, int width) override;
    void DeviceRectangle(double x1, double y1, double x2, double y2, std::int32_t color, int width, bool filled,
                         std::int32_t fill) override;
    void DevicePoint(double x, double y, std::int32_t color, int width) override;

private:
    QPointF Px(double x, double y) const;
    void CheckOpen() const;
    // A PDF job writes a temporary file beside its file, which replaces the
    // file only when the job is whole; the printer keeps its file name.
    void PrintIntoTemporaryFile();
    void DropTemporaryFile();
    // Lines that each start where the one before ended, in one colour and
    // width, are kept as one run and stroked as one path when something else
    // is drawn, the page changes or the job ends. A curve printed as separate
    // strokes overlaps itself at every joint, and a viewer's smoothing then
    // shows it beaded, dashed where it lies on a grid line.
    void StrokeRun();

    QPolygonF run_;
    QColor runColor_;
    int runWidth_ = 0;

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    std::unique_ptr<QFontMetricsF> metrics_;
    double width_ = 0;
    double height_ = 0;
    double pixelsPerMmX_ = 1;
    double pixelsPerMmY_ = 1;
    double twipsPerPixelX_ = 1;
    double twipsPerPixelY_ = 1;
    std::string temporaryFile_;
    std::string targetFile_;
};

}  // namespace zeph
