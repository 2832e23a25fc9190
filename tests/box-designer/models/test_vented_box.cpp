// The vented box: the response against the published vented-box alignments,
// the excursion and impedance curves, the entry with its checks, the port
// and volumes, and the alignment procedure.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/frequency_grid.h"
#include "common/numbers.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/models/box_models.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/models/vented_box.h"
#include "box-designer/models/project_session_fixture.h"
#include "box-designer/models/box_losses.h"
#include "box-designer/models/port_volume.h"
#include "box-designer/procedures/project_open_fixture.h"

namespace zeph {
namespace {

using zeph::testing::SessionTest;

constexpr float kLossless = 1e9f;  // a leakage Q beyond any real box

class VentedBox : public SessionTest {
protected:
    VentedBox() {
        Slot(slot::TipoSistema) = Variant(1);
        UseDriver(20, 0.3827f, 100);
        session->frmProgetto.Visible = true;
    }
    // A woofer with Qms 10 (Qes follows from Qts), Re 6 ohm, no inductance,
    // a 200 mm diaphragm and a sensitivity of 88 dB.
    void UseDriver(float fs, float qts, float vas) {
        clsLoudspeaker d = Woofer();
        d.SetParameter(parameter::Fs, Variant(fs));
        d.SetParameter(parameter::Qts, Variant(qts));
        d.SetParameter(parameter::Qms, Variant(10.0f));
        d.SetParameter(parameter::Qes, Variant(static_cast<float>(1.0 / (1.0 / qts - 0.1))));
        d.SetParameter(parameter::Vas, Variant(vas));
        d.SetParameter(parameter::Le, Variant(0.0f));
        session->ProjectSpeaker = d;
        session->ConfiguredSpeaker = d;
        Slot(slot::ReConfigurazione) = Variant(6.0f);
    }
    // Solves the box held in the record, as an undo or a memory recall does.
    void Solve(float vb, float fb, float ql) {
        Slot(slot::Vb) = Variant(vb);
        Slot(slot::Fb) = Variant(fb);
        Slot(slot::Ql) = Variant(ql);
        Slot(slot::CampoModificatoReflex) = Variant(0);
        ui.shown.clear();
        CalcolaProgetto(*session, false);
    }
    ProjectWindow& W() { return session->frmProgetto; }
    double D(int i) { return session->Slot(i).toDouble(); }
    float Spl(int i) { return session->Response().Curves(response_curve::BoxSpl, i); }
    float Excursion(int i) { return session->Response().Curves(response_curve::BoxExcursion, i); }
    float Impedance(int i) { return session->Impedance().Curves(impedance_curve::BoxImpedance, i); }
};

TEST_F(VentedBox, LosslessButterworthIsThreeDecibelsDownAtFbAndFlatAbove) {
    // B4: Qts 0.3827, Fb = Fs = 20 Hz (grid point 100), Vb = Vas / 1.4142.
    Solve(100 / 1.4142f, 20, kLossless);
    ASSERT_FALSE(session->SolveFailed);
    ASSERT_EQ(session->Response().Frequency(100), 20.0f);
    EXPECT_NEAR(Spl(100) - 88, -3.01, 0.005);
    float highest = -1000;
    for (int i = 148; i <= 500; ++i) {  // from 3 Fb up
        EXPECT_NEAR(Spl(i), 88, 0.01) << i;
        highest = std::max(highest, Spl(i));
    }
    EXPECT_LE(highest, 88.001f);  // maximally flat: no peak above the passband
    // Far below Fb the fourth-order roll-off: 24 dB an octave.
    EXPECT_NEAR(Spl(30) - Spl(0), 24.0, 0.1);
}

// The curves are formed a column at a time; where a step fails, they are
// stored point by point up to it, with message 16 and SolveFailed, as
// when every point is checked in turn. Without a motor force the static
// excursion is 0 and its level fails at the first point, after that point's
// response and phase.
TEST_F(VentedBox, AColumnFailingAtSomePointStopsTheCurvesThere) {
    Solve(100 / 1.4142f, 20, kLossless);
    ASSERT_FALSE(session->SolveFailed);
    const std::array<float, kGridPoints> healthy = session->Response().Curve(response_curve::BoxSpl).Values;
    struct Case {
        const char* name;
        float bl;
        bool fails;
    };
    for (const Case& c : {Case{"motor force", 10, false}, Case{"no motor force", 0, true}}) {
        SCOPED_TRACE(c.name);
        session->ConfiguredSpeaker.SetParameter(parameter::Bxl, Variant(c.bl));
        for (int curve : {response_curve::BoxSpl, response_curve::BoxPhase, response_curve::BoxExcursion}) session->Response().Curve(curve).Values.fill(-999);
        session->Impedance().Curve(impedance_curve::BoxImpedance).Values.fill(-999);
        ui.shown.clear();
        CalcolaCurveReflex(*session);
        EXPECT_EQ(session->SolveFailed, c.fails);
        if (c.fails) {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, "error 16");
            EXPECT_EQ(Spl(0), healthy[0]);
            EXPECT_NE(session->Response().Curves(response_curve::BoxPhase, 0), -999);
            EXPECT_EQ(Excursion(0), -999);
            EXPECT_EQ(Impedance(0), -999);
            for (int i = 1; i < kGridPoints; ++i) ASSERT_EQ(Spl(i), -999) << i;
        } else {
            EXPECT_TRUE(ui.shown.empty());
            for (int i = 0; i < kGridPoints; ++i) {
                ASSERT_EQ(Spl(i), healthy[static_cast<std::size_t>(i)]) << i;
                ASSERT_NE(Excursion(i), -999) << i;
                ASSERT_NE(Impedance(i), -999) << i;
            }
        }
    }
}

TEST_F(VentedBox, PublishedAlignmentsAreThreeDecibelsDownAtTheirF3) {
    // Small (1973): leakage Q, total Q, h = Fb/Fs, alpha = Vas/Vb, F3/Fs.
    struct Row {
        const char* name;
        float ql, qt, h, alpha;
        double f3;
    };
    const Row rows[] = {
        {"B4 QL 7", 7, 0.4048f, 1.0f, 1.0613f, 1.0000},    {"QB3 0.25", kLossless, 0.25f, 1.4606f, 4.8667f, 1.8494},
        {"QB3 0.35", kLossless, 0.35f, 1.0784f, 1.9188f, 1.1679}, {"QB3 QL 7 0.40", 7, 0.40f, 1.0106f, 1.1141f, 1.0214},
        {"SBB4 0.30", kLossless, 0.30f, 1.0f, 2.7778f, 1.6596},   {"BL4", kLossless, 0.3162f, 0.9759f, 2.3333f, 1.4959},
        {"LR4", kLossless, 0.3536f, 1.0f, 2.0f, 1.2465},
    };
    // F3 on grid point 150 (63.25 Hz).
    const double f150 = session->Response().Frequency(150);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const float fs = static_cast<float>(f150 / row.f3);
        UseDriver(fs, row.qt, 80);
        Solve(80 / row.alpha, fs * row.h, row.ql);
        ASSERT_FALSE(session->SolveFailed);
        EXPECT_NEAR(Spl(150) - 88, -3.01, 0.01);
    }
}

