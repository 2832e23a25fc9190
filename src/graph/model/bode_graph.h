#pragma once
// The graph model: 20 curves of 501 values on the frequency grid, each with
// its scale, unit, caption, colour and flags; the frequency axis and pen
// range; the plot layout; the settings, the feature switches, the history of
// permanent curves; the properties file and the property bag.
//
// Host protocol: CurveSet once per curve when the window sets up; for each
// computation Curves(c, i, value) for i = 0..Points(), CurveEnabled(c, true),
// and one CurvesChanged(true) when all curves are written. Writing a value
// stores it and does nothing else.
//
// Members keep the control's names. A property's get is Name(...) and its
// let is Name(..., value). A curve index outside 0..19 or a point index
// outside 0..500 throws std::out_of_range (the subscript error), unless the
// member says it ignores such an index.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/variant.h"
#include "common/frequency_grid.h"
#include "graph/model/graph_interfaces.h"
#include "graph/model/graph_types.h"
#include "graph/model/scale_labels.h"

namespace zeph {

class PropertyBag;

// The tool box above the plot's top right corner, twips.
constexpr int kToolBoxWidth = 930;
constexpr int kToolBoxHeight = 225;

// What a graph needs when it is created.
struct GraphSetup {
    // The control's instance name in its host window: the default title.
    std::string Name = "BodeGraph1";
    // Inner size of the control, twips.
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Text measurement in the control's font; null takes a FixedTextMeasurer.
    // The measurer must outlive the graph (or be replaced before it goes).
    const TextMeasurer* Measurer = nullptr;
    // Language string n of the current language.
    std::function<std::string(int)> LanguageString;
};

class BodeGraph {
public:
    // A graph created from its host's stored layout: Graph_Init's defaults,
    // then the bag (possibly empty), which may name a properties file.
    BodeGraph(const GraphSetup& setup, const PropertyBag& bag);
    // A graph placed new, without stored settings: Graph_Init's defaults and
    // the instance name as title.
    explicit BodeGraph(const GraphSetup& setup);

    BodeGraph(const BodeGraph&) = delete;
    BodeGraph& operator=(const BodeGraph&) = delete;

    void SetView(GraphView* view) { view_ = view; }
    GraphView* View() const { return view_; }
    void SetListener(GraphListener* listener) { listener_ = listener; }
    // True (the default): applying the properties dialog points a shown side
    // scale 0 at the first visible curve. False: side scale 0 keeps what the
    // host gave it, also when that is no curve (a column left empty on
    // purpose, so that the plot lines up with another graph's).
    void ScaleZeroFollowsCurves(bool follows) { scaleZeroFollowsCurves_ = follows; }
    bool ScaleZeroFollowsCurves() const { return scaleZeroFollowsCurves_; }
    // The host, for the events the widget raises (mouse, resize); may be null.
    GraphListener* Listener() const { return listener_; }
    void SetTextMeasurer(const TextMeasurer* measurer);
    void SetLanguageString(std::function<std::string(int)> languageString);
    const std::string& Name() const { return name_; }

    // Inner size of the control in twips; the next redraw lays the plot out for it.
    void SetControlSize(std::int32_t width, std::int32_t height);
    std::int32_t ControlWidth() const { return width_; }
    std::int32_t ControlHeight() const { return height_; }

    // ---- Grid access -------------------------------------------------------
    // Frequency of grid point index; below 0 reads point 0, above 500 point 500.
    float Frequency(int index) const { return grid_[std::clamp(index, 0, kGridLast)]; }
    // 500: the highest point index, not the number of points.
    int Points() const { return kGridLast; }
    // 19: the highest curve index, not the number of curves.
    int CurveCount() const { return kGraphLastCurve; }
    // Grid index of a frequency: 2, 20, ... 200000 give 0, 100, ... 500; any
    // other value the first point at or above it; -1 above the last point.
    int FrequencyIndex(std::int32_t tFrequency) const;

