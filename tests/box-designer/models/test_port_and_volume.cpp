// Port length, smallest port diameter, and the gross and net volumes.
#include <cmath>

#include "box-designer/models/port_volume.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/models/project_session_fixture.h"

namespace zeph {
namespace {

// Fixture for the vented-box port and volume routines: it loads a woofer, sets box type 1,
// switches both port-end corrections off so lengths follow the plain formula, and gives the
// absorbent list an empty entry (index 0) and a filled one (index 1).
class PortAndVolume : public zeph::testing::SessionTest {
protected:
    PortAndVolume() {
        LoadWoofer();
        Slot(slot::TipoSistema) = Variant(1);
        Slot(slot::CorrezioneEstremo1) = Variant(false);
        Slot(slot::CorrezioneEstremo2) = Variant(false);
        session->frmProgetto.cmbAssorbente1.AddItem("empty");
        session->frmProgetto.cmbAssorbente1.AddItem("filled");
        session->frmProgetto.cmbAssorbente1.SetListIndex(0);
    }
    // Sets the driver diameter on the configured speaker, from which the smallest allowed port
    // diameter is derived.
    void SetDiameter(float d) { session->ConfiguredSpeaker.SetParameter(parameter::D, Variant(d)); }
    void Fill(bool filled) { session->frmProgetto.cmbAssorbente1.SetListIndex(filled ? 1 : 0); }
};

// Worked example: 2362 × 50² / (50 × 40²) = 73.8125 mm; each corrected end, passed as -1,
// subtracts 0.85 × the 50 mm diameter (42.5 mm).
TEST_F(PortAndVolume, LengthFollowsTheHelmholtzFactorAndEachCorrectedEndShortensIt) {
    // Int(100 / 2.43) = 41, so the 50 mm port passes the check.
    SetDiameter(100);  // smallest vented port: 41 mm
    struct Case {
        int end1, end2;
        double expected;
    } cases[] = {
        {0, 0, 2362.0 * 50 * 50 / (50.0 * 40 * 40)},  // 73.8125 mm
        {-1, 0, 73.8125 - 0.85 * 50},
        {0, -1, 73.8125 - 0.85 * 50},
        {-1, -1, 73.8125 - 1.7 * 50},
    };
    for (const Case& c : cases) {
        // lt starts at -1 and SolveFailed is cleared on each pass, so every case must write its
        // own length and must not set the flag.
        float dt = 50, lt = -1;
        session->SolveFailed = false;
        CalcolaLunghezzaCondotto(*session, 50, 40, dt, lt, c.end1, c.end2);
        EXPECT_NEAR(lt, c.expected, 1e-4) << c.end1 << "," << c.end2;
        EXPECT_FLOAT_EQ(dt, 50);
        EXPECT_FALSE(session->SolveFailed);
    }
    // A length starting at 0 is overwritten too.
    float dt = 50, lt = 0;
    CalcolaLunghezzaCondotto(*session, 50, 40, dt, lt, 0, 0);
    EXPECT_NEAR(lt, 73.81, 0.005);
}

// With zero volume or tuning the call returns without writing dt or lt, and leaves SolveFailed set
// as it found it.
TEST_F(PortAndVolume, ZeroVolumeOrTuningChangesNothing) {
    for (auto [vb, fb] : {std::pair{0.0f, 40.0f}, std::pair{50.0f, 0.0f}}) {
        float dt = 0, lt = 12.5f;
        session->SolveFailed = true;
        CalcolaLunghezzaCondotto(*session, vb, fb, dt, lt, 0, 0);
        EXPECT_EQ(dt, 0);
        EXPECT_EQ(lt, 12.5f);
        EXPECT_TRUE(session->SolveFailed);
    }
}

// Case table: below the minimum, SolveFailed is set and dt is kept; zero or negative dt becomes
// the minimum; type 0 has no minimum.
TEST_F(PortAndVolume, SmallestDiameterDependsOnTheBoxType) {
    SetDiameter(250);
    struct Case {
        int type;
        float dt;
        bool error;
        float resulting;
    } cases[] = {
        {1, 101, true, 101},   // Int(250 / 2.43) = 102
        {1, 102, false, 102},
        {1, 0, false, 102},    // an empty diameter becomes the smallest one
        {1, -3, false, 102},
        {2, 125, true, 125},   // Int(250 / 2 + 1) = 126
        {3, 126, false, 126},
        {3, 0, false, 126},
        {0, 1, false, 1},      // no smallest diameter
    };
    for (const Case& c : cases) {
        Slot(slot::TipoSistema) = Variant(c.type);
        float dt = c.dt, lt = 0;
        session->SolveFailed = false;
        CalcolaLunghezzaCondotto(*session, 50, 40, dt, lt, 0, 0);
        EXPECT_EQ(session->SolveFailed, c.error) << c.type << " " << c.dt;
        EXPECT_FLOAT_EQ(dt, c.resulting) << c.type << " " << c.dt;
        // The length always uses the diameter after the check, e.g. 102 mm gives 2362 × 10404 /
        // 80000 ≈ 307.18 mm.
        EXPECT_NEAR(lt, 2362.0 * dt * dt / (50.0 * 1600), 1e-3);
    }
}

// Port volume uses the outer radius, 25 + 2.5 = 27.5 mm, over 73.8125 mm: about 0.1754 dm³, so
// gross ≈ 52.175 dm³; a successful call clears SolveFailed.
TEST_F(PortAndVolume, GrossVolumeAddsDriverAndPortAndClearsThePortError) {
    session->ConfiguredSpeaker.SetParameter(parameter::MagnetVolume, Variant(2.0f));
    environment[tundo_settings::SpessoreCondotto] = Variant(2.5);
    float gross = 0, port = 0;
    session->SolveFailed = true;
    CalcolaVolumeLordo(*session, 50, 40, 50, gross, port, true, true);
    const double r = 25 + 2.5;
    const double lt = 2362.0 * 2500 / (50.0 * 1600);
    EXPECT_NEAR(port, r * r * lt * 3.14159265358979 / 1e6, 1e-6);
    EXPECT_NEAR(gross, 50 + 2 + port, 1e-5);
    EXPECT_FALSE(session->SolveFailed);

    Fill(true);
    // With both flags false, neither driver nor port is added, and a filled chamber divides by
    // 1.2: 60 / 1.2 = 50.
    CalcolaVolumeLordo(*session, 60, 40, 50, gross, port, false, false);
    EXPECT_NEAR(gross, 50, 1e-5);  // the filled chamber: 60 / 1.2
}

TEST_F(PortAndVolume, DriverVolumeIsComputedFromTheMagnetOnceAndOnlyWhenAsked) {
    clsLoudspeaker& d = session->ConfiguredSpeaker;
    d.SetParameter(parameter::MagnetVolume, Variant(0));
    d.SetParameter(parameter::Dm, Variant("100"));
    d.SetParameter(parameter::Am, Variant(20.0f));
    float gross = 0, port = 0;
    // With the driver flag off the zero magnet volume stays zero.
    CalcolaVolumeLordo(*session, 50, 40, 50, gross, port, false, false);
    EXPECT_EQ(d.ParameterSingle(parameter::MagnetVolume), 0);
    EXPECT_FLOAT_EQ(gross, 50);

    CalcolaVolumeLordo(*session, 50, 40, 50, gross, port, true, false);
    // π × 50² × 20 / 1e6 ≈ 0.15708 dm³, from Dm 100 mm as a diameter and Am 20 mm; it is written
    // to the configured speaker only, not the project one.
    const float magnet = static_cast<float>(50.0 * 50 * 3.14159265358979 * 20 / 1e6);
    EXPECT_FLOAT_EQ(d.ParameterSingle(parameter::MagnetVolume), magnet);
    EXPECT_FLOAT_EQ(gross, 50 + magnet);
    EXPECT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::MagnetVolume), 0);
}

