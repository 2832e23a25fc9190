// The sealed box: inverse solutions against the closed-box theory, the entry
// with its checks and messages, the gross volume, the curves, the maximum
// excursion and the alignment.
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "common/numbers.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/models/box_losses.h"
#include "box-designer/models/box_models.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/procedures/room_switch.h"
#include "box-designer/models/sealed_box.h"
#include "box-designer/models/sealed_f3db.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/models/project_session_fixture.h"

namespace zeph {
namespace {

using zeph::testing::SessionTest;

clsLoudspeaker TheoryDriver(float fs, float qts, float vas) {
    clsLoudspeaker d;
    d.SetParameter(parameter::Fs, Variant(fs));
    d.SetParameter(parameter::Qts, Variant(qts));
    d.SetParameter(parameter::Vas, Variant(vas));
    // Qms 4: Qes follows from Qts.
    d.SetParameter(parameter::Qes, Variant(static_cast<float>(1.0 / (1.0 / qts - 0.25))));
    d.SetParameter(parameter::Re, Variant(6.0f));
    d.SetParameter(parameter::Mms, Variant(40.0f));
    d.SetParameter(parameter::Bxl, Variant(10.0f));
    return d;
}

// Exact -3 dB point of the second-order high-pass, as the closed-box theory gives it.
double TheoryF3(double fc, double qtc) {
    const double a = 1.0 / (qtc * qtc) - 2.0;
    return fc * std::sqrt((a + std::sqrt(a * a + 4.0)) / 2.0);
}

// The published closed-box rows (Small 1972): Fc and Qtc from the volume.
TEST(SealedSolutions, FromVolumeMatchClosedBoxTheory) {
    struct Row {
        float fs, qts, vas, vb;
        double fc, qtc, f3;
    };
    const Row rows[] = {{30, 0.40f, 100, 50, 51.962, 0.6928, 53.055}, {25, 0.35f, 120, 40, 50.000, 0.7000, 50.513}};
    for (const Row& row : rows) {
        RisultatoChiusa r;
        r.Vc = row.vb;
        ASSERT_EQ(CalcolaChiusaDaVolume(r, TheoryDriver(row.fs, row.qts, row.vas), 10.0f), SealedSolution::Solved);
        EXPECT_NEAR(r.Fc, row.fc, 0.001);
        EXPECT_NEAR(r.Qtc, row.qtc, 0.0001);
        EXPECT_NEAR(TheoryF3(r.Fc, r.Qtc), row.f3, 0.001);
        // The empty box: Qmc = Qms k and Res = Re Qmc / Qec.
        const double k = r.Fc / row.fs;
        EXPECT_NEAR(r.Qmc, 4.0 * k, 1e-4);
        EXPECT_NEAR(r.Res, 6.0 * r.Qmc / r.Qec, 1e-3);
        EXPECT_EQ(r.Vc, row.vb);
    }
}

TEST(SealedSolutions, ThreeSolutionsAgreeOnOneBox) {
    const clsLoudspeaker d = TheoryDriver(30, 0.4f, 50);
    RisultatoChiusa fromVolume;
    fromVolume.Vc = 25;
    ASSERT_EQ(CalcolaChiusaDaVolume(fromVolume, d, 20), SealedSolution::Solved);
    RisultatoChiusa fromFrequency;
    fromFrequency.Fc = fromVolume.Fc;
    ASSERT_EQ(CalcolaChiusaDaFrequenza(fromFrequency, d, 20), SealedSolution::Solved);
    RisultatoChiusa fromQ;
    fromQ.Qtc = fromVolume.Qtc;
    ASSERT_EQ(CalcolaChiusaDaQtc(fromQ, d, 20), SealedSolution::Solved);
    for (const RisultatoChiusa* r : {&fromFrequency, &fromQ}) {
        EXPECT_NEAR(r->Vc, 25, 1e-3);
        EXPECT_NEAR(r->Fc, fromVolume.Fc, 1e-3);
        EXPECT_NEAR(r->Qtc, fromVolume.Qtc, 1e-5);
        EXPECT_NEAR(r->Qmc, fromVolume.Qmc, 1e-3);
        EXPECT_NEAR(r->X0, fromVolume.X0, 1e-3);
    }
    // The filled column: the box of the same resonance, and the one of the same Q.
    EXPECT_EQ(fromFrequency.FcPiena, fromFrequency.Fc);
    EXPECT_NEAR(fromFrequency.V8, 25 / 1.6667, 1e-3);
    EXPECT_EQ(fromQ.QtcPiena, fromQ.Qtc);
    // From the volume, 1/QtcPiena carries the absorbent's loss 0.25 and
    // QmcPiena the same loss as a mechanical one.
    EXPECT_NEAR(1.0 / fromVolume.QtcPiena - 1.0 / (0.4 * fromVolume.FcPiena / 30), 0.25, 1e-5);
    EXPECT_NEAR(fromVolume.QmcPiena, 1.0 / (1.0 / (4.0 * fromVolume.FcPiena / 30) + 0.25), 1e-4);
}

TEST(SealedSolutions, RefuseInputsOutsideTheirRangeWithoutWriting) {
    const clsLoudspeaker d = TheoryDriver(30, 0.4f, 50);
    RisultatoChiusa r;
    r.Vc = 0;
    r.Qec = 123;
    EXPECT_EQ(CalcolaChiusaDaVolume(r, d, 20), SealedSolution::Refused);
    r.Fc = 30;  // not above Fs
    EXPECT_EQ(CalcolaChiusaDaFrequenza(r, d, 20), SealedSolution::Refused);
    r.Qtc = 0.4f;  // not above Qts
    EXPECT_EQ(CalcolaChiusaDaQtc(r, d, 20), SealedSolution::Refused);
    EXPECT_EQ(r.Qec, 123);
    // Qtc 4: the filled box would need 1/Q = 0, a division by zero.
    r.Qtc = 4;
    EXPECT_EQ(CalcolaChiusaDaQtc(r, d, 20), SealedSolution::Failed);
    EXPECT_EQ(r.Qec, 123);
}

// The box for a target Qtc from the published closed-box relations: from
// the Q, the solve gives the volume Vas / ((Qtc/Qts)^2 - 1), Fc/Fs = Qtc/Qts,
// and the -3 dB point in the published ratio to Fc; from the volume,
// the resonance and the gross volume it gives the same box back.
TEST(SolveSealed, EachFieldGivesTheClosedBoxOfTheReference) {
    const clsLoudspeaker d = TheoryDriver(30, 0.4f, 50);
    struct Row {
        float qtc;
        double f3OverFc;
    };
    for (const Row row : {Row{0.5f, 1.5538}, Row{0.7071f, 1.0000}, Row{1.0f, 0.7862}}) {
        SCOPED_TRACE(row.qtc);
        SealedInput in;
        in.mode = 3;
        in.qtc = row.qtc;
        in.vg = 2.83f;
        const SealedResult fromQ = SolveSealed(in, d);
        ASSERT_TRUE(fromQ.solved);
        ASSERT_FALSE(fromQ.failed);
        const SealedColumn& box = fromQ.columns[0];
        EXPECT_NEAR(box.vc, 50 / (std::pow(row.qtc / 0.4, 2) - 1), 1e-3);
        EXPECT_NEAR(box.fc / 30.0, row.qtc / 0.4, 1e-5);
        EXPECT_NEAR(box.f3dB / box.fc, row.f3OverFc, 1e-4);
        EXPECT_EQ(box.grossVolume, box.vc);  // the driver takes no volume
        for (const int mode : {0, 1, 2}) {
            SealedInput again = in;
            again.mode = mode;
            again.vc = box.vc;
            again.grossVolume = box.grossVolume;
            again.fc = box.fc;
            const SealedResult r = SolveSealed(again, d);
            ASSERT_TRUE(r.solved) << "mode " << mode;
            EXPECT_NEAR(r.columns[0].vc, box.vc, 1e-3 * box.vc) << "mode " << mode;
            EXPECT_NEAR(r.columns[0].fc, box.fc, 1e-3) << "mode " << mode;
            EXPECT_NEAR(r.columns[0].qtc, box.qtc, 1e-5) << "mode " << mode;
            EXPECT_NEAR(r.columns[0].f3dB, box.f3dB, 1e-3) << "mode " << mode;
        }
    }
}

// What the solve refuses, naming the field it follows or the power, in the
// model's words; it then computes no curves and leaves its buffers alone.
TEST(SolveSealed, RefusalsNameTheirFieldOrThePower) {
    using namespace model_error;
    const clsLoudspeaker d = TheoryDriver(30, 0.4f, 50);
    struct Row {
        const char* what;
        int mode;
        float value;  // of the field the mode names
        float vg;
        bool driverVolumeKnown;
        std::vector<int> errors;
        bool solved;  // the box was solved before the refusal
        bool power;
    };
    const Row rows[] = {
        {"a net volume of 0", 0, 0, 2.83f, true, {kVolumeNotPositive}, false, false},
        {"a gross volume leaving no net volume", 1, 0, 2.83f, true, {kVolumeNotPositive}, false, false},
        {"a resonance at Fs", 2, 30, 2.83f, true, {kResonanceTooLow}, false, false},
        {"a Q at Qts", 3, 0.4f, 2.83f, true, {kQNotAboveQts}, false, false},
        {"a Q the filled box cannot take", 3, 4, 2.83f, true, {kCalculationFailed, kQNotAboveQts}, false, false},
        {"a power of 0", 0, 25, 0, true, {kCalculationFailed}, true, true},
        {"a power of 0 from the resonance", 2, 60, 0, true, {kCalculationFailed}, true, true},
        {"the drivers' own volume unknown", 0, 25, 2.83f, false, {kCalculationFailed}, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SealedInput in;
        in.mode = row.mode;
        in.vc = in.grossVolume = in.fc = in.qtc = row.value;
        in.vg = row.vg;
        in.driverVolumeKnown = row.driverVolumeKnown;
        std::array<float, kGridPoints> spl, phase, excursion, modulus, angle;
        for (auto* buffer : {&spl, &phase, &excursion, &modulus, &angle}) buffer->fill(-7.5f);
        std::array<double, kGridPoints> loadRe{}, loadIm{};
        in.curves = {spl, phase, excursion, modulus, angle, loadRe, loadIm};
        const SealedResult r = SolveSealed(in, d);
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(r.errors, row.errors);
        EXPECT_EQ(r.refusedField, row.mode);
        EXPECT_EQ(r.refusedPower, row.power);
        EXPECT_EQ(r.solved, row.solved);
        EXPECT_FALSE(r.curvesComputed);
        EXPECT_EQ(spl[0], -7.5f);
        EXPECT_EQ(modulus[kGridLast], -7.5f);
    }
}

TEST(SealedHighPass, LevelPhaseAndSlope) {
    SealedPoint p;
    ASSERT_TRUE(SealedHighPass(50, 50, 0.8f, 2, p));
    EXPECT_NEAR(p.level, 20 * std::log10(0.8), 1e-5);
    EXPECT_NEAR(p.phase, 90, 1e-5);
    SealedPoint low, lower;
    ASSERT_TRUE(SealedHighPass(2, 50, 0.8f, 2, low));
    ASSERT_TRUE(SealedHighPass(1, 50, 0.8f, 2, lower));
    EXPECT_NEAR(low.level - lower.level, 12.04, 0.02);  // 12 dB an octave
    EXPECT_GT(low.phase, 170);
    EXPECT_LT(low.phase, 180);
    SealedPoint high;
    ASSERT_TRUE(SealedHighPass(5000, 50, 0.8f, 2, high));
    EXPECT_NEAR(high.level, 0, 1e-3);
    EXPECT_GT(high.phase, 0);
    EXPECT_LT(high.phase, 1);
    EXPECT_NEAR(high.excursion, 20 * std::log10(2.0 / (100.0 * 100.0)), 1e-2);
    // The check without the point agrees with the point.
    struct Args {
        float f, fc, qt, x0;
    };
    for (const Args& a : {Args{50, 0, 0.8f, 2}, Args{50, 50, 0.8f, 0}, Args{50, 50, 0, 2}, Args{0, 50, 0.8f, 2},
                          Args{50, 50, 0.8f, -1}, Args{2, 50, 0.8f, 2}}) {
        const bool computed = SealedHighPass(a.f, a.fc, a.qt, a.x0, p);
        EXPECT_EQ(SealedHighPassComputable(a.f, a.fc, a.qt, a.x0), computed) << a.f << " " << a.fc << " " << a.qt;
        EXPECT_EQ(computed, a.f == 2);
    }
}

class SealedBox : public SessionTest {
protected:
    SealedBox() {
        LoadWoofer();
        Slot(slot::TipoSistema) = Variant(0);
        session->frmProgetto.Visible = true;
    }
    ProjectWindow& W() { return session->frmProgetto; }
    float Field(int i) { return ParseNumber(W().Text(i)); }
    // Types the four input boxes and commits with box `edited` driving.
    void Commit(int edited, const char* vc, const char* vcl, const char* fc, const char* qtc) {
        W().SetText(0, vc);
        W().SetText(1, vcl);
        W().SetText(2, fc);
        W().SetText(3, qtc);
        Slot(slot::CampoModificatoChiusa) = Variant(edited);
        ui.shown.clear();
        CalcolaProgetto(*session, true);
    }
    double D(int i) { return session->Slot(i).toDouble(); }
};

TEST_F(SealedBox, NetVolumeDrivesBothColumns) {
    Commit(0, "50", "", "", "");
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_NEAR(D(slot::Fc), 42.43, 0.005);
    EXPECT_NEAR(D(slot::Qtc), 0.566, 0.0005);
    EXPECT_NEAR(D(slot::F3dB), 55.48, 0.005);
    EXPECT_EQ(session->Slot(slot::F3dB).kind(), VariantKind::Double);
    EXPECT_NEAR(D(slot::Qmc), 4.4 * std::sqrt(2.0), 1e-4);
    EXPECT_NEAR(D(slot::Res), 60, 1e-3);
    // Qtc^2 is below 0.5: no excursion peak, judged at Flm (40 Hz).
    EXPECT_EQ(D(slot::FXMax), 40);
    // The filled column: the same box filled with absorbent.
    EXPECT_EQ(D(slot::VcPiena), 50);
    EXPECT_NEAR(D(slot::FcPiena), 37.95, 0.005);
    EXPECT_NEAR(D(slot::QtcPiena), 0.449, 0.0005);
    EXPECT_NEAR(D(slot::F3dBPiena), TheoryF3(D(slot::FcPiena), D(slot::QtcPiena)), 1e-3);
    // The twenty boxes, two decimals.
    EXPECT_EQ(Field(2), 42.43f);
    EXPECT_EQ(Field(3), 0.57f);
    EXPECT_EQ(Field(7), 55.48f);
    EXPECT_EQ(Field(6), 88.0f);
    EXPECT_EQ(Field(10), 50.0f);
    EXPECT_EQ(Field(12), 37.95f);
    EXPECT_EQ(Field(16), 88.0f);
    EXPECT_EQ(session->P().Aperto, -1);
    EXPECT_TRUE(session->mdiMainForm.mnuFileSalvaProgetto.Enabled);
}

TEST_F(SealedBox, ResonanceDrivesTheBox) {
    Slot(slot::Flm) = Variant(10);
    Commit(2, "", "", "60", "");
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_NEAR(D(slot::Vc), 16.667, 0.001);
    EXPECT_NEAR(D(slot::Qtc), 0.8, 1e-6);
    EXPECT_NEAR(D(slot::F3dB), 53.83, 0.005);
    EXPECT_NEAR(D(slot::FXMax), 28.06, 0.005);
    EXPECT_EQ(D(slot::FcPiena), 60);
    EXPECT_NEAR(D(slot::VcPiena), 10.00, 0.001);
    EXPECT_NEAR(D(slot::QtcPiena), 0.667, 0.0005);
    EXPECT_EQ(Field(0), 16.67f);
}

TEST_F(SealedBox, TotalQDrivesTheBox) {
    Commit(3, "", "", "", "0,707");
    ASSERT_FALSE(session->SolveFailed);
    // Vb = Vas / ((Qtc/Qts)^2 - 1), and a Butterworth box is -3 dB at Fc.
    EXPECT_NEAR(D(slot::Vc), 50 / ((0.707 / 0.4) * (0.707 / 0.4) - 1), 1e-3);
    EXPECT_NEAR(D(slot::F3dB) / D(slot::Fc), 1.0, 1e-3);
    EXPECT_EQ(D(slot::QtcPiena), D(slot::Qtc));
}

TEST_F(SealedBox, RefusedInputsShowTheirMessageAndMarkTheirBox) {
    struct Case {
        int edited;
        const char* vc;
        const char* fc;
        const char* qtc;
        int message;
    };
    const Case cases[] = {
        {0, "0", "50", "1", 13},   // no volume
        {0, "-5", "50", "1", 13},  // negative volume
        {2, "50", "30,5", "1", 14},  // below Fs + 1
        {3, "50", "50", "0,4", 15},  // Qtc = Qts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Slot(slot::Vc) = Variant(12.0f);
        Commit(c.edited, c.vc, "", c.fc, c.qtc);
        EXPECT_TRUE(session->SolveFailed);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, "error " + std::to_string(c.message));
        EXPECT_EQ(ui.shown[0].title, "text 169");
        for (int f = 0; f <= 3; ++f) {
            EXPECT_EQ(W().txtValue[f].BackColor, f == c.edited ? kColorRed : kColorWhite) << f;
        }
        EXPECT_EQ(D(slot::Vc), 12);  // nothing stored
    }
    // Fs + 1 itself is accepted.
    Commit(2, "", "", "31", "");
    EXPECT_FALSE(session->SolveFailed);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SealedBox, StoredValueOutsideTheRangeIsRefusedByTheSolver) {
    // Read from the record, the entry does not check the value: 30.5 Hz is
    // above Fs and solves, 30 Hz is refused by the solver.
    Slot(slot::Fc) = Variant(30.5f);
    Slot(slot::CampoModificatoChiusa) = Variant(2);
    CalcolaProgetto(*session, false);
    EXPECT_FALSE(session->SolveFailed);
    EXPECT_TRUE(ui.shown.empty());
    Slot(slot::Fc) = Variant(30.0f);
    CalcolaProgetto(*session, false);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "error 14");
    EXPECT_EQ(W().txtValue[2].BackColor, kColorRed);
}

TEST_F(SealedBox, GrossVolumeGivesTheNetVolumeBack) {
    session->ConfiguredSpeaker.SetParameter(parameter::MagnetVolume, Variant(2.0f));
    Commit(1, "", "52", "", "");
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_EQ(Field(0), 50.0f);
    EXPECT_EQ(Field(10), 50.0f);
    EXPECT_EQ(Field(1), 52.0f);
    EXPECT_EQ(Field(11), 52.0f);
    // A gross volume no larger than the driver's own volume leaves no box.
    Commit(1, "", "2", "", "");
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "error 13");
    EXPECT_EQ(W().txtValue[1].BackColor, kColorRed);
}

