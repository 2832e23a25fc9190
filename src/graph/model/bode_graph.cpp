/*
 * Keeps the state of a graph whose curves hold one value per point of a fixed frequency grid,
 * along with a ring of copied traces, cursors, side scales and appearance settings. Both
 * constructors run Construct, which stores size, measurer and string source before Graph_Init
 * derives margins and curve defaults from them; the bag constructor then overrides these defaults
 * through ReadProperties. Setters store into settings_ or a GraphCurve and then, depending on the
 * member, pass the property name to listener_, tell view_ which part changed, or call
 * DisegnaGrafico. DisegnaGrafico drives the view through layout, list preparation, scaling,
 * painting and cursor placement in that order, guarded against re-entry. Some index accessors
 * throw std::out_of_range, while others ignore a bad index.
 */
#include "graph/model/bode_graph.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/numbers.h"
#include "common/program_context.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "graph/model/property_bag.h"

namespace zeph {

namespace {

// The classic 16-colour palette, entries 1..13.
constexpr std::array<std::int32_t, 14> kClassicPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF};

}  // namespace

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). Example: "ab€" is a, b and
// E2 82 AC, so it counts 3 and the width is 3 × charWidth_.
double FixedTextMeasurer::TextWidth(std::string_view text) const {
    // Count characters, not UTF-8 bytes.
    std::size_t count = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80) ++count;
    return charWidth_ * static_cast<double>(count);
}

// ---------------------------------------------------------------------------
// Creation

BodeGraph::BodeGraph(const GraphSetup& setup, const PropertyBag& bag) {
    // Defaults come first, so ReadProperties only overrides what the bag holds.
    Construct(setup);
    ReadProperties(bag);
}

BodeGraph::BodeGraph(const GraphSetup& setup) {
    Construct(setup);
    // Without a bag, the title starts as the graph's name.
    settings_.Title = name_;
}

void BodeGraph::Construct(const GraphSetup& setup) {
    name_ = setup.Name;
    width_ = setup.Width;
    height_ = setup.Height;
    // A null measurer in the setup leaves measurer_ as it was.
    if (setup.Measurer) measurer_ = setup.Measurer;
    languageString_ = setup.LanguageString;
    // Runs last, because it measures text and reads width_ and height_.
    Graph_Init();
}

void BodeGraph::SetTextMeasurer(const TextMeasurer* measurer) {
    measurer_ = measurer ? measurer : &ownMeasurer_;
    // Another measurer may stand where one that was measured with stood.
    columnsMeasuredWith_ = nullptr;
}

void BodeGraph::SetLanguageString(std::function<std::string(int)> languageString) {
    languageString_ = std::move(languageString);
}

std::string BodeGraph::LanguageString(int n) const {
    // Without a string source every lookup is empty, so Graph_Init's captions become " 0", " 1"
    // and so on.
    return languageString_ ? languageString_(n) : std::string();
}

void BodeGraph::SetControlSize(std::int32_t width, std::int32_t height) {
    width_ = width;
    height_ = height;
}