TEST_F(VentedBox, ExcursionIsSmallestAtTheTuning) {
    for (const float ql : {kLossless, 7.0f}) {
        Solve(100 / 1.4142f, 20, ql);
        // The lowest point of the excursion below the passband.
        int lowest = 0;
        for (int i = 0; i <= 130; ++i) {
            if (Excursion(i) < Excursion(lowest)) lowest = i;
        }
        EXPECT_NEAR(lowest, 100, 1) << ql;
        // Far below the tuning the cone moves as in free air at low frequency: X0.
        EXPECT_NEAR(Excursion(0), 20 * std::log10(D(slot::X0)), 0.5);
    }
    // X0 = 1.41 Vg Bl 10^6 / ((2 pi Fs)^2 Mms Re), and Res = Re (Qms/Qts - 1).
    const double w = 2 * 3.14159265358979 * 20;
    EXPECT_NEAR(D(slot::X0), 1.41 * TensioneDaPotenza(1000) * 10 * 1e6 / (w * w * 40 * 6), 1e-3 * D(slot::X0));
    EXPECT_NEAR(D(slot::Res), 6 * (10 / 0.3827 - 1), 1e-3);
}

TEST_F(VentedBox, ImpedanceHasTwoPeaksAroundTheTuning) {
    Solve(100 / 1.4142f, 20, 7);
    int minimum = 60;
    for (int i = 60; i <= 140; ++i) {
        if (Impedance(i) < Impedance(minimum)) minimum = i;
    }
    EXPECT_NEAR(minimum, 100, 2);
    float below = 0, above = 0;
    for (int i = 0; i < minimum; ++i) below = std::max(below, Impedance(i));
    for (int i = minimum; i <= 300; ++i) above = std::max(above, Impedance(i));
    EXPECT_GT(below, 2 * Impedance(minimum));
    EXPECT_GT(above, 2 * Impedance(minimum));
    // Without inductance the modulus falls back to Re far above.
    EXPECT_NEAR(Impedance(500), 6, 0.01);
    for (int c = response_curve::BoxSpl; c <= response_curve::Port2Phase; ++c)
        EXPECT_FALSE(session->Response().CurveEnabled(c));
    EXPECT_FALSE(session->Impedance().CurveEnabled(impedance_curve::BoxImpedance));
}

TEST_F(VentedBox, MeasuredCurvesAreGraftedAboveFourTimesFb) {
    Solve(100 / 1.4142f, 20, 7);
    std::array<float, 501> spl{}, z{};
    for (int i = 0; i <= 500; ++i) {
        spl[i] = Spl(i);
        z[i] = Impedance(i);
    }
    clsLoudspeaker& d = session->ConfiguredSpeaker;
    for (int i = 0; i <= 500; ++i) {
        d.SetResponseMod(i, static_cast<float>(std::sin(i * 0.07)));
        d.SetImpedanceMod(i, static_cast<float>(std::cos(i * 0.03)));
    }
    Solve(100 / 1.4142f, 20, 7);
    const int k = session->Response().SearchCursorFrequency(80);
    for (int i = 0; i <= 500; ++i) {
        const double graft = i <= k ? 0 : d.ResponseMod(i) - d.ResponseMod(k);
        const double graftZ = i <= k ? 0 : d.ImpedanceMod(i) - d.ImpedanceMod(k);
        ASSERT_NEAR(Spl(i), spl[i] + graft, 1e-4) << i;
        ASSERT_NEAR(Impedance(i), z[i] + graftZ, 1e-4) << i;
    }
}

