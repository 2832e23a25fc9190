// The driver program's graph forms of the driver's models: the same curves
// as the array forms, on the graph's axis, and the curves they enable.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/driver_models_fixture.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/driver_curves_in_graph.h"
#include "graph/model/bode_graph.h"

using namespace zeph;

namespace {

class DriverModels : public zeph::testing::DriverModelsFixture {};

}  // namespace

TEST_F(DriverModels, GraphFormsWriteTheSameCurvesAndEnableThem) {
    GraphSetup setup;
    setup.Width = 9000;
    setup.Height = 5400;
    BodeGraph graph(setup);
    Set(parameter::Slope, 1.5f);
    Set(parameter::Fa, 8000);
    Set(parameter::Le, 0.8f);
    Set(parameter::OffAxisAngle, 45);
    spk.ComputesCurvesInArray(curves);
    ComputesCurvesInGraph(spk, graph, 0, 2, 12);
    for (int x = 0; x <= kGridLast; ++x) {
        ASSERT_FLOAT_EQ(graph.Curves(0, x), curves[0][x]) << x;
        ASSERT_FLOAT_EQ(graph.Curves(1, x), curves[1][x]) << x;
        ASSERT_FLOAT_EQ(graph.Curves(2, x), curves[2][x]) << x;
        ASSERT_FLOAT_EQ(graph.Curves(3, x), curves[3][x]) << x;
        ASSERT_FLOAT_EQ(graph.Curves(12, x), curves[4][x]) << x;
    }
    for (int c : {0, 1, 2, 3, 12}) EXPECT_TRUE(graph.CurveEnabled(c)) << c;

    // Off-axis index 0 is computed (over the level) but not enabled; -1 computes none.
    BodeGraph other(setup);
    ComputesCurvesInGraph(spk, other, 4, 6, 0);
    EXPECT_FALSE(other.CurveEnabled(0));
    EXPECT_FLOAT_EQ(other.Curves(0, 300), curves[4][300]);
    BodeGraph none(setup);
    ComputesCurvesInGraph(spk, none, 4, 6, -1);
    for (int x = 0; x <= kGridLast; ++x) ASSERT_EQ(none.Curves(0, x), 0.0f);

    // A graph curve the graph does not have is reported.
    EXPECT_THROW(ComputesImpedanceInGraph(spk, none, 19, 20), std::out_of_range);
}
