#include "graph/model/draw_surface.h"

namespace zeph {

RecordingSurface::Op RecordingSurface::Make(Kind kind) const {
    Op op;
    op.kind = kind;
    op.width = width_;
    op.mode = mode_;
    return op;
}

void RecordingSurface::Clear(std::int32_t backColor) {
    Op op = Make(Kind::Clear);
    op.color = backColor;
    ops_.push_back(op);
}

void RecordingSurface::SetLineWidth(int pixels) {
    width_ = pixels;
    Op op = Make(Kind::LineWidth);
    op.value = pixels;
    ops_.push_back(op);
}

void RecordingSurface::SetDrawMode(DrawMode mode) {
    mode_ = mode;
    Op op = Make(Kind::Mode);
    op.value = static_cast<int>(mode);
    ops_.push_back(op);
}

void RecordingSurface::SetPixel(double x, double y, std::int32_t color) {
    Op op = Make(Kind::Pixel);
    op.x1 = op.x2 = x;
    op.y1 = op.y2 = y;
    op.color = color;
    ops_.push_back(op);
    curX_ = x;
    curY_ = y;
}

void RecordingSurface::MoveTo(double x, double y) {
    Op op = Make(Kind::Move);
    op.x1 = curX_;
    op.y1 = curY_;
    op.x2 = x;
    op.y2 = y;
    ops_.push_back(op);
    curX_ = x;
    curY_ = y;
}

void RecordingSurface::LineTo(double x, double y, std::int32_t color) {
    Line(curX_, curY_, x, y, color);
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2, std::int32_t color) {
    Op op = Make(Kind::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    ops_.push_back(op);
    curX_ = x2;
    curY_ = y2;
}

void RecordingSurface::Rectangle(double x1, double y1, double x2, double y2, std::int32_t outline,
                                 std::optional<std::int32_t> fill) {
    Op op = Make(Kind::Rectangle);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = outline;
    op.fill = fill;
    ops_.push_back(op);
}

void RecordingSurface::Ellipse(double cx, double cy, double radius, double aspect, std::int32_t color) {
    Op op = Make(Kind::Ellipse);
    op.x1 = cx;
    op.y1 = cy;
    op.x2 = radius;
    op.y2 = aspect;
    op.color = color;
    ops_.push_back(op);
}

void RecordingSurface::Text(double x, double y, std::string_view text, std::int32_t color, bool bold) {
    Op op = Make(Kind::Text);
    op.x1 = x;
    op.y1 = y;
    op.text = std::string(text);
    op.color = color;
    op.bold = bold;
    ops_.push_back(op);
}

void RecordingSurface::BlendBox(double x1, double y1, double x2, double y2, std::int32_t color, int opacity) {
    Op op = Make(Kind::Blend);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    op.value = opacity;
    ops_.push_back(op);
}

std::vector<RecordingSurface::Op> RecordingSurface::OfKind(Kind kind) const {
    std::vector<Op> out;
    for (const Op& op : ops_)
        if (op.kind == kind) out.push_back(op);
    return out;
}

}  // namespace zeph