void BodeGraph::Graph_Init() {
    // -1 means no trace is taken yet; the epoch counters are bumped so anything that compares them
    // sees a new history.
    historyPos_ = -1;
    ++historyEpoch_;
    ++historyContentEpoch_;
    settings_.GridStyle = 2;
    settings_.BorderVisible = true;
    settings_.ScaleVisible = true;
    settings_.TitleVisible = -1;
    settings_.xMin = 20;
    settings_.xRange = 3;
    settings_.XFineStep = 0;
    settings_.XMajorStep = 0;
    settings_.XLogScale = 1;
    settings_.ScaleCurve.fill(-1);
    settings_.TitleColor = 0xAAAAAA;

    // The margins follow the width and height of "0000". Example: with w = 30 and width_ = 1000,
    // X1 = 300 and X2 = 1000 − 60 − 240 = 700; with h = 15 and height_ = 600, Y1 = 60 and Y2 = 600
    // − 15 − 30 = 555.
    const double w = measurer_->TextWidth("0000");
    const double h = measurer_->TextHeight("0000");
    settings_.GraphX1 = RoundHalfEvenToInt32(2 * w + 240);
    settings_.GraphX2 = RoundHalfEvenToInt32(width_ - 2 * w - 240);
    settings_.GraphY1 = RoundHalfEvenToInt32(2 * h + 30);
    settings_.GraphY2 = RoundHalfEvenToInt32(height_ - h - 30);

    settings_.BackColor = 0xFFFFFF;
    settings_.GraphBackColor = 0xFFFFFF;
    settings_.GridFineWidth = 1;
    settings_.GridWidth = 1;
    settings_.GridFineColor = 0xAAAAAA;
    settings_.GridColor = 0;

    for (int c = 0; c < kGraphCurves; ++c) {
        GraphCurve& curve = curves_[static_cast<unsigned>(c)];
        curve.Enabled = false;
        curve.Visible = false;
        // Cycles through palette entries 1..13: curve 0 takes entry 1, curve 12 entry 13, and
        // curve 13 entry 1 again.
        curve.Color = kClassicPalette[static_cast<unsigned>(c % 13 + 1)];
        curve.Width = 1;
    }

    struct Group {
        const char* unit;
        float yMin, yRange, yMinStep, yMaxStep;
    };
    // Curve c takes group c % 4, so curves 0, 4, 8… get the first group. The colour argument -1
    // keeps the palette colour set above, and Variant(false) makes autoscale off with divisor 20.
    static constexpr Group kGroups[4] = {
        {"dB", 50, 50, 1, 5}, {"deg", -180, 360, 5, 45}, {"ohm", 0, 100, 10, 5}, {"deg", -180, 360, 5, 45}};
    const std::string word = LanguageString(kCurveString);
    for (int c = 0; c < kGraphCurves; ++c) {
        const Group& g = kGroups[c % 4];
        CurveSet(c, g.unit, 0, Variant(false), g.yMin, g.yRange, g.yMinStep, g.yMaxStep,
                 word + " " + std::to_string(c), -1, 0);
    }

    // Requests an autoscale for the first draw; DisegnaGrafico clears the request only once curves
    // have been announced.
    autoscaleRequest_ = true;
    ImpostaPenna(RoundHalfEvenToInt32(settings_.xMin), RoundHalfEvenToInt32(AxisMax()));
    settings_.CursorX = 250;
}

// ---------------------------------------------------------------------------
// Checks and notices

void BodeGraph::ThrowCurveIndex() { throw std::out_of_range("curve index out of range"); }

void BodeGraph::ThrowPointIndex() { throw std::out_of_range("point index out of range"); }

void BodeGraph::Notify(const char* name) const {
    // Does nothing without a listener, as ViewChanged does without a view.
    if (listener_) listener_->PropertyChanged(name);
}

void BodeGraph::ViewChanged(GraphPart part, int index) {
    if (view_) view_->PartChanged(*this, part, index);
}

void BodeGraph::RaiseHistoryCleared() {
    if (listener_) listener_->HistoryCleared();
}

GraphCurve& BodeGraph::Curve(int c) {
    // The index is checked before it is used on the fixed array.
    CheckCurve(c);
    return curves_[static_cast<unsigned>(c)];
}

const GraphCurve& BodeGraph::Curve(int c) const {
    CheckCurve(c);
    return curves_[static_cast<unsigned>(c)];
}

// ---------------------------------------------------------------------------
// Grid access

