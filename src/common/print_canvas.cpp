/*
 * Keeps the canvas's device-independent state and forwards the drawing to the Device* hooks that a
 * derived class provides. Each operation updates the current position, font or pen settings held
 * here before or after calling its hook.
 */
#include "common/print_canvas.h"

namespace zeph {

void PrintCanvas::NewPage() {
    // The device page ends before the position returns to the top left.
    DeviceNewPage();
    currentX_ = 0;
    currentY_ = 0;
}

void PrintCanvas::SetFont(const PrintFont& font) {
    font_ = font;
    // Each font setter passes the whole font to the device, so every change applies all three
    // fields at once.
    DeviceFont(font_);
}

void PrintCanvas::FontName(const std::string& name) {
    font_.Name = name;
    DeviceFont(font_);
}

void PrintCanvas::FontSize(double points) {
    font_.Size = points;
    DeviceFont(font_);
}

void PrintCanvas::FontBold(bool bold) {
    font_.Bold = bold;
    DeviceFont(font_);
}

void PrintCanvas::PrintLine(std::string_view text) {
    // An empty text draws nothing but still moves the position down one line height.
    if (!text.empty()) DeviceText(currentX_, currentY_, text, foreColor_);
    currentX_ = 0;
    currentY_ += LineHeight();
}

void PrintCanvas::PrintText(std::string_view text) {
    if (!text.empty()) DeviceText(currentX_, currentY_, text, foreColor_);
    currentX_ += TextWidth(text);
}

void PrintCanvas::Line(double x1, double y1, double x2, double y2, std::int32_t color) {
    // In NoOp mode nothing is drawn, yet the current position still moves to the line's end.
    if (penMode_ == PrintPenMode::CopyPen) DeviceLine(x1, y1, x2, y2, color, drawWidth_);
    currentX_ = x2;
    currentY_ = y2;
}

void PrintCanvas::LineTo(double x, double y, std::int32_t color) { Line(currentX_, currentY_, x, y, color); }

void PrintCanvas::Rectangle(double x1, double y1, double x2, double y2, std::int32_t color) {
    // The fill style and fill colour in force at this call are passed to the device.
    if (penMode_ == PrintPenMode::CopyPen) DeviceRectangle(x1, y1, x2, y2, color, drawWidth_, fillSolid_, fillColor_);
    currentX_ = x2;
    currentY_ = y2;
}

void PrintCanvas::SetPoint(double x, double y, std::int32_t color) {
    if (penMode_ == PrintPenMode::CopyPen) DevicePoint(x, y, color, drawWidth_);
    currentX_ = x;
    currentY_ = y;
}

}  // namespace zeph
