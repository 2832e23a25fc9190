/*
 * Draws a driver's modelled response, phase, off-axis and impedance curves into a BodeGraph. Each
 * entry point wraps the graph in a GraphTarget, lets the driver write values point by point, then
 * marks the written curves as holding data over the whole grid. The off-axis curve drawn from a
 * shown response instead copies that response's data range. ComputesCurvesInGraph runs the
 * response and then the impedance computation, and enables the curves.
 */
#include "driver-editor/procedures/driver_curves_in_graph.h"

#include <cmath>

#include "data/loudspeaker.h"
#include "graph/model/bode_graph.h"

namespace zeph {

namespace {

// A graph's frequency axis and curves as the driver's models see them.
class GraphTarget final : public DriverCurveTarget {
public:
    explicit GraphTarget(BodeGraph& graph) : graph_(graph) {}
    int Points() const override { return graph_.Points(); }
    float Frequency(int i) const override { return graph_.Frequency(i); }
    int Search(float f) const override { return graph_.SearchCursorFrequency(f); }
    // The grid's n steps span log10(fmax/f0) decades, and 0.3 approximates log10(2), giving points
    // per octave: 300 points from 20 Hz to 20 kHz (3 decades) give 0.3*300/3 = 30.
    double PointsPerOctave() const override {
        const int n = graph_.Points();
        return 0.3 * n / std::log10(static_cast<double>(graph_.Frequency(n)) / graph_.Frequency(0));
    }
    void Write(int curve, int i, float v) override { graph_.Curves(curve, i, v); }
    float Read(int curve, int i) const override { return graph_.Curves(curve, i); }

private:
    BodeGraph& graph_;
};

// A computed curve holds data over the whole grid.
void WholeRange(BodeGraph& graph, int curve) {
    // A negative index names no curve, so no range is set for it.
    if (curve >= 0) graph.CurveDataRange(curve, 0, kGridLast);
}

}  // namespace

void ComputesImpedanceInGraph(const clsLoudspeaker& driver, BodeGraph& source, int impedanceIndex, int phaseIndex) {
    GraphTarget target(source);
    driver.ComputesImpedanceInto(target, impedanceIndex, phaseIndex);
    // The driver is called even with a negative impedance index, but no data range is set then.
    if (impedanceIndex < 0) return;
    WholeRange(source, impedanceIndex);
    WholeRange(source, phaseIndex);
}

void ComputesResponseInGraph(const clsLoudspeaker& driver, BodeGraph& source, int responseIndex, int phaseIndex,
                             int offAxisIndex) {
    GraphTarget target(source);
    driver.ComputesResponseInto(target, responseIndex, phaseIndex, offAxisIndex);
    WholeRange(source, responseIndex);
    WholeRange(source, phaseIndex);
    WholeRange(source, offAxisIndex);
}

void ComputesOffAxisInGraph(const clsLoudspeaker& driver, BodeGraph& source, int responseIndex, int offAxisIndex) {
    if (offAxisIndex < 0) return;
    GraphTarget target(source);
    driver.ComputesOffAxisInto(target, responseIndex, offAxisIndex);
    // The off-axis curve holds data only where the response does, for example over a join with a
    // measurement.
    const auto [first, last] = source.CurveDataRange(responseIndex);
    source.CurveDataRange(offAxisIndex, first, last);
}

void ComputesCurvesInGraph(const clsLoudspeaker& driver, BodeGraph& source, int responseIndex, int impedanceIndex,
                           int offAxisResponseIndex) {
    ComputesResponseInGraph(driver, source, responseIndex, responseIndex + 1, offAxisResponseIndex);
    ComputesImpedanceInGraph(driver, source, impedanceIndex, impedanceIndex + 1);
    source.CurveEnabled(responseIndex, true);
    source.CurveEnabled(responseIndex + 1, true);
    if (impedanceIndex >= 0) {
        source.CurveEnabled(impedanceIndex, true);
        source.CurveEnabled(impedanceIndex + 1, true);
    }
    if (offAxisResponseIndex > 0) source.CurveEnabled(offAxisResponseIndex, true);
}

}  // namespace zeph
