/*
 * Carries out the graph's drawing calls, given in twips, on a QPainter, and measures text for
 * them. Coordinates become pixels by dividing by the twips-per-pixel factors and rounding; integer
 * colours pass through ToQColor. Successive LineTo calls of one colour are collected into a
 * pending polyline. That polyline is drawn when another call, a colour change, a width change or
 * the destructor flushes it, so the device receives the drawing in call order. The surface's own
 * measurer uses the same font and scale as its drawing.
 */
#include "graph/widget/qpainter_surface.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPalette>
#include <QString>
#include <algorithm>
#include <cmath>

#include "common/rounding.h"

namespace zeph {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Rounds to the nearest pixel and clamps to plus or minus one million. A NaN fails both
// comparisons and so becomes the lower bound. For example, 1500 twips at 15 twips per pixel gives
// 100.
int ToPixel(double twips, double twipsPerPixel) {
    const double v = twips / twipsPerPixel;
    if (!(v > -1e6)) return -1000000;
    if (!(v < 1e6)) return 1000000;
    return static_cast<int>(std::lround(v));
}

}  // namespace

QColor ToQColor(std::int32_t color) {
    // A non-negative value holds red in the low byte, then green, then blue; for example,
    // 0x0000FF00 gives green 255.
    if (color >= 0) return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    const QPalette palette = QApplication::palette();
    // A negative value is a system colour code whose low byte picks a palette role; any code not
    // listed falls back to black.
    switch (color & 0xFF) {
        case 0x05: return palette.color(QPalette::Base);        // window background
        case 0x08: return palette.color(QPalette::Text);        // window text
        case 0x0F: return palette.color(QPalette::Button);      // button face
        case 0x12: return palette.color(QPalette::ButtonText);  // button text
        case 0x0D: return palette.color(QPalette::Highlight);
        case 0x0E: return palette.color(QPalette::HighlightedText);
        default: return QColor(Qt::black);
    }
}

// ---------------------------------------------------------------------------

FontTextMeasurer::FontTextMeasurer(const QFont& font, double twipsPerPixelX, double twipsPerPixelY)
    : font_(font), metrics_(font), twipsPerPixelX_(twipsPerPixelX), twipsPerPixelY_(twipsPerPixelY) {}

double FontTextMeasurer::TextWidth(std::string_view text) const {
    return metrics_.horizontalAdvance(ToQString(text)) * twipsPerPixelX_;
}

// The height is the font's line height, whatever the text is.
double FontTextMeasurer::TextHeight(std::string_view) const { return metrics_.height() * twipsPerPixelY_; }

void FontTextMeasurer::SetFont(const QFont& font) {
    font_ = font;
    metrics_ = QFontMetricsF(font);
    // The revision rises on every font change, so a cached measurement can tell that it is stale.
    ++revision_;
}

void FontTextMeasurer::SetTwipsPerPixel(double x, double y) {
    // The revision moves only when a factor actually changes, so setting the same scale again
    // invalidates nothing.
    if (x == twipsPerPixelX_ && y == twipsPerPixelY_) return;
    twipsPerPixelX_ = x;
    twipsPerPixelY_ = y;
    ++revision_;
}

// ---------------------------------------------------------------------------

QPainterSurface::QPainterSurface(QPainter& painter, const QFont& font, double twipsPerPixelX, double twipsPerPixelY)
    : painter_(painter),
      font_(font),
      measurer_(font, twipsPerPixelX, twipsPerPixelY),
      twipsPerPixelX_(twipsPerPixelX),
      twipsPerPixelY_(twipsPerPixelY) {
    // Antialiasing is off so that one-pixel grid and curve lines stay crisp on whole pixels, while
    // text keeps its smoothing.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setFont(font_);
}

// Any pending lines are drawn here, so the painter must still be active when the surface is
// destroyed.
QPainterSurface::~QPainterSurface() { Flush(); }

QPoint QPainterSurface::Px(double x, double y) const {
    return QPoint(ToPixel(x, twipsPerPixelX_), ToPixel(y, twipsPerPixelY_));
}

QPen QPainterSurface::MakePen(std::int32_t color) const {
    QPen pen(ToQColor(color));
    // A width below 1 still draws a one-pixel line. Square caps and miter joins keep the corners
    // of thick lines filled.
    pen.setWidth(std::max(width_, 1));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void QPainterSurface::Flush() {
    // Only a run of exactly two distinct points on one row or column, at width 1 or less, takes
    // the fast path. Longer runs, diagonals and thick lines are stroked.
    const bool thinStraight = pending_.size() == 2 && width_ <= 1 && pending_[0] != pending_[1] &&
                              (pending_[0].x() == pending_[1].x() || pending_[0].y() == pending_[1].y());
    if (thinStraight) {
        // A thin line along a row or a column (the grid's) covers the pixels
        // from one end to the other, both included: filled as a rectangle,
        // they come at a fraction of the stroke's cost.
        const QPoint a = pending_[0], b = pending_[1];
        // A QRect built from two corners includes both of them, so (10,5) to (10,20) fills a
        // column 1 pixel wide and 16 pixels high.
        painter_.fillRect(QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))),
                          ToQColor(pendingColor_));
    } else if (pending_.size() >= 2) {
        painter_.setPen(MakePen(pendingColor_));
        painter_.drawPolyline(pending_);
    }
    pending_.clear();
}

