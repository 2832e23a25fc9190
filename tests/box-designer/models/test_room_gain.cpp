// The listening room: its figures and the boundary gain curve.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "box-designer/state/graph_window.h"
#include "box-designer/models/room_gain.h"
#include "box-designer/procedures/room_switch.h"
#include "box-designer/models/project_session_fixture.h"

namespace zeph {
namespace {

class RoomGain : public zeph::testing::SessionTest {
protected:
    void Room(float w, float h, float d, float absorption) {
        Slot(slot::Larghezza) = Variant(w);
        Slot(slot::Altezza) = Variant(h);
        Slot(slot::Profondita) = Variant(d);
        for (int k = slot::Assorbimento1; k <= slot::Assorbimento6; ++k) Slot(k) = Variant(absorption);
    }
    void Source(float x, float y, float z) {
        Slot(slot::PosizioneX) = Variant(x);
        Slot(slot::PosizioneY) = Variant(y);
        Slot(slot::PosizioneZ) = Variant(z);
    }
    float Gain(int i) {
        return session->Response().Curve(response_curve::RoomGain).Values[static_cast<std::size_t>(i)];
    }
};

TEST_F(RoomGain, FiguresOfTheRoom) {
    Source(100, 50, 80);
    Room(4, 2.5f, 5, 0);
    CalcolaAmbiente(*session);
    EXPECT_FLOAT_EQ(Slot(slot::VolumeAmbiente).toSingle(), 50);
    EXPECT_FLOAT_EQ(Slot(slot::SuperficieAmbiente).toSingle(), 85);
    EXPECT_EQ(Slot(slot::AssorbimentoMedio).toSingle(), 0);
    EXPECT_EQ(Slot(slot::RT60).toSingle(), 0);

    Room(4, 2.5f, 5, 0.2f);
    CalcolaAmbiente(*session);
    EXPECT_NEAR(Slot(slot::AssorbimentoMedio).toSingle(), 0.2, 1e-6);
    EXPECT_NEAR(Slot(slot::RT60).toSingle(), 0.161 * 50 / 17, 1e-5);
    EXPECT_NEAR(Slot(slot::RT60).toSingle(), 0.4735, 5e-5);
    BodeGraph& r = session->Response();
    EXPECT_TRUE(r.CurveEnabled(response_curve::RoomGain));
    EXPECT_TRUE(r.CurveVisible(response_curve::RoomGain));
    EXPECT_FALSE(r.CurveEnabled(response_curve::RoomPhase));
    EXPECT_FALSE(r.CurveVisible(response_curve::RoomPhase));
}

TEST_F(RoomGain, GainTendsToEighteenDecibelsPerSetAtLowFrequencyAndToZeroAtHigh) {
    Room(4, 2.5f, 5, 0);
    Source(100, 50, 80);
    CalcolaAmbiente(*session);
    const double perSet = 8.685889 * std::log(8.0);  // 18.06 dB
    EXPECT_NEAR(Gain(0), 2 * perSet, 0.1);
    EXPECT_NEAR(Gain(500), 0, 0.01);
}

TEST_F(RoomGain, SourceOnTheBoundaryKeepsItsGain) {
    Room(4, 2.5f, 5, 0);
    Source(0, 0, 0);
    CalcolaAmbiente(*session);
    // The near images coincide with the source: the corner gain at every frequency.
    const double perSet = 8.685889 * std::log(8.0);
    EXPECT_NEAR(Gain(500), perSet, 1e-3);
    EXPECT_NEAR(Gain(0), 2 * perSet, 0.2);
    EXPECT_EQ(Sinc(0), 1.0f);
    EXPECT_NEAR(Sinc(3.14159265f), 0, 1e-7);
}

TEST_F(RoomGain, WithoutSizesOrSecondPositionNothingIsComputed) {
    Room(0, 2.5f, 5, 0.2f);
    Slot(slot::VolumeAmbiente) = Variant(9.0f);
    session->Response().Curve(response_curve::RoomGain).Values.fill(3.0f);
    CalcolaAmbiente(*session);
    EXPECT_EQ(Slot(slot::VolumeAmbiente), Variant(9.0f));
    EXPECT_EQ(Gain(100), 3.0f);
    EXPECT_FALSE(session->Response().CurveEnabled(response_curve::RoomGain));
}

TEST_F(RoomGain, GainStaysFiniteForAnySourcePosition) {
    Room(3, 3, 3, 0);
    for (float p : {0.0f, 1.0f, 150.0f, 300.0f}) {
        Source(p, p, p);
        CalcolaAmbiente(*session);
        for (float v : session->Response().Curve(response_curve::RoomGain).Values) ASSERT_TRUE(std::isfinite(v)) << p;
    }
}

// Switched on, the room adds the gain of the project's room as it stands,
// not the curve left by a room worked out before: the same room gives the
// same totals whichever gain the curve held. A room without sizes, which the
// room window refuses, is not switched in at all (it would add a flat line
// and be saved as on): the switch says what it needs.
TEST_F(RoomGain, SwitchedOnTheRoomAddsTheGainOfItsOwnSizes) {
    const struct {
        float width;
        float stale;  // what the curve held before
    } cases[] = {{4, 0}, {4, 7.5f}, {0, 0}, {0, 7.5f}};
    std::vector<float> totals;  // of the sized room
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << ", curve held " << c.stale);
        Room(c.width, 2.5f, 5, 0.2f);
        Source(100, 50, 30);
        Slot(slot::AmbienteAbilitato) = Variant(false);
        session->Response().Curve(response_curve::RoomGain).Values.fill(c.stale);
        ui.shown.clear();
        AbilitaAmbiente(*session, true, false, false);
        if (c.width == 0) {
            EXPECT_FALSE(Slot(slot::AmbienteAbilitato).toBool());
            EXPECT_FALSE(session->frmGrafici.chkFlagAmbiente.Ticked());
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, "text 449");
            continue;
        }
        ASSERT_TRUE(Slot(slot::AmbienteAbilitato).toBool());
        EXPECT_TRUE(ui.shown.empty());
        const auto& total = session->Response().Curve(response_curve::TotalSpl).Values;
        if (totals.empty()) totals.assign(total.begin(), total.end());
        EXPECT_TRUE(std::equal(total.begin(), total.end(), totals.begin()));
        EXPECT_NEAR(Gain(0), 36.12, 0.2);
    }
}

}  // namespace
}  // namespace zeph