TEST_F(SealedBox, DriverVolumeOfTwoDriversSideBySideCountsEachDriverOnce) {
    // Magnet 100 mm across, 50 mm high: 0.3927 dm3 a driver.
    const double one = 3.14159265358979 * 50 * 50 * 50 / 1e6;
    session->ProjectSpeaker.SetParameter(parameter::Dm, Variant(100));
    session->ProjectSpeaker.SetParameter(parameter::Am, Variant(50));
    Slot(slot::Configurazione) = Variant(1);
    CalcolaConfigurazione(*session, session->ConfiguredSpeaker);
    Commit(0, "50", "", "", "");
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_NEAR(D(slot::VolumeLordo1), 50 + 2 * one, 1e-4);
    // Computed again on the next run, the volume is not doubled twice.
    Commit(0, "50", "", "", "");
    EXPECT_NEAR(D(slot::VolumeLordo1), 50 + 2 * one, 1e-4);
    // Given with the driver, the configuration has already doubled it.
    session->ProjectSpeaker.SetParameter(parameter::MagnetVolume, Variant(1.5f));
    CalcolaConfigurazione(*session, session->ConfiguredSpeaker);
    Commit(0, "50", "", "", "");
    EXPECT_NEAR(D(slot::VolumeLordo1), 53, 1e-4);
    Commit(1, "", "53", "", "");
    EXPECT_NEAR(D(slot::Vc), 50, 1e-4);
}

