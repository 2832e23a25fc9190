#pragma once
// The ticks of an axis and the texts a side scale shows at them, and the
// room a side scale's column needs for the widest of those texts.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graph/model/graph_interfaces.h"
#include "graph/model/graph_types.h"

namespace zeph {

// Tick values and their positions along an axis. `index` is the number of
// each tick in the full sequence (it differs from its place in the list when
// the list was thinned).
struct TickList {
    std::vector<float> values;
    std::vector<std::int32_t> positions;
    std::vector<int> index;
    long long total = 0;  // ticks in the full sequence
    int Count() const { return static_cast<int>(values.size()); }
};

// Ticks from `start` (the position of `min`) to `end`. Modes 0 and 2 are
// linear: min, min + step, ... up to min + range, the count settled first.
// Any other mode is logarithmic: i * 10^k (i = 1..9, k = 0..5) between min
// and min * 10^range, in that loop order. A range of 0 is taken as 50 and a
// step of 0 as 1. When the sequence holds more than `maxTicks` ticks, every
// n-th tick is kept so that at most `maxTicks` remain.
TickList CalcolaTacche(double start, double end, float min, float range, float step, std::int32_t mode,
                       int maxTicks);

// Side-scale labels one scale may place: the text list (201 entries) must
// also hold the title, four units and up to 16 frequency labels.
constexpr int kMaxScaleLabels = 45;

// Shortest decimal text of a scale value, with a point.
std::string ScaleValueText(float value);

// Replacement texts of one side scale's labels, by tick number; an empty one
// leaves the number.
using ScaleCaptions = std::array<std::string, kScaleCaptionLast + 1>;

// The text of tick `index` (its number in the full sequence) of a side scale.
std::string ScaleLabelText(const ScaleCaptions& captions, int index, float value);

// What the labels of a side scale follow: the span of its curve's scale,
// the step between its labelled ticks, its mode and its unit.
struct SideScale {
    float yMin = 0;
    float yRange = 0;
    float yMaxStep = 0;
    std::int32_t scaleMode = 0;
    std::string unit;
};

// Width of a side scale's column: the widest text `scale` can show (each
// label, a replacement caption where one is set, and the unit), and never
// less than the width of "00000". Which labels a short graph drops does not
// matter: every tick's label counts.
double SideScaleColumnWidth(const SideScale& scale, const ScaleCaptions& captions, const TextMeasurer& measure);

}  // namespace zeph