    // ---- Curves ------------------------------------------------------------
    // Inline: the models write and read whole curves a point at a time.
    float Curves(int curveIndex, int xIndex) const {
        CheckCurve(curveIndex);
        CheckPoint(xIndex);
        return curves_[static_cast<unsigned>(curveIndex)].Values[static_cast<unsigned>(xIndex)];
    }
    void Curves(int curveIndex, int xIndex, float value) {
        CheckCurve(curveIndex);
        CheckPoint(xIndex);
        curves_[static_cast<unsigned>(curveIndex)].Values[static_cast<unsigned>(xIndex)] = value;
    }
    // The grid points first..last that hold the curve's data (the whole grid
    // unless set); nothing is drawn or read out outside them. The points are
    // clamped to the grid; first > last leaves the curve without data.
    std::pair<int, int> CurveDataRange(int c) const;
    void CurveDataRange(int c, int first, int last);

    // The whole scale set-up of one curve. Autoscale holding a Boolean (or a
    // number equal to -1 or 0) sets the autoscale flag with the divisor 20;
    // any other value clears the flag and becomes the read-out divisor. An
    // empty caption and a negative colour keep the present ones. No redraw.
    void CurveSet(int Curva, const std::string& UDM, std::int32_t YAxis, const Variant& Autoscale, float YMin,
                  float YRange, float YMinStep, float YMaxStep, const std::string& tCaption = std::string(),
                  std::int32_t tColor = -1, std::int16_t tStyle = 0);
    void Graph_SetCaption(int Count, const std::string& Caption);

    bool CurveAutoscale(int c) const;
    void CurveAutoscale(int c, bool value);  // true empties the history and redraws
    std::int16_t CurveWidth(int c) const;
    void CurveWidth(int c, std::int16_t value);
    const std::string& CurveCaption(int c) const;
    void CurveCaption(int c, const std::string& value);
    std::int32_t CurveStyle(int c) const;
    void CurveStyle(int c, std::int32_t value);  // throws std::overflow_error beyond 16 bits
    bool CurveEnabled(int c) const;
    void CurveEnabled(int c, bool value);
    std::int32_t CurveColor(int c) const;
    void CurveColor(int c, std::int32_t value);
    bool CurveVisible(int c) const;
    void CurveVisible(int c, bool value);
    bool CurvePermanent(int c) const;
    void CurvePermanent(int c, bool value);
    const std::string& CurveUDM(int c) const;
    void CurveUDM(int c, const std::string& value);
    float CurveYMin(int c) const;
    void CurveYMin(int c, float value);
    float CurveYRange(int c) const;
    void CurveYRange(int c, float value);
    bool CurveSmoothing(int c) const;
    void CurveSmoothing(int c, bool value);
    bool EnableCurveScale(int c) const;
    void EnableCurveScale(int c, bool value);
    bool EnableCurveSmoothing(int c) const;
    void EnableCurveSmoothing(int c, bool value);
    // A curve drawn on another curve's scale (a measured twin of a computed
    // curve): every scale pass gives it the leader's minimum, range and
    // scale mode, so it is read off the leader's side scale. -1 gives it
    // back its own scale. No redraw.
    void CurveScaleFollows(int c, int leader);
    int CurveScaleLeader(int c) const;
    // Outside 0..19: the get gives false and the let is ignored.
    bool EnableCurvePenUp(int c) const;
    void EnableCurvePenUp(int c, bool value);
    bool EnableCurvePenDown(int c) const;
    void EnableCurvePenDown(int c, bool value);

    // Side scales 0..3: the curve each shows (-1 none) and whether it is shown.
    // The lets ignore other indexes and do not redraw; the gets throw.
    std::int16_t ScaleCurve(int scaleIndex) const;
    void ScaleCurve(int scaleIndex, std::int16_t curve);
    bool ScaleCurveVisible(int scaleIndex) const;
    void ScaleCurveVisible(int scaleIndex, bool value);
    // Replacement text of label tTextIndex (0..10) of side scale tCurveIndex
    // (0..3); other indexes: the get gives "" and the let is ignored.
    std::string CurveScaleCaption(int tCurveIndex, int tTextIndex) const;
    void CurveScaleCaption(int tCurveIndex, int tTextIndex, const std::string& text);

