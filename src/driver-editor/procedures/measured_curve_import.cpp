/*
 * Imports measured response and impedance files into a Bode graph's pair of magnitude and phase
 * curves, and joins two grid curves at a frequency. ImportaRisposta and ImportaImpedenza call
 * ImportCommand, which shows the open dialog and then ImportaCurva. ImportaCurva checks the path,
 * extension and size, reads the file with ReadMeasuredCurve into a local curve, and writes to the
 * graph only once every check has passed. Each refusal shows its text through ShowFileError and
 * returns false. UnisciCurve reads two curves, joins them with JoinValues and JoinRange, and
 * writes the result and its data range to a third.
 */
#include "driver-editor/procedures/measured_curve_import.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/files.h"
#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "graph/model/bode_graph.h"

namespace zeph {

namespace {

// Number given to ShowFileError for messages of our own (above the numbered
// error texts, so the text passed is shown).
constexpr int kOwnMessage = 100;
// Language string of the word "File" in the import filters.
constexpr int kFileWordString = 1;

// Shorthand for messages that take no %n arguments.
std::string TextOr(const ProgramContext& ctx, int number, const char* english) {
    return LanguageTextOr(ctx, number, english);
}

// A dialog that sets ctx.ErroreCalcolo stops the import before any file is read. `fileName` goes
// by reference to the dialog and then to ImportaCurva, so the caller sees the name chosen.
bool ImportCommand(ProgramContext& ctx, std::string& fileName, MeasuredQuantity quantity, BodeGraph& graph,
                   int magnitudeCurve, int phaseCurve, const std::string& filter, const std::string& pattern,
                   std::vector<MeasuredPoint>* points = nullptr) {
    std::string folder;  // empty: the last folder chosen in any file dialog
    ShowFileDialog(ctx, folder, fileName, FileDialogMode::Open, filter, pattern);
    if (ctx.ErroreCalcolo) return false;
    return ImportaCurva(ctx, fileName, quantity, graph, magnitudeCurve, phaseCurve, points);
}

}  // namespace

// The reason goes through ReasonText into %1 of the language text.
std::string NotImportedText(const ProgramContext& ctx, const std::string& reason) {
    return LanguageTextOr(ctx, curve_texts::NotImported, "The file was not imported: %1.", {ReasonText(ctx, reason)});
}

// `line` is used only by NotANumber and NotRising. OutsideRange and None give an empty string,
// because the range message needs the quantity (see MagnitudeRangeText).
std::string CurveFileErrorText(const ProgramContext& ctx, CurveFileError error, std::size_t line) {
    switch (error) {
    case CurveFileError::NotANumber:
        return LanguageTextOr(ctx, curve_texts::NotANumber,
                              "Line %1 of the file starts with a frequency but holds something other than a number "
                              "after it: a measurement line holds a frequency, a value and a phase, each a number.",
                              {std::to_string(line)});
    case CurveFileError::TooFewPoints:
        return TextOr(ctx, curve_texts::TooFewPoints, "The file holds fewer than two measurement points.");
    case CurveFileError::NotRising:
        return LanguageTextOr(ctx, curve_texts::NotRising,
                              "Line %1 of the file holds a frequency that is not above the one before it: the "
                              "frequencies in the file must rise from line to line.",
                              {std::to_string(line)});
    case CurveFileError::OutsideGrid:
        return TextOr(ctx, curve_texts::OutsideGrid,
                      "The frequencies in the file do not cover two points of the range 2 Hz to 200 kHz.");
    case CurveFileError::UnknownExtension:
        return TextOr(ctx, curve_texts::UnknownExtension,
                      "Only FRD, ZMA, ADX and TXT measurement files can be imported.");
    case CurveFileError::OutsideRange:  // said with its quantity, MagnitudeRangeText
    case CurveFileError::None:
        break;
    }
    return std::string();
}

// Every quantity other than Impedance is checked against the level range.
const MeasuredValueRange& RangeOf(MeasuredQuantity quantity) {
    return quantity == MeasuredQuantity::Impedance ? kMeasuredImpedanceRange : kMeasuredLevelRange;
}

// %1 and %2 are the range's ends, formatted with no decimals, and %3 is the line. The line may be
// one left out as too large (TooLargeLine), which is why the text also speaks of a value too large
// to read.
std::string MagnitudeRangeText(const ProgramContext& ctx, MeasuredQuantity quantity, std::size_t line) {
    const MeasuredValueRange& range = RangeOf(quantity);
    const std::vector<std::string> values = {FormatSingle(static_cast<float>(range.lowest), 0),
                                             FormatSingle(static_cast<float>(range.highest), 0),
                                             std::to_string(line)};
    if (quantity == MeasuredQuantity::Impedance)
        return LanguageTextOr(ctx, curve_texts::ImpedanceRange,
                              "Line %3 of the file holds an impedance of %1 ohm or less, or above %2 ohm, or one too "
                              "large to read: an impedance must lie above %1 and up to %2 ohm.",
                              values);
    return LanguageTextOr(ctx, curve_texts::LevelRange,
                          "Line %3 of the file holds a level outside the range %1 to %2 dB, or one too large to "
                          "read: a level must lie within it.",
                          values);
}

bool ImportaCurva(ProgramContext& ctx, const std::string& path, MeasuredQuantity quantity, BodeGraph& graph,
                  int magnitudeCurve, int phaseCurve, std::vector<MeasuredPoint>* points) {
    // Set first, so that every message below is tied to this call and path.
    SetErrorContext(ctx, "ImportaCurva", path);
    // A device, a pipe or a folder is refused, as the driver and project
    // files refuse one, before any of it is read.
    if (const std::string notAFile = NotAFileReason(path); !notAFile.empty()) {
        ShowFileError(ctx, kOwnMessage, path, NotImportedText(ctx, notAFile));
        // Of the refusals here, only this one sets ErroreCalcolo; the later ones only return
        // false.
        ctx.ErroreCalcolo = true;
        return false;
    }
    const std::string extension = GetFileExtension(path);
    if (!IsMeasuredCurveExtension(extension)) {
        ShowFileError(ctx, kOwnMessage, path, CurveFileErrorText(ctx, CurveFileError::UnknownExtension));
        return false;
    }
    std::string bytes, reason;
    // The read is capped at kMaxCurveFileBytes, so an oversized file is refused with its own text
    // before any of it is parsed.
    switch (ReadFileWithin(path, kMaxCurveFileBytes, bytes, &reason)) {
    case ReadOutcome::Read:
        break;
    case ReadOutcome::TooLarge:
        ShowFileError(ctx, kOwnMessage, path, TooLargeText(ctx, kMaxCurveFileBytes));
        return false;
    case ReadOutcome::Failed:
        ShowFileError(ctx, kOwnMessage, path, NotImportedText(ctx, reason));
        return false;
    }
    // The extension is lowered here only to choose the ADX handling, in which the first four lines
    // are skipped; IsMeasuredCurveExtension lowers its own copy.
    std::string lower = extension;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    MeasuredCurve curve;
    std::size_t line = 0;
    // `curve` is local, so a refused file leaves the graph's curves as they were; `line` receives
    // the line of the first fault.
    const CurveFileError error = ReadMeasuredCurve(bytes, lower == ".adx", curve, &line, RangeOf(quantity));
    if (error == CurveFileError::OutsideRange) {
        ShowFileError(ctx, kOwnMessage, path, MagnitudeRangeText(ctx, quantity, line));
        return false;
    }
    if (error != CurveFileError::None) {
        ShowFileError(ctx, kOwnMessage, path, CurveFileErrorText(ctx, error, line));
        return false;
    }
    WriteGraphCurve(graph, magnitudeCurve, curve.Magnitude);
    WriteGraphCurve(graph, phaseCurve, curve.Phase);
    // Each of the two curves gets the same lo..hi range, is enabled and made visible; one
    // CurvesChanged call follows for both.
    for (int c : {magnitudeCurve, phaseCurve}) {
        // The zeros outside the file's frequencies are no measurement.
        SetCurveRange(graph, c, DataRange{curve.Lo, curve.Hi});
        graph.CurveEnabled(c, true);
        graph.CurveVisible(c, true);
    }
    graph.CurvesChanged(true);
    // The values are the file's own points, not the grid resampling: the frequency and magnitude
    // as read and the phase unwrapped. `points` is resized, so any earlier content is replaced.
    if (points) {
        // The analysis of an impedance takes the points as read.
        const MeasuredColumns& read = curve.Read;
        points->resize(read.Size());
        for (std::size_t j = 0; j < read.Size(); ++j)
            (*points)[j] = MeasuredPoint{read.Frequency[j], read.Magnitude[j], read.Phase[j]};
    }
    return true;
}

std::string ResponseImportFilter(const ProgramContext& ctx) {
    const std::string file = ctx.LanguageString(kFileWordString);
    return file + "|*.FRD;*.ADX;*.TXT|FRD - " + file + " FRD|*.FRD|ADX - " + file + " ADX|*.ADX|TXT - " + file +
           " Clio TXT|*.TXT";
}

std::string ImpedanceImportFilter(const ProgramContext& ctx) {
    const std::string file = ctx.LanguageString(kFileWordString);
    return file + "|*.ZMA;*.ADX;*.TXT|ZMA - " + file + " ZMA|*.ZMA|ADX - " + file + " ADX|*.ADX|TXT - " + file +
           " Clio TXT|*.TXT";
}

bool ImportaRisposta(ProgramContext& ctx, std::string& fileName, BodeGraph& graph, int magnitudeCurve,
                     int phaseCurve, clsLoudspeaker& driver, const std::function<void()>& redraw) {
    if (!ImportCommand(ctx, fileName, MeasuredQuantity::Response, graph, magnitudeCurve, phaseCurve,
                       ResponseImportFilter(ctx),
                       "*.FRD;*.ADX;*.TXT"))
        return false;
    // These parameters are set only after a successful import.
    driver.SetParameter(parameter::Fa, Variant(100000));
    driver.SetParameter(parameter::Qa, Variant(0.707));
    driver.SetParameter(parameter::Slope, Variant(0));
    if (redraw) redraw();
    return true;
}

bool ImportaImpedenza(ProgramContext& ctx, std::string& fileName, BodeGraph& graph, int magnitudeCurve,
                      int phaseCurve, clsLoudspeaker& driver, const std::function<void()>& redraw,
                      std::vector<MeasuredPoint>* points) {
    if (!ImportCommand(ctx, fileName, MeasuredQuantity::Impedance, graph, magnitudeCurve, phaseCurve,
                       ImpedanceImportFilter(ctx),
                       "*.ZMA;*.ADX;*.TXT", points))
        return false;
    driver.SetParameter(parameter::Le, Variant(0));
    if (redraw) redraw();
    return true;
}

// A frequency at or below zero, or NaN, gives point 0. One above the grid gives 501 from
// GridPointAtOrAbove, which is clamped to kGridLast.
int JoinPoint(float frequency) {
    if (!(frequency > 0)) return 0;  // also NaN
    return std::min(GridPointAtOrAbove(frequency), kGridLast);
}

namespace {

// The join point: k, on B's data.
int JoinPointOnData(int k, DataRange b) { return std::clamp(std::clamp(k, 0, kGridLast), b.first, b.last); }

// A range is empty when first > last, as with {kGridLast + 1, -1}.
bool HasPoints(DataRange r) { return r.first <= r.last; }

}  // namespace

// Example: j = 100 and bRange = {50, 300}. Points 0..100 come from a; points 101..300 are b +
// offset, where offset = a[100] - b[100], so the curve is continuous at j; points 301..500 are a +
// tail, where tail is chosen so that a[300] + tail = b[300] + offset. When B has no points left
// inside the grid, `out` is a copy of a.
void JoinValues(int k, const GridCurve& a, const GridCurve& b, DataRange bRange, GridCurve& out) {
    bRange = DataRange{std::max(bRange.first, 0), std::min(bRange.last, kGridLast)};
    if (!HasPoints(bRange)) {
        out = a;
        return;
    }
    // k is pulled onto B's data, so a join frequency below B's first point joins at B's first
    // point.
    const int j = JoinPointOnData(k, bRange);
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    // Both shifts before anything is written: `out` may be `a`.
    const float offset = a[at(j)] - b[at(j)];
    const float tail = b[at(bRange.last)] + offset - a[at(bRange.last)];
    for (int i = 0; i <= kGridLast; ++i) {
        const auto p = at(i);
        out[p] = i <= j ? a[p] : i <= bRange.last ? b[p] + offset : a[p] + tail;
    }
}

// The union of three pieces: A up to j, B after j, and A after B's last point. Example: a = {10,
// 400}, b = {50, 300}, k = 100 gives {10, 100}, {101, 300} and {301, 400}, so {10, 400}. If every
// piece is empty, the result is the empty range {kGridLast + 1, -1}.
DataRange JoinRange(int k, DataRange a, DataRange b) {
    if (!HasPoints(b)) return a;
    const int j = JoinPointOnData(k, b);
    const DataRange parts[] = {{a.first, std::min(a.last, j)}, {j + 1, b.last}, {std::max(a.first, b.last + 1), a.last}};
    DataRange joined{kGridLast + 1, -1};
    for (const DataRange& part : parts) {
        if (!HasPoints(part)) continue;
        joined.first = std::min(joined.first, part.first);
        joined.last = std::max(joined.last, part.last);
    }
    return joined;
}

DataRange CurveRange(const BodeGraph& graph, int curve) {
    const auto [first, last] = graph.CurveDataRange(curve);
    return DataRange{first, last};
}

void SetCurveRange(BodeGraph& graph, int curve, DataRange range) {
    graph.CurveDataRange(curve, range.first, range.last);
}

// Copies all grid points 0..kGridLast one at a time, whatever the curve's data range.
GridCurve ReadGraphCurve(const BodeGraph& graph, int curve) {
    GridCurve values{};
    for (int i = 0; i <= kGridLast; ++i) values[static_cast<std::size_t>(i)] = graph.Curves(curve, i);
    return values;
}

void WriteGraphCurve(BodeGraph& graph, int curve, const GridCurve& values) {
    for (int i = 0; i <= kGridLast; ++i) graph.Curves(curve, i, values[static_cast<std::size_t>(i)]);
}

// Both inputs and A's data range are read into copies before anything is written, so graphO and
// curveO may be one of the input curves.
void UnisciCurve(float joinFrequency, BodeGraph& graphA, int curveA, BodeGraph& graphB, int curveB,
                 BodeGraph& graphO, int curveO) {
    const GridCurve a = ReadGraphCurve(graphA, curveA);
    const GridCurve b = ReadGraphCurve(graphB, curveB);
    GridCurve out{};
    const int k = JoinPoint(joinFrequency);
    const DataRange bRange = CurveRange(graphB, curveB);
    JoinValues(k, a, b, bRange, out);
    const DataRange range = JoinRange(k, CurveRange(graphA, curveA), bRange);
    WriteGraphCurve(graphO, curveO, out);
    SetCurveRange(graphO, curveO, range);
    graphO.CurveEnabled(curveO, true);
    graphO.CurveVisible(curveO, true);
    graphO.CurvesChanged(true);
}

}  // namespace zeph