int BodeGraph::FrequencyIndex(std::int32_t tFrequency) const {
    // The decade frequencies map straight to their indices, skipping the search; any other value
    // takes the first grid point at or above it, and -1 is returned when it lies above the whole
    // grid.
    switch (tFrequency) {
        case 2: return 0;
        case 20: return 100;
        case 200: return 200;
        case 2000: return 300;
        case 20000: return 400;
        case 200000: return 500;
        default: break;
    }
    const auto& f = FrequencyGrid();
    for (int i = 0; i <= kGridLast; ++i)
        if (static_cast<double>(f[static_cast<unsigned>(i)]) >= static_cast<double>(tFrequency)) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Curves

void BodeGraph::CurveSet(int Curva, const std::string& UDM, std::int32_t YAxis, const Variant& Autoscale, float YMin,
                         float YRange, float YMinStep, float YMaxStep, const std::string& tCaption,
                         std::int32_t tColor, std::int16_t tStyle) {
    // Checked first, so a bad index changes nothing.
    GraphCurve& curve = Curve(Curva);
    // A Boolean, an empty value or a number equal to -1 or 0 is the autoscale
    // flag; anything else is the divisor of the decibel read-out.
    bool isFlag = false;
    bool flag = false;
    // Examples: Variant(-1) and Variant(true) give autoscale on with divisor 20; Variant(0),
    // Variant(false) and an empty value give it off with divisor 20; Variant(10) gives autoscale
    // off with DbDivisor parsed from "10".
    if (const bool* b = Autoscale.boolIf()) {
        isFlag = true;
        flag = *b;
    } else if (Autoscale.isEmpty()) {
        isFlag = true;
    } else if (Autoscale.isNumeric()) {
        const double v = Autoscale.toDouble();
        if (v == -1.0 || v == 0.0) {
            isFlag = true;
            flag = v != 0.0;
        }
    }
    if (isFlag) {
        curve.Autoscale = flag;
        curve.DbDivisor = 20;
    } else {
        curve.Autoscale = false;
        curve.DbDivisor = ParseNumber(Autoscale.toText());
    }
    curve.UDM = UDM;
    curve.ScaleMode = YAxis;
    curve.YMin = YMin;
    curve.YRange = YRange;
    curve.YMinStep = YMinStep;
    curve.YMaxStep = YMaxStep;
    curve.Style = tStyle;
    // An empty caption or a negative colour keeps the curve's current one.
    if (!tCaption.empty()) curve.Caption = tCaption;
    if (tColor >= 0) curve.Color = tColor;
    ViewChanged(GraphPart::FixedYCursor, Curva);
    // A scale without span keeps its previous mapping.
    const float top = static_cast<float>(static_cast<double>(YRange) + YMin);
    const double span = static_cast<double>(top) - YMin;
    if (span != 0.0 && std::isfinite(span)) {
        curve.YScale = static_cast<float>((settings_.GraphY2 - settings_.GraphY1) / span);
        curve.YOrigin = static_cast<float>(settings_.GraphY1);
    }
}

void BodeGraph::Graph_SetCaption(int Count, const std::string& Caption) { Curve(Count).Caption = Caption; }

bool BodeGraph::CurveAutoscale(int c) const { return Curve(c).Autoscale; }
void BodeGraph::CurveAutoscale(int c, bool value) {
    Curve(c).Autoscale = value;
    // Turning autoscale on drops the trace history and redraws; turning it off only stores the
    // flag.
    if (value) {
        historyPos_ = -1;
        ++historyEpoch_;
        ++historyContentEpoch_;
        settings_.CurvesChangedFlag = true;
        DisegnaGrafico();
    }
}
std::int16_t BodeGraph::CurveWidth(int c) const { return Curve(c).Width; }
void BodeGraph::CurveWidth(int c, std::int16_t value) { Curve(c).Width = value; }
const std::string& BodeGraph::CurveCaption(int c) const { return Curve(c).Caption; }
void BodeGraph::CurveCaption(int c, const std::string& value) { Curve(c).Caption = value; }
std::int32_t BodeGraph::CurveStyle(int c) const { return Curve(c).Style; }
void BodeGraph::CurveStyle(int c, std::int32_t value) {
    GraphCurve& curve = Curve(c);
    // The curve index is checked first, then the range, so a value outside 16 bits throws instead
    // of wrapping.
    if (value < -32768 || value > 32767) throw std::overflow_error("curve style does not fit 16 bits");
    curve.Style = static_cast<std::int16_t>(value);
}
bool BodeGraph::CurveEnabled(int c) const { return Curve(c).Enabled; }
void BodeGraph::CurveEnabled(int c, bool value) { Curve(c).Enabled = value; }
std::int32_t BodeGraph::CurveColor(int c) const { return Curve(c).Color; }
void BodeGraph::CurveColor(int c, std::int32_t value) {
    Curve(c).Color = value;
    ViewChanged(GraphPart::FixedYCursor, c);
}
bool BodeGraph::CurveVisible(int c) const { return Curve(c).Visible; }
void BodeGraph::CurveVisible(int c, bool value) { Curve(c).Visible = value; }
bool BodeGraph::CurvePermanent(int c) const { return Curve(c).Permanent; }
void BodeGraph::CurvePermanent(int c, bool value) { Curve(c).Permanent = value; }
const std::string& BodeGraph::CurveUDM(int c) const { return Curve(c).UDM; }
void BodeGraph::CurveUDM(int c, const std::string& value) { Curve(c).UDM = value; }
float BodeGraph::CurveYMin(int c) const { return Curve(c).YMin; }
void BodeGraph::CurveYMin(int c, float value) { Curve(c).YMin = value; }
float BodeGraph::CurveYRange(int c) const { return Curve(c).YRange; }
void BodeGraph::CurveYRange(int c, float value) { Curve(c).YRange = value; }
bool BodeGraph::CurveSmoothing(int c) const { return Curve(c).Smoothed; }
void BodeGraph::CurveSmoothing(int c, bool value) { Curve(c).Smoothed = value; }
bool BodeGraph::EnableCurveScale(int c) const { return Curve(c).EnableScale; }
void BodeGraph::EnableCurveScale(int c, bool value) { Curve(c).EnableScale = value; }
bool BodeGraph::EnableCurveSmoothing(int c) const { return Curve(c).EnableSmoothing; }
void BodeGraph::EnableCurveSmoothing(int c, bool value) { Curve(c).EnableSmoothing = value; }

bool BodeGraph::EnableCurvePenUp(int c) const {
    // Unlike the other curve accessors, these two never throw: an out-of-range index reads false,
    // and a write to one is ignored.
    return c >= 0 && c <= kGraphLastCurve && curves_[static_cast<unsigned>(c)].EnablePenUp;
}
void BodeGraph::EnableCurvePenUp(int c, bool value) {
    if (c >= 0 && c <= kGraphLastCurve) curves_[static_cast<unsigned>(c)].EnablePenUp = value;
}
bool BodeGraph::EnableCurvePenDown(int c) const {
    return c >= 0 && c <= kGraphLastCurve && curves_[static_cast<unsigned>(c)].EnablePenDown;
}
void BodeGraph::EnableCurvePenDown(int c, bool value) {
    if (c >= 0 && c <= kGraphLastCurve) curves_[static_cast<unsigned>(c)].EnablePenDown = value;
}

std::int16_t BodeGraph::ScaleCurve(int scaleIndex) const {
    // The getters throw for a bad scale index, while the setters ignore it.
    if (scaleIndex < 0 || scaleIndex >= kSideScales) throw std::out_of_range("side scale index out of range");
    return settings_.ScaleCurve[static_cast<unsigned>(scaleIndex)];
}
void BodeGraph::ScaleCurve(int scaleIndex, std::int16_t curve) {
    if (scaleIndex < 0 || scaleIndex >= kSideScales) return;
    settings_.ScaleCurve[static_cast<unsigned>(scaleIndex)] = curve;
}
bool BodeGraph::ScaleCurveVisible(int scaleIndex) const {
    if (scaleIndex < 0 || scaleIndex >= kSideScales) throw std::out_of_range("side scale index out of range");
    return settings_.ScaleCurveVisible[static_cast<unsigned>(scaleIndex)];
}
void BodeGraph::ScaleCurveVisible(int scaleIndex, bool value) {
    if (scaleIndex < 0 || scaleIndex >= kSideScales) return;
    settings_.ScaleCurveVisible[static_cast<unsigned>(scaleIndex)] = value;
}

namespace {
// Each side scale has eleven captions, numbered 0..10.
bool ScaleCaptionIndexes(int scale, int text) { return scale >= 0 && scale < kSideScales && text >= 0 && text <= 10; }
}  // namespace

std::string BodeGraph::CurveScaleCaption(int tCurveIndex, int tTextIndex) const {
    if (!ScaleCaptionIndexes(tCurveIndex, tTextIndex)) return std::string();
    return curveScaleCaption_[static_cast<unsigned>(tCurveIndex)][static_cast<unsigned>(tTextIndex)];
}
void BodeGraph::CurveScaleCaption(int tCurveIndex, int tTextIndex, const std::string& text) {
    if (!ScaleCaptionIndexes(tCurveIndex, tTextIndex)) return;
    std::string& caption = curveScaleCaption_[static_cast<unsigned>(tCurveIndex)][static_cast<unsigned>(tTextIndex)];
    // An unchanged text leaves the revision alone, so the revision counts real changes per scale.
    if (caption == text) return;
    caption = text;
    ++scaleCaptionRevision_[static_cast<unsigned>(tCurveIndex)];
}

// ---------------------------------------------------------------------------
// Announcing and the redraw

void BodeGraph::CurvesChanged(bool value) {
    // Only true has an effect; it also marks curves as announced, which lets later draws clear the
    // autoscale request.
    if (!value) return;
    settings_.CurvesChangedFlag = true;
    curvesAnnounced_ = true;
    DisegnaGrafico();
}

// Zeroes and disables every curve; visibility, colours and scales stay as they were.
void BodeGraph::Clear() {
    for (auto& curve : curves_) {
        curve.Values.fill(0.0f);
        curve.Enabled = false;
    }
    DisegnaGrafico();
}

void BodeGraph::ForceAutoscale() {
    historyPos_ = -1;
    ++historyEpoch_;
    ++historyContentEpoch_;
    settings_.CurvesChangedFlag = true;
    // ForceAutoscale keeps the request for the redraw, while ClearHistory drops it and restarts
    // the fade at 21; both report HistoryCleared only after redrawing.
    autoscaleRequest_ = true;
    DisegnaGrafico();
    RaiseHistoryCleared();
}

void BodeGraph::ClearHistory() {
    historyFade_ = 21;
    historyPos_ = -1;
    ++historyEpoch_;
    ++historyContentEpoch_;
    settings_.CurvesChangedFlag = true;
    autoscaleRequest_ = false;
    DisegnaGrafico();
    RaiseHistoryCleared();
}

void BodeGraph::DisegnaGrafico() {
    // A call made during a draw returns at once. noPaint_ suppresses exactly one redraw and then
    // clears itself; any call that returns here also clears it.
    if (drawing_ || noPaint_) {
        noPaint_ = false;
        return;
    }
    {
        // Released on every way out, a failing layer included.
        ScopedFlag<bool> guard(drawing_, true);
        // The order matters: layout, then the view's lists, then the scale pass, then painting.
        widthScale_ = 1;
        LayoutPlot();
        if (view_) view_->PrepareLists(*this);
        ScalePass();
        if (view_) view_->Paint(*this);
        // Reached only if painting did not throw; the guard still releases drawing_ in that case.
        settings_.CurvesChangedFlag = false;
    }
    drawnOnce_ = true;
    // Before any CurvesChanged(true), the autoscale request survives every draw.
    if (curvesAnnounced_) autoscaleRequest_ = false;
    // Runs after the guard is released, so a redraw started from here is not swallowed.
    if (view_) view_->PlaceCursors(*this);
}

int BodeGraph::BeginCurvePass() {
    // Counts the fade down to 0 and returns five times it. Example: after ClearHistory the passes
    // return 100, 95, … down to 0 after 21 passes.
    historyFade_ = std::max(historyFade_ - 1, 0);
    return 5 * historyFade_;
}

void BodeGraph::AddTrace(int c, std::int32_t color) {
    // Checked before the ring moves, so a bad curve index leaves the history untouched.
    const GraphCurve& curve = Curve(c);
    if (historyPos_ + 1 > kHistoryLast) {
        // The ring starts over at trace 0: the traces drawn so far are no longer the history.
        historyPos_ = 0;
        ++historyEpoch_;
        ++historyContentEpoch_;
    } else {
        ++historyPos_;
    }
    // The traces take room as they come: a graph whose curves are never kept
    // holds none.
    if (static_cast<std::size_t>(historyPos_) == history_.size()) history_.emplace_back();
    GraphCurve& trace = history_[static_cast<unsigned>(historyPos_)];
    // The whole curve is copied and then recoloured; the source curve's number is kept alongside.
    trace = curve;
    trace.Color = color;
    historySource_[static_cast<unsigned>(historyPos_)] = static_cast<std::int16_t>(c);
}

const GraphCurve& BodeGraph::HistoryTrace(int t) const {
    if (t < 0 || t > kHistoryLast) throw std::out_of_range("history index out of range");
    static const GraphCurve never;  // a trace not yet taken
    // An index in range but never filled yields this empty shared curve.
    return static_cast<std::size_t>(t) < history_.size() ? history_[static_cast<unsigned>(t)] : never;
}

int BodeGraph::HistorySource(int t) const {
    if (t < 0 || t > kHistoryLast) throw std::out_of_range("history index out of range");
    return historySource_[static_cast<unsigned>(t)];
}

// ---------------------------------------------------------------------------
// Searches and transforms

int BodeGraph::SearchCursorFrequency(float Freq) const {
    // The grid rises: the first point not below Freq (none for a frequency
    // that is not a number).
    return GridPointAtOrAbove(Freq);
}

float BodeGraph::SearchCursorCurve(int Index, float tCurve) const {
    const GraphCurve& curve = Curve(Index);
    const double start = settings_.CursorX;
    double result = start - 1;
    // Walks from the cursor to PenUpIndex and stops at the first upward crossing of tCurve.
    // Example: values 1, 2, 3, 4 at 250..253 with tCurve 2.5 stop at 251. With no crossing it
    // returns the last point visited, and with the cursor past PenUpIndex it returns CursorX − 1.
    for (double i = start; i <= settings_.PenUpIndex; i += 1) {
        result = i;
        const int p = static_cast<int>(RoundHalfEven(i));
        // The last point has no successor to rise to.
        if (p < 0 || p >= kGridLast) break;
        if (curve.Values[static_cast<unsigned>(p)] <= tCurve && curve.Values[static_cast<unsigned>(p + 1)] > tCurve)
            break;
    }
    return static_cast<float>(result);
}

std::pair<int, int> BodeGraph::SearchMaxMin(int CurveIndex, std::span<std::int16_t> tMin,
                                            std::span<std::int16_t> tmax) const {
    const GraphCurve& curve = Curve(CurveIndex);
    constexpr double kHigh = 100000000.0;
    double runMax = -kHigh;
    double runMin = kHigh;
    bool rising = false;
    bool falling = false;
    std::size_t j = 0;
    std::size_t k = 0;
    // Alternates between hunting a peak and hunting a valley, recording the point before each
    // reversal. Example: values 0, 2, 1, 3 give a maximum at 1 and a minimum at 2, and the result
    // is {1 minimum, 1 maximum}. An extreme at the last grid point is never recorded, and full
    // spans throw.
    for (int i = 0; i <= kGridLast; ++i) {
        const double v = curve.Values[static_cast<unsigned>(i)];
        if (!falling) {
            if (v >= runMax) {
                runMax = v;
                rising = true;
            } else if (rising) {
                if (j >= tmax.size()) throw std::out_of_range("more maxima than the array holds");
                tmax[j++] = static_cast<std::int16_t>(i - 1);
                runMax = -kHigh;
                rising = false;
            }
        }
        if (!rising) {
            if (v <= runMin) {
                runMin = v;
                falling = true;
            } else if (falling) {
                if (k >= tMin.size()) throw std::out_of_range("more minima than the array holds");
                tMin[k++] = static_cast<std::int16_t>(i - 1);
                runMin = kHigh;
                falling = false;
            }
        }
    }
    return {static_cast<int>(k), static_cast<int>(j)};
}

void BodeGraph::ChangeValue(int CurveIndex, float tValue) {
    if (CurveIndex < 0 || CurveIndex > kGraphLastCurve) return;
    const auto c = static_cast<unsigned>(CurveIndex);
    // Shifts by the change from the last reference, so repeated absolute values do not add up.
    // Example: 3 then 5 moves the curve by +3 and then +2. ResetReference zeroes the reference
    // without touching the values.
    const double delta = static_cast<double>(tValue) - valueReference_[c];
    valueReference_[c] = tValue;
    for (float& v : curves_[c].Values) v = static_cast<float>(v + delta);
}

void BodeGraph::ChangeDelay(int CurveIndex, float tDelay) {
    if (CurveIndex < 0 || CurveIndex > kGraphLastCurve) return;
    const auto c = static_cast<unsigned>(CurveIndex);
    const double delta = static_cast<double>(tDelay) - delayReference_[c];
    delayReference_[c] = tDelay;
    // Adds −360 · f · delta per point, the phase in degrees of a delay delta at frequency f.
    // Example: delta = 0.001 at f = 1000 gives −360.
    const double k = -360.0 * delta;
    const auto& f = FrequencyGrid();
    for (unsigned i = 0; i < kGridPoints; ++i)
        curves_[c].Values[i] = static_cast<float>(curves_[c].Values[i] + f[i] * k);
}

void BodeGraph::ResetReference(int CurveIndex) {
    if (CurveIndex < 0 || CurveIndex > kGraphLastCurve) return;
    valueReference_[static_cast<unsigned>(CurveIndex)] = 0;
    delayReference_[static_cast<unsigned>(CurveIndex)] = 0;
}

void BodeGraph::CopyCurve(int SourceCurveIndex, int DestCurveIndex) {
    if (SourceCurveIndex < 0 || SourceCurveIndex > kGraphLastCurve) return;
    if (DestCurveIndex < 0 || DestCurveIndex > kGraphLastCurve) return;
    GraphCurve& dest = curves_[static_cast<unsigned>(DestCurveIndex)];
    const GraphCurve& source = curves_[static_cast<unsigned>(SourceCurveIndex)];
    // Only the values and the data range are copied; the destination keeps its own caption, colour
    // and scale, and is enabled.
    dest.Values = source.Values;
    dest.DataFirst = source.DataFirst;
    dest.DataLast = source.DataLast;
    dest.Enabled = true;
}

std::pair<int, int> BodeGraph::CurveDataRange(int c) const {
    const GraphCurve& curve = Curve(c);
    return {curve.DataFirst, curve.DataLast};
}

void BodeGraph::CurveDataRange(int c, int first, int last) {
    GraphCurve& curve = Curve(c);
    // The clamps allow an empty range, such as first = kGridLast + 1 with last = -1.
    curve.DataFirst = static_cast<std::int16_t>(std::clamp(first, 0, kGridLast + 1));
    curve.DataLast = static_cast<std::int16_t>(std::clamp(last, -1, kGridLast));
}

float BodeGraph::ValueReference(int c) const {
    CheckCurve(c);
    return valueReference_[static_cast<unsigned>(c)];
}

float BodeGraph::DelayReference(int c) const {
    CheckCurve(c);
    return delayReference_[static_cast<unsigned>(c)];
}

// ---------------------------------------------------------------------------
// Appearance

void BodeGraph::Title(const std::string& value) {
    // Title and ImpostaTitolo do not notify the listener; only this setter redraws.
    settings_.Title = value;
    DisegnaGrafico();
}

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
    // Values outside 0..3, or the current style, are ignored, which avoids a needless notice and
    // redraw.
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
    // The background colour also affects the tool box, so that part is reported too.
    ViewChanged(GraphPart::ToolBox);
    Notify("BackColor");
    DisegnaGrafico();
}