TEST_F(SealedBox, FailingStepsShowMessageElevenAndTheRunStops) {
    // No drive level at all: the excursion is 0 and its logarithm fails.
    environment[setting::PgPredefinito] = Variant(0);
    Slot(slot::Pg) = Variant(0);
    Slot(slot::Vg) = Variant(0);
    Commit(0, "50", "", "", "");
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "error 11");
    EXPECT_EQ(W().txtValue[0].BackColor, kColorRed);
    // The steps before it were stored; no box shows a result.
    EXPECT_NEAR(D(slot::Fc), 42.43, 0.005);
    EXPECT_EQ(W().Text(2), "");
    // A Q of exactly 4 has no filled box: message 11, then the mode's own.
    environment[setting::PgPredefinito] = Variant(1000);
    Slot(slot::Pg) = Variant(1000);
    Slot(slot::Vg) = Variant(TensioneDaPotenza(1000));
    Commit(3, "", "", "", "4");
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].text, "error 11");
    EXPECT_EQ(ui.shown[1].text, "error 15");
}

TEST_F(SealedBox, OtherModesComputeNothing) {
    Slot(slot::Fc) = Variant(77.0f);
    for (int mode : {-1, 4, 9}) {
        Slot(slot::CampoModificatoChiusa) = Variant(mode);
        CalcolaProgetto(*session, false);
        EXPECT_TRUE(session->SolveFailed);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(D(slot::Fc), 77);
    }
}

