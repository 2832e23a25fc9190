#pragma once
// The driver's models drawn into a graph: the driver program's curves of a
// driver, on the graph's own frequency axis, points 0..Points().
namespace zeph {

class BodeGraph;
class clsLoudspeaker;

// Response level into `responseIndex`, its phase into responseIndex + 1, the
// off-axis level at OffAxisAngle into `offAxisResponseIndex` (none when it is
// negative), impedance magnitude into `impedanceIndex` and its phase into
// impedanceIndex + 1; then enables those curves (the off-axis one only when
// its index is greater than 0). A curve index the graph does not have throws
// std::out_of_range from the graph.
void ComputesCurvesInGraph(const clsLoudspeaker& driver, BodeGraph& source, int responseIndex, int impedanceIndex,
                           int offAxisResponseIndex);
// Nothing happens when impedanceIndex is negative.
void ComputesImpedanceInGraph(const clsLoudspeaker& driver, BodeGraph& source, int impedanceIndex, int phaseIndex);
void ComputesResponseInGraph(const clsLoudspeaker& driver, BodeGraph& source, int responseIndex, int phaseIndex,
                             int offAxisIndex);
// The off-axis level into `offAxisIndex` from the response the graph shows
// in `responseIndex` (joined with a measurement, say), over that curve's
// points that hold data.
void ComputesOffAxisInGraph(const clsLoudspeaker& driver, BodeGraph& source, int responseIndex, int offAxisIndex);

}  // namespace zeph
