/*
 * Each Device override builds an Op through MakeOp, and Record stamps it with the font in force
 * and appends it to the list kept for tests, unless the failure countdown set by FailAt runs out
 * first. Text is measured in a fixed cell scaled from the font size in points to millimetres.
 */
#include "common/recording_print_canvas.h"

#include <stdexcept>

namespace zeph {

namespace {
// 25.4 millimetres per inch over 72 points per inch: a 10-point font is about 3.53 mm.
constexpr double kMillimetresPerPoint = 25.4 / 72.0;
}

RecordingPrintCanvas::RecordingPrintCanvas(double width, double height, double dotsPerInch)
    : width_(width), height_(height), dotsPerInch_(dotsPerInch) {}

double RecordingPrintCanvas::TextWidth(std::string_view text) const {
    // For example, "abc" at 10 points is 3 × 0.6 × 10 × 0.3528, about 6.35 mm.
    return static_cast<double>(text.size()) * 0.6 * Font().Size * kMillimetresPerPoint;
}

double RecordingPrintCanvas::TextHeight(std::string_view) const { return 1.2 * Font().Size * kMillimetresPerPoint; }

std::vector<RecordingPrintCanvas::Op> RecordingPrintCanvas::OfKind(Kind kind) const {
    std::vector<Op> out;
    for (const Op& op : ops_)
        if (op.kind == kind) out.push_back(op);
    return out;
}

void RecordingPrintCanvas::Record(Op op) {
    // With FailAt(2), the first call counts down to 1 and is recorded, and the second reaches 0
    // and throws before recording. The countdown then stays at 0, so later calls record again. A
    // count of 0 or below never throws.
    if (failCountdown_ > 0 && --failCountdown_ == 0) throw std::runtime_error("the printer stopped");
    op.font = Font();
    ops_.push_back(std::move(op));
}

namespace {

RecordingPrintCanvas::Op MakeOp(RecordingPrintCanvas::Kind kind, double x1 = 0, double y1 = 0, double x2 = 0,
                                double y2 = 0, std::int32_t color = 0, int width = 1) {
    RecordingPrintCanvas::Op op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    op.width = width;
    return op;
}

}  // namespace

void RecordingPrintCanvas::DeviceNewPage() { Record(MakeOp(Kind::NewPage)); }

// The recorded font comes from Font() in Record, not from the argument.
void RecordingPrintCanvas::DeviceFont(const PrintFont&) { Record(MakeOp(Kind::Font)); }

void RecordingPrintCanvas::DeviceText(double x, double y, std::string_view text, std::int32_t color) {
    // A text op keeps its point in both corners, as a point op does.
    Op op = MakeOp(Kind::Text, x, y, x, y, color);
    op.text = std::string(text);
    Record(std::move(op));
}

void RecordingPrintCanvas::DeviceLine(double x1, double y1, double x2, double y2, std::int32_t color, int width) {
    Record(MakeOp(Kind::Line, x1, y1, x2, y2, color, width));
}

void RecordingPrintCanvas::DeviceRectangle(double x1, double y1, double x2, double y2, std::int32_t color,
                                           int width, bool filled, std::int32_t fill) {
    Op op = MakeOp(Kind::Rectangle, x1, y1, x2, y2, color, width);
    op.filled = filled;
    op.fill = fill;
    Record(std::move(op));
}

void RecordingPrintCanvas::DevicePoint(double x, double y, std::int32_t color, int width) {
    Record(MakeOp(Kind::Point, x, y, x, y, color, width));
}

}  // namespace zeph