// The message names the box that wants its value, as the sealed box's does,
// also when the box is empty and the tuning is typed first.
TEST_F(VentedBox, EntryRefusesEmptyOrNegativeValues) {
    ctx.LanguageString = [](int n) { return n == 264 ? std::string("%1 > 0") : "text " + std::to_string(n); };
    struct Case {
        const char *vb, *fb, *ql;
        int marked;
        const char* message;
        bool emptyBox = false;
    };
    const Case cases[] = {{"0", "20", "7", 0, "Vb > 0"},
                          {"50", "", "7", 2, "Fb > 0"},
                          {"50", "20", "-1", 3, "Ql > 0"},
                          {"x", "0", "0", 0, "Vb > 0"},
                          {"", "30", "5", 0, "Vb > 0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vb) + " " + c.fb + " " + c.ql);
        // The project holds values of its own: the refusal is of the typing.
        const float held = c.emptyBox ? 0.0f : 1.0f;
        Slot(slot::Vb) = Variant(33.0f * held);
        Slot(slot::Fb) = Variant(25.0f * held);
        Slot(slot::Ql) = Variant(7.0f * held);
        W().SetText(0, c.vb);
        W().SetText(2, c.fb);
        W().SetText(3, c.ql);
        ui.shown.clear();
        Slot(slot::CampoModificatoReflex) = Variant(c.emptyBox ? 2 : 0);
        CalcolaProgetto(*session, true);
        EXPECT_TRUE(session->SolveFailed);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, c.message);
        EXPECT_EQ(W().txtValue[c.marked].BackColor, kColorRed);
        EXPECT_EQ(D(slot::Vb), 33 * held);
    }
}

TEST_F(VentedBox, EntryStoresTheBoxesAndShowsTheResults) {
    W().SetText(0, "70,71");
    W().SetText(1, "");
    W().SetText(2, "20");
    W().SetText(3, "1000000000");
    W().SetText(4, "0");
    Slot(slot::CorrezioneEstremo1) = Variant(true);
    Slot(slot::CorrezioneEstremo2) = Variant(false);
    Slot(slot::CampoModificatoReflex) = Variant(0);
    CalcolaProgetto(*session, true);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_NEAR(D(slot::Vb), 70.71, 1e-4);
    // An empty diameter becomes the smallest one, Int(200 / 2.43) = 82 mm, unmarked.
    EXPECT_EQ(D(slot::Dt), 82);
    EXPECT_EQ(W().txtValue[4].BackColor, kColorWhite);
    // One corrected end: 0.85 Dt shorter.
    EXPECT_NEAR(D(slot::Lt), 2362.0 * 82 * 82 / (70.71 * 400) - 0.85 * 82, 0.01);
    EXPECT_EQ(ParseNumber(W().Text(5)), static_cast<float>(ParseNumber(FormatNumber(Variant(D(slot::Lt)), 2))));
    EXPECT_EQ(ParseNumber(W().Text(6)), 88.0f);
    // The loss Qs.
    EXPECT_EQ(D(slot::QpReflex), 100000);
    EXPECT_EQ(D(slot::QaReflex), 1000000);
    EXPECT_NEAR(D(slot::QbReflex), 1 / (1e-6 + 1e-9 + 1e-5), 1);
    // The gross volume: net, port and (none here) driver volume.
    EXPECT_NEAR(D(slot::VolumeLordo1), 70.71 + D(slot::VolumeCondotto1), 1e-3);
    EXPECT_GT(D(slot::VolumeCondotto1), 0);
    EXPECT_EQ(session->P().Aperto, -1);
    // The -3 dB point is found on the totals: B4 is 3.01 dB down at 20 Hz,
    // so the first grid point above -3 dB is the next one.
    EXPECT_EQ(D(slot::F3dB), session->Response().Frequency(101));
}

TEST_F(VentedBox, SmallPortIsMarkedAndUsed) {
    Slot(slot::CorrezioneEstremo1) = Variant(false);
    Slot(slot::CorrezioneEstremo2) = Variant(false);
    Slot(slot::Dt) = Variant(81.0f);
    Solve(70.71f, 20, 7);
    EXPECT_FALSE(session->SolveFailed);
    EXPECT_EQ(W().txtValue[4].BackColor, kColorRed);
    EXPECT_EQ(D(slot::Dt), 81);
    EXPECT_NEAR(D(slot::Lt), 2362.0 * 81 * 81 / (70.71 * 400), 0.01);
    Slot(slot::Dt) = Variant(82.0f);
    Solve(70.71f, 20, 7);
    EXPECT_EQ(W().txtValue[4].BackColor, kColorWhite);
}

