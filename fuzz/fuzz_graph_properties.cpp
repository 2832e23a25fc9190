// Fuzz target of the graph properties reader (".prs"): a text is taken or
// refused, and what was taken is written out again.
#include <string>

#include "common/files.h"
#include "graph/model/properties_file.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(graph_properties) {
    zeph::GraphSettings settings;
    std::array<zeph::GraphCurve, zeph::kGraphCurves> curves{};
    std::int32_t rangeColor = 0;
    std::string error;
    const std::string text = zeph::DecodeText(std::string(reinterpret_cast<const char*>(data), size));
    if (!zeph::ParseGraphProperties(text, settings, curves, rangeColor, error)) return 0;
    ZEPH_FUZZ_CHECK(zeph::ValidGraphXMin(settings.xMin));
    (void)zeph::FormatGraphProperties(settings, curves, rangeColor);
    return 0;
}