TEST_F(SealedBox, RetypingTheShownValuesKeepsTheAlignment) {
    session->frmProgetto.cmbAllineamento.AddItem("---");
    session->frmProgetto.cmbAllineamento.AddItem("Butterworth");
    Commit(2, "", "", "60", "");
    const std::string vc = W().Text(0), vcl = W().Text(1), fc = W().Text(2), qtc = W().Text(3);
    session->AggiornamentoInCorso = true;
    W().cmbAllineamento.SetListIndex(1);
    session->AggiornamentoInCorso = false;
    Commit(2, vc.c_str(), vcl.c_str(), fc.c_str(), qtc.c_str());
    EXPECT_EQ(W().cmbAllineamento.ListIndex(), 1);
    Commit(2, vc.c_str(), vcl.c_str(), "60,01", qtc.c_str());
    EXPECT_EQ(W().cmbAllineamento.ListIndex(), 0);
}

class SealedCurves : public SealedBox {};

TEST_F(SealedCurves, ResponseIsTheSecondOrderHighPass) {
    Slot(slot::Flm) = Variant(10);
    Commit(2, "", "", "60", "");
    ASSERT_FALSE(session->SolveFailed);
    BodeGraph& g = session->Response();
    // 63.25 Hz is grid point 150: level Spl + 20 log10 |H| of the high-pass.
    for (int i : {0, 100, 150, 200, 300, 500}) {
        const double x = g.Frequency(i) / 60.0;
        const double h2 = std::pow(x, 4) / ((x * x - 1) * (x * x - 1) + x * x / 0.64);
        EXPECT_NEAR(g.Curves(response_curve::BoxSpl, i), 88 + 10 * std::log10(h2), 1e-3) << i;
    }
    // -12 dB an octave far below Fc (30 grid points are 0.3 decade).
    EXPECT_NEAR(g.Curves(response_curve::BoxSpl, 30) - g.Curves(response_curve::BoxSpl, 0), 12.0, 0.02);
    EXPECT_GT(g.Curves(response_curve::BoxPhase, 0), 175);
    EXPECT_LT(g.Curves(response_curve::BoxPhase, 500), 0.1);
    // The excursion far below Fc is the static excursion X0.
    EXPECT_NEAR(g.Curves(response_curve::BoxExcursion, 0), 20 * std::log10(D(slot::X0)), 0.01);
    for (int c = response_curve::BoxSpl; c <= response_curve::Port2Phase; ++c) EXPECT_FALSE(g.CurveEnabled(c));
    EXPECT_EQ(g.CurveCaption(response_curve::Port1Phase), "text 82- text 83");
    // The totals show the box alone while every switch is off.
    EXPECT_EQ(g.Curves(response_curve::TotalSpl, 150), g.Curves(response_curve::BoxSpl, 150));
    EXPECT_EQ(session->Impedance().Curves(impedance_curve::TotalImpedance, 150),
              session->Impedance().Curves(impedance_curve::BoxImpedance, 150));
}