    // ---- Announcing --------------------------------------------------------
    // True announces a finished computation and redraws; false is ignored.
    void CurvesChanged(bool value);
    // Every value 0 and every curve disabled, then a redraw.
    void Clear();
    // Empties the history, asks for autoscaling, redraws, raises HistoryCleared.
    void ForceAutoscale();
    // Empties the history (the next traces start lightened), redraws, raises HistoryCleared.
    void ClearHistory();
    // The next redraw request is dropped.
    void NoPaint(bool value) { noPaint_ = value; }

    // ---- Searches and transforms (none redraws) ------------------------------
    // First grid index whose frequency is at or above Freq; 501 above the grid.
    int SearchCursorFrequency(float Freq) const;
    // First point from the moving cursor on where curve Index rises through
    // tCurve; the pen-up index when it never does; CursorX - 1 when the
    // cursor lies beyond the pen range.
    float SearchCursorCurve(int Index, float tCurve) const;
    // Local maxima into tmax and minima into tMin, over the 501 points.
    // Throws std::out_of_range when one of the arrays is too short (the
    // elements written before stay written). Returns the counts.
    std::pair<int, int> SearchMaxMin(int CurveIndex, std::span<std::int16_t> tMin,
                                     std::span<std::int16_t> tmax) const;
    // Moves the curve by tValue less the level given last (its own reference).
    void ChangeValue(int CurveIndex, float tValue);
    // Adds the phase of a delay of tDelay seconds less the delay given last.
    void ChangeDelay(int CurveIndex, float tDelay);
    void ResetReference(int CurveIndex);
    // The values and the data range of the source; the destination is enabled.
    void CopyCurve(int SourceCurveIndex, int DestCurveIndex);

    // ---- Frequency axis and pen range ------------------------------------------
    // The lets notify, clamp the pen limits to the new axis and redraw.
    std::int32_t xMin() const;
    void xMin(std::int32_t value);  // 2, 20 or 200; others ignored
    std::int32_t xRange() const;
    void xRange(std::int32_t value);  // whole decades with xMin * 10^xRange <= 200000; others ignored
    // Highest frequency of the axis, xMin * 10^xRange, never above 200000.
    double AxisMax() const;
    std::int32_t PenDown() const;
    void PenDown(std::int32_t value);
    std::int32_t PenUp() const;
    void PenUp(std::int32_t value);

    // ---- Appearance ----------------------------------------------------------
    const std::string& Title() const { return settings_.Title; }
    void Title(const std::string& value);
    bool TitleVisible() const { return settings_.TitleVisible != 0; }
    void TitleVisible(std::int16_t value);
    std::int32_t GridFineColor() const { return settings_.GridFineColor; }
    void GridFineColor(std::int32_t value);
    bool ScaleVisible() const { return settings_.ScaleVisible; }
    void ScaleVisible(bool value);
    std::int32_t TitleColor() const { return settings_.TitleColor; }
    void TitleColor(std::int32_t value);
    bool GradientBackground() const { return settings_.GradientBackground; }
    void GradientBackground(bool value);
    std::int32_t GraphBackColor() const { return settings_.GraphBackColor; }
    void GraphBackColor(std::int32_t value);
    std::int32_t GridStyle() const { return settings_.GridStyle; }
    void GridStyle(std::int32_t value);  // 0..3; other values and the current one are ignored
    std::int32_t GridColor() const { return settings_.GridColor; }
    void GridColor(std::int32_t value);
    std::int32_t BackColor() const { return settings_.BackColor; }
    void BackColor(std::int32_t value);
    bool ToolBox() const { return settings_.ToolBox; }
    void ToolBox(bool value);
    const std::string& PrintTitle() const { return settings_.PrintTitle; }
    void PrintTitle(const std::string& value) { settings_.PrintTitle = value; }
    bool Transparent() const { return settings_.Transparent; }
    void Transparent(bool value);
    const std::string& xAxisCaption() const { return settings_.xAxisCaption; }
    void xAxisCaption(const std::string& value);
    // The picture of the control's surface, as encoded image bytes ("" none).
    const std::string& picture() const { return picture_; }
    void picture(const std::string& encodedImage);
    // Changes whenever the picture is set or removed.
    std::uint64_t PictureVersion() const { return pictureVersion_; }