TEST_F(VentedBox, LeakageQZeroBecomesFive) {
    Solve(70.71f, 20, 0);
    EXPECT_FALSE(session->SolveFailed);
    EXPECT_EQ(session->Slot(slot::Ql).kind(), VariantKind::Integer);
    EXPECT_EQ(D(slot::Ql), 5);
}

TEST_F(VentedBox, GrossVolumeDrivesTheSolve) {
    session->ConfiguredSpeaker.SetParameter(parameter::MagnetVolume, Variant(1.5f));
    Slot(slot::Dt) = Variant(90.0f);
    Solve(60, 25, 7);
    const double gross = D(slot::VolumeLordo1);
    EXPECT_NEAR(gross, 60 + 1.5 + D(slot::VolumeCondotto1), 1e-3);
    // Typed back as the gross volume, it gives the same net volume.
    Slot(slot::VolumeLordo1) = Variant(static_cast<float>(gross));
    Slot(slot::Vb) = Variant(1.0f);
    Slot(slot::CampoModificatoReflex) = Variant(1);
    CalcolaProgetto(*session, false);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_NEAR(D(slot::Vb), 60, 1e-3);
    // A gross volume smaller than the driver and the port leaves no box.
    Slot(slot::VolumeLordo1) = Variant(1.0f);
    ui.shown.clear();
    CalcolaProgetto(*session, false);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "error 16");
}

// The input impedance as written out: Zm's angle theta = atan(Ni/Nr) +
// pi [Nr < 0] + pi/2 - atan(Pi/Pr) + pi [Pr < 0], an arctangent whose real
// part is 0 taking the limit from a positive one, then its sine and cosine.
struct ImpedancePoint {
    double modulus, degrees;
};
ImpedancePoint ImpedanceFromArctangents(const VentedBoxCoefficients& c, double rdc, double f) {
    const double pi = 3.14159265358979;
    const auto atanRatio = [pi](double num, double den) {
        if (den == 0) return num > 0 ? pi / 2 : (num < 0 ? -pi / 2 : 0.0);
        return std::atan(num / den);
    };
    const double f2 = f * f;
    const double nr = 1.0 - static_cast<double>(c.B) * c.E * f2, ni = c.C * f;
    const double pr = 1.0 - c.d2 * f2 + c.a4 * f2 * f2, pim = c.d1 * f - c.d3 * f2 * f;
    const double zm = static_cast<float>(static_cast<double>(c.res) * c.M * f * std::hypot(nr, ni) / std::hypot(pr, pim));
    const double theta = atanRatio(ni, nr) + (nr < 0 ? pi : 0.0) + pi / 2 - atanRatio(pim, pr) + (pr < 0 ? pi : 0.0);
    const double r = (std::sqrt(c.w * f + c.re * c.re) - c.re) / 2.0;
    const double reZ = rdc + r + zm * std::cos(theta), imZ = r + zm * std::sin(theta);
    return {std::hypot(reZ, imZ), atanRatio(imZ, reZ) * 180.0 / pi};
}

// The solution forms theta's cosine and sine without the arctangents; they
// agree far inside single precision, on a real box over the whole grid and
// where the real part of N or of P is exactly 0 (f = 16 below: B E f^2 = 1
// and 1 - d2 f^2 + a4 f^4 = 1 - 2 + 1), or N itself is 0.
TEST(VentedBoxSolution, ImpedanceAgreesWithTheArctangentFormEverywhere) {
    zeph::VentedBox box;
    box.fs = 30, box.qts = 0.4, box.qms = 4.4, box.vas = 50, box.re = 6, box.le = 0.5, box.bl = 10, box.mms = 40;
    box.vb = 50, box.fb = 30, box.ql = 7, box.qa = 1000000, box.qb = 6.95, box.vg = 2.83;
    VentedBoxCoefficients real;
    ASSERT_TRUE(FormVentedBoxCoefficients(box, real));

    VentedBoxCoefficients crafted = real;
    crafted.B = 1.0f / 256, crafted.E = 1, crafted.d2 = 2.0f / 256, crafted.a4 = 1.0f / 65536;
    VentedBoxCoefficients noNumerator = crafted;
    noNumerator.C = 0;
    const std::vector<float> grid(FrequencyGrid().begin(), FrequencyGrid().end());
    const std::vector<float> aroundSixteen = {2, 8, 15.5f, 16, 16.5f, 32, 1000, 20000};
    struct Case {
        const char* name;
        const VentedBoxCoefficients& coefficients;
        const std::vector<float>& frequencies;
    };
    for (const Case& c : {Case{"a real box", real, grid}, Case{"Nr and Pr zero at 16 Hz", crafted, aroundSixteen},
                          Case{"N zero at 16 Hz", noNumerator, aroundSixteen}}) {
        SCOPED_TRACE(c.name);
        const double rdc = 6.2;
        VentedBoxSolution solution;
        SolveVentedBox(c.coefficients, rdc, c.frequencies.data(), c.frequencies.size(), solution);
        for (std::size_t k = 0; k < c.frequencies.size(); ++k) {
            const ImpedancePoint expected = ImpedanceFromArctangents(c.coefficients, rdc, c.frequencies[k]);
            ASSERT_NEAR(solution.impedance[k], expected.modulus, 1e-10 * expected.modulus) << c.frequencies[k];
            ASSERT_NEAR(solution.impedancePhases[k], expected.degrees, 1e-9) << c.frequencies[k];
        }
    }
}