// The curves are formed a column at a time; where a step fails at some
// point, the curves end just before it, with message 13 and SolveFailed,
// exactly as when each point is checked in turn.
TEST_F(SealedCurves, AColumnFailingAtSomePointEndsTheCurvesThere) {
    struct Case {
        const char* name;
        bool filled;           // the column drawn
        float fc, qtc, x0;     // the empty column
        float fcP, qtcP, x0P;  // the filled column
        int firstFailing, lastFailing;  // where the curves end
    };
    const Case cases[] = {
        {"computable everywhere", false, 60, 0.8f, 1, 55, 0.9f, 1, kGridPoints, kGridPoints},
        {"drawn column without excursion", false, 60, 0.8f, 0, 55, 0.9f, 1, 0, 0},
        // x^2 passes the largest single above about 18.4 kHz.
        {"drawn column overflowing at the top", false, 1e-15f, 0.8f, 1, 55, 0.9f, 1, 390, 400},
        {"column not drawn overflowing at the top", true, 1e-15f, 0.8f, 1, 55, 0.9f, 1, 390, 400},
        {"drawn column without Q", true, 60, 0.8f, 1, 55, 0, 1, 0, 0},
        {"column not drawn without excursion", false, 60, 0.8f, 1, 55, 0.9f, 0, 0, 0},
        {"column not drawn without Q", false, 60, 0.8f, 1, 55, 0, 1, 0, 0},
        {"column not drawn without resonance", true, 0, 0.8f, 1, 55, 0.9f, 1, 0, 0},
    };
    BodeGraph& g = session->Response();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slot(slot::GraficoChiusa) = Variant(c.filled ? 2 : 0);
        const std::pair<int, float> slots[] = {{slot::Fc, c.fc},   {slot::Qtc, c.qtc},   {slot::X0, c.x0},
                                               {slot::FcPiena, c.fcP}, {slot::QtcPiena, c.qtcP}, {slot::X0Piena, c.x0P},
                                               {slot::Qmc, 4},     {slot::QmcPiena, 4}};
        for (const auto& [index, value] : slots) Slot(index) = Variant(value);
        for (int curve : {response_curve::BoxSpl, response_curve::BoxPhase, response_curve::BoxExcursion}) g.Curve(curve).Values.fill(-999);
        ui.shown.clear();
        session->SolveFailed = false;
        CalcolaCurveChiusa(*session);

        // Point by point: the drawn column must be computed and the other
        // one computable.
        const float fc = c.filled ? c.fcP : c.fc, qt = c.filled ? c.qtcP : c.qtc, x0 = c.filled ? c.x0P : c.x0;
        int end = 0;
        for (; end < kGridPoints; ++end) {
            const float f = g.Frequency(end);
            SealedPoint p;
            if (!SealedHighPass(f, fc, qt, x0, p)) break;
            if (!(c.filled ? SealedHighPassComputable(f, c.fc, c.qtc, c.x0)
                           : SealedHighPassComputable(f, c.fcP, c.qtcP, c.x0P))) {
                break;
            }
            ASSERT_FLOAT_EQ(g.Curves(response_curve::BoxSpl, end), 88 + p.level) << "@" << end;
            ASSERT_FLOAT_EQ(g.Curves(response_curve::BoxPhase, end), p.phase) << "@" << end;
            ASSERT_FLOAT_EQ(g.Curves(response_curve::BoxExcursion, end), p.excursion) << "@" << end;
        }
        EXPECT_GE(end, c.firstFailing);
        EXPECT_LE(end, c.lastFailing);
        for (int i = end; i < kGridPoints; ++i) {
            ASSERT_EQ(g.Curves(response_curve::BoxSpl, i), -999) << "@" << i;
            ASSERT_EQ(g.Curves(response_curve::BoxExcursion, i), -999) << "@" << i;
        }
        if (end == kGridPoints) {
            EXPECT_FALSE(session->SolveFailed);
            EXPECT_TRUE(ui.shown.empty());
        } else {
            EXPECT_TRUE(session->SolveFailed);
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ui.shown[0].text, "error 13");
        }
    }
}

TEST_F(SealedCurves, LevelAtResonanceIsSplPlusQtcInDecibels) {
    // The resonance on grid point 150 (63.25 Hz), twice Fs.
    session->ConfiguredSpeaker.SetParameter(parameter::Fs, Variant(31.6227766f));
    const int point = 150;
    const float fc = session->Response().Frequency(point);
    Slot(slot::CampoModificatoChiusa) = Variant(2);
    Slot(slot::Fc) = Variant(fc);
    CalcolaProgetto(*session, false);
    ASSERT_FALSE(session->SolveFailed);
    const double qtc = D(slot::Qtc);
    EXPECT_NEAR(session->Response().Curves(response_curve::BoxSpl, point), 88 + 20 * std::log10(qtc), 1e-4);
    EXPECT_NEAR(session->Response().Curves(response_curve::BoxPhase, point), 90, 1e-3);
}

TEST_F(SealedCurves, FilledColumnIsDrawnWhenChosen) {
    Commit(0, "50", "", "", "");
    const float emptyAt100 = session->Response().Curves(response_curve::BoxSpl, 100);
    Slot(slot::GraficoChiusa) = Variant(2);
    CalcolaCurveChiusa(*session);
    const float filledAt100 = session->Response().Curves(response_curve::BoxSpl, 100);
    SealedPoint p;
    ASSERT_TRUE(SealedHighPass(20, session->SlotSingle(slot::FcPiena), session->SlotSingle(slot::QtcPiena), 1, p));
    EXPECT_NEAR(filledAt100, 88 + p.level, 1e-4);
    EXPECT_NE(filledAt100, emptyAt100);
}

TEST_F(SealedCurves, MeasuredResponseIsGraftedAboveTwoAndAHalfTimesFc) {
    clsLoudspeaker& d = session->ConfiguredSpeaker;
    for (int i = 0; i <= 500; ++i) {
        d.SetResponseMod(i, static_cast<float>(std::sin(i * 0.1)));
        d.SetResponseArg(i, static_cast<float>(i) / 10);
    }
    Commit(2, "", "", "60", "");
    const BodeGraph& g = session->Response();
    const int idx = g.SearchCursorFrequency(150);
    for (int i = 0; i <= 500; ++i) {
        SealedPoint p;
        ASSERT_TRUE(SealedHighPass(g.Frequency(i), 60, 0.8f, 1, p));
        const double graft = i <= idx ? 0 : d.ResponseMod(i) - d.ResponseMod(idx);
        const double graftArg = i <= idx ? 0 : d.ResponseArg(i) - d.ResponseArg(idx);
        ASSERT_NEAR(g.Curves(response_curve::BoxSpl, i), 88 + p.level + graft, 1e-4) << i;
        ASSERT_NEAR(g.Curves(response_curve::BoxPhase, i), p.phase + graftArg, 1e-3) << i;
    }
}

