#pragma once
// Importing measured response and impedance curves into graph curves, and
// splicing one curve onto another at a join frequency.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/program_context.h"
#include "driver-editor/procedures/measured_curve_file.h"

namespace zeph {

class BodeGraph;
class clsLoudspeaker;

// Language strings of the driver program for a refused measurement file.
namespace curve_texts {
constexpr int TooFewPoints = 440;
constexpr int NotRising = 441;
constexpr int OutsideGrid = 442;
constexpr int UnknownExtension = 443;
constexpr int NotANumber = 449;  // "%1" the line
constexpr int LevelRange = 459;
constexpr int ImpedanceRange = 460;
constexpr int NotImported = 327;  // "%1" why the file could not be read
}  // namespace curve_texts

// What a file's magnitude column holds, and the range its values must lie
// in (data/measured_curve_limits.h): beyond it a value is no measurement,
// and its digits would not fit the boxes and the graph's read-out.
enum class MeasuredQuantity { Response, Impedance };
const MeasuredValueRange& RangeOf(MeasuredQuantity quantity);

// The message for a file holding a magnitude outside its quantity's range
// at line `line`.
std::string MagnitudeRangeText(const ProgramContext& ctx, MeasuredQuantity quantity, std::size_t line);

// The message for a file that could not be read, a device, a pipe or a
// folder among them: the import was refused, and `reason` (a file reason,
// said in the user's language) says why.
std::string NotImportedText(const ProgramContext& ctx, const std::string& reason);

// The message for a refused file (the language string, or its English text
// when the language has none); `line` is the line a NotANumber or a
// NotRising names.
std::string CurveFileErrorText(const ProgramContext& ctx, CurveFileError error, std::size_t line = 0);

// Reads the file (opened read-only) into the magnitude and phase curves of
// the graph: the covered grid points get the file's values and are the
// curves' data range, all others are 0; both curves are enabled and shown, and the graph is told. A file that
// cannot be read, has an unknown extension or is refused by the reader gives
// a message and false, and leaves the curves as they were. `points`, when
// given, receives the file's own points after a successful read.
// A file holding a magnitude outside the range of `quantity`, or a value
// too large to read, is refused with MagnitudeRangeText naming its line.
bool ImportaCurva(ProgramContext& ctx, const std::string& path, MeasuredQuantity quantity, BodeGraph& graph,
                  int magnitudeCurve, int phaseCurve, std::vector<MeasuredPoint>* points = nullptr);

// The response and impedance import commands: the open dialog (cancel gives
// false), ImportaCurva, then the driver's upper roll-off reset (Fa 100000,
// Qa 0.707, Slope 0) or its Le set to 0, and `redraw` (the redraw of the
// driver's computed curves). `fileName` receives the chosen path ("" after a
// cancel).
bool ImportaRisposta(ProgramContext& ctx, std::string& fileName, BodeGraph& graph, int magnitudeCurve,
                     int phaseCurve, clsLoudspeaker& driver, const std::function<void()>& redraw);
bool ImportaImpedenza(ProgramContext& ctx, std::string& fileName, BodeGraph& graph, int magnitudeCurve,
                      int phaseCurve, clsLoudspeaker& driver, const std::function<void()>& redraw,
                      std::vector<MeasuredPoint>* points = nullptr);

// The dialog filters of the two commands ("file" is language string 1).
std::string ResponseImportFilter(const ProgramContext& ctx);
std::string ImpedanceImportFilter(const ProgramContext& ctx);

// Grid point of a join frequency: the first at or above it, 0 below the grid
// and 500 above it.
int JoinPoint(float frequency);

// Grid points that hold data: first, last; first > last when none.
struct DataRange {
    int first = 0;
    int last = kGridLast;
    bool operator==(const DataRange&) const = default;
};

// The splice on plain arrays, B holding data over `bRange` (a measurement
// holds none outside its file's frequencies). The join point j is k, moved
// onto B's first or last point when k lies outside them: out(i) = a(i) up to
// j, b(i) + a(j) - b(j) from there to B's last point, and a(i) beyond it,
// shifted to meet B's last point there, so that a measurement ending below
// the grid's end hands back to A without a step. Without data in B, out = a.
// `out` may be `a` itself.
using GridCurve = std::array<float, kGridPoints>;
void JoinValues(int k, const GridCurve& a, const GridCurve& b, DataRange bRange, GridCurve& out);

// The grid points that hold data after that splice of a curve with data over
// `a`: A's up to the join point, B's to its last point, A's beyond it, from
// the first to the last of them.
DataRange JoinRange(int k, DataRange a, DataRange b);
DataRange CurveRange(const BodeGraph& graph, int curve);
void SetCurveRange(BodeGraph& graph, int curve, DataRange range);

// Splices curve B onto curve A at the join frequency into curve O as
// JoinValues does, B's data being where the graph holds it: O keeps A up to
// the join point, continues with B shifted to meet A there, and with A
// beyond B's last point; it holds data where JoinRange says. O is enabled, shown and
// announced. O may be A.
void UnisciCurve(float joinFrequency, BodeGraph& graphA, int curveA, BodeGraph& graphB, int curveB,
                 BodeGraph& graphO, int curveO);

// A graph curve as an array, and back (the latter enables nothing).
GridCurve ReadGraphCurve(const BodeGraph& graph, int curve);
void WriteGraphCurve(BodeGraph& graph, int curve, const GridCurve& values);

}  // namespace zeph