    // ---- Geometry and coordinates (twips, as of the last layout) -------------
    std::int32_t GraphX1() const { return settings_.GraphX1; }
    std::int32_t GraphX2() const { return settings_.GraphX2; }
    std::int32_t GraphY1() const { return settings_.GraphY1; }
    std::int32_t GraphY2() const { return settings_.GraphY2; }
    std::int32_t XMinCoord() const { return settings_.GraphX1; }
    std::int32_t YMinCoord() const { return settings_.GraphY1; }
    std::int32_t YMaxCoord() const { return settings_.GraphY2; }
    // x of grid point XIndex; with a tValue other than 0, x of that frequency
    // on the axis. 0 for an index out of range.
    std::int32_t XCoord(int CurveIndex, int XIndex = 0, float tValue = 0.0f) const;
    // y of tValue (by default the curve's value at XIndex) on the curve's
    // scale, clamped into the plot. 0 for an index out of range.
    std::int32_t YCoord(int CurveIndex, int XIndex = 0, float tValue = -10000000.0f) const;
    // y of value v on the scale of a curve record, unrounded and unclamped:
    // linear for modes 0 and 2, logarithmic for the other modes.
    double ValueY(const GraphCurve& curve, double v) const;

    // ---- Cursors -------------------------------------------------------------
    bool EnableCursor() const { return settings_.EnableCursor; }
    void EnableCursor(bool value);
    std::int32_t CursorColor() const { return settings_.CursorColor; }
    void CursorColor(std::int32_t value);
    std::int32_t FixedXCursorColor() const { return settings_.FixedXCursorColor; }
    void FixedXCursorColor(std::int32_t value);
    std::int32_t CursorX() const;
    float CursorFrequency() const;
    std::int32_t CursorY(int /*tCurveIndex*/) const { return 0; }
    // Moves the moving cursor to a grid index 0..500 (throws outside it).
    void SetCursorIndex(int index);
    float FixedXCursorFreq() const { return settings_.FixedXCursorFreq; }
    void FixedXCursorFreq(float value);
    float FixedYCursorPos(int tCurveIndex) const;
    void FixedYCursorPos(int tCurveIndex, float value);
    bool FixedXCursorVisible() const { return fixedXCursorShown_; }
    void ShowFixedXCursor();
    void HideFixedXCursor();
    bool FixedYCursorVisible(int tCurveIndex) const;
    void ShowFixedYCursor(int tCurveIndex);
    void HideFixedYCursor(int tCurveIndex);
    // The read-out panel: the let asks the view to build it anew or hide it.
    bool CursorVisible() const { return cursorPanelShown_; }
    void CursorVisible(bool value);
    std::int32_t MouseX() const { return settings_.MouseX; }
    std::int32_t MouseY() const { return settings_.MouseY; }
    void SetMousePosition(std::int32_t x, std::int32_t y);

    // ---- Smoothing and feature switches (store only) ----------------------------
    std::int32_t Smoothing() const { return settings_.Smoothing; }
    void Smoothing(std::int32_t value);  // 1, 3 or 6; others ignored
    bool EnableSmoothing() const { return settings_.EnableSmoothing; }
    void EnableSmoothing(bool v) { settings_.EnableSmoothing = v; }
    bool EnableCurvesPermanent() const { return settings_.EnableCurvesPermanent; }
    void EnableCurvesPermanent(bool v) { settings_.EnableCurvesPermanent = v; }
    bool EnableGradient() const { return settings_.EnableGradient; }
    void EnableGradient(bool v) { settings_.EnableGradient = v; }
    bool EnablePenUp() const { return settings_.EnablePenUp; }
    void EnablePenUp(bool v) { settings_.EnablePenUp = v; }
    bool EnablePenDown() const { return settings_.EnablePenDown; }
    void EnablePenDown(bool v) { settings_.EnablePenDown = v; }
    bool EnableScaleChange() const { return settings_.EnableScaleChange; }
    void EnableScaleChange(bool v) { settings_.EnableScaleChange = v; }
    bool EnableColorsChange() const { return settings_.EnableColorsChange; }
    void EnableColorsChange(bool v) { settings_.EnableColorsChange = v; }
    bool EnableCurvesColorChange() const { return settings_.EnableCurvesColorChange; }
    void EnableCurvesColorChange(bool v) { settings_.EnableCurvesColorChange = v; }
    bool EnableTitleChange() const { return settings_.EnableTitleChange; }
    void EnableTitleChange(bool v) { settings_.EnableTitleChange = v; }
    bool EnableCurvesCaptionChange() const { return settings_.EnableCurvesCaptionChange; }
    void EnableCurvesCaptionChange(bool v) { settings_.EnableCurvesCaptionChange = v; }
    // A Boolean as a variant; the let reads any value as a Boolean and throws
    // std::invalid_argument for one that is no Boolean (a text that is not a
    // number, "True" or "False").
    Variant EnableCurvesCopy() const { return Variant(settings_.EnableCurvesCopy); }
    void EnableCurvesCopy(const Variant& value);

