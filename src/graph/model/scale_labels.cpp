#include "graph/model/scale_labels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/rounding.h"

namespace zeph {

namespace {

// Keeps every n-th tick of a full sequence of `total` ticks so that at most
// `maxTicks` remain; returns the stride.
long long Stride(long long total, int maxTicks) {
    if (maxTicks <= 0) return std::numeric_limits<long long>::max();
    if (total <= maxTicks) return 1;
    return (total + maxTicks - 1) / maxTicks;
}

}  // namespace

// ---------------------------------------------------------------------------
// Ticks

TickList CalcolaTacche(double start, double end, float min, float range, float step, std::int32_t mode,
                       int maxTicks) {
    TickList out;
    if (range == 0) range = 50;
    if (step == 0) step = 1;

    if (LinearMode(mode)) {
        // Worked in double precision, so that a scale far from zero still
        // spreads its ticks over the axis.
        const double max = static_cast<double>(min) + range;
        const double ratio = (end - start) / (max - min);
        // How many ticks min, min + step, ... reach up to max (down to max for
        // a negative step), counted before any is made.
        const double steps = (max - min) / step;
        if (!(steps >= 0) || !std::isfinite(steps) || !std::isfinite(ratio)) return out;
        const double total = std::floor(steps + 1e-3) + 1;
        out.total = total > 1e15 ? static_cast<long long>(1e15) : static_cast<long long>(total);
        const long long stride = Stride(out.total, maxTicks);
        for (long long k = 0; k < out.total; k += stride) {
            const double v = min + static_cast<double>(k) * step;
            out.values.push_back(static_cast<float>(v));
            out.positions.push_back(RoundHalfEvenToInt32(start + (v - min) * ratio));
            out.index.push_back(static_cast<int>(std::min<long long>(k, std::numeric_limits<int>::max())));
        }
        return out;
    }

    const double max = min > 0 ? min * std::pow(10.0, range) : std::pow(10.0, range);
    const double span = min > 0 ? std::log(max) - std::log(min) : std::log(max);
    if (!(span != 0) || !std::isfinite(span)) return out;
    const double m = (end - start) / span;
    const double t = min > 0 ? std::log(static_cast<double>(min)) : 0.0;
    std::vector<float> all;
    for (int i = 1; i <= 9; ++i) {
        for (int k = 0; k <= 5; ++k) {
            const float u = static_cast<float>(i * std::pow(10.0, k));
            if (u >= min && u <= max) all.push_back(u);
        }
    }
    out.total = static_cast<long long>(all.size());
    const long long stride = Stride(out.total, maxTicks);
    for (long long k = 0; k < out.total; k += stride) {
        const float u = all[static_cast<std::size_t>(k)];
        out.values.push_back(u);
        out.positions.push_back(RoundHalfEvenToInt32(start + m * (std::log(static_cast<double>(u)) - t)));
        out.index.push_back(static_cast<int>(k));
    }
    return out;
}

std::string ScaleValueText(float value) {
    if (value == 0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Plain decimals for the values a scale shows; the exponent form only
    // where plain digits would run long.
    const auto e = text.find('e');
    if (e != std::string::npos) {
        const int exponent = std::stoi(text.substr(e + 1));
        if (exponent >= -6 && exponent <= 9) {
            const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
            text.assign(buffer, fixed.ptr);
        }
    }
    return text;
}

std::string ScaleLabelText(const ScaleCaptions& captions, int index, float value) {
    if (index >= 0 && index < static_cast<int>(captions.size()) && !captions[static_cast<unsigned>(index)].empty())
        return captions[static_cast<unsigned>(index)];
    return ScaleValueText(value);
}

double SideScaleColumnWidth(const SideScale& scale, const ScaleCaptions& captions, const TextMeasurer& measure) {
    double width = measure.TextWidth("00000");
    // The positions do not matter here, only the values and their numbers.
    const TickList ticks =
        CalcolaTacche(0, 1, scale.yMin, scale.yRange, scale.yMaxStep, scale.scaleMode, kMaxScaleLabels);
    for (int j = 0; j < ticks.Count(); ++j) {
        const std::string text =
            ScaleLabelText(captions, ticks.index[static_cast<unsigned>(j)], ticks.values[static_cast<unsigned>(j)]);
        width = std::max(width, measure.TextWidth(text));
    }
    const auto last = scale.unit.find_last_not_of(' ');
    if (last != std::string::npos)
        width = std::max(width, measure.TextWidth(std::string_view(scale.unit).substr(0, last + 1)));
    return width;
}

}  // namespace zeph
