#include "driver-editor/procedures/impedance_parameters.h"

#include <cmath>
#include <cstddef>

#include "data/loudspeaker.h"
#include "driver-editor/state/parameter_fields.h"

namespace zeph {

namespace {

// Index of the highest point in [0, end).
std::size_t Highest(const std::vector<MeasuredPoint>& points, std::size_t end) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < end; ++i)
        if (points[i].Magnitude > points[best].Magnitude) best = i;
    return best;
}

// Index of the lowest point in [0, end).
std::size_t Lowest(const std::vector<MeasuredPoint>& points, std::size_t end) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < end; ++i)
        if (points[i].Magnitude < points[best].Magnitude) best = i;
    return best;
}

// The frequency between points a and b where the magnitude is `level`,
// interpolated over log frequency.
double Crossing(const MeasuredPoint& a, const MeasuredPoint& b, double level) {
    const double span = b.Magnitude - a.Magnitude;
    const double t = span == 0 ? 0.5 : (level - a.Magnitude) / span;
    return std::exp(std::log(a.Frequency) + t * (std::log(b.Frequency) - std::log(a.Frequency)));
}

}  // namespace

std::optional<ImpedanceResonance> ResonanceFromImpedance(const std::vector<MeasuredPoint>& points, double re) {
    if (!(re > 0) || points.size() < 3) return std::nullopt;
    // The highest point; while it is the last one the curve still rises
    // there, so the search goes on below the dip that comes before it.
    std::size_t end = points.size();
    std::size_t peak = Highest(points, end);
    while (peak + 1 == end && end > 2) {
        end = Lowest(points, end);
        if (end < 2) return std::nullopt;
        peak = Highest(points, end);
    }
    if (peak == 0 || peak + 1 >= points.size()) return std::nullopt;

    // A parabola through the peak and its neighbours over log frequency.
    const MeasuredPoint& p0 = points[peak - 1];
    const MeasuredPoint& p1 = points[peak];
    const MeasuredPoint& p2 = points[peak + 1];
    const double x0 = std::log(p0.Frequency), x1 = std::log(p1.Frequency), x2 = std::log(p2.Frequency);
    const double d1 = (p1.Magnitude - p0.Magnitude) / (x1 - x0);
    const double d2 = (p2.Magnitude - p1.Magnitude) / (x2 - x1);
    const double curvature = (d2 - d1) / (x2 - x0);
    ImpedanceResonance r;
    r.Fs = p1.Frequency;
    r.Zo = p1.Magnitude;
    if (curvature < 0) {
        double x = (x0 + x1) / 2 - d1 / (2 * curvature);
        x = std::fmin(std::fmax(x, x0), x2);
        r.Fs = std::exp(x);
        r.Zo = p0.Magnitude + d1 * (x - x0) + curvature * (x - x0) * (x - x1);
    }
    if (!(r.Zo > re)) return std::nullopt;
    r.Z12 = std::sqrt(re * r.Zo);

    std::size_t below = peak;
    while (below > 0 && points[below].Magnitude > r.Z12) --below;
    if (points[below].Magnitude > r.Z12) return std::nullopt;
    r.F1 = Crossing(points[below], points[below + 1], r.Z12);

    std::size_t above = peak;
    while (above + 1 < points.size() && points[above].Magnitude > r.Z12) ++above;
    if (points[above].Magnitude > r.Z12) return std::nullopt;
    r.F2 = Crossing(points[above - 1], points[above], r.Z12);
    return r;
}

void FillMeasurementBoxes(ParameterFields& fields, const ImpedanceResonance& resonance) {
    WriteField(fields, parameter::Fs, static_cast<float>(resonance.Fs), 1);
    WriteField(fields, parameter::Zo, static_cast<float>(resonance.Zo), 2);
    WriteField(fields, kFieldZ12, static_cast<float>(resonance.Z12), 2);
    WriteField(fields, parameter::F1, static_cast<float>(resonance.F1), 1);
    WriteField(fields, parameter::F2, static_cast<float>(resonance.F2), 1);
}

}  // namespace zeph