// The alignment procedure with a table of simple rows: q = 1 / (1/c1 - c2/Ql),
// e = (q / Qts)^2, Fb = Fs (c3 + c4/Ql) sqrt(e), Vb = Vas / (e (c5 - c6/Ql)).
class VentedAlignment : public VentedBox {
protected:
    VentedAlignment() {
        session->Allineamenti.Parse(
            "3\r\n0\r\n0\r\n"
            "3\r\n"
            "\"plain\",0.5,0,1,0,2,0,0,0,0,0\r\n"
            "\"with filter\",0.5,0,1,0,2,0,0.5,1.2,0,0\r\n"
            "\"lossy\",0.4,1,1,0.7,2,2.8,0,0,0,0\r\n"
            "0\r\n0\r\n0\r\n0\r\n0\r\n");
        session->FillAlignmentList(1);
        Slot(slot::Ql) = Variant(7.0f);
    }
    void Apply(int row) {
        Slot(slot::AllineamentoReflex) = Variant(row);
        ui.shown.clear();
        CalcolaAllineamentoReflex(*session);
    }
};

TEST_F(VentedAlignment, RatioAtItsBoundsIsAcceptedAndRefusedBeyond) {
    struct Case {
        float qts;
        bool accepted;
        // A refusal names the Qts the row takes at this leakage Q, and the
        // driver's, to a decimal more where the two would read alike.
        const char* refusal = "";
        int row = 1;
    };
    // Row 1, q = 0.5: Qts 1 gives e = 0.25, Qts 0.25 gives e = 4. Row 3 at
    // Ql 7: q = 1 / (2.5 - 1/7) = 0.4242.
    const Case cases[] = {{1.0f, true},
                          {0.25f, true},
                          {1.001f, false, "plain: Qts 0.250 to 1.000 at Ql 7.00, driver 1.001"},
                          {0.2499f, false, "plain: Qts 0.2500 to 1.0000 at Ql 7.00, driver 0.2499"},
                          {0.9f, false, "lossy: Qts 0.212 to 0.848 at Ql 7.00, driver 0.900", 3},
                          {0.5f, true}};
    ctx.LanguageString = zeph::testing::TextsWithQtsRefusals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qts);
        UseDriver(30, c.qts, 60);
        Slot(slot::Vb) = Variant(11.0f);
        Apply(c.row);
        if (c.accepted) {
            const double e = (0.5 / c.qts) * (0.5 / c.qts);
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_FLOAT_EQ(session->SlotSingle(slot::RapportoAllineamento), static_cast<float>(e));
            EXPECT_NEAR(D(slot::Fb), 30 * std::sqrt(e), 1e-4);
            EXPECT_NEAR(D(slot::Vb), 60 / (e * 2), 1e-4);
            EXPECT_EQ(ParseNumber(W().Text(12)), ParseNumber(FormatNumber(Variant(e), 2)));
            EXPECT_FALSE(session->SolveFailed);
        } else {
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, zeph::testing::WithLocaleSeparator(c.refusal));
            EXPECT_EQ(D(slot::Vb), 11);
        }
    }
}

TEST_F(VentedAlignment, LeakageQIsClampedEvenWhenRefused) {
    UseDriver(30, 2.0f, 60);  // e = 1/16: refused
    Slot(slot::Ql) = Variant(1.0f);
    Apply(1);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_FLOAT_EQ(session->SlotSingle(slot::Ql), 2.4f);
    Slot(slot::Ql) = Variant(50.0f);
    Apply(1);
    EXPECT_FLOAT_EQ(session->SlotSingle(slot::Ql), 20.0f);
}

TEST_F(VentedAlignment, LossyRowUsesTheLeakageQ) {
    // Ql 7: 1/q = 2.5 - 1/7, h = 1 + 0.1, alpha = 2 - 0.4.
    const double q = 1 / (2.5 - 1.0 / 7);
    UseDriver(30, static_cast<float>(q), 60);
    Apply(3);
    EXPECT_NEAR(D(slot::RapportoAllineamento), 1, 1e-5);
    EXPECT_NEAR(D(slot::Fb), 33, 1e-3);
    EXPECT_NEAR(D(slot::Vb), 60 / 1.6, 1e-3);
    // The box is solved from the new values and shown.
    EXPECT_EQ(ParseNumber(W().Text(0)), ParseNumber(FormatNumber(Variant(60 / 1.6), 2)));
    EXPECT_GT(D(slot::Lt), 0);
}

