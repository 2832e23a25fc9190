#pragma once
// The graph's drawing surface on a QPainter (the widget's back-buffer image,
// or any other paint device), and text measurement in a QFont, both in twips.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <cstdint>

#include "graph/model/draw_surface.h"

namespace zeph {

// A colour red + 256 * green + 65536 * blue as a QColor; a system colour code
// (top bit set) takes the matching colour of the application palette.
QColor ToQColor(std::int32_t color);

// Measures text in a font; widths and heights in twips.
class FontTextMeasurer : public TextMeasurer {
public:
    FontTextMeasurer(const QFont& font, double twipsPerPixelX, double twipsPerPixelY);
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;
    void SetFont(const QFont& font);
    void SetTwipsPerPixel(double x, double y);
    const QFont& Font() const { return font_; }
    std::uint64_t Revision() const override { return revision_; }

private:
    QFont font_;
    QFontMetricsF metrics_;
    double twipsPerPixelX_;
    double twipsPerPixelY_;
    std::uint64_t revision_ = 0;
};

// Draws in twips onto the painter's device. Consecutive lines of one colour
// and width go out as one polyline.
class QPainterSurface : public DrawSurface {
public:
    QPainterSurface(QPainter& painter, const QFont& font, double twipsPerPixelX, double twipsPerPixelY);
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    double TwipsPerPixelX() const override { return twipsPerPixelX_; }
    double TwipsPerPixelY() const override { return twipsPerPixelY_; }
    double TextWidth(std::string_view text) const override { return measurer_.TextWidth(text); }
    double TextHeight(std::string_view text) const override { return measurer_.TextHeight(text); }

    void Clear(std::int32_t backColor) override;
    void SetLineWidth(int pixels) override;
    void SetDrawMode(DrawMode mode) override { mode_ = mode; }
    void SetPixel(double x, double y, std::int32_t color) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y, std::int32_t color) override;
    void Line(double x1, double y1, double x2, double y2, std::int32_t color) override;
    void Rectangle(double x1, double y1, double x2, double y2, std::int32_t outline,
                   std::optional<std::int32_t> fill) override;
    void Ellipse(double cx, double cy, double radius, double aspect, std::int32_t color) override;
    void Text(double x, double y, std::string_view text, std::int32_t color, bool bold) override;
    void BlendBox(double x1, double y1, double x2, double y2, std::int32_t color, int opacity) override;
    void Picture(const std::string& encodedImage) override;

    // Draws the lines still waiting; every other call does it first.
    void Flush();

private:
    QPoint Px(double x, double y) const;
    QPen MakePen(std::int32_t color) const;

    QPainter& painter_;
    QFont font_;
    FontTextMeasurer measurer_;
    double twipsPerPixelX_;
    double twipsPerPixelY_;
    int width_ = 1;
    DrawMode mode_ = DrawMode::CopyPen;
    QPoint current_;
    QPolygon pending_;
    std::int32_t pendingColor_ = 0;
};

}  // namespace zeph
