#include "platform/qt_print_canvas.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include "common/files.h"

namespace zeph {

namespace {

// A report's PDF file is read back whole before it replaces the old one.
constexpr std::size_t kMaxReportFileBytes = std::size_t{1} << 30;

// A system colour code (top bit set) prints black.
QColor Colour(std::int32_t color) {
    if (color < 0) return QColor(Qt::black);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtPrintCanvas::QtPrintCanvas(QPrinter& printer) : printer_(printer) {
    PrintIntoTemporaryFile();
    if (!painter_.begin(&printer_)) {
        DropTemporaryFile();
        throw std::runtime_error("The printer could not start printing.");
    }
    const QRectF area = printer_.pageLayout().paintRect(QPageLayout::Millimeter);
    width_ = area.width();
    height_ = area.height();
    const double dpiX = printer_.logicalDpiX() > 0 ? printer_.logicalDpiX() : printer_.resolution();
    const double dpiY = printer_.logicalDpiY() > 0 ? printer_.logicalDpiY() : printer_.resolution();
    pixelsPerMmX_ = dpiX / 25.4;
    pixelsPerMmY_ = dpiY / 25.4;
    twipsPerPixelX_ = 1440.0 / dpiX;
    twipsPerPixelY_ = 1440.0 / dpiY;
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    DeviceFont(Font());
}

QtPrintCanvas::~QtPrintCanvas() {
    if (painter_.isActive()) {
        StrokeRun();
        painter_.end();
    }
    DropTemporaryFile();
}

void QtPrintCanvas::PrintIntoTemporaryFile() {
    if (printer_.outputFormat() != QPrinter::PdfFormat) return;
    const std::string target = printer_.outputFileName().toStdString();
    if (target.empty()) return;
    // The PDF writer empties the file it opens before it writes: a job that
    // fails half-way (a disk that fills up) would leave half a report in
    // place of a good one. It writes beside it, and the file is replaced
    // once the job is whole. A device or a folder is left to the writer,
    // which fails on it as before; a file without any write permission is
    // protected, also from root, as a saved project is.
    const std::string real = FollowLinks(target);
    struct stat st {};
    if (::stat(real.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return;
        if (!WriteProtectedReason(real).empty()) throw std::runtime_error("The file may not be written.");
    }
    std::string pattern = GetFilePath(real) + TemporaryPrefix(GetFileName(real), 255) + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    ::close(fd);
    temporaryFile_ = pattern;
    targetFile_ = target;
    printer_.setOutputFileName(QString::fromStdString(temporaryFile_));
}

void QtPrintCanvas::DropTemporaryFile() {
    if (temporaryFile_.empty()) return;
    ::unlink(temporaryFile_.c_str());
    temporaryFile_.clear();
    printer_.setOutputFileName(QString::fromStdString(targetFile_));
}

void QtPrintCanvas::EndDoc() {
    if (!painter_.isActive()) return;
    StrokeRun();
    const bool ended = painter_.end();
    const QPrinter::PrinterState state = printer_.printerState();
    const QString written = printer_.outputFileName();
    const std::string temporary = temporaryFile_;
    if (!ended || state == QPrinter::Error || state == QPrinter::Aborted) {
        DropTemporaryFile();
        throw std::runtime_error("The printer could not finish the job.");
    }
    // The PDF writer does not report a write that failed (a full disk): the
    // file must be a file, and end with the trailer that the writer puts last.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !PdfFileComplete(written)) {
        DropTemporaryFile();
        throw std::runtime_error("The PDF file was not written completely.");
    }
    if (temporary.empty()) return;
    std::string bytes, reason;
    const bool replaced = ReadFileBytes(temporary, bytes, &reason, kMaxReportFileBytes) &&
                          WriteFileAtomic(targetFile_, bytes, &reason);
    DropTemporaryFile();
    if (!replaced) throw std::runtime_error("The PDF file was not written: " + reason);
}

bool PdfFileComplete(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() < 16) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(info.size() - 16)) return false;
    const QByteArray tail = file.read(16);
    return tail.size() == 16 && tail.trimmed().endsWith("%%EOF");
}

void QtPrintCanvas::CheckOpen() const {
    if (!painter_.isActive()) throw std::logic_error("The print job has ended.");
}

QPointF QtPrintCanvas::Px(double x, double y) const { return QPointF(x * pixelsPerMmX_, y * pixelsPerMmY_); }

double QtPrintCanvas::TextWidth(std::string_view text) const {
    return metrics_->horizontalAdvance(ToQString(text)) / pixelsPerMmX_;
}

double QtPrintCanvas::TextHeight(std::string_view) const { return metrics_->lineSpacing() / pixelsPerMmY_; }

void QtPrintCanvas::StrokeRun() {
    if (run_.isEmpty()) return;
    painter_.setPen(QPen(runColor_, runWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(run_);
    run_.clear();
}

void QtPrintCanvas::DeviceNewPage() {
    CheckOpen();
    StrokeRun();
    if (!printer_.newPage()) throw std::runtime_error("The printer could not start a new page.");
}

void QtPrintCanvas::DeviceFont(const PrintFont& font) {
    font_ = QFont(QString::fromStdString(font.Name));
    font_.setPointSizeF(font.Size > 0 ? font.Size : 8);
    font_.setBold(font.Bold);
    metrics_ = std::make_unique<QFontMetricsF>(font_, &printer_);
    if (painter_.isActive()) painter_.setFont(font_);
}

void QtPrintCanvas::DeviceText(double x, double y, std::string_view text, std::int32_t color) {
    CheckOpen();
    StrokeRun();
    painter_.setFont(font_);
    painter_.setPen(Colour(color));
    const QPointF at = Px(x, y);
    painter_.drawText(QPointF(at.x(), at.y() + metrics_->ascent()), ToQString(text));
}

void QtPrintCanvas::DeviceLine(double x1, double y1, double x2, double y2, std::int32_t color, int width) {
    CheckOpen();
    const QPointF from = Px(x1, y1);
    const QColor colour = Colour(color);
    if (run_.isEmpty() || run_.last() != from || runColor_ != colour || runWidth_ != width) {
        StrokeRun();
        run_.append(from);
        runColor_ = colour;
        runWidth_ = width;
    }
    run_.append(Px(x2, y2));
}

void QtPrintCanvas::DeviceRectangle(double x1, double y1, double x2, double y2, std::int32_t color, int width,
                                    bool filled, std::int32_t fill) {
    CheckOpen();
    StrokeRun();
    QPen pen(Colour(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(filled ? QBrush(Colour(fill)) : QBrush(Qt::NoBrush));
    painter_.drawRect(QRectF(Px(x1, y1), Px(x2, y2)).normalized());
}

void QtPrintCanvas::DevicePoint(double x, double y, std::int32_t color, int width) {
    CheckOpen();
    StrokeRun();
    QPen pen(Colour(color), width, Qt::SolidLine, Qt::RoundCap);
    painter_.setPen(pen);
    painter_.drawPoint(Px(x, y));
}

}  // namespace zeph