    // ---- Range box ---------------------------------------------------------------
    float GetRangeMin() const { return rangeMin_; }
    float GetRangeMax() const { return rangeMax_; }
    std::int32_t GetRange() const { return rangeType_; }
    void SetRange(std::int32_t tType, float tMin = 0, float tmax = 0, std::int32_t tColor = -1);
    std::int32_t RangeColor() const { return rangeColor_; }
    void RangeColor(std::int32_t value) { rangeColor_ = value; }
    bool RangeEnabled() const { return rangeEnabled_; }
    void RangeEnabled(bool value) { rangeEnabled_ = value; }
    // Whole-hertz frequencies of the press and of the latest drag position of
    // a range drag, kept by the widget; wide enough for every grid frequency.
    std::int32_t& RangeStartHz() { return rangeStartHz_; }
    std::int32_t& RangeEndHz() { return rangeEndHz_; }

    // ---- Properties file and property bag ----------------------------------------
    const std::string& PropertiesFile() const { return settings_.PropertiesFile; }
    // Stores the path (without ".prs"), notifies, and loads the file.
    void PropertiesFile(const std::string& path);
    // Writes PropertiesFile + ".prs" through a temporary file. True when
    // written, or when no file is named; on failure false, with the reason
    // in LastPropertiesError().
    bool SaveProperties();
    // Reads PropertiesFile + ".prs" and applies it whole, or applies nothing
    // when the file is missing, short or holds a value out of range. True
    // when applied (or when no file is named).
    bool LoadProperties();
    const std::string& LastPropertiesError() const { return lastPropertiesError_; }
    // The stored layout: writes every key with its default; reads and applies
    // every key (absent keys and values out of range take the default), then
    // loads a properties file named there.
    void WriteProperties(PropertyBag& bag) const;
    void ReadProperties(const PropertyBag& bag);

    // ---- Procedures of the control ---------------------------------------------------
    // The defaults of a new control. Runs at creation; keeps the line and text lists.
    void Graph_Init();
    // Clamps and stores the drawing limits (Hz), sets their grid indexes and
    // recomputes the x positions. No redraw.
    void ImpostaPenna(std::int32_t lower, std::int32_t upper);
    // x of every grid point for the present axis and plot rectangle.
    void CalcolaCoordinateX();
    // Lays the plot rectangle out for the control size, the shown side scales,
    // the title and the tool box; recomputes the x positions when it moved.
    void LayoutPlot();
    // Width of each side scale's label column for the next scale pass, in
    // the given measure: the widest text that scale can show (its labels as
    // the pass will leave the scale, autoscaled or following its leader, and
    // its unit), at least the width of "00000". A column whose scale is not
    // shown keeps the width of "00000".
    std::array<double, kSideScales> SideScaleWidths(const TextMeasurer& measure) const;
    // The column widths of the last layout, in the control's font.
    const std::array<double, kSideScales>& ScaleColumnWidths() const { return scaleColumnWidth_; }
    // The scale pass: YOrigin and YScale of the enabled curves and of the
    // history traces, autoscaling while it is asked for.
    void ScalePass();
    // Centres the curve's mean level over the pen range on its scale.
    void AutoscalaCurva(GraphCurve& curve) const;
    // The YMin that AutoscalaCurva gives `curve`, or none where it leaves
    // the curve as it is.
    std::optional<float> AutoscaledMin(const GraphCurve& curve) const;
    // Grid style, border, scales and title in one step; no redraw.
    void ImpostaModiGrafico(std::int16_t gridStyle, bool border, bool scales, std::int16_t title);
    // Title from the trimmed text when it differs; no redraw.
    void ImpostaTitolo(const std::string& text);
    // The full redraw: guard, layout, lists, scale pass, the view's layers,
    // flags, cursors. A request while one runs, or after NoPaint, is dropped.
    void DisegnaGrafico();