TEST_F(SealedCurves, MaximumExcursionAtFlmWithTheActiveFilter) {
    Slot(slot::Flm) = Variant(100);  // above the analytic FXMax
    Commit(2, "", "", "60", "");
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_EQ(D(slot::FXMax), 100);
    const double x = 100.0 / 60.0;
    const double m = std::sqrt((x * x - 1) * (x * x - 1) + x * x / 0.64);
    EXPECT_NEAR(D(slot::XMax), D(slot::X0) / m, 1e-3 * D(slot::XMax));
    EXPECT_EQ(session->Slot(slot::XMax).kind(), VariantKind::Double);
    // Switched in, the filter's gain at FXMax (interpolated on its curve) enters.
    for (int i = 0; i <= 500; ++i) session->Response().Curves(response_curve::ActiveFilterGain, i, -6.0f);
    Slot(slot::FiltroAttivoAbilitato) = Variant(true);
    CalcolaParametriChiusa(*session, 2);
    EXPECT_NEAR(D(slot::XMax), D(slot::X0) / m * std::pow(10, -6.0 / 20), 1e-3 * D(slot::XMax));
}

// F-3dB is the -3 dB point of the response drawn, with the active filter,
// the passive filter and the room when they are switched in, in the sealed box as in every box
// type: both columns follow the room's switch as the filter's, and a
// recompute of the box finds the same points. Switched out, each column has
// the point of its own response again.
TEST_F(SealedBox, F3dBIsThePointOfTheResponseDrawnWithTheFilterAndTheRoom) {
    Commit(0, "50", "", "", "");
    ASSERT_FALSE(session->SolveFailed);
    const double own = D(slot::F3dB), ownFilled = D(slot::F3dBPiena);
    // The first point of the total drawn above the driver's level - 3 dB.
    auto drawnF3 = [this] {
        const BodeGraph& r = session->Response();
        const float spl = session->ConfiguredSpeaker.ParameterSingle(parameter::Spl);
        for (int k = 0; k <= r.Points(); ++k)
            if (r.Curves(response_curve::TotalSpl, k) - spl > -3.0f) return static_cast<double>(r.Frequency(k));
        return 0.0;
    };
    auto drawingFilled = [this](bool filled) {
        Slot(slot::GraficoChiusa) = Variant(filled ? 2 : 0);
        CalcolaCurveChiusa(*session);
        AggiornaGrafici(*session);
    };
    const float room[] = {4, 2.5f, 5, 100, 50, 30};
    const int roomSlots[] = {slot::Larghezza, slot::Altezza, slot::Profondita,
                             slot::PosizioneX, slot::PosizioneY, slot::PosizioneZ};
    for (std::size_t k = 0; k < std::size(room); ++k) Slot(roomSlots[k]) = Variant(room[k]);
    AbilitaAmbiente(*session, true, false, false);
    EXPECT_LT(D(slot::F3dB), own) << "the room lifts the low end";
    EXPECT_EQ(D(slot::F3dB), drawnF3());
    EXPECT_NEAR(Field(7), D(slot::F3dB), 0.005);
    drawingFilled(true);
    EXPECT_EQ(D(slot::F3dBPiena), drawnF3());
    EXPECT_NEAR(Field(17), D(slot::F3dBPiena), 0.005);
    drawingFilled(false);

    // The active filter as well.
    Slot(slot::Ft) = Variant(45.0f);
    Slot(slot::Qt) = Variant(0.707f);
    AbilitaFiltroAttivo(*session, true, false, false);
    const double both = D(slot::F3dB);
    EXPECT_EQ(both, drawnF3());
    drawingFilled(true);
    const double bothFilled = D(slot::F3dBPiena);
    EXPECT_EQ(bothFilled, drawnF3());
    drawingFilled(false);
    CalcolaProgetto(*session, false);
    EXPECT_EQ(D(slot::F3dB), both);
    EXPECT_EQ(D(slot::F3dBPiena), bothFilled);

    // And the passive filter, its transfer taken against the box drawn: a
    // series capacitor cuts the low end. A recompute finds the same point,
    // and switched out it leaves the point of the active filter and room.
    Slot(slot::C) = Variant(100.0f);
    AbilitaFiltroPassivo(*session, true, false, false);
    const double all = D(slot::F3dB);
    EXPECT_GT(all, both);
    EXPECT_EQ(all, drawnF3());
    EXPECT_NEAR(Field(7), all, 0.005);
    drawingFilled(true);
    EXPECT_EQ(D(slot::F3dBPiena), drawnF3());
    EXPECT_NEAR(Field(17), D(slot::F3dBPiena), 0.005);
    drawingFilled(false);
    CalcolaProgetto(*session, false);
    EXPECT_EQ(D(slot::F3dB), all);
    EXPECT_NEAR(Field(7), all, 0.005);
    AbilitaFiltroPassivo(*session, false, false, false);
    EXPECT_EQ(D(slot::F3dB), both);
    EXPECT_NEAR(Field(7), both, 0.005);

    AbilitaFiltroAttivo(*session, false, false, false);
    AbilitaAmbiente(*session, false, false, false);
    EXPECT_EQ(D(slot::F3dB), own);
    EXPECT_EQ(D(slot::F3dBPiena), ownFilled);
    EXPECT_NEAR(Field(7), own, 0.005);
}

