#pragma once
// The graph properties file ".prs": the display settings of a graph, one
// value per line, 716 lines: 15 header lines, 20 curve blocks of 34 lines
// (20 values and 14 empty lines), 12 trailer lines and 9 empty lines.
// Booleans are #TRUE#/#FALSE#, numbers use "." whatever the locale, texts
// stand in double quotes (a double quote inside one is written as "'").
#include <array>
#include <cstdint>
#include <string>

#include "graph/model/graph_types.h"

namespace zeph {

constexpr int kPropertiesFileLines = 716;

// The text of a properties file (CR LF line ends).
std::string FormatGraphProperties(const GraphSettings& settings, const std::array<GraphCurve, kGraphCurves>& curves,
                                  std::int32_t rangeColor);

// Reads a properties file text into `settings`, `curves` and `rangeColor`,
// which hold the present values beforehand; fields the file does not hold
// keep them. Returns false, with the reason in `error`, when the text is
// shorter than 716 lines or a line does not hold a valid value of its field;
// the outputs may then be partly written, so callers parse into copies.
bool ParseGraphProperties(const std::string& text, GraphSettings& settings,
                          std::array<GraphCurve, kGraphCurves>& curves, std::int32_t& rangeColor,
                          std::string& error);

// Value checks shared by the properties file and the property bag.
bool ValidGraphXMin(double xMin);
// Whole decades, at least 1, with xMin * 10^xRange within the grid (200000 Hz).
bool ValidGraphXRange(double xMin, double xRange);
bool ValidGraphSmoothing(std::int32_t smoothing);
bool ValidGraphGridStyle(std::int32_t gridStyle);

}  // namespace zeph