    // ---- State for the widget, the printing and the properties dialog ----------------
    GraphSettings& Settings() { return settings_; }
    const GraphSettings& Settings() const { return settings_; }
    GraphCurve& Curve(int c);
    const GraphCurve& Curve(int c) const;
    const std::array<float, kGridPoints>& FrequencyTable() const { return FrequencyGrid(); }
    const std::array<std::int32_t, kGridPoints>& XCoordTable() const { return xCoordTable_; }
    std::array<GraphLine, kGridLineLast + 1>& GridLines() { return gridLines_; }
    int& GridLineCount() { return gridLineCount_; }
    std::array<GraphText, kGraphTextLast + 1>& GraphTexts() { return graphTexts_; }
    int& GraphTextCount() { return graphTextCount_; }
    const std::array<GraphText, kGraphTextLast + 1>& GraphTexts() const { return graphTexts_; }
    int GraphTextCount() const { return graphTextCount_; }
    float& WidthScale() { return widthScale_; }
    float& PrinterScaleX() { return printerScaleX_; }
    float& PrinterScaleY() { return printerScaleY_; }
    const TextMeasurer& Measurer() const { return *measurer_; }
    std::string LanguageString(int n) const;
    // Language strings of the graph's own texts.
    static constexpr int kMenuString = 401;
    static constexpr int kCloseCursorPanelString = 402;
    static constexpr int kCursorString = 403;
    static constexpr int kFrequencyString = 404;
    static constexpr int kCurveString = 405;
    static constexpr int kClearHistoryString = 406;
    static constexpr int kPropertiesString = 410;

    // History of permanent curves: traces 0..HistoryPos() (-1: empty).
    int HistoryPos() const { return historyPos_; }
    const GraphCurve& HistoryTrace(int t) const;
    int HistorySource(int t) const;
    int HistoryFade() const { return historyFade_; }
    // Changes whenever traces 0..HistoryPos() may differ from the ones seen
    // before other than by traces added after them: the history emptied, the
    // ring started over, a trace's scale moved. A view that keeps the traces
    // drawn may add the new ones while the epoch stays.
    std::uint64_t HistoryEpoch() const { return historyEpoch_; }
    // The same but for a move of the plot's top or bottom alone (a size
    // change): while it stays, the traces kept stand where they stood
    // relative to the plot, and a view may stretch their last drawing.
    std::uint64_t HistoryContentEpoch() const { return historyContentEpoch_; }
    // Start of a curve pass: counts the fade down and returns the brightening,
    // in percent, of the traces this pass takes (5 x the fade).
    int BeginCurvePass();
    // Takes a trace of curve c (a whole copy) in the given colour, after the
    // last one; after trace 1000 the next is trace 0.
    void AddTrace(int c, std::int32_t color);

    bool Drawing() const { return drawing_; }
    bool DrawnOnce() const { return drawnOnce_; }
    bool CurvesAnnounced() const { return curvesAnnounced_; }
    bool AutoscaleRequest() const { return autoscaleRequest_; }
    float ValueReference(int c) const;
    float DelayReference(int c) const;

private:
    void Construct(const GraphSetup& setup);
    void Notify(const char* name) const;
    void ViewChanged(GraphPart part, int index = 0);
    void RaiseHistoryCleared();
    static void CheckCurve(int c) {
        if (c < 0 || c > kGraphLastCurve) ThrowCurveIndex();
    }
    static void CheckPoint(int p) {
        if (p < 0 || p > kGridLast) ThrowPointIndex();
    }
    [[noreturn]] static void ThrowCurveIndex();
    [[noreturn]] static void ThrowPointIndex();
    static bool ValidAxis(double xMin, double xRange);