// The search passes over stretches of the grid it can tell are below -3 dB
// and decides most points without the scalar logarithm: it must find the
// very point a plain scan of every point finds, whatever the gains. The
// gains here rise steeply and lift single points far down the grid, the
// passive filter's transfer is added to the active filter's when switched
// in (and only then), a peaking Q lifts the response above its resonance,
// and a point lies within a hair of the threshold.
TEST_F(SealedBox, F3dBIsThePointAPlainScanFinds) {
    BodeGraph& r = session->Response();
    const int n = r.Points() + 1;
    // The passive filter's transfer, when switched in, is added to the
    // active filter's gain in single precision, as the totals add it.
    bool passiveOn = false;
    auto scan = [&](double fc, double qtc) {
        for (int k = 0; k < n; ++k) {
            const double x = r.Frequency(k) / fc, x2 = x * x;
            const double ratio = x2 * x2 / ((x2 - 1.0) * (x2 - 1.0) + x2 / (qtc * qtc));
            float filters = r.Curves(response_curve::ActiveFilterGain, k);
            if (passiveOn) filters += r.Curves(response_curve::PassiveFilterGain, k);
            const double level = 10.0 * std::log10(ratio) + filters + r.Curves(response_curve::RoomGain, k);
            if (level > -3.0) return static_cast<double>(r.Frequency(k));
        }
        return 0.0;
    };
    struct Gains {
        const char* name;
        std::function<float(int)> filter, room, passive;  // passive: none, switched out
    };
    const Gains gains[] = {
        {"flat", [](int) { return 0.0f; }, [](int) { return 0.0f; }, nullptr},
        {"room lifting the low end", [](int) { return 0.0f; }, [](int k) { return k < 150 ? 24.0f - 0.15f * k : 0.0f; },
         nullptr},
        {"single points lifted far down", [](int k) { return k == 5 || k == 37 ? 60.0f : -1.0f; },
         [](int k) { return k == 90 ? 40.0f : 0.0f; }, nullptr},
        {"filter cutting everything", [](int) { return -40.0f; }, [](int) { return 0.0f; }, nullptr},
        {"a gain falling with frequency", [](int k) { return 30.0f - 0.2f * k; }, [](int k) { return k % 3 == 0 ? 2.0f : 0.0f; },
         nullptr},
        {"passive filter cutting the low end", [](int) { return 0.0f; }, [](int) { return 0.0f; },
         [](int k) { return k < 200 ? -0.1f * (200 - k) : 0.0f; }},
        {"passive filter lifting single points far down", [](int k) { return k < 100 ? -30.0f : 0.0f; },
         [](int k) { return k == 120 ? 6.0f : 0.0f; }, [](int k) { return k == 21 || k == 70 ? 80.0f : 0.0f; }},
        {"passive filter undoing the active filter's cut", [](int k) { return 0.37f * k - 60.0f; },
         [](int) { return 0.0f; }, [](int k) { return 60.0f - 0.37f * k; }},
    };
    const std::pair<double, double> columns[] = {{42.4, 0.57}, {25, 0.5}, {60, 1.4}, {90, 3}, {15, 0.3}, {300, 0.71}};
    Slot(slot::Ft) = Variant(30.0f);
    Slot(slot::Qt) = Variant(0.707f);
    Slot(slot::FiltroAttivoAbilitato) = Variant(true);
    Slot(slot::AmbienteAbilitato) = Variant(true);
    for (const Gains& g : gains) {
        passiveOn = static_cast<bool>(g.passive);
        Slot(slot::FiltroPassivoAbilitato) = Variant(passiveOn);
        for (int k = 0; k < n; ++k) {
            r.Curves(response_curve::ActiveFilterGain, k, g.filter(k));
            r.Curves(response_curve::RoomGain, k, g.room(k));
            r.Curves(response_curve::PassiveFilterGain, k, passiveOn ? g.passive(k) : 99.0f);
        }
        for (const auto& [fc, qtc] : columns) {
            SCOPED_TRACE(std::string(g.name) + " fc " + std::to_string(fc) + " Qtc " + std::to_string(qtc));
            Slot(slot::Fc) = Variant(static_cast<float>(fc));
            Slot(slot::Qtc) = Variant(static_cast<float>(qtc));
            Slot(slot::FcPiena) = Variant(static_cast<float>(fc * 0.9));
            Slot(slot::QtcPiena) = Variant(static_cast<float>(qtc * 0.95));
            FindSealedF3dB(*session);
            EXPECT_EQ(D(slot::F3dB), scan(session->SlotSingle(slot::Fc), session->SlotSingle(slot::Qtc)));
            EXPECT_EQ(D(slot::F3dBPiena), scan(session->SlotSingle(slot::FcPiena), session->SlotSingle(slot::QtcPiena)));
        }
    }
    // A point within a hair of the threshold: the filter's and the room's
    // gains there add up to what lifts the level to -3 dB, to the last place
    // of a double, and then a little more and a little less.
    passiveOn = false;
    Slot(slot::FiltroPassivoAbilitato) = Variant(false);
    Slot(slot::Fc) = Variant(42.4f);
    Slot(slot::Qtc) = Variant(0.57f);
    const double fc = session->SlotSingle(slot::Fc), q = session->SlotSingle(slot::Qtc);
    const int k = 60;
    for (int i = 0; i < n; ++i) {
        r.Curves(response_curve::ActiveFilterGain, i, -20.0f);
        r.Curves(response_curve::RoomGain, i, 0.0f);
    }
    const double x = r.Frequency(k) / fc, x2 = x * x;
    const double lift = -3.0 - 10.0 * std::log10(x2 * x2 / ((x2 - 1.0) * (x2 - 1.0) + x2 / (q * q)));
    for (const double nudge : {0.0, 1e-6, -1e-6}) {
        const auto filter = static_cast<float>(lift);
        r.Curves(response_curve::ActiveFilterGain, k, filter);
        r.Curves(response_curve::RoomGain, k, static_cast<float>(lift - filter + nudge));
        FindSealedF3dB(*session);
        const double expected = scan(fc, q);
        EXPECT_EQ(D(slot::F3dB), expected) << nudge;
        if (nudge != 0) {
            EXPECT_EQ(expected == r.Frequency(k), nudge > 0) << nudge;
        }
    }
}

TEST(CurveValueAt, InterpolatesOnTheLogarithmicGrid) {
    BodeGraph g{GraphSetup{}};
    for (int i = 0; i <= 500; ++i) g.Curves(7, i, static_cast<float>(i));
    EXPECT_FLOAT_EQ(CurveValueAt(g, 7, 20), 100);
    EXPECT_NEAR(CurveValueAt(g, 7, static_cast<float>(20 * std::pow(10, 0.005))), 100.5, 1e-3);
    EXPECT_FLOAT_EQ(CurveValueAt(g, 7, 1), 0);
    EXPECT_FLOAT_EQ(CurveValueAt(g, 7, 300000), 500);
}

}  // namespace
}  // namespace zeph

