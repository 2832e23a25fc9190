#pragma once
// A print canvas that keeps every call instead of printing: for tests of
// reports and of graph printing. Text is measured in a fixed cell that
// follows the font size; a failure can be scripted at any device call.
#include <cstdint>
#include <string>
#include <vector>

#include "common/print_canvas.h"

namespace zeph {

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
    explicit RecordingPrintCanvas(double width = 190, double height = 277, double dotsPerInch = 600);

    double PrintableWidth() const override { return width_; }
    double PrintableHeight() const override { return height_; }
    double TwipsPerPixelX() const override { return 1440.0 / dotsPerInch_; }
    double TwipsPerPixelY() const override { return 1440.0 / dotsPerInch_; }
    void EndDoc() override { ended_ = true; }

    // Height: 1.2 x the size in points; width: 0.6 x the size a character.
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;

    // The n-th device call from now (1 = the next one) throws std::runtime_error.
    void FailAt(int n) { failCountdown_ = n; }

    const std::vector<Op>& Ops() const { return ops_; }
    std::vector<Op> OfKind(Kind kind) const;
    bool Ended() const { return ended_; }
    void Reset() { ops_.clear(); }

protected:
    void DeviceNewPage() override;
    void DeviceFont(const PrintFont& font) override;
    void DeviceText(double x, double y, std::string_view text, std::int32_t color) override;
    void DeviceLine(double x1, double y1, double x2, double y2, std::int32_t color, int width) override;
    void DeviceRectangle(double x1, double y1, double x2, double y2, std::int32_t color, int width, bool filled,
                         std::int32_t fill) override;
    void DevicePoint(double x, double y, std::int32_t color, int width) override;

private:
    void Record(Op op);

    double width_;
    double height_;
    double dotsPerInch_;
    bool ended_ = false;
    int failCountdown_ = 0;
    std::vector<Op> ops_;
};

}  // namespace zeph
