#pragma once
// The printer as the programs use it: the current page of an open print job,
// addressed in millimetres from the top left corner of the printable area.
// Like the printer object of a report, it keeps a current position that
// printed text moves down line by line, one font, a fore colour for text, a
// fill colour and fill style for rectangles, and a pen (width in device
// pixels, copy or no-operation mode) for lines, rectangles and points.
//
// The platform layer gives one over QPrinter (QtPrintCanvas); tests take
// a recording canvas that keeps every call. Reports and the graph's
// printing share this one interface.
#include <cstdint>
#include <string>
#include <string_view>

namespace zeph {

// Twips (1440 an inch) in one millimetre.
constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;

struct PrintFont {
    std::string Name = "Verdana";
    double Size = 8;  // points
    bool Bold = false;
};

// How lines, rectangles and points are put down: in their colour, or not at
// all (the current position still moves).
enum class PrintPenMode { CopyPen, NoOp };

class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;

    // ---- The page --------------------------------------------------------------
    // Size of the printable area, millimetres.
    virtual double PrintableWidth() const = 0;
    virtual double PrintableHeight() const = 0;
    // Size of one device pixel, in twips (2.4 at 600 dots an inch).
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;

    // Ends the page and starts the next one; the position goes to the top left.
    void NewPage();
    // Ends the job: the document is complete. Nothing may be printed afterwards.
    virtual void EndDoc() = 0;

    // ---- Position ------------------------------------------------------------
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void CurrentX(double x) { currentX_ = x; }
    void CurrentY(double y) { currentY_ = y; }

    // ---- Text ----------------------------------------------------------------
    const PrintFont& Font() const { return font_; }
    void SetFont(const PrintFont& font);
    void FontName(const std::string& name);
    void FontSize(double points);
    void FontBold(bool bold);
    // Width and height of a text in the current font, millimetres. The
    // height is the font's line pitch.
    virtual double TextWidth(std::string_view text) const = 0;
    virtual double TextHeight(std::string_view text) const = 0;
    // Height of one printed line in the current font.
    double LineHeight() const { return TextHeight("Ag"); }
    // Prints a text at the current position in the fore colour; the position
    // goes to the left edge of the next line. An empty text prints an empty line.
    void PrintLine(std::string_view text);
    // Prints a text at the current position and leaves the position just
    // after it, on the same line.
    void PrintText(std::string_view text);

    // ---- Colours and pen -------------------------------------------------------
    // Colours are red + 256 * green + 65536 * blue.
    std::int32_t ForeColor() const { return foreColor_; }
    void ForeColor(std::int32_t color) { foreColor_ = color; }
    std::int32_t FillColor() const { return fillColor_; }
    void FillColor(std::int32_t color) { fillColor_ = color; }
    // Whether rectangles are filled with the fill colour (off: outlines only).
    bool FillSolid() const { return fillSolid_; }
    void FillSolid(bool solid) { fillSolid_ = solid; }
    int DrawWidth() const { return drawWidth_; }
    void DrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    PrintPenMode PenMode() const { return penMode_; }
    void PenMode(PrintPenMode mode) { penMode_ = mode; }

    // ---- Drawing (millimetres) -------------------------------------------------
    // A line; its end becomes the current position.
    void Line(double x1, double y1, double x2, double y2, std::int32_t color);
    // A line from the current position; its end becomes the current position.
    void LineTo(double x, double y, std::int32_t color);
    // A rectangle outline, filled when the fill style is solid; the second
    // corner becomes the current position.
    void Rectangle(double x1, double y1, double x2, double y2, std::int32_t color);
    // One dot of the pen's width; it becomes the current position.
    void SetPoint(double x, double y, std::int32_t color);

protected:
    // The device's side of the operations above. Colours as above; widths in
    // device pixels; positions in millimetres.
    virtual void DeviceNewPage() = 0;
    virtual void DeviceFont(const PrintFont& font) = 0;
    virtual void DeviceText(double x, double y, std::string_view text, std::int32_t color) = 0;
    virtual void DeviceLine(double x1, double y1, double x2, double y2, std::int32_t color, int width) = 0;
    virtual void DeviceRectangle(double x1, double y1, double x2, double y2, std::int32_t color, int width,
                                 bool filled, std::int32_t fill) = 0;
    virtual void DevicePoint(double x, double y, std::int32_t color, int width) = 0;

private:
    double currentX_ = 0;
    double currentY_ = 0;
    PrintFont font_;
    std::int32_t foreColor_ = 0;
    std::int32_t fillColor_ = 0;
    bool fillSolid_ = false;
    int drawWidth_ = 1;
    PrintPenMode penMode_ = PrintPenMode::CopyPen;
};

}  // namespace zeph
