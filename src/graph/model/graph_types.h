#pragma once
// The records of the graph model: one curve, one grid line, one text, and the
// settings record that printing saves and restores and that reading a
// properties file replaces as a whole.
#include <array>
#include <cstdint>
#include <string>

#include "common/frequency_grid.h"

namespace zeph {

constexpr int kGraphCurves = 20;      // curves 0..19
constexpr int kGraphLastCurve = 19;   // highest curve index ("CurveCount")
constexpr int kHistoryLast = 1000;    // history traces 0..1000
constexpr int kGridLineLast = 500;    // line list 0..500
constexpr int kGraphTextLast = 200;   // text list 0..200
constexpr int kSideScales = 4;        // side scales 0..3
constexpr int kScaleCaptionLast = 100;  // replacement label texts 0..100 of each side scale

// Colours are red + 256 * green + 65536 * blue.
constexpr std::int32_t RgbColor(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// One curve of the graph, or one history trace.
struct GraphCurve {
    float YOrigin = 0;  // y of the top of the scale (the plot top when last scaled)
    float YScale = 0;   // twips per unit (linear scales), per natural-log unit (logarithmic)
    std::int32_t Color = 0;
    std::int16_t Style = 0;  // stored and persisted only
    bool Enabled = false;    // holds data: may be drawn, scaled and exported
    bool Autoscale = false;  // the scale pass may centre the curve
    bool Visible = false;
    bool Permanent = false;  // leaves history traces
    std::int32_t ScaleMode = 0;  // 0 linear, 2 linear with 10^(v/DbDivisor) read-out, other logarithmic
    float YRange = 0;
    float YMin = 0;
    float YMinStep = 0;
    float YMaxStep = 0;
    float DbDivisor = 0;
    std::string UDM;
    std::string Caption;
    std::int16_t Width = 0;  // pixels
    bool Smoothed = false;
    bool PenUp = false;    // per-curve flags: stored and persisted only
    bool PenDown = false;
    bool EnableScale = false;      // the properties dialog may change the scale
    bool EnableSmoothing = false;  // the properties dialog offers smoothing
    bool EnablePenUp = false;
    bool EnablePenDown = false;
    std::array<float, kGridPoints> Values{};
    // The grid points that hold data: a measured curve covers only the part
    // of the grid its file spans, and the points outside it (0) are neither
    // drawn nor read out. A computed curve covers the whole grid.
    std::int16_t DataFirst = 0;
    std::int16_t DataLast = kGridLast;
    bool HasData(int point) const { return point >= DataFirst && point <= DataLast; }
};

// Whether a scale mode is linear (0 and 2); every other mode is logarithmic.
inline bool LinearMode(std::int32_t mode) { return mode == 0 || mode == 2; }

struct GraphLine {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::int32_t Color = 0;
    std::int16_t Style = 0;  // -1 the border box, 0 a line
    std::int16_t Width = 0;  // pixels
    bool operator==(const GraphLine&) const = default;
};

struct GraphText {
    std::int16_t X = 0, Y = 0;  // top left, twips
    std::string Text;
    std::int32_t Color = 0;
    std::int16_t Bold = 0;
};

// The settings record: a value record, copied whole.
struct GraphSettings {
    bool CurvesChangedFlag = false;  // a change was announced since the last redraw

    // Plot rectangle, twips.
    std::int32_t GraphX1 = 0, GraphX2 = 0, GraphY1 = 0, GraphY2 = 0;

    // Drawing limits (Hz) and the grid indexes of the first and last drawn point.
    float PenDown = 0, PenUp = 0;
    std::int16_t PenDownIndex = 0, PenUpIndex = 0;

    std::int32_t GridFineColor = 0, GridColor = 0;
    std::int16_t GridFineWidth = 0, GridWidth = 0;
    std::int32_t GraphBackColor = 0, BackColor = 0;
    bool GradientBackground = false;

    float CursorX = 0;  // grid index of the moving cursor
    float CursorY = 0;  // never set: stays 0
    std::int32_t CursorColor = 0;
    float FixedXCursorFreq = 0;
    std::int32_t FixedXCursorColor = 0;
    std::array<float, kGraphCurves> FixedYCursorPos{};

    bool ScaleVisible = false;
    bool BorderVisible = false;
    std::int32_t GridStyle = 0;  // 0 border only, 1 main lines, 2 main and fine lines, 3 as 1

    std::int32_t MouseX = 0, MouseY = 0;

    std::array<std::int32_t, kSideScales> ScaleColumnX{};
    std::int16_t ScalesDrawn = 0;

    // Frequency axis: lowest frequency (Hz) and decades shown.
    float xMin = 0;
    std::int32_t XFineStep = 0, XMajorStep = 0;
    std::int16_t XLogScale = 0;
    float xRange = 0;

    // Title: any non-zero TitleVisible reserves the title's margin, only -1 draws it.
    std::string Title;
    std::int32_t TitleColor = 0;
    std::int16_t TitleVisible = 0;
    std::string PrintTitle;

    std::array<std::int16_t, kSideScales> ScaleCurve{};  // -1: none
    std::array<bool, kSideScales> ScaleCurveVisible{};

    std::string PropertiesFile;  // path without ".prs"; empty: no properties file
    bool Transparent = false;
    std::int32_t Smoothing = 0;  // 1, 3 or 6
    std::string xAxisCaption;

    // Feature switches.
    bool EnableCursor = false;
    bool EnableCurvesPermanent = false;
    bool EnableCurvesCaptionChange = false;
    bool EnableCurvesColorChange = false;
    bool EnableGradient = false;
    bool EnableSmoothing = false;
    bool EnablePenUp = false;
    bool EnablePenDown = false;
    bool EnableScaleChange = false;
    bool EnableColorsChange = false;
    bool EnableTitleChange = false;
    bool EnableCurvesCopy = false;

    bool ToolBox = false;
};

}  // namespace zeph