void QPainterSurface::Clear(std::int32_t backColor) {
    Flush();
    const QPaintDevice* device = painter_.device();
    // Any pending lines are drawn first, then the whole paint device is filled over them.
    painter_.fillRect(QRect(0, 0, device->width(), device->height()), ToQColor(backColor));
}

void QPainterSurface::SetLineWidth(int pixels) {
    // Pending lines are drawn with width_ as it is at flush time, so they must be flushed before
    // the width changes. An unchanged width lets the current run continue.
    if (pixels == width_) return;
    Flush();
    width_ = pixels;
}

void QPainterSurface::SetPixel(double x, double y, std::int32_t color) {
    Flush();
    current_ = Px(x, y);
    if (width_ <= 1) {
        painter_.setPen(ToQColor(color));
        painter_.drawPoint(current_);
    } else {
        painter_.setPen(MakePen(color));
        painter_.drawPoint(current_);
    }
}

void QPainterSurface::MoveTo(double x, double y) {
    Flush();
    current_ = Px(x, y);
}

void QPainterSurface::LineTo(double x, double y, std::int32_t color) {
    const QPoint to = Px(x, y);
    // NoOp is the only mode checked here: it ends any run and moves the current point without
    // drawing.
    if (mode_ == DrawMode::NoOp) {
        Flush();
        current_ = to;
        return;
    }
    // A colour change ends the run, because one polyline has one pen.
    if (!pending_.isEmpty() && color != pendingColor_) Flush();
    // A new run starts at the current point, so a MoveTo followed by several LineTo calls becomes
    // one polyline.
    if (pending_.isEmpty()) {
        pending_ << current_;
        pendingColor_ = color;
    }
    pending_ << to;
    current_ = to;
}

void QPainterSurface::Line(double x1, double y1, double x2, double y2, std::int32_t color) {
    // Flushing first keeps this segment out of the previous run, whose last point may differ from
    // (x1, y1).
    Flush();
    current_ = Px(x1, y1);
    LineTo(x2, y2, color);
}

void QPainterSurface::Rectangle(double x1, double y1, double x2, double y2, std::int32_t outline,
                                std::optional<std::int32_t> fill) {
    Flush();
    // The corners are ordered first, so the result is the same whichever pair of opposite corners
    // is given.
    const QPoint a = Px(std::min(x1, x2), std::min(y1, y2));
    const QPoint b = Px(std::max(x1, x2), std::max(y1, y2));
    // The fill covers both corner pixels, under the outline drawn on top of it.
    if (fill) painter_.fillRect(QRect(a, b), ToQColor(*fill));
    QPen pen = MakePen(outline);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
}

void QPainterSurface::Ellipse(double cx, double cy, double radius, double aspect, std::int32_t color) {
    Flush();
    double rx = radius, ry = radius;
    // An aspect below 1 shortens the vertical radius; any other aspect divides the horizontal one.
    // For example, radius 300 with aspect 2 gives 150 across and 300 down, in twips.
    if (aspect < 1) ry = radius * aspect;
    else if (aspect > 0) rx = radius / aspect;
    painter_.setPen(MakePen(color));
    painter_.setBrush(Qt::NoBrush);
    // The centre and radii are converted without rounding, so the ellipse can sit between pixels.
    painter_.drawEllipse(QPointF(cx / twipsPerPixelX_, cy / twipsPerPixelY_), rx / twipsPerPixelX_,
                         ry / twipsPerPixelY_);
}

void QPainterSurface::Text(double x, double y, std::string_view text, std::int32_t color, bool bold) {
    Flush();
    QFont font = font_;
    font.setBold(bold);
    // The painter keeps this font after the call, but every Text call sets its own, so the weight
    // of one call does not carry into the next.
    painter_.setFont(font);
    painter_.setPen(ToQColor(color));
    const QFontMetricsF metrics(font);
    // y is the top of the text; adding the ascent moves it to the baseline that drawText expects.
    painter_.drawText(QPointF(std::round(x / twipsPerPixelX_), std::round(y / twipsPerPixelY_) + metrics.ascent()),
                      ToQString(text));
}

void QPainterSurface::BlendBox(double x1, double y1, double x2, double y2, std::int32_t color, int opacity) {
    Flush();
    QColor c = ToQColor(color);
    // Opacity is clamped to 0–100 and scaled to an alpha value; for example, 50 gives 127.5, which
    // rounds half to even to 128.
    c.setAlpha(static_cast<int>(RoundHalfEven(std::clamp(opacity, 0, 100) / 100.0 * 255.0)));
    const QPoint a = Px(x1, y1);
    const QPoint b = Px(x2, y2);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The box is at least one pixel in each direction, so a zero-size box still shows.
    painter_.fillRect(QRect(a.x(), a.y(), std::max(b.x() - a.x(), 1), std::max(b.y() - a.y(), 1)), c);
}

}  // namespace zeph

namespace zeph {

void QPainterSurface::Picture(const std::string& encodedImage) {
    Flush();
    QImage picture;
    // Qt detects the image format from the data, and data it cannot decode draws nothing.
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(encodedImage.data()),
                              static_cast<int>(encodedImage.size())))
        return;
    // The image is drawn unscaled at the device's top-left corner.
    painter_.drawImage(QPoint(0, 0), picture);
}

}  // namespace zeph