// One round-trip case: absorbent on or off, port counted or not, number of corrected ends (0 to
// 2), port diameter, and starting net volume.
struct RoundTrip {
    bool filled;
    bool withPort;
    int ends;
    float dt;
    float vnet;
};

class GrossNetRoundTrip : public PortAndVolume, public ::testing::WithParamInterface<RoundTrip> {};

// Gross from net and then net from that gross, at the same 35 Hz tuning, must return the start
// within 1e-4 of it.
TEST_P(GrossNetRoundTrip, NetFromGrossGivesTheStartingVolumeBack) {
    const RoundTrip& c = GetParam();
    Fill(c.filled);
    Slot(slot::CorrezioneEstremo1) = Variant(c.ends >= 1);
    Slot(slot::CorrezioneEstremo2) = Variant(c.ends >= 2);
    session->ConfiguredSpeaker.SetParameter(parameter::MagnetVolume, Variant(1.5f));
    float gross = 0, port = 0, net = -1;
    CalcolaVolumeLordo(*session, c.vnet, 35, c.dt, gross, port, true, c.withPort);
    ASSERT_TRUE(CalcolaVolumeNetto(*session, gross, 35, c.dt, net, true, c.withPort));
    EXPECT_NEAR(net, c.vnet, 1e-4 * c.vnet);
}

// dt 0 exercises the path where an empty diameter is replaced by the smallest one.
INSTANTIATE_TEST_SUITE_P(Cases, GrossNetRoundTrip,
                         ::testing::Values(RoundTrip{false, true, 0, 50, 50}, RoundTrip{true, true, 0, 50, 50},
                                           RoundTrip{false, true, 2, 80, 120}, RoundTrip{true, true, 1, 80, 120},
                                           RoundTrip{true, true, 2, 0, 30}, RoundTrip{false, false, 0, 50, 40},
                                           RoundTrip{true, false, 0, 50, 40}));

// Driver plus port already take at least 2.1 dm³, so no positive net volume exists: the call
// returns false and leaves net at 7.
TEST_F(PortAndVolume, GrossVolumeTooSmallForDriverAndPortHasNoNetVolume) {
    session->ConfiguredSpeaker.SetParameter(parameter::MagnetVolume, Variant(2.0f));
    float net = 7;
    EXPECT_FALSE(CalcolaVolumeNetto(*session, 2.1f, 30, 100, net, true, true));
    EXPECT_EQ(net, 7);
}

}  // namespace
}  // namespace zeph