    // The frequency grid's points.
    const float* grid_ = FrequencyGrid().data();
    std::string name_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    FixedTextMeasurer ownMeasurer_;
    const TextMeasurer* measurer_ = &ownMeasurer_;
    std::function<std::string(int)> languageString_;
    GraphView* view_ = nullptr;
    GraphListener* listener_ = nullptr;
    bool scaleZeroFollowsCurves_ = true;
    std::array<std::int8_t, kGraphCurves> scaleLeader_ = MakeNoLeaders();
    static constexpr std::array<std::int8_t, kGraphCurves> MakeNoLeaders() {
        std::array<std::int8_t, kGraphCurves> a{};
        for (auto& l : a) l = -1;
        return a;
    }

    GraphSettings settings_;
    std::array<GraphCurve, kGraphCurves> curves_{};
    std::array<std::int32_t, kGridPoints> xCoordTable_{};
    std::array<float, kGraphCurves> valueReference_{};
    std::array<float, kGraphCurves> delayReference_{};

    std::vector<GraphCurve> history_;  // traces 0 .. the highest taken so far
    std::array<std::int16_t, kHistoryLast + 1> historySource_{};
    int historyPos_ = -1;
    int historyFade_ = 0;
    std::uint64_t historyEpoch_ = 0;
    std::uint64_t historyContentEpoch_ = 0;
    // What the last scale pass scaled the traces from, and up to which trace
    // (-2: no pass yet). Compared byte for byte: no padding.
    struct TraceScaleInputs {
        std::int32_t y1 = 0, y2 = 0;
        std::array<float, kGraphCurves> yRange{}, yMin{};
    };
    TraceScaleInputs traceScaleInputs_;
    std::uint64_t traceScaleEpoch_ = 0;
    int tracesScaledThrough_ = -2;

    std::array<GraphLine, kGridLineLast + 1> gridLines_{};
    int gridLineCount_ = 0;
    std::array<GraphText, kGraphTextLast + 1> graphTexts_{};
    int graphTextCount_ = 0;
    std::array<std::array<std::string, kScaleCaptionLast + 1>, kSideScales> curveScaleCaption_{};
    std::array<double, kSideScales> scaleColumnWidth_{};
    // What each side scale's column was last measured for, so that a layout
    // measures a scale's labels again only when the scale, its texts or the
    // measure changed.
    struct ScaleColumnKey {
        bool shown = false;
        SideScale scale;
        std::uint64_t captions = 0;  // the revision of the scale's replacement captions
    };
    ScaleColumnKey ScaleColumnKeyOf(int scale) const;
    // Brings the layout's column widths up to date in the control's font,
    // measuring again only the scales whose labels, unit or font changed
    // since they were last measured.
    void MeasureScaleColumns();
    static bool SameScaleColumn(const ScaleColumnKey& a, const ScaleColumnKey& b);
    std::array<ScaleColumnKey, kSideScales> scaleColumnKey_{};
    std::array<std::uint64_t, kSideScales> scaleCaptionRevision_{};
    const TextMeasurer* columnsMeasuredWith_ = nullptr;  // null: none measured since the measurer was set
    std::uint64_t columnsMeasureRevision_ = 0;

    float widthScale_ = 1;
    float printerScaleX_ = 0;
    float printerScaleY_ = 0;

    bool noPaint_ = false;
    bool drawing_ = false;
    bool drawnOnce_ = false;
    bool curvesAnnounced_ = false;
    bool autoscaleRequest_ = false;
    bool cursorPanelShown_ = false;
    bool fixedXCursorShown_ = false;
    std::array<bool, kGraphCurves> fixedYCursorShown_{};

    bool rangeEnabled_ = false;
    std::int32_t rangeType_ = 0;
    float rangeMin_ = 0;
    float rangeMax_ = 0;
    std::int32_t rangeColor_ = 0;
    std::int32_t rangeStartHz_ = 0;
    std::int32_t rangeEndHz_ = 0;

    std::string picture_;
    std::uint64_t pictureVersion_ = 0;
    std::string lastPropertiesError_;
};

}  // namespace zeph