namespace zeph {
namespace {

// The sealed alignment with a table of its own: column 1 the box's Qtc,
// columns 2 and 3 the assisting filter's corner ratio and Q.
class SealedAlignment : public SealedBox {
protected:
    SealedAlignment() {
        session->Allineamenti.Parse(
            "3\r\n3\r\n"
            "\"Butterworth\",0.707,0,0,0,0\r\n"
            "\"Q 1 with filter\",1,1.2,0.8,0,0\r\n"
            "\"below the driver\",0.3,0,0,0,0\r\n"
            "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        session->FillAlignmentList(0);
    }
    void Apply(int row) {
        Slot(slot::AllineamentoChiusa) = Variant(row);
        ui.shown.clear();
        CalcolaAllineamentoChiusa(*session);
    }
};

TEST_F(SealedAlignment, TableQtcIsSolvedWithoutReadingTheBoxes) {
    W().SetText(3, "9");
    Apply(1);
    EXPECT_FALSE(session->SolveFailed);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_NEAR(D(slot::Qtc), 0.707, 1e-6);
    EXPECT_EQ(D(slot::CampoModificatoChiusa), 3);
    EXPECT_NEAR(D(slot::Vc), 50 / ((0.707 / 0.4) * (0.707 / 0.4) - 1), 1e-3);
    EXPECT_EQ(ParseNumber(W().Text(3)), 0.71f);
    // No filter in the row: it is closed.
    EXPECT_EQ(D(slot::Ft), 0);
    EXPECT_FALSE(session->frmFiltroAttivo.Loaded);
}

TEST_F(SealedAlignment, AssistingFilterFollowsTheResonanceOfTheSolvedBox) {
    // A previous box with another resonance must not set the corner.
    Commit(2, "", "", "45", "");
    ApriFiltroPassivo(*session);
    Slot(slot::FiltroPassivoAbilitato) = Variant(true);
    Apply(2);
    EXPECT_FALSE(session->SolveFailed);
    // Qtc 1 on Qts 0.4: Fc = 2.5 Fs = 75 Hz; the corner is 1.2 times that.
    EXPECT_NEAR(D(slot::Fc), 75, 1e-3);
    EXPECT_NEAR(D(slot::Ft), 90, 1e-3);
    EXPECT_NEAR(D(slot::Qt), 0.8, 1e-6);
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoInvertito));
    EXPECT_TRUE(session->frmFiltroAttivo.Loaded);
    EXPECT_EQ(ParseNumber(session->frmFiltroAttivo.txtFtf.Text), 90.0f);
    EXPECT_EQ(ParseNumber(session->frmFiltroAttivo.txtQtf.Text), 0.8f);
    EXPECT_TRUE(session->Response().CurveEnabled(response_curve::ActiveFilterGain));
    // Every sealed alignment switches the passive filter off.
    EXPECT_FALSE(session->SlotBool(slot::FiltroPassivoAbilitato));
    EXPECT_FALSE(session->frmFiltroPassivo.Loaded);

    // With the filled column drawn, the corner follows its resonance:
    // Fs / ((1/Qtc - 0.25) Qts) = 100 Hz.
    Slot(slot::GraficoChiusa) = Variant(2);
    Apply(2);
    EXPECT_NEAR(D(slot::FcPiena), 100, 1e-3);
    EXPECT_NEAR(D(slot::Ft), 120, 1e-3);
}

TEST_F(SealedAlignment, RefusedOrMissingRowsLeaveTheCallerGoingOn) {
    ctx.LanguageString = zeph::testing::TextsWithQtsRefusals;
    Apply(0);
    EXPECT_TRUE(ui.shown.empty());
    // A Qtc below the driver's: the solver refuses it, the alignment clears
    // the flag, and the refusal names the Qts the row takes and the driver's.
    Apply(3);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, zeph::testing::WithLocaleSeparator("below the driver: Qts below 0.300, driver 0.400"));
    EXPECT_FALSE(session->SolveFailed);
    EXPECT_EQ(D(slot::Ft), 0);
    // A row beyond the table.
    Apply(7);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "error 11");
    EXPECT_TRUE(session->SolveFailed);
}

TEST_F(SealedAlignment, ChosenInTheListItIsAppliedAndDrawn) {
    W().cmbAllineamento.SetListIndex(2);
    EXPECT_EQ(D(slot::AllineamentoChiusa), 2);
    EXPECT_NEAR(D(slot::Qtc), 1, 1e-6);
    EXPECT_NEAR(session->Response().Curves(response_curve::TotalSpl, 300), 88, 0.01);
}

}  // namespace
}  // namespace zeph

namespace zeph {
namespace {

// Each row of the shipped sealed table, applied by the alignment procedure,
// gives a box (with its assisting filter switched in, where the row has one)
// that is 3.01 dB down at the row's F3.
TEST_F(SealedBox, ShippedRowsReproduceTheirAlignments) {
    CaricaAllineamenti(session->Allineamenti, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5", "english.lng");
    session->FillAlignmentList(0);
    const AlignmentTables& t = session->Allineamenti;
    ASSERT_EQ(t.NumeroAllineamenti(0), 6);
    const double f150 = session->Response().Frequency(150);
    session->ConfiguredSpeaker.SetParameter(parameter::Qts, Variant(0.3f));
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE(t.NomiAllineamenti(0, row));
        const double qtc = t.ColonneChiusa(1, row);
        const double f3 = t.ColonneChiusa(4, row);
        // Fc = Fs Qtc / Qts; F3 on grid point 150.
        const float fs = static_cast<float>(f150 / f3 * 0.3 / qtc);
        session->ConfiguredSpeaker.SetParameter(parameter::Fs, Variant(fs));
        W().cmbAllineamento.SetListIndex(0);
        ui.shown.clear();
        W().cmbAllineamento.SetListIndex(row);
        ASSERT_TRUE(ui.shown.empty());
        EXPECT_NEAR(D(slot::Qtc), qtc, 1e-6);
        const bool filter = t.ColonneChiusa(2, row) > 0;
        EXPECT_EQ(session->frmFiltroAttivo.Loaded, filter);
        if (filter) {
            EXPECT_NEAR(D(slot::Ft), D(slot::Fc) * t.ColonneChiusa(2, row), 1e-3);
            session->frmGrafici.chkFlagFiltroAttivo.SetTicked(true);
        }
        EXPECT_NEAR(session->Response().Curves(response_curve::TotalSpl, 150) - 88, -3.01, 0.01);
        session->frmGrafici.chkFlagFiltroAttivo.SetTicked(false);
    }
}

}  // namespace
}  // namespace zeph
