#include "graph/model/bode_graph.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "common/numbers.h"
#include "common/program_context.h"
#include "common/rounding.h"
#include "graph/model/property_bag.h"

namespace zeph {

namespace {

std::int32_t ToLong(double value) {
    if (std::isnan(value)) return 0;
    const double r = RoundHalfEven(value);
    if (r <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

std::int16_t ToInteger16(double value) {
    const std::int32_t v = ToLong(value);
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767));
}

// The classic 16-colour palette, entries 1..13.
constexpr std::array<std::int32_t, 14> kClassicPalette = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
    0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF};

}  // namespace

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
    Construct(setup);
    ReadProperties(bag);
}

BodeGraph::BodeGraph(const GraphSetup& setup) {
    Construct(setup);
    settings_.Title = name_;
}

void BodeGraph::Construct(const GraphSetup& setup) {
    name_ = setup.Name;
    width_ = setup.Width;
    height_ = setup.Height;
    if (setup.Measurer) measurer_ = setup.Measurer;
    languageString_ = setup.LanguageString;
    history_ = std::make_unique<std::array<GraphCurve, kHistoryLast + 1>>();
    Graph_Init();
}

void BodeGraph::SetTextMeasurer(const TextMeasurer* measurer) {
    measurer_ = measurer ? measurer : &ownMeasurer_;
}

void BodeGraph::SetLanguageString(std::function<std::string(int)> languageString) {
    languageString_ = std::move(languageString);
}

std::string BodeGraph::LanguageString(int n) const {
    return languageString_ ? languageString_(n) : std::string();
}

void BodeGraph::SetControlSize(std::int32_t width, std::int32_t height) {
    width_ = width;
    height_ = height;
}

void BodeGraph::Graph_Init() {
    historyPos_ = -1;
    ++historyEpoch_;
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

    const double w = measurer_->TextWidth("0000");
    const double h = measurer_->TextHeight("0000");
    settings_.GraphX1 = ToLong(2 * w + 240);
    settings_.GraphX2 = ToLong(width_ - 2 * w - 240);
    settings_.GraphY1 = ToLong(2 * h + 30);
    settings_.GraphY2 = ToLong(height_ - h - 30);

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
        curve.Color = kClassicPalette[static_cast<unsigned>(c % 13 + 1)];
        curve.Width = 1;
    }

    struct Group {
        const char* unit;
        float yMin, yRange, yMinStep, yMaxStep;
    };
    static constexpr Group kGroups[4] = {
        {"dB", 50, 50, 1, 5}, {"deg", -180, 360, 5, 45}, {"ohm", 0, 100, 10, 5}, {"deg", -180, 360, 5, 45}};
    const std::string word = LanguageString(kCurveString);
    for (int c = 0; c < kGraphCurves; ++c) {
        const Group& g = kGroups[c % 4];
        CurveSet(c, g.unit, 0, Variant(false), g.yMin, g.yRange, g.yMinStep, g.yMaxStep,
                 word + " " + std::to_string(c), -1, 0);
    }

    autoscaleRequest_ = true;
    ImpostaPenna(ToLong(settings_.xMin), ToLong(AxisMax()));
    settings_.CursorX = 250;
}

// ---------------------------------------------------------------------------
// Checks and notices

void BodeGraph::CheckCurve(int c) {
    if (c < 0 || c > kGraphLastCurve) throw std::out_of_range("curve index out of range");
}

void BodeGraph::CheckPoint(int p) {
    if (p < 0 || p > kGridLast) throw std::out_of_range("point index out of range");
}

void BodeGraph::Notify(const char* name) const {
    if (listener_) listener_->PropertyChanged(name);
}

void BodeGraph::ViewChanged(GraphPart part, int index) {
    if (view_) view_->PartChanged(*this, part, index);
}

void BodeGraph::RaiseHistoryCleared() {
    if (listener_) listener_->HistoryCleared();
}

GraphCurve& BodeGraph::Curve(int c) {
    CheckCurve(c);
    return curves_[static_cast<unsigned>(c)];
}