void BodeGraph::ToolBox(bool value) {
    settings_.ToolBox = value;
    ViewChanged(GraphPart::ToolBox);
    DisegnaGrafico();
}

void BodeGraph::Transparent(bool value) {
    settings_.Transparent = value;
    Notify("Transparent");
    // Dropping the picture bumps its version so the view can tell it changed; there is no redraw.
    picture_.clear();
    ++pictureVersion_;
    ViewChanged(GraphPart::Picture);
    Notify("Picture");
}

void BodeGraph::picture(const std::string& encodedImage) {
    picture_ = encodedImage;
    ++pictureVersion_;
    ViewChanged(GraphPart::Picture);
    Notify("Picture");
    // A picture always turns transparency off, and the listener hears Picture before Transparent.
    settings_.Transparent = false;
    Notify("Transparent");
}

void BodeGraph::xAxisCaption(const std::string& value) {
    settings_.xAxisCaption = value;
    Notify("xAxisCaption");
}

void BodeGraph::ImpostaModiGrafico(std::int16_t gridStyle, bool border, bool scales, std::int16_t title) {
    // Stores the four modes with no notice and no redraw, unlike the single setters.
    settings_.GridStyle = gridStyle;
    settings_.BorderVisible = border;
    settings_.ScaleVisible = scales;
    settings_.TitleVisible = title;
}