TEST_F(VentedAlignment, AssistingFilterIsSetOrClosed) {
    UseDriver(30, 0.5f, 60);
    ApriFiltroPassivo(*session);
    Slot(slot::FiltroPassivoAbilitato) = Variant(true);
    Apply(2);
    EXPECT_NEAR(D(slot::Ft), 15, 1e-4);  // Fb 30 times 0.5
    EXPECT_NEAR(D(slot::Qt), 1.2, 1e-6);
    EXPECT_TRUE(session->SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoInvertito));
    EXPECT_TRUE(session->frmFiltroAttivo.Loaded);
    EXPECT_EQ(ParseNumber(session->frmFiltroAttivo.txtFtf.Text), 15.0f);
    // The filter's curve: the second-order high-pass at 15 Hz, Q 1.2.
    const double x2 = (2.0 / 15) * (2.0 / 15);
    EXPECT_NEAR(session->Response().Curves(response_curve::ActiveFilterGain, 0),
                20 * std::log10(x2 / std::sqrt((1 - x2) * (1 - x2) + x2 / 1.44)), 0.01);
    // Every alignment closes the passive filter.
    EXPECT_FALSE(session->SlotBool(slot::FiltroPassivoAbilitato));
    EXPECT_FALSE(session->frmFiltroPassivo.Loaded);
    // A row without a filter closes the active one.
    Apply(1);
    EXPECT_EQ(D(slot::Ft), 0);
    EXPECT_EQ(D(slot::Qt), 0);
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_FALSE(session->frmFiltroAttivo.Loaded);
}

TEST_F(VentedAlignment, RowZeroDoesNothingAndARowBeyondTheTableFails) {
    Slot(slot::Vb) = Variant(11.0f);
    Apply(0);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(D(slot::Vb), 11);
    Apply(4);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "error 16");
    EXPECT_TRUE(session->SolveFailed);
    EXPECT_EQ(D(slot::Vb), 11);
}

TEST_F(VentedAlignment, ChosenInTheListItIsAppliedAgainAtTheNextCommit) {
    UseDriver(30, 0.5f, 60);
    W().cmbAllineamento.SetListIndex(1);
    EXPECT_EQ(D(slot::AllineamentoReflex), 1);
    EXPECT_EQ(D(slot::CampoModificatoReflex), -1);
    EXPECT_NEAR(D(slot::Vb), 30, 1e-4);
    // The next commit applies the alignment again instead of reading the boxes.
    W().SetText(0, "99");
    CalcolaProgetto(*session, true);
    EXPECT_NEAR(D(slot::Vb), 30, 1e-4);
    EXPECT_EQ(D(slot::CampoModificatoReflex), 0);
    // Then a changed box leaves the alignment.
    W().SetText(0, "99");
    CalcolaProgetto(*session, true);
    EXPECT_EQ(D(slot::Vb), 99);
    EXPECT_EQ(W().cmbAllineamento.ListIndex(), 0);
}

}  // namespace
}  // namespace zeph

namespace zeph {
namespace {

TEST_F(VentedBox, MissingDriveLevelIsRestoredFromThePreferredPowerOnly) {
    Slot(slot::Pg) = Variant(0);
    Slot(slot::Flm) = Variant(55);
    Slot(slot::Ra) = Variant(1.25f);
    Solve(70.71f, 20, 7);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_EQ(D(slot::Pg), 1000);
    EXPECT_FLOAT_EQ(session->SlotSingle(slot::Vg), TensioneDaPotenza(1000));
    EXPECT_EQ(D(slot::Flm), 55);
    EXPECT_FLOAT_EQ(session->SlotSingle(slot::Ra), 1.25f);
    // With no preferred power either, the excursion cannot be computed.
    environment[setting::PgPredefinito] = Variant(0);
    Slot(slot::Pg) = Variant(0);
    for (int i = 0; i <= 500; ++i) session->Response().Curves(response_curve::BoxSpl, i, -999);
    Solve(70.71f, 20, 7);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "error 16");
    // The level of point 0 was written before its excursion failed; the
    // loop stopped there.
    EXPECT_NE(Spl(0), -999);
    EXPECT_EQ(Spl(1), -999);
}

}  // namespace
}  // namespace zeph

