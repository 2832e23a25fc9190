/*
 * RecordingSurface keeps every drawing call as an Op in ops_, in the order made, so that a test
 * can read back exactly what a redraw drew. Add stamps each Op with the line width and draw mode
 * in force at that moment. The setters update width_ and mode_ before recording, so each setting's
 * own Op already carries its new value. SetPixel, MoveTo, LineTo and Line keep curX_ and curY_ up
 * to date, so a later LineTo or MoveTo can record the line's start. Reset empties the record but
 * leaves the pen position, width and mode as they were.
 */
#include "graph/model/draw_surface.h"

#include <utility>

namespace zeph {

// The returned reference points into ops_ and holds only until the next Add, since emplace_back
// may reallocate; callers fill the remaining fields straight away.
RecordingSurface::Op& RecordingSurface::Add(Kind kind, double x1, double y1, double x2, double y2,
                                            std::int32_t color) {
    Op op;
    op.kind = kind;
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
    op.color = color;
    op.width = width_;
    op.mode = mode_;
    return ops_.emplace_back(std::move(op));
}

void RecordingSurface::Clear(std::int32_t backColor) { Add(Kind::Clear, 0, 0, 0, 0, backColor); }

void RecordingSurface::SetLineWidth(int pixels) {
    // Set before Add so that the LineWidth Op itself carries the new width, both in width and in
    // value.
    width_ = pixels;
    Add(Kind::LineWidth).value = pixels;
}

void RecordingSurface::SetDrawMode(DrawMode mode) {
    mode_ = mode;
    Add(Kind::Mode).value = static_cast<int>(mode);
}

void RecordingSurface::SetPixel(double x, double y, std::int32_t color) {
    Add(Kind::Pixel, x, y, x, y, color);
    curX_ = x;
    curY_ = y;
}

void RecordingSurface::MoveTo(double x, double y) {
    // The Op keeps the old current point in x1, y1 and the new one in x2, y2, so the pen's whole
    // movement can be checked even in NoOp mode.
    Add(Kind::Move, curX_, curY_, x, y);
    curX_ = x;
    curY_ = y;
}

void RecordingSurface::LineTo(double x, double y, std::int32_t color) {
    // Recorded as an ordinary Kind::Line starting at the current point; there is no separate
    // LineTo kind.
    Line(curX_, curY_, x, y, color);
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, std::int32_t color) {
    Add(Kind::Line, x1, y1, x2, y2, color);
    curX_ = x2;
    curY_ = y2;
}

void RecordingSurface::Rectangle(double x1, double y1, double x2, double y2, std::int32_t outline,
                                 std::optional<std::int32_t> fill) {
    Add(Kind::Rectangle, x1, y1, x2, y2, outline).fill = fill;
}

void RecordingSurface::Ellipse(double cx, double cy, double radius, double aspect, std::int32_t color) {
    // Unlike the line calls, an ellipse leaves the current point where it was.
    Add(Kind::Ellipse, cx, cy, radius, aspect, color);
}

void RecordingSurface::Text(double x, double y, std::string_view text, std::int32_t color, bool bold) {
    Op& op = Add(Kind::Text, x, y, 0, 0, color);
    op.text = std::string(text);
    op.bold = bold;
}

void RecordingSurface::BlendBox(double x1, double y1, double x2, double y2, std::int32_t color, int opacity) {
    Add(Kind::Blend, x1, y1, x2, y2, color).value = opacity;
}

// Copies the matching Ops in recording order; an unknown kind or an empty record gives an empty
// vector.
std::vector<RecordingSurface::Op> RecordingSurface::OfKind(Kind kind) const {
    std::vector<Op> out;
    for (const Op& op : ops_)
        if (op.kind == kind) out.push_back(op);
    return out;
}

}  // namespace zeph
