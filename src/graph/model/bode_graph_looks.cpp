// The graph's looks and switches: colours, title, grid and background, the
// cursors, smoothing and the range box.
#include "graph/model/bode_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/rounding.h"
#include "common/text_case.h"

namespace zeph {

// ---------------------------------------------------------------------------
// Appearance

void BodeGraph::Title(const std::string& value) {
    // The text is stored exactly as given; ImpostaTitolo is the path that passes it through
    // TrimSpaces first. No property change is announced here, only a redraw.
    settings_.Title = value;
    DisegnaGrafico();
}

// Any nonzero value shows the title, and LayoutPlot then keeps one text line above the plot, so
// this redraw can move the plot's top edge.
void BodeGraph::TitleVisible(std::int16_t value) {
    settings_.TitleVisible = value;
    DisegnaGrafico();
}

void BodeGraph::GridFineColor(std::int32_t value) {
    settings_.GridFineColor = value;
    DisegnaGrafico();
}

void BodeGraph::ScaleVisible(bool value) {
    settings_.ScaleVisible = value;
    Notify("ScaleVisible");
    DisegnaGrafico();
}

void BodeGraph::TitleColor(std::int32_t value) {
    settings_.TitleColor = value;
    Notify("TitleColor");
    DisegnaGrafico();
}

void BodeGraph::GradientBackground(bool value) {
    settings_.GradientBackground = value;
    Notify("GradientBackground");
    DisegnaGrafico();
}

void BodeGraph::GraphBackColor(std::int32_t value) {
    settings_.GraphBackColor = value;
    Notify("GraphBackColor");
    DisegnaGrafico();
}

void BodeGraph::GridStyle(std::int32_t value) {
    // Only styles 0 to 3 are accepted. A value outside that range, or the style already set,
    // returns early, so nothing is announced or redrawn.
    if (value < 0 || value > 3 || value == settings_.GridStyle) return;
    settings_.GridStyle = value;
    Notify("GridStyle");
    DisegnaGrafico();
}

void BodeGraph::GridColor(std::int32_t value) {
    settings_.GridColor = value;
    Notify("GridColor");
    DisegnaGrafico();
}

void BodeGraph::BackColor(std::int32_t value) {
    settings_.BackColor = value;
    // Besides the full redraw, the tool box part is marked changed on its own.
    ViewChanged(GraphPart::ToolBox);
    Notify("BackColor");
    DisegnaGrafico();
}

void BodeGraph::ToolBox(bool value) {
    // LayoutPlot keeps at least kToolBoxHeight above the plot while the tool box is on, so
    // switching it can move the plot's top edge on the redraw.
    settings_.ToolBox = value;
    ViewChanged(GraphPart::ToolBox);
    DisegnaGrafico();
}

void BodeGraph::Transparent(bool value) {
    settings_.Transparent = value;
    Notify("Transparent");
    // Switching transparency either way drops any stored picture. Bumping pictureVersion_ lets
    // views that cached the old image see that it changed. The graph is not redrawn.
    picture_.clear();
    ++pictureVersion_;
    ViewChanged(GraphPart::Picture);
    Notify("Picture");
}

void BodeGraph::picture(const std::string& encodedImage) {
    // Storing a picture turns transparency off, and both properties are announced. The string is
    // kept as given, and its encoding is not checked.
    picture_ = encodedImage;
    ++pictureVersion_;
    ViewChanged(GraphPart::Picture);
    Notify("Picture");
    settings_.Transparent = false;
    Notify("Transparent");
}

void BodeGraph::xAxisCaption(const std::string& value) {
    // The caption is only stored and announced; nothing is redrawn here.
    settings_.xAxisCaption = value;
    Notify("xAxisCaption");
}

void BodeGraph::ImpostaModiGrafico(std::int16_t gridStyle, bool border, bool scales, std::int16_t title) {
    // All four switches are set at once, with no announcement, view mark or redraw.
    settings_.GridStyle = gridStyle;
    settings_.BorderVisible = border;
    settings_.ScaleVisible = scales;
    settings_.TitleVisible = title;
}

namespace {
}  // namespace

void BodeGraph::ImpostaTitolo(const std::string& text) {
    // The stored title is written only when the trimmed text differs from it, and nothing is
    // announced or redrawn.
    const std::string trimmed = TrimSpaces(text);
    if (trimmed != settings_.Title) settings_.Title = trimmed;
}

// ---------------------------------------------------------------------------
// Cursors

void BodeGraph::EnableCursor(bool value) {
    settings_.EnableCursor = value;
    Notify("EnableCursor");
}

void BodeGraph::CursorColor(std::int32_t value) {
    settings_.CursorColor = value;
    ViewChanged(GraphPart::CursorLine);
    Notify("CursorColor");
}

void BodeGraph::FixedXCursorColor(std::int32_t value) {
    settings_.FixedXCursorColor = value;
    ViewChanged(GraphPart::FixedXCursor);
    Notify("FixedXCursorColor");
}

std::int32_t BodeGraph::CursorX() const { return RoundHalfEvenToInt32(settings_.CursorX); }

float BodeGraph::CursorFrequency() const { return Frequency(CursorX()); }

void BodeGraph::SetCursorIndex(int index) {
    // CheckPoint vets the index, but it is not clamped to the pen range as ImpostaPenna does, and
    // no view part is marked.
    CheckPoint(index);
    settings_.CursorX = static_cast<float>(index);
}

void BodeGraph::FixedXCursorFreq(float value) {
    // The fixed x cursor is kept as a frequency, not a grid index, and only its own view part is
    // refreshed.
    settings_.FixedXCursorFreq = value;
    ViewChanged(GraphPart::FixedXCursor);
}

float BodeGraph::FixedYCursorPos(int tCurveIndex) const {
    CheckCurve(tCurveIndex);
    return settings_.FixedYCursorPos[static_cast<unsigned>(tCurveIndex)];
}

void BodeGraph::FixedYCursorPos(int tCurveIndex, float value) {
    CheckCurve(tCurveIndex);
    // Each curve has its own fixed y cursor, and only that curve's view part is marked.
    settings_.FixedYCursorPos[static_cast<unsigned>(tCurveIndex)] = value;
    ViewChanged(GraphPart::FixedYCursor, tCurveIndex);
}

void BodeGraph::ShowFixedXCursor() {
    fixedXCursorShown_ = true;
    ViewChanged(GraphPart::FixedXCursor);
}

void BodeGraph::HideFixedXCursor() {
    fixedXCursorShown_ = false;
    ViewChanged(GraphPart::FixedXCursor);
}

bool BodeGraph::FixedYCursorVisible(int tCurveIndex) const {
    CheckCurve(tCurveIndex);
    return fixedYCursorShown_[static_cast<unsigned>(tCurveIndex)];
}

void BodeGraph::ShowFixedYCursor(int tCurveIndex) {
    CheckCurve(tCurveIndex);
    fixedYCursorShown_[static_cast<unsigned>(tCurveIndex)] = true;
    ViewChanged(GraphPart::FixedYCursor, tCurveIndex);
}

void BodeGraph::HideFixedYCursor(int tCurveIndex) {
    CheckCurve(tCurveIndex);
    fixedYCursorShown_[static_cast<unsigned>(tCurveIndex)] = false;
    ViewChanged(GraphPart::FixedYCursor, tCurveIndex);
}

void BodeGraph::CursorVisible(bool value) {
    cursorPanelShown_ = value;
    ViewChanged(GraphPart::CursorPanel);
}

void BodeGraph::SetMousePosition(std::int32_t x, std::int32_t y) {
    settings_.MouseX = x;
    settings_.MouseY = y;
}

// ---------------------------------------------------------------------------
// Smoothing, switches, range box

void BodeGraph::Smoothing(std::int32_t value) {
    // Only 1, 3 and 6 are taken, which SmoothingBlockLength turns into blocks of 29, 10 and 5
    // points. Any other value leaves the setting unchanged.
    if (value == 1 || value == 3 || value == 6) settings_.Smoothing = value;
}

void BodeGraph::EnableCurvesCopy(const Variant& value) {
    if (value.isNull()) throw std::invalid_argument("a null value is no Boolean");
    // Text must read true or false in any letter case after trimming, or parse wholly as a number
    // by strtod, so "1x" throws. Values that are not text go straight to toBool.
    if (const std::string* text = value.textIf()) {
        const std::string t = TrimSpaces(*text);
        std::string lower;
        for (char ch : t) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower != "true" && lower != "false") {
            char* end = nullptr;
            std::strtod(t.c_str(), &end);
            if (t.empty() || end != t.c_str() + t.size())
                throw std::invalid_argument("\"" + *text + "\" is no Boolean");
        }
    }
    settings_.EnableCurvesCopy = value.toBool();
}

void BodeGraph::SetRange(std::int32_t tType, float tMin, float tmax, std::int32_t tColor) {
    rangeType_ = tType;
    if (tColor != -1) rangeColor_ = tColor;
    // Type 0 only redraws. Type 2 takes each limit only if it lies on the axis: with xMin 20 and
    // xRange 3, a tMin of 10 keeps the old minimum, while a tmax of 20000 is taken. Other types
    // are stored without a redraw.
    if (tType == 0) {
        DisegnaGrafico();
    } else if (tType == 2) {
        if (tMin >= settings_.xMin) rangeMin_ = tMin;
        if (tmax <= static_cast<float>(AxisMax())) rangeMax_ = tmax;
        DisegnaGrafico();
    }
}

}  // namespace zeph