namespace zeph {
namespace {

// Each row of the shipped vented table, applied by the alignment procedure to
// a driver of the Q it is designed for (at Ql = 7, where the row is exact),
// gives a box whose total response is 3.01 dB down at the row's F3.
TEST_F(VentedBox, ShippedRowsReproduceTheirAlignments) {
    CaricaAllineamenti(session->Allineamenti, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5", "english.lng");
    session->FillAlignmentList(1);
    const AlignmentTables& t = session->Allineamenti;
    ASSERT_EQ(t.NumeroAllineamenti(1), 6);
    const double f150 = session->Response().Frequency(150);
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE(t.NomiAllineamenti(1, row));
        const double ql = 7;
        const double q = 1 / (1 / t.ColonneReflex(1, row) - t.ColonneReflex(2, row) / ql);
        const double h = t.ColonneReflex(3, row) + t.ColonneReflex(4, row) / ql;
        const double alpha = t.ColonneReflex(5, row) - t.ColonneReflex(6, row) / ql;
        const double f3 = t.ColonneReflex(10, row);
        const float fs = static_cast<float>(f150 / f3);  // F3 on grid point 150
        UseDriver(fs, static_cast<float>(q), 80);
        Slot(slot::Ql) = Variant(7.0f);
        W().cmbAllineamento.SetListIndex(0);
        ui.shown.clear();
        W().cmbAllineamento.SetListIndex(row);
        ASSERT_TRUE(ui.shown.empty());
        EXPECT_NEAR(D(slot::RapportoAllineamento), 1, 1e-5);
        EXPECT_NEAR(D(slot::Fb), fs * h, 1e-3 * fs);
        EXPECT_NEAR(D(slot::Vb), 80 / alpha, 1e-3 * 80 / alpha);
        const bool filter = t.ColonneReflex(7, row) > 0;
        EXPECT_EQ(session->SlotBool(slot::FiltroAttivoAbilitato), filter);
        EXPECT_NEAR(session->Response().Curves(response_curve::TotalSpl, 150) - 88, -3.01, 0.02);
        // The lower -3 dB point found on the totals is the grid point after it.
        EXPECT_NEAR(D(slot::F3dB), session->Response().Frequency(151), 0.02 * f150);
    }
}

}  // namespace
}  // namespace zeph