const GraphCurve& BodeGraph::Curve(int c) const {
    CheckCurve(c);
    return curves_[static_cast<unsigned>(c)];
}

// ---------------------------------------------------------------------------
// Grid access

float BodeGraph::Frequency(int index) const {
    return GridFrequency(std::clamp(index, 0, kGridLast));
}

int BodeGraph::FrequencyIndex(std::int32_t tFrequency) const {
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

float BodeGraph::Curves(int curveIndex, int xIndex) const {
    CheckCurve(curveIndex);
    CheckPoint(xIndex);
    return curves_[static_cast<unsigned>(curveIndex)].Values[static_cast<unsigned>(xIndex)];
}

void BodeGraph::Curves(int curveIndex, int xIndex, float value) {
    CheckCurve(curveIndex);
    CheckPoint(xIndex);
    curves_[static_cast<unsigned>(curveIndex)].Values[static_cast<unsigned>(xIndex)] = value;
}

void BodeGraph::CurveSet(int Curva, const std::string& UDM, std::int32_t YAxis, const Variant& Autoscale, float YMin,
                         float YRange, float YMinStep, float YMaxStep, const std::string& tCaption,
                         std::int32_t tColor, std::int16_t tStyle) {
    GraphCurve& curve = Curve(Curva);
    // A Boolean, an empty value or a number equal to -1 or 0 is the autoscale
    // flag; anything else is the divisor of the decibel read-out.
    bool isFlag = false;
    bool flag = false;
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
    if (value) {
        historyPos_ = -1;
        ++historyEpoch_;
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
bool ScaleCaptionIndexes(int scale, int text) { return scale >= 0 && scale < kSideScales && text >= 0 && text <= 10; }
}  // namespace

std::string BodeGraph::CurveScaleCaption(int tCurveIndex, int tTextIndex) const {
    if (!ScaleCaptionIndexes(tCurveIndex, tTextIndex)) return std::string();
    return curveScaleCaption_[static_cast<unsigned>(tCurveIndex)][static_cast<unsigned>(tTextIndex)];
}
void BodeGraph::CurveScaleCaption(int tCurveIndex, int tTextIndex, const std::string& text) {
    if (!ScaleCaptionIndexes(tCurveIndex, tTextIndex)) return;
    curveScaleCaption_[static_cast<unsigned>(tCurveIndex)][static_cast<unsigned>(tTextIndex)] = text;
}

// ---------------------------------------------------------------------------
// Announcing and the redraw

void BodeGraph::CurvesChanged(bool value) {
    if (!value) return;
    settings_.CurvesChangedFlag = true;
    curvesAnnounced_ = true;
    DisegnaGrafico();
}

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
    settings_.CurvesChangedFlag = true;
    autoscaleRequest_ = true;
    DisegnaGrafico();
    RaiseHistoryCleared();
}

void BodeGraph::ClearHistory() {
    historyFade_ = 21;
    historyPos_ = -1;
    ++historyEpoch_;
    settings_.CurvesChangedFlag = true;
    autoscaleRequest_ = false;
    DisegnaGrafico();
    RaiseHistoryCleared();
}

void BodeGraph::DisegnaGrafico() {
    if (drawing_ || noPaint_) {
        noPaint_ = false;
        return;
    }
    {
        // Released on every way out, a failing layer included.
        ScopedFlag<bool> guard(drawing_, true);
        widthScale_ = 1;
        LayoutPlot();
        if (view_) view_->PrepareLists(*this);
        ScalePass();
        if (view_) view_->Paint(*this);
        settings_.CurvesChangedFlag = false;
    }
    drawnOnce_ = true;
    if (curvesAnnounced_) autoscaleRequest_ = false;
    if (view_) view_->PlaceCursors(*this);
}

int BodeGraph::BeginCurvePass() {
    historyFade_ = std::max(historyFade_ - 1, 0);
    return 5 * historyFade_;
}

void BodeGraph::AddTrace(int c, std::int32_t color) {
    const GraphCurve& curve = Curve(c);
    if (historyPos_ + 1 > kHistoryLast) {
        // The ring starts over at trace 0: the traces drawn so far are no longer the history.
        historyPos_ = 0;
        ++historyEpoch_;
    } else {
        ++historyPos_;
    }
    GraphCurve& trace = (*history_)[static_cast<unsigned>(historyPos_)];
    trace = curve;
    trace.Color = color;
    historySource_[static_cast<unsigned>(historyPos_)] = static_cast<std::int16_t>(c);
}

const GraphCurve& BodeGraph::HistoryTrace(int t) const {
    if (t < 0 || t > kHistoryLast) throw std::out_of_range("history index out of range");
    return (*history_)[static_cast<unsigned>(t)];
}

int BodeGraph::HistorySource(int t) const {
    if (t < 0 || t > kHistoryLast) throw std::out_of_range("history index out of range");
    return historySource_[static_cast<unsigned>(t)];
}

// ---------------------------------------------------------------------------
// Searches and transforms

int BodeGraph::SearchCursorFrequency(float Freq) const {
    const auto& f = FrequencyGrid();
    for (int i = 0; i <= kGridLast; ++i)
        if (f[static_cast<unsigned>(i)] >= Freq) return i;
    return kGridLast + 1;
}

float BodeGraph::SearchCursorCurve(int Index, float tCurve) const {
    const GraphCurve& curve = Curve(Index);
    const double start = settings_.CursorX;
    double result = start - 1;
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
    const double delta = static_cast<double>(tValue) - valueReference_[c];
    valueReference_[c] = tValue;
    for (float& v : curves_[c].Values) v = static_cast<float>(v + delta);
}

void BodeGraph::ChangeDelay(int CurveIndex, float tDelay) {
    if (CurveIndex < 0 || CurveIndex > kGraphLastCurve) return;
    const auto c = static_cast<unsigned>(CurveIndex);
    const double delta = static_cast<double>(tDelay) - delayReference_[c];
    delayReference_[c] = tDelay;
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
    dest.Values = curves_[static_cast<unsigned>(SourceCurveIndex)].Values;
    dest.Enabled = true;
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
// Frequency axis, pen range and layout

bool BodeGraph::ValidAxis(double xMin, double xRange) {
    if (xMin != 2 && xMin != 20 && xMin != 200) return false;
    if (!(xRange >= 1) || xRange != std::floor(xRange)) return false;
    return xMin * std::pow(10.0, xRange) <= 200000.0 * (1 + 1e-12);
}

double BodeGraph::AxisMax() const {
    const double top = static_cast<double>(settings_.xMin) * std::pow(10.0, static_cast<double>(settings_.xRange));
    return std::min(top, 200000.0);
}

std::int32_t BodeGraph::xMin() const { return ToLong(settings_.xMin); }

void BodeGraph::xMin(std::int32_t value) {
    if (value != 2 && value != 20 && value != 200) return;
    settings_.xMin = static_cast<float>(value);
    ImpostaPenna(ToLong(settings_.PenDown), ToLong(settings_.PenUp));
    Notify("xMin");
    DisegnaGrafico();
}

std::int32_t BodeGraph::xRange() const { return ToLong(settings_.xRange); }

void BodeGraph::xRange(std::int32_t value) {
    if (!ValidAxis(ToLong(settings_.xMin), value)) return;
    settings_.xRange = static_cast<float>(value);
    ImpostaPenna(ToLong(settings_.PenDown), ToLong(settings_.PenUp));
    Notify("xRange");
    DisegnaGrafico();
}

std::int32_t BodeGraph::PenDown() const { return ToLong(settings_.PenDown); }

void BodeGraph::PenDown(std::int32_t value) {
    ImpostaPenna(value, ToLong(settings_.PenUp));
    Notify("PenDown");
    DisegnaGrafico();
}

std::int32_t BodeGraph::PenUp() const { return ToLong(settings_.PenUp); }

void BodeGraph::PenUp(std::int32_t value) {
    ImpostaPenna(ToLong(settings_.PenDown), value);
    Notify("PenUp");
    DisegnaGrafico();
}

void BodeGraph::ImpostaPenna(std::int32_t lower, std::int32_t upper) {
    const double lo = settings_.xMin;
    const double hi = AxisMax();
    double a = lower;
    double b = upper;
    if (a < lo) a = RoundHalfEven(lo);
    if (a > hi) a = RoundHalfEven(hi);
    if (a >= b) a = RoundHalfEven(b / 10);
    if (b <= lo) b = RoundHalfEven(lo * 10);
    if (b > hi) b = RoundHalfEven(hi);
    if (b <= a) b = a * 10;
    // Both limits stay on the axis, the lower one below the upper one.
    a = std::clamp(a, RoundHalfEven(lo), RoundHalfEven(hi));
    b = std::clamp(b, RoundHalfEven(lo), RoundHalfEven(hi));
    if (a >= b) a = std::max(RoundHalfEven(lo), RoundHalfEven(b / 10));
    settings_.PenDown = static_cast<float>(a);
    settings_.PenUp = static_cast<float>(b);

    const auto& f = FrequencyGrid();
    int down = 0;
    int up = -1;
    for (int i = 0; i <= kGridLast; ++i) {
        const double fi = f[static_cast<unsigned>(i)];
        if (fi <= a) down = i;
        else if (fi <= b) up = i;
    }
    // A range holding no grid point above the lower limit draws that one point.
    if (up < down) up = down;
    settings_.PenDownIndex = static_cast<std::int16_t>(down);
    settings_.PenUpIndex = static_cast<std::int16_t>(up);
    CalcolaCoordinateX();
}

void BodeGraph::CalcolaCoordinateX() {
    const int i0 = FrequencyIndex(ToLong(settings_.xMin));
    const int i1 = FrequencyIndex(ToLong(AxisMax()));
    if (i0 < 0 || i1 <= i0) return;
    const double ratio = static_cast<double>(settings_.GraphX2 - settings_.GraphX1) / (i1 - i0);
    // Every grid point gets its x, also outside the pen range (cursors and
    // range bounds may lie there); points off the axis fall outside the plot.
    for (int i = 0; i <= kGridLast; ++i) {
        const float x = static_cast<float>(settings_.GraphX1 + (i - i0) * ratio);
        xCoordTable_[static_cast<unsigned>(i)] = ToLong(x);
    }
}

void BodeGraph::LayoutPlot() {
    const double h = measurer_->TextHeight("00000");
    const double w = measurer_->TextWidth("00000");
    double topSpace = settings_.TitleVisible != 0 ? h : 0;
    if (settings_.ToolBox) topSpace = kToolBoxHeight;
    // Side scales 0 and 2 stand left of the plot, 1 and 3 right of it.
    const auto& vis = settings_.ScaleCurveVisible;
    const double column = w + 30;
    const double left = 30 + (vis[0] ? column : 0) + (vis[2] ? column : 0);
    const double right = width_ - 30 - (vis[1] ? column : 0) - (vis[3] ? column : 0);
    const double top = topSpace + 30;
    const double bottom = height_ - h - 30;
    const std::int32_t x1 = ToLong(left), x2 = ToLong(right), y1 = ToLong(top), y2 = ToLong(bottom);
    if (x1 != settings_.GraphX1 || x2 != settings_.GraphX2 || y1 != settings_.GraphY1 || y2 != settings_.GraphY2) {
        settings_.GraphX1 = x1;
        settings_.GraphX2 = x2;
        settings_.GraphY1 = y1;
        settings_.GraphY2 = y2;
        CalcolaCoordinateX();
    }
}

namespace {

// Top and bottom of a logarithmic scale: YMin..YMin * 10^YRange, or
// 1..10^YRange when YMin is not above 0.
void LogBounds(const GraphCurve& curve, double& low, double& high) {
    low = curve.YMin > 0 ? curve.YMin : 1.0;
    high = curve.YMin > 0 ? curve.YMin * std::pow(10.0, curve.YRange) : std::pow(10.0, curve.YRange);
}

bool LinearMode(std::int32_t mode) { return mode == 0 || mode == 2; }

void ScaleOne(GraphCurve& curve, std::int32_t y1, std::int32_t y2) {
    if (LinearMode(curve.ScaleMode)) {
        if (curve.YRange != 0 && static_cast<float>(curve.YMin + curve.YRange) > curve.YMin) {
            curve.YScale = static_cast<float>(static_cast<double>(y2 - y1) / curve.YRange);
            curve.YOrigin = static_cast<float>(y1);
        }
        return;
    }
    double low = 0, high = 0;
    LogBounds(curve, low, high);
    const double span = std::log(high) - std::log(low);
    if (span > 0 && std::isfinite(span)) {
        curve.YScale = static_cast<float>((y2 - y1) / span);
        curve.YOrigin = static_cast<float>(y1);
    }
}

}  // namespace

void BodeGraph::ScalePass() {
    for (auto& curve : curves_) {
        if (!curve.Enabled) continue;
        if (curve.Autoscale && autoscaleRequest_) AutoscalaCurva(curve);
        ScaleOne(curve, settings_.GraphY1, settings_.GraphY2);
    }
    // Traces follow later scale changes of the curve they were taken from.
    // A trace's scale depends only on its source's range and minimum and on
    // the plot's top and bottom: while none of them changed, the traces
    // scaled by the last pass are as this one would leave them, and only the
    // ones taken since are scaled.
    TraceScaleInputs inputs;
    inputs.y1 = settings_.GraphY1;
    inputs.y2 = settings_.GraphY2;
    for (std::size_t c = 0; c < curves_.size(); ++c) {
        inputs.yRange[c] = curves_[c].YRange;
        inputs.yMin[c] = curves_[c].YMin;
    }
    const bool sameInputs = tracesScaledThrough_ >= -1 && traceScaleEpoch_ == historyEpoch_ &&
                            std::memcmp(&inputs, &traceScaleInputs_, sizeof inputs) == 0;
    const int firstTrace = sameInputs ? tracesScaledThrough_ + 1 : 0;
    bool moved = false;
    for (int t = firstTrace; t <= historyPos_; ++t) {
        GraphCurve& trace = (*history_)[static_cast<unsigned>(t)];
        const GraphCurve& source = curves_[static_cast<unsigned>(historySource_[static_cast<unsigned>(t)])];
        const float yRange = trace.YRange, yMin = trace.YMin, yScale = trace.YScale, yOrigin = trace.YOrigin;
        trace.YRange = source.YRange;
        trace.YMin = source.YMin;
        ScaleOne(trace, settings_.GraphY1, settings_.GraphY2);
        // Compared bit for bit, so that a scale that did not change never counts as moved.
        const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
        if (!same(yRange, trace.YRange) || !same(yMin, trace.YMin) || !same(yScale, trace.YScale) ||
            !same(yOrigin, trace.YOrigin))
            moved = true;
    }
    if (moved) ++historyEpoch_;
    traceScaleInputs_ = inputs;
    traceScaleEpoch_ = historyEpoch_;
    tracesScaledThrough_ = historyPos_;
}

void BodeGraph::AutoscalaCurva(GraphCurve& curve) const {
    const int first = settings_.PenDownIndex;
    const int last = settings_.PenUpIndex;
    const int count = last - first + 1;
    if (count <= 0 || first < 0 || last > kGridLast) return;
    double sum = 0;
    for (int i = first; i <= last; ++i) sum += curve.Values[static_cast<unsigned>(i)];
    const double mean = sum / count;
    if (!std::isfinite(mean)) return;
    curve.YMin = ToInteger16(mean - curve.YRange / 2.0);
}

double BodeGraph::ValueY(const GraphCurve& curve, double v) const {
    if (LinearMode(curve.ScaleMode)) {
        const float top = static_cast<float>(static_cast<double>(curve.YMin) + curve.YRange);
        return curve.YOrigin + curve.YScale * (static_cast<double>(top) - v);
    }
    double low = 0, high = 0;
    LogBounds(curve, low, high);
    const double value = v > 0 ? v : low;
    return curve.YOrigin + curve.YScale * (std::log(high) - std::log(value));
}

std::int32_t BodeGraph::XCoord(int CurveIndex, int XIndex, float tValue) const {
    if (CurveIndex < 0 || CurveIndex > kGraphLastCurve || XIndex < 0 || XIndex > kGridLast) return 0;
    if (tValue == 0) return xCoordTable_[static_cast<unsigned>(XIndex)];
    if (!(tValue > 0)) return 0;
    // A frequency on the axis: its fractional grid index.
    const int i0 = FrequencyIndex(ToLong(settings_.xMin));
    const int i1 = FrequencyIndex(ToLong(AxisMax()));
    if (i0 < 0 || i1 <= i0) return 0;
    const double index = 100.0 * std::log10(static_cast<double>(tValue) / 2.0);
    const double ratio = static_cast<double>(settings_.GraphX2 - settings_.GraphX1) / (i1 - i0);
    return ToLong(static_cast<float>(settings_.GraphX1 + (index - i0) * ratio));
}

std::int32_t BodeGraph::YCoord(int CurveIndex, int XIndex, float tValue) const {
    if (CurveIndex < 0 || CurveIndex > kGraphLastCurve || XIndex < 0 || XIndex > kGridLast) return 0;
    const GraphCurve& curve = curves_[static_cast<unsigned>(CurveIndex)];
    double v = tValue == -10000000.0f ? curve.Values[static_cast<unsigned>(XIndex)] : tValue;
    if (LinearMode(curve.ScaleMode)) {
        const double lo = std::min<double>(curve.YMin, static_cast<double>(curve.YMin) + curve.YRange);
        const double hi = std::max<double>(curve.YMin, static_cast<double>(curve.YMin) + curve.YRange);
        v = std::clamp(v, lo, hi);
    } else {
        double low = 0, high = 0;
        LogBounds(curve, low, high);
        if (low < high) v = std::clamp(v, low, high);
    }
    return ToLong(ValueY(curve, v));
}

// ---------------------------------------------------------------------------
// Appearance

void BodeGraph::Title(const std::string& value) {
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
    settings_.Transparent = false;
    Notify("Transparent");
}

void BodeGraph::xAxisCaption(const std::string& value) {
    settings_.xAxisCaption = value;
    Notify("xAxisCaption");
}

void BodeGraph::ImpostaModiGrafico(std::int16_t gridStyle, bool border, bool scales, std::int16_t title) {
    settings_.GridStyle = gridStyle;
    settings_.BorderVisible = border;
    settings_.ScaleVisible = scales;
    settings_.TitleVisible = title;
}

namespace {
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}
}  // namespace

void BodeGraph::ImpostaTitolo(const std::string& text) {
    const std::string trimmed = Trim(text);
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

std::int32_t BodeGraph::CursorX() const { return ToLong(settings_.CursorX); }

float BodeGraph::CursorFrequency() const { return Frequency(CursorX()); }

void BodeGraph::SetCursorIndex(int index) {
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
    if (value == 1 || value == 3 || value == 6) settings_.Smoothing = value;
}

void BodeGraph::EnableCurvesCopy(const Variant& value) {
    if (value.isNull()) throw std::invalid_argument("a null value is no Boolean");
    if (const std::string* text = value.textIf()) {
        const std::string t = Trim(*text);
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
    if (tType == 0) {
        DisegnaGrafico();
    } else if (tType == 2) {
        if (tMin >= settings_.xMin) rangeMin_ = tMin;
        if (tmax <= static_cast<float>(AxisMax())) rangeMax_ = tmax;
        DisegnaGrafico();
    }
}

}  // namespace zeph