namespace {
}  // namespace

void BodeGraph::ImpostaTitolo(const std::string& text) {
    const std::string trimmed = TrimSpaces(text);
    // Stored trimmed and without a redraw.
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

// Rounds half to even: 250.5 gives 250 and 251.5 gives 252.
std::int32_t BodeGraph::CursorX() const { return RoundHalfEvenToInt32(settings_.CursorX); }

float BodeGraph::CursorFrequency() const { return Frequency(CursorX()); }

void BodeGraph::SetCursorIndex(int index) {
    // The index is checked before it is stored, so the cursor stays on a grid point.
    CheckPoint(index);
    settings_.CursorX = static_cast<float>(index);
}

void BodeGraph::FixedXCursorFreq(float value) {
    settings_.FixedXCursorFreq = value;
    ViewChanged(GraphPart::FixedXCursor);
}

float BodeGraph::FixedYCursorPos(int tCurveIndex) const {
    CheckCurve(tCurveIndex);
    return settings_.FixedYCursorPos[static_cast<unsigned>(tCurveIndex)];
}

void BodeGraph::FixedYCursorPos(int tCurveIndex, float value) {
    CheckCurve(tCurveIndex);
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
    // Only 1, 3 and 6 are taken; any other value is ignored silently.
    if (value == 1 || value == 3 || value == 6) settings_.Smoothing = value;
}

void BodeGraph::EnableCurvesCopy(const Variant& value) {
    if (value.isNull()) throw std::invalid_argument("a null value is no Boolean");
    // Text must be "true" or "false" in any case and with any spaces, or consist entirely of a
    // number; "1" passes, while "yes" or an empty text throw.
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
    // The type is always stored, and a colour of -1 keeps the current one. Type 0 redraws; type 2
    // takes each bound only if it lies within the axis and then redraws; any other type only
    // stores.
    rangeType_ = tType;
    if (tColor != -1) rangeColor_ = tColor;
    if (tType == 0) {
        DisegnaGrafico();
    } else if (tType == 2) {
        if (tMin >= settings_.xMin) rangeMin_ = tMin;
        if (tmax <= static_cast<float>(AxisMax())) rangeMax_ = tmax;
        DisegnaGrafico();
    }
}

}  // namespace zeph
