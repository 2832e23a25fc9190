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
}  // namespace curve_texts

// The message for a refused file (the language string, or its English text
// when the language has none).
std::string CurveFileErrorText(const ProgramContext& ctx, CurveFileError error);

// Reads the file (opened read-only) into the magnitude and phase curves of
// the graph: the covered grid points get the file's values and are the
// curves' data range, all others are 0; both curves are enabled and shown, and the graph is told. A file that
// cannot be read, has an unknown extension or is refused by the reader gives
// a message and false, and leaves the curves as they were. `points`, when
// given, receives the file's own points after a successful read.
bool ImportaCurva(ProgramContext& ctx, const std::string& path, BodeGraph& graph, int magnitudeCurve,
                  int phaseCurve, std::vector<MeasuredPoint>* points = nullptr);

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

// The splice on plain arrays: out(i) = a(i) up to point k, b(i) + a(k) - b(k)
// above it. `out` may be `a` itself.
using GridCurve = std::array<float, kGridPoints>;
void JoinValues(int k, const GridCurve& a, const GridCurve& b, GridCurve& out);

// The grid points that hold data after the splice at point k of a curve
// with data over `a` onto one with data over `b` (first, last; first > last
// when none): A's points up to k and B's above it, from the first to the last
// of them. A join below B's first point leaves the points between them on
// the join level.
struct DataRange {
    int first = 0;
    int last = kGridLast;
    bool operator==(const DataRange&) const = default;
};
DataRange JoinRange(int k, DataRange a, DataRange b);
DataRange CurveRange(const BodeGraph& graph, int curve);
void SetCurveRange(BodeGraph& graph, int curve, DataRange range);

// Splices curve B onto curve A at the join frequency into curve O: O keeps
// A up to the join point and continues above it with B, shifted to meet A
// there, and holds data where JoinRange says. O is enabled, shown and
// announced. O may be A.
void UnisciCurve(float joinFrequency, BodeGraph& graphA, int curveA, BodeGraph& graphB, int curveB,
                 BodeGraph& graphO, int curveO);

// A graph curve as an array, and back (the latter enables nothing).
GridCurve ReadGraphCurve(const BodeGraph& graph, int curve);
void WriteGraphCurve(BodeGraph& graph, int curve, const GridCurve& values);

}  // namespace zeph
