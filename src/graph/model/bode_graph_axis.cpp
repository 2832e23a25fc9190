// The graph's frequency axis, pen range, plot layout and scales: where a
// value of a curve stands on the control.
#include "graph/model/bode_graph.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/rounding.h"
#include "graph/model/scale_labels.h"

namespace zeph {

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

std::int32_t BodeGraph::xMin() const { return RoundHalfEvenToInt32(settings_.xMin); }

void BodeGraph::xMin(std::int32_t value) {
    if (value != 2 && value != 20 && value != 200) return;
    settings_.xMin = static_cast<float>(value);
    ImpostaPenna(RoundHalfEvenToInt32(settings_.PenDown), RoundHalfEvenToInt32(settings_.PenUp));
    Notify("xMin");
    DisegnaGrafico();
}

std::int32_t BodeGraph::xRange() const { return RoundHalfEvenToInt32(settings_.xRange); }

void BodeGraph::xRange(std::int32_t value) {
    if (!ValidAxis(RoundHalfEvenToInt32(settings_.xMin), value)) return;
    settings_.xRange = static_cast<float>(value);
    ImpostaPenna(RoundHalfEvenToInt32(settings_.PenDown), RoundHalfEvenToInt32(settings_.PenUp));
    Notify("xRange");
    DisegnaGrafico();
}

std::int32_t BodeGraph::PenDown() const { return RoundHalfEvenToInt32(settings_.PenDown); }

void BodeGraph::PenDown(std::int32_t value) {
    ImpostaPenna(value, RoundHalfEvenToInt32(settings_.PenUp));
    Notify("PenDown");
    DisegnaGrafico();
}

std::int32_t BodeGraph::PenUp() const { return RoundHalfEvenToInt32(settings_.PenUp); }

void BodeGraph::PenUp(std::int32_t value) {
    ImpostaPenna(RoundHalfEvenToInt32(settings_.PenDown), value);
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
    // The moving cursor stays where the curves are drawn: a range that no
    // longer holds it brings it to its nearest end, where the mouse, the
    // arrow keys and the frequency box can reach it again.
    settings_.CursorX = static_cast<float>(std::clamp(RoundHalfEvenToInt32(settings_.CursorX), down, up));
    CalcolaCoordinateX();
}

void BodeGraph::CalcolaCoordinateX() {
    const int i0 = FrequencyIndex(RoundHalfEvenToInt32(settings_.xMin));
    const int i1 = FrequencyIndex(RoundHalfEvenToInt32(AxisMax()));
    if (i0 < 0 || i1 <= i0) return;
    const double ratio = static_cast<double>(settings_.GraphX2 - settings_.GraphX1) / (i1 - i0);
    // Every grid point gets its x, also outside the pen range (cursors and
    // range bounds may lie there); points off the axis fall outside the plot.
    for (int i = 0; i <= kGridLast; ++i) {
        const float x = static_cast<float>(settings_.GraphX1 + (i - i0) * ratio);
        xCoordTable_[static_cast<unsigned>(i)] = RoundHalfEvenToInt32(x);
    }
}

void BodeGraph::LayoutPlot() {
    const double h = measurer_->TextHeight("00000");
    double topSpace = settings_.TitleVisible != 0 ? h : 0;
    // The tool box beside the title takes its own height, or the title's
    // line where the face makes that taller, so the title stays inside.
    if (settings_.ToolBox) topSpace = std::max<double>(kToolBoxHeight, topSpace);
    // Side scales 0 and 2 stand left of the plot, 1 and 3 right of it; each
    // shown one takes a column as wide as its widest label.
    MeasureScaleColumns();
    const auto& vis = settings_.ScaleCurveVisible;
    const auto column = [this, &vis](int i) {
        return vis[static_cast<unsigned>(i)] ? scaleColumnWidth_[static_cast<unsigned>(i)] + 30 : 0.0;
    };
    const double left = 30 + column(0) + column(2);
    const double right = width_ - 30 - column(1) - column(3);
    const double top = topSpace + 30;
    const double bottom = height_ - h - 30;
    const std::int32_t x1 = RoundHalfEvenToInt32(left), x2 = RoundHalfEvenToInt32(right), y1 = RoundHalfEvenToInt32(top), y2 = RoundHalfEvenToInt32(bottom);
    if (x1 != settings_.GraphX1 || x2 != settings_.GraphX2 || y1 != settings_.GraphY1 || y2 != settings_.GraphY2) {
        settings_.GraphX1 = x1;
        settings_.GraphX2 = x2;
        settings_.GraphY1 = y1;
        settings_.GraphY2 = y2;
        CalcolaCoordinateX();
    }
}

BodeGraph::ScaleColumnKey BodeGraph::ScaleColumnKeyOf(int scale) const {
    ScaleColumnKey key;
    const auto k = static_cast<unsigned>(scale);
    const int c = settings_.ScaleCurve[k];
    if (c < 0 || c > kGraphLastCurve || !settings_.ScaleCurveVisible[k]) return key;
    // The scale as the coming pass leaves it: a follower takes its leader's
    // scale, an autoscaled curve its new start.
    const int leader = scaleLeader_[static_cast<unsigned>(c)];
    const GraphCurve& source = curves_[static_cast<unsigned>(leader >= 0 ? leader : c)];
    const GraphCurve& curve = curves_[static_cast<unsigned>(c)];
    key.shown = true;
    key.scale.yMin = source.YMin;
    if (source.Enabled && source.Autoscale && autoscaleRequest_)
        key.scale.yMin = AutoscaledMin(source).value_or(source.YMin);
    key.scale.yRange = source.YRange;
    key.scale.yMaxStep = curve.YMaxStep;
    key.scale.scaleMode = source.ScaleMode;
    key.scale.unit = curve.UDM;
    key.captions = scaleCaptionRevision_[k];
    return key;
}

bool BodeGraph::SameScaleColumn(const ScaleColumnKey& a, const ScaleColumnKey& b) {
    // Compared bit for bit: a value that is not a number still matches itself.
    const auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return a.shown == b.shown && same(a.scale.yMin, b.scale.yMin) && same(a.scale.yRange, b.scale.yRange) &&
           same(a.scale.yMaxStep, b.scale.yMaxStep) && a.scale.scaleMode == b.scale.scaleMode &&
           a.scale.unit == b.scale.unit && a.captions == b.captions;
}

std::array<double, kSideScales> BodeGraph::SideScaleWidths(const TextMeasurer& measure) const {
    std::array<double, kSideScales> widths{};
    for (int i = 0; i < kSideScales; ++i) {
        const auto k = static_cast<unsigned>(i);
        const ScaleColumnKey key = ScaleColumnKeyOf(i);
        widths[k] = key.shown ? SideScaleColumnWidth(key.scale, curveScaleCaption_[k], measure)
                              : measure.TextWidth("00000");
    }
    return widths;
}

void BodeGraph::MeasureScaleColumns() {
    // The measures hold while the measurer is the same and its font and
    // pixel size are as they were.
    const bool sameMeasure = columnsMeasuredWith_ == measurer_ && columnsMeasureRevision_ == measurer_->Revision();
    for (int i = 0; i < kSideScales; ++i) {
        const auto k = static_cast<unsigned>(i);
        ScaleColumnKey key = ScaleColumnKeyOf(i);
        if (sameMeasure && SameScaleColumn(key, scaleColumnKey_[k])) continue;
        scaleColumnWidth_[k] = key.shown ? SideScaleColumnWidth(key.scale, curveScaleCaption_[k], *measurer_)
                                         : measurer_->TextWidth("00000");
        scaleColumnKey_[k] = std::move(key);
    }
    columnsMeasuredWith_ = measurer_;
    columnsMeasureRevision_ = measurer_->Revision();
}

namespace {

// Top and bottom of a logarithmic scale: YMin..YMin * 10^YRange, or
// 1..10^YRange when YMin is not above 0.
void LogBounds(const GraphCurve& curve, double& low, double& high) {
    low = curve.YMin > 0 ? curve.YMin : 1.0;
    high = curve.YMin > 0 ? curve.YMin * std::pow(10.0, curve.YRange) : std::pow(10.0, curve.YRange);
}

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

void BodeGraph::CurveScaleFollows(int c, int leader) {
    CheckCurve(c);
    if (leader != -1) CheckCurve(leader);
    scaleLeader_[static_cast<unsigned>(c)] = static_cast<std::int8_t>(leader == c ? -1 : leader);
}

int BodeGraph::CurveScaleLeader(int c) const {
    CheckCurve(c);
    return scaleLeader_[static_cast<unsigned>(c)];
}

void BodeGraph::ScalePass() {
    for (auto& curve : curves_) {
        if (!curve.Enabled) continue;
        if (curve.Autoscale && autoscaleRequest_) AutoscalaCurva(curve);
        ScaleOne(curve, settings_.GraphY1, settings_.GraphY2);
    }
    // A follower takes its leader's scale after the leader's autoscale.
    for (std::size_t c = 0; c < curves_.size(); ++c) {
        const int leader = scaleLeader_[c];
        if (leader < 0) continue;
        GraphCurve& curve = curves_[c];
        const GraphCurve& source = curves_[static_cast<unsigned>(leader)];
        curve.YMin = source.YMin;
        curve.YRange = source.YRange;
        curve.ScaleMode = source.ScaleMode;
        if (curve.Enabled) ScaleOne(curve, settings_.GraphY1, settings_.GraphY2);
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
    bool moved = false, rangeMoved = false;
    for (int t = firstTrace; t <= historyPos_; ++t) {
        GraphCurve& trace = history_[static_cast<unsigned>(t)];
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
        if (!same(yRange, trace.YRange) || !same(yMin, trace.YMin)) rangeMoved = true;
    }
    if (moved) ++historyEpoch_;
    if (rangeMoved) ++historyContentEpoch_;
    traceScaleInputs_ = inputs;
    traceScaleEpoch_ = historyEpoch_;
    tracesScaledThrough_ = historyPos_;
}

void BodeGraph::AutoscalaCurva(GraphCurve& curve) const {
    if (const std::optional<float> yMin = AutoscaledMin(curve)) curve.YMin = *yMin;
}

std::optional<float> BodeGraph::AutoscaledMin(const GraphCurve& curve) const {
    // Only the points that hold data count.
    const int first = std::max<int>(settings_.PenDownIndex, curve.DataFirst);
    const int last = std::min<int>(settings_.PenUpIndex, curve.DataLast);
    const int count = last - first + 1;
    if (count <= 0 || first < 0 || last > kGridLast) return std::nullopt;
    double sum = 0;
    for (int i = first; i <= last; ++i) sum += curve.Values[static_cast<unsigned>(i)];
    const double mean = sum / count;
    if (!std::isfinite(mean)) return std::nullopt;
    return static_cast<float>(RoundHalfEvenToInt16(mean - curve.YRange / 2.0));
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
    const int i0 = FrequencyIndex(RoundHalfEvenToInt32(settings_.xMin));
    const int i1 = FrequencyIndex(RoundHalfEvenToInt32(AxisMax()));
    if (i0 < 0 || i1 <= i0) return 0;
    const double index = 100.0 * std::log10(static_cast<double>(tValue) / 2.0);
    const double ratio = static_cast<double>(settings_.GraphX2 - settings_.GraphX1) / (i1 - i0);
    return RoundHalfEvenToInt32(static_cast<float>(settings_.GraphX1 + (index - i0) * ratio));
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
    return RoundHalfEvenToInt32(ValueY(curve, v));
}

}  // namespace zeph
