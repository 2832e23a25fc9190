#pragma once
// A print canvas that keeps every call instead of printing: for tests of
// reports and of graph printing. Text is measured in a fixed cell that
// follows the font size; a failure can be scripted at any device call.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/print_canvas.h"

namespace zeph::testing {

class RecordingPrintCanvas : public PrintCanvas {
public:
    enum class Kind { NewPage, Font, Text, Line, Rectangle, Point };

    struct Op {
        Kind kind = Kind::Text;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // millimetres
        std::int32_t color = 0;
        int width = 1;             // pen width in device pixels
        bool filled = false;       // Rectangle
        std::int32_t fill = 0;     // Rectangle
        std::string text;          // Text
        PrintFont font;            // font in force
    };

    // A page whose printable area is width x height millimetres, printed at
    // `dotsPerInch`.
    explicit RecordingPrintCanvas(double width = 190, double height = 277, double dotsPerInch = 600)
        : width_(width), height_(height), dotsPerInch_(dotsPerInch) {}

    double PrintableWidth() const override { return width_; }
    double PrintableHeight() const override { return height_; }
    double TwipsPerPixelX() const override { return 1440.0 / dotsPerInch_; }
    double TwipsPerPixelY() const override { return 1440.0 / dotsPerInch_; }
    void EndDoc() override { ended_ = true; }

    // Height: 1.2 x the size in points; width: 0.6 x the size a character.
    double TextWidth(std::string_view text) const override {
        return static_cast<double>(text.size()) * 0.6 * Font().Size * kMillimetresPerPoint;
    }
    double TextHeight(std::string_view) const override { return 1.2 * Font().Size * kMillimetresPerPoint; }

    // The n-th device call from now (1 = the next one) throws std::runtime_error.
    void FailAt(int n) { failCountdown_ = n; }

    const std::vector<Op>& Ops() const { return ops_; }
    std::vector<Op> OfKind(Kind kind) const {
        std::vector<Op> out;
        for (const Op& op : ops_)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
    bool Ended() const { return ended_; }
    void Reset() { ops_.clear(); }

protected:
    void DeviceNewPage() override { Record(MakeOp(Kind::NewPage)); }
    void DeviceFont(const PrintFont&) override { Record(MakeOp(Kind::Font)); }
    void DeviceText(double x, double y, std::string_view text, std::int32_t color) override {
        Op op = MakeOp(Kind::Text, x, y, x, y, color);
        op.text = std::string(text);
        Record(std::move(op));
    }
    void DeviceLine(double x1, double y1, double x2, double y2, std::int32_t color, int width) override {
        Record(MakeOp(Kind::Line, x1, y1, x2, y2, color, width));
    }
    void DeviceRectangle(double x1, double y1, double x2, double y2, std::int32_t color, int width, bool filled,
                         std::int32_t fill) override {
        Op op = MakeOp(Kind::Rectangle, x1, y1, x2, y2, color, width);
        op.filled = filled;
        op.fill = fill;
        Record(std::move(op));
    }
    void DevicePoint(double x, double y, std::int32_t color, int width) override {
        Record(MakeOp(Kind::Point, x, y, x, y, color, width));
    }

private:
    static constexpr double kMillimetresPerPoint = 25.4 / 72.0;

    static Op MakeOp(Kind kind, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0, std::int32_t color = 0,
                     int width = 1) {
        Op op;
        op.kind = kind;
        op.x1 = x1;
        op.y1 = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.color = color;
        op.width = width;
        return op;
    }

    void Record(Op op) {
        if (failCountdown_ > 0 && --failCountdown_ == 0) throw std::runtime_error("the printer stopped");
        op.font = Font();
        ops_.push_back(std::move(op));
    }

    double width_;
    double height_;
    double dotsPerInch_;
    bool ended_ = false;
    int failCountdown_ = 0;
    std::vector<Op> ops_;
};

}  // namespace zeph::testing
