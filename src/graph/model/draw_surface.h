#pragma once
// The drawing surface of the graph: a persistent image addressed in twips
// from its top left corner, with the few primitives the redraw uses. The
// widget gives one that paints with QPainter into its back-buffer image;
// tests take the RecordingSurface, which keeps every call.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graph/model/graph_interfaces.h"

namespace zeph {

// How a line is put down: copied in its colour, or not at all (the pen moves).
enum class DrawMode { NoOp = 11, CopyPen = 13 };

class DrawSurface : public TextMeasurer {
public:
    // Size of one pixel of the image in twips.
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;

    // Fills the whole image with the background colour.
    virtual void Clear(std::int32_t backColor) = 0;
    // Width of the lines, ellipses and rectangle outlines that follow, in pixels.
    virtual void SetLineWidth(int pixels) = 0;
    // Applies to MoveTo/LineTo/Line: NoOp draws nothing but still moves the pen.
    virtual void SetDrawMode(DrawMode mode) = 0;
    // One pixel; the point becomes the current point.
    virtual void SetPixel(double x, double y, std::int32_t color) = 0;
    // Moves the current point without drawing.
    virtual void MoveTo(double x, double y) = 0;
    // A line from the current point to (x, y), which becomes the current point.
    virtual void LineTo(double x, double y, std::int32_t color) = 0;
    // A line between two points; (x2, y2) becomes the current point.
    virtual void Line(double x1, double y1, double x2, double y2, std::int32_t color) = 0;
    // A rectangle outlined in `outline`, filled with `fill` when given.
    virtual void Rectangle(double x1, double y1, double x2, double y2, std::int32_t outline,
                           std::optional<std::int32_t> fill) = 0;
    // The outline of an ellipse around (cx, cy). `radius` is the horizontal
    // semi-axis when aspect (height / width) is below 1, the vertical one
    // otherwise; the other semi-axis follows from the aspect.
    virtual void Ellipse(double cx, double cy, double radius, double aspect, std::int32_t color) = 0;
    // Text with its top left corner at (x, y), in the control's font.
    virtual void Text(double x, double y, std::string_view text, std::int32_t color, bool bold) = 0;
    // A filled box blended over the image with an opacity of 0..100 percent.
    virtual void BlendBox(double x1, double y1, double x2, double y2, std::int32_t color, int opacity) = 0;
    // The control's picture (encoded image bytes) at its top left corner;
    // a surface that cannot decode pictures draws nothing.
    virtual void Picture(const std::string& /*encodedImage*/) {}
};

// Keeps every call, for tests. Text is measured like FixedTextMeasurer.
class RecordingSurface : public DrawSurface {
public:
    enum class Kind { Clear, LineWidth, Mode, Pixel, Move, Line, Rectangle, Ellipse, Text, Blend };

    struct Op {
        Kind kind = Kind::Clear;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Ellipse: centre in x1, y1; radius in x2; aspect in y2
        std::int32_t color = 0;
        std::optional<std::int32_t> fill;  // Rectangle
        int width = 1;                     // line width in force
        DrawMode mode = DrawMode::CopyPen; // draw mode in force
        int value = 0;                     // LineWidth: pixels; Mode: the mode's code; Blend: opacity
        bool bold = false;
        std::string text;
    };

    explicit RecordingSurface(double twipsPerPixel = 15, double charWidth = 120, double lineHeight = 195)
        : twipsPerPixel_(twipsPerPixel), measurer_(charWidth, lineHeight) {}

    double TwipsPerPixelX() const override { return twipsPerPixel_; }
    double TwipsPerPixelY() const override { return twipsPerPixel_; }
    double TextWidth(std::string_view text) const override { return measurer_.TextWidth(text); }
    double TextHeight(std::string_view text) const override { return measurer_.TextHeight(text); }

    void Clear(std::int32_t backColor) override;
    void SetLineWidth(int pixels) override;
    void SetDrawMode(DrawMode mode) override;
    void SetPixel(double x, double y, std::int32_t color) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y, std::int32_t color) override;
    void Line(double x1, double y1, double x2, double y2, std::int32_t color) override;
    void Rectangle(double x1, double y1, double x2, double y2, std::int32_t outline,
                   std::optional<std::int32_t> fill) override;
    void Ellipse(double cx, double cy, double radius, double aspect, std::int32_t color) override;
    void Text(double x, double y, std::string_view text, std::int32_t color, bool bold) override;
    void BlendBox(double x1, double y1, double x2, double y2, std::int32_t color, int opacity) override;

    const std::vector<Op>& Ops() const { return ops_; }
    std::vector<Op> OfKind(Kind kind) const;
    void Reset() { ops_.clear(); }

private:
    // Records an operation with the line width and draw mode in force and
    // gives it for its further fields.
    Op& Add(Kind kind, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0, std::int32_t color = 0);

    double twipsPerPixel_;
    FixedTextMeasurer measurer_;
    std::vector<Op> ops_;
    double curX_ = 0, curY_ = 0;
    int width_ = 1;
    DrawMode mode_ = DrawMode::CopyPen;
};

}  // namespace zeph