// The vented box as a function of numbers, with no session in the solve.
namespace zeph {
namespace {

using zeph::testing::ProjectOpenTest;
using zeph::testing::ReferenceWoofer;

// The golden vented project's record and configured driver give back what
// it stores, solved from the net volume or from the gross volume, and the
// curves drawn when it is opened.
class GoldenVentedSolve : public ProjectOpenTest {
protected:
    void SetUp() override {
        std::string path = std::string(ZEPH_TEST_DATA_DIR) + "/projects/vented.tundo";
        ProjectFileState state;
        ASSERT_TRUE(LoadProject(ctx, state, path, stored, true)) << path;
        Open(path);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        ASSERT_EQ(session->SlotInteger(slot::TipoSistema), 1);
    }
    float Stored(int index) const { return stored.values[static_cast<std::size_t>(index)].toSingle(); }
    static bool Near(double a, double b) { return std::fabs(a - b) <= 1e-5 * std::fabs(b); }
    ProjectFileData stored;
};

TEST_F(GoldenVentedSolve, EachVolumeGivesBackTheStoredBoxAndItsCurves) {
    ProjectSession& s = *session;
    const PortGeometry port = ChamberOnePortGeometry(s);
    ASSERT_GT(port.minimumDiameter, 0);
    struct Field {
        const char* name;
        int from;
    };
    for (const Field field : {Field{"net volume", 0}, Field{"gross volume", 1}}) {
        SCOPED_TRACE(field.name);
        VentedInput in;
        in.from = field.from;
        in.vb = Stored(slot::Vb);
        in.grossVolume = Stored(slot::VolumeLordo1);
        in.fb = Stored(slot::Fb);
        in.ql = Stored(slot::Ql);
        in.dt = Stored(slot::Dt);
        in.lt = Stored(slot::Lt);
        in.checkStored = true;
        in.port = port;
        in.vg = Stored(slot::Vg);
        in.rdc = Stored(slot::ReConfigurazione);
        std::array<float, kGridPoints> spl, phase, excursion, modulus, angle;
        std::array<double, kGridPoints> loadRe, loadIm;
        in.curves = {spl, phase, excursion, modulus, angle, loadRe, loadIm};
        const VentedResult r = SolveVented(in, s.ConfiguredSpeaker);
        ASSERT_FALSE(r.failed);
        EXPECT_EQ(r.refusedField, -1);
        EXPECT_EQ(r.Has(VentedResult::NetVolume), field.from == 1);
        for (const unsigned value : {VentedResult::GrossVolume, VentedResult::Port, VentedResult::Losses,
                                     VentedResult::BoxQ, VentedResult::PortVolume}) {
            EXPECT_TRUE(r.Has(value)) << value;
        }
        if (field.from == 1) {
            EXPECT_PRED2(Near, r.vb, Stored(slot::Vb));
        }
        EXPECT_PRED2(Near, r.grossVolume, Stored(slot::VolumeLordo1));
        EXPECT_PRED2(Near, r.dt, Stored(slot::Dt));
        EXPECT_PRED2(Near, r.lt, Stored(slot::Lt));
        EXPECT_PRED2(Near, r.qb, Stored(slot::QbReflex));
        EXPECT_PRED2(Near, r.portVolume, Stored(slot::VolumeCondotto1));
        EXPECT_EQ(r.portBelowSmallest, s.Fields().Marked(4));  // the port box
        ASSERT_TRUE(r.curvesComputed);
        EXPECT_PRED2(Near, r.x0, Stored(slot::X0));
        EXPECT_PRED2(Near, r.res, Stored(slot::Res));
        ASSERT_TRUE(r.curvesWritten);
        EXPECT_TRUE(r.loadWritten);
        const struct {
            const std::array<float, kGridPoints>& solved;
            const std::array<float, kGridPoints>& drawn;
        } curves[] = {{spl, s.Response().Curve(response_curve::BoxSpl).Values},
                      {phase, s.Response().Curve(response_curve::BoxPhase).Values},
                      {excursion, s.Response().Curve(response_curve::BoxExcursion).Values},
                      {modulus, s.Impedance().Curve(impedance_curve::BoxImpedance).Values},
                      {angle, s.Impedance().Curve(impedance_curve::BoxImpedancePhase).Values}};
        for (const auto& [solved, drawn] : curves) {
            for (std::size_t k = 0; k < solved.size(); ++k) ASSERT_PRED2(Near, solved[k], drawn[k]) << k;
        }
    }
}

// A 200 mm woofer: the smallest vented port is 82 mm; no corrected end, no
// wall, no absorbent, no volume of the drivers' own.
VentedInput PlainVentedBox(float vb, float fb, float ql, float dt) {
    VentedInput in;
    in.vb = vb;
    in.fb = fb;
    in.ql = ql;
    in.dt = dt;
    in.port.minimumDiameter = 82;
    in.vg = 2.83f;
    in.rdc = 6;
    return in;
}

// Stored values the box cannot be solved from are refused naming their box,
// and a gross volume no net volume gives fails with the model's error; both
// write no value and leave the curve buffers alone.
TEST(SolveVented, RefusalsNameTheirFieldAndWriteNothing) {
    const clsLoudspeaker d = ReferenceWoofer("Vented woofer");
    struct Row {
        const char* what;
        int from;
        float vb, gross, fb, ql;
        bool checkStored;
        int refusedField;
    };
    const Row rows[] = {
        {"a stored net volume of 0", 0, 0, 40, 30, 7, true, 0},
        {"a stored gross volume of 0", 1, 40, 0, 30, 7, true, 1},
        {"a stored tuning of 0", 0, 40, 40, 0, 7, true, 2},
        {"a stored leakage Q below 0", 0, 40, 40, 30, -1, true, 3},
        {"a gross volume smaller than its port", 1, 40, 2.1f, 30, 7, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        VentedInput in = PlainVentedBox(row.vb, row.fb, row.ql, 100);
        in.from = row.from;
        in.grossVolume = row.gross;
        in.checkStored = row.checkStored;
        std::array<float, kGridPoints> spl, phase, excursion, modulus, angle;
        for (auto* buffer : {&spl, &phase, &excursion, &modulus, &angle}) buffer->fill(-7.5f);
        std::array<double, kGridPoints> loadRe, loadIm;
        loadRe.fill(-7.5), loadIm.fill(-7.5);
        in.curves = {spl, phase, excursion, modulus, angle, loadRe, loadIm};
        const VentedResult r = SolveVented(in, d);
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.error, model_error::kVentedDataInvalid);
        EXPECT_EQ(r.refusedField, row.refusedField);
        EXPECT_EQ(r.written, 0u);
        EXPECT_FALSE(r.curvesComputed);
        for (const auto* buffer : {&spl, &phase, &excursion, &modulus, &angle}) {
            EXPECT_TRUE(std::all_of(buffer->begin(), buffer->end(), [](float v) { return v == -7.5f; }));
        }
        for (const auto* buffer : {&loadRe, &loadIm}) {
            EXPECT_TRUE(std::all_of(buffer->begin(), buffer->end(), [](double v) { return v == -7.5; }));
        }
    }
}

// The port against the smallest diameter, with the length 2362 Dt^2 / (Vb
// Fb^2) and the leakage Q of 0 taking the default, without curves asked for.
TEST(SolveVented, ThePortMeetsTheSmallestDiameter) {
    const clsLoudspeaker d = ReferenceWoofer("Vented woofer");
    struct Row {
        const char* what;
        float dt, ql;
        float expectedDt;
        bool marked;
        float expectedQl;
    };
    const Row rows[] = {
        {"a wide port", 100, 7, 100, false, 7},
        {"a port below the smallest, used", 50, 7, 50, true, 7},
        {"no port: the smallest", 0, 7, 82, false, 7},
        {"no leakage Q: the default", 100, 0, 100, false, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const VentedResult r = SolveVented(PlainVentedBox(40, 30, row.ql, row.dt), d);
        ASSERT_FALSE(r.failed);
        EXPECT_EQ(r.dt, row.expectedDt);
        EXPECT_EQ(r.portBelowSmallest, row.marked);
        EXPECT_NEAR(r.lt, 2362.0 * row.expectedDt * row.expectedDt / (40.0 * 30 * 30), 1e-3);
        EXPECT_EQ(r.ql, row.expectedQl);
        EXPECT_EQ(r.leakageDefaulted, row.ql == 0);
        EXPECT_NEAR(r.qb, 1 / (1 / 1e6 + 1 / row.expectedQl + 1 / 1e5), 1e-5);
        // The gross volume: the net volume and the port's outer volume.
        EXPECT_NEAR(r.portVolume, std::numbers::pi * std::pow(row.expectedDt / 2, 2) * r.lt / 1e6, 1e-6);
        EXPECT_NEAR(r.grossVolume, 40 + r.portVolume, 1e-5);
        EXPECT_FALSE(r.curvesComputed);
    }
}

}  // namespace
}  // namespace zeph
