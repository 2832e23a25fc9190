// The symmetric band-pass box: entry and fall-back, the solver's modes and
// refusals, curves and passband level, alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/models/band_pass_fixture.h"
#include "common/frequency_grid.h"
#include "common/numbers.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/models/symmetric_bandpass.h"

namespace zeph {
namespace {

using zeph::testing::BandPassTest;

// Value boxes of the panel.
constexpr int kVb = 0, kVbGross = 1, kFb = 2, kQl = 3, kDt = 4, kSpl = 6;
constexpr int kVc = 10, kVcGross = 11, kFc = 12, kQtc = 13, kAlfa = 14, kQ = 15;

class Symmetric : public BandPassTest {
protected:
    Symmetric() { SelectBoxType(2); }

    // Fs 30 Hz, Qts 0.4, Vas 50 dm3.
    static constexpr double kFs = 30, kQts = 0.4, kVas = 50;

    void StoreBox(float vc, float fc, float qtc, float vb, float fb, float alpha = 0, float q = 0) {
        Slot(slot::VcSim) = Variant(vc);
        Slot(slot::FcSim) = Variant(fc);
        Slot(slot::QtcSim) = Variant(qtc);
        Slot(slot::VbSim) = Variant(vb);
        Slot(slot::FbSim) = Variant(fb);
        Slot(slot::AlfaSim) = Variant(alpha);
        Slot(slot::QSim) = Variant(q);
    }

    void Solve(int mode) { CalcolaSimmetrico(*session, mode, false, false); }

    // The losses and the mechanical Q the solver would leave, for the curves alone.
    void StoreLosses() {
        Slot(slot::QbSim) = Variant(4.0f);
        Slot(slot::QmcSim) = Variant(5.0f);
        Slot(slot::QlSim) = Variant(5.0f);
        Slot(slot::QaSim) = Variant(1000.0f);
    }

    void ShowPanel(const char* vb, const char* fb, const char* alpha, const char* q) {
        SetBox(kVb, vb);
        SetBox(kFb, fb);
        SetBox(kAlfa, alpha);
        SetBox(kQ, q);
    }
};

TEST_F(Symmetric, SealedVolumeGivesTheClosedBoxResonanceAndQ) {
    StoreBox(50, 0, 0, 40, 0);
    Solve(kVc);
    ASSERT_FALSE(session->SolveFailed);
    // Fc = Fs sqrt(1 + Vas/Vc), Qtc = Qts sqrt(1 + Vas/Vc).
    EXPECT_NEAR(SlotValue(slot::FcSim), kFs * std::sqrt(2.0), 1e-3);
    EXPECT_NEAR(SlotValue(slot::QtcSim), kQts * std::sqrt(2.0), 1e-5);
    EXPECT_EQ(SlotValue(slot::FbSim), SlotValue(slot::FcSim)) << "an unset tuning follows the chamber";
    // alpha = (Vas / Vb) / (1 + k) with k = Vas / Vc = 1; q = sqrt(alpha) Qtc.
    const double alpha = (kVas / 40) / 2;
    EXPECT_NEAR(SlotValue(slot::AlfaSim), alpha, 1e-6);
    EXPECT_NEAR(SlotValue(slot::QSim), std::sqrt(alpha) * kQts * std::sqrt(2.0), 1e-5);
    const double ratio = std::sqrt(2.0);
    EXPECT_NEAR(SlotValue(slot::QmcSim), ratio * 4, 1e-4);
    EXPECT_NEAR(SlotValue(slot::QecSim), ratio / (1 / kQts - 1 / 4.0), 1e-4);

    // With absorbent the chamber acts 1.6667 times larger.
    Slot(slot::AssorbenteSim2) = Variant(true);
    StoreBox(50, 0, 0, 40, 0);
    Solve(kVc);
    const double k = kVas / (1.6667 * 50);
    EXPECT_NEAR(SlotValue(slot::FcSim), kFs * std::sqrt(1 + k), 1e-3);
    EXPECT_NEAR(SlotValue(slot::AlfaSim), (kVas / 40) / (1 + k), 1e-5);
}

TEST_F(Symmetric, ResonanceAndTotalQModes) {
    StoreBox(0, 60, 0, 20, 0);
    Solve(kFc);
    ASSERT_FALSE(session->SolveFailed);
    // k = (60/30)^2 - 1 = 3: Vc = Vas / 3, Qtc = 2 Qts.
    EXPECT_NEAR(SlotValue(slot::VcSim), kVas / 3, 1e-4);
    EXPECT_NEAR(SlotValue(slot::QtcSim), 0.8, 1e-6);
    EXPECT_NEAR(SlotValue(slot::AlfaSim), (kVas / 20) / 4, 1e-6);

    // From the total Q, with an unset vented volume and alpha.
    StoreBox(0, 0, 0.8f, 0, 0);
    Solve(kQtc);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_NEAR(SlotValue(slot::FcSim), 60, 1e-3);
    EXPECT_NEAR(SlotValue(slot::VcSim), kVas / 3, 1e-3);
    EXPECT_EQ(SlotValue(slot::AlfaSim), 1.0f);
    EXPECT_NEAR(SlotValue(slot::VbSim), kVas / 4, 1e-4) << "Vb = Vas / ((1 + k) alpha)";

    // Vb is the volume the vented chamber acts as: filled, it keeps it (only
    // its gross volume shrinks), and the sealed box's own flag plays no part.
    Slot(slot::GraficoChiusa) = Variant(true);
    StoreBox(0, 0, 0.8f, 0, 0);
    Solve(kQtc);
    EXPECT_NEAR(SlotValue(slot::VbSim), kVas / 4, 1e-4);
    Slot(slot::AssorbenteSim1) = Variant(true);
    StoreBox(0, 0, 0.8f, 0, 0);
    Solve(kQtc);
    EXPECT_NEAR(SlotValue(slot::VbSim), kVas / 4, 1e-4);
}

TEST_F(Symmetric, AlphaAndQModeUsesDefaultsAndTunesToTheChamber) {
    StoreBox(0, 0, 0, 0, 0, 0, 0);
    Solve(kAlfa);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_EQ(SlotValue(slot::AlfaSim), 1.0f);
    EXPECT_NEAR(SlotValue(slot::QSim), 0.707, 1e-6);
    EXPECT_NEAR(SlotValue(slot::QtcSim), 0.707, 1e-6);
    const double k = std::pow(0.707 / kQts, 2) - 1;
    EXPECT_NEAR(SlotValue(slot::VcSim), kVas / k, 1e-3);
    EXPECT_NEAR(SlotValue(slot::VbSim), kVas / (1 + k), 1e-3);
    EXPECT_EQ(SlotValue(slot::FbSim), SlotValue(slot::FcSim));
}

TEST_F(Symmetric, VentedModesFormAlphaAsEveryModeDoes) {
    StoreBox(0, 50, 0.6f, 30, 45);
    Solve(kFb);
    ASSERT_FALSE(session->SolveFailed);
    // The chamber is not solved again: k from the stored Fc.
    EXPECT_EQ(SlotValue(slot::FcSim), 50.0f);
    EXPECT_EQ(SlotValue(slot::QtcSim), 0.6f);
    const double k = (50.0 / 30) * (50.0 / 30) - 1;
    EXPECT_NEAR(SlotValue(slot::AlfaSim), kVas / 30 / (1 + k), 1e-5);
    EXPECT_EQ(SlotValue(slot::FbSim), 45.0f);
}

// The box an alignment of the program's table gives, entered again by any
// one value it shows (typed as shown, then Enter), is the same box: alpha
// and q stay within 1 %, whichever chamber holds absorbent.
TEST_F(Symmetric, ABoxEnteredAgainByAValueItShowsKeepsAlphaAndQ) {
    CaricaAllineamenti(session->Allineamenti, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5", "english.lng");
    session->FillAlignmentList(2);
    const AlignmentTables& t = session->Allineamenti;
    ASSERT_EQ(t.NumeroAllineamenti(2), 3);
    const struct {
        const char* name;
        bool sealed, vented;
    } absorbents[] = {{"no absorbent", false, false},
                      {"sealed chamber filled", true, false},
                      {"vented chamber filled", false, true},
                      {"both chambers filled", true, true}};
    const struct {
        const char* name;
        int field;
    } fields[] = {{"Vb", kVb}, {"Fb", kFb}, {"Ql", kQl}, {"Dt", kDt}, {"Vc", kVc},
                  {"Fc", kFc}, {"Qtc", kQtc}, {"alpha", kAlfa}, {"q", kQ}};
    for (int row = 1; row <= 3; ++row) {
        for (const auto& absorbent : absorbents) {
            for (const auto& entered : fields) {
                SCOPED_TRACE(t.NomiAllineamenti(2, row) + ", " + absorbent.name + ", " + entered.name);
                Slot(slot::AssorbenteSim2) = Variant(absorbent.sealed ? 1 : 0);
                Slot(slot::AssorbenteSim1) = Variant(absorbent.vented ? 1 : 0);
                Panel().cmbAllineamento.SetListIndex(0);
                ui.shown.clear();
                Panel().cmbAllineamento.SetListIndex(row);
                ASSERT_TRUE(ui.shown.empty());
                const double alpha = SlotValue(slot::AlfaSim), q = SlotValue(slot::QSim);
                ASSERT_NEAR(alpha, t.ColonneSimmetrico(2, row), 1e-6);
                // Qtc shows two decimals: typed again, it gives the chamber
                // of the rounded Q, and alpha, the vented volume kept,
                // follows the square of the ratio while q stays.
                const double qtcRatio = SlotValue(slot::QtcSim) / std::stod(BoxText(kQtc));
                const double expectedAlpha = entered.field == kQtc ? alpha * qtcRatio * qtcRatio : alpha;
                // The shown text typed again: the same number, other characters.
                SetBox(entered.field, BoxText(entered.field) + "0");
                Slot(slot::CampoModificatoSim) = Variant(entered.field);
                CalcolaProgetto(*session, true);
                ASSERT_FALSE(session->SolveFailed);
                ASSERT_TRUE(ui.shown.empty()) << ui.shown.front().text;
                EXPECT_NEAR(SlotValue(slot::AlfaSim), expectedAlpha, 0.01 * expectedAlpha);
                EXPECT_NEAR(SlotValue(slot::QSim), q, 0.01 * q);
            }
        }
    }
}

// A sealed-chamber value typed into a box whose vented chamber is shown
// describes that box: the vented volume stays, and alpha and q are those of
// the chamber it now has with it, Vb alpha (1 + k) = Vas, k = Vas / Vc
// (1.6667 Vc with the sealed chamber filled).
TEST_F(Symmetric, AChamberValueTypedWithTheVentedVolumeShownFormsAlphaOfThatBox) {
    const struct {
        const char* name;
        int field;
        const char* text;
    } typed[] = {{"Qtc", kQtc, "0.9"}, {"Vc", kVc, "12.3"}, {"Fc", kFc, "55"}};
    for (const bool filled : {false, true}) {
        for (const auto& entry : typed) {
            SCOPED_TRACE(std::string(entry.name) + (filled ? ", sealed chamber filled" : ""));
            Slot(slot::AssorbenteSim2) = Variant(filled ? 1 : 0);
            StoreBox(30, 0, 0, 16.01f, 0);
            Solve(kVc);
            ASSERT_FALSE(session->SolveFailed);
            SetBox(entry.field, entry.text);
            Slot(slot::CampoModificatoSim) = Variant(entry.field);
            CalcolaProgetto(*session, true);
            ASSERT_FALSE(session->SolveFailed);
            EXPECT_FLOAT_EQ(SlotValue(slot::VbSim), 16.01f);
            const double vc = SlotValue(slot::VcSim), alpha = SlotValue(slot::AlfaSim);
            const double k = kVas / ((filled ? 1.6667 : 1.0) * vc);
            EXPECT_NEAR(SlotValue(slot::VbSim) * alpha * (1 + k), kVas, 0.01 * kVas);
            EXPECT_NEAR(SlotValue(slot::QSim), std::sqrt(alpha) * SlotValue(slot::QtcSim), 1e-5);
        }
    }
}

// The list names only a design in force. An alignment kept while a value
// was typed again as shown leaves the box solved from that value: for a
// driver of another Vas it is no longer the alignment, and the list says
// "---". A box solved from the alignment's alpha and q stays the alignment.
TEST_F(Symmetric, AfterAnotherDriverTheListNamesOnlyADesignInForce) {
    for (const int field : {kVb, kAlfa}) {
        SCOPED_TRACE(field == kVb ? "Vb typed as shown" : "alpha typed as shown");
        LoadCircuitWoofer();
        Panel().cmbAllineamento.SetListIndex(0);
        Panel().cmbAllineamento.SetListIndex(2);
        ASSERT_NEAR(SlotValue(slot::QSim), 0.7, 1e-6);
        SetBox(field, BoxText(field) + "0");
        Slot(slot::CampoModificatoSim) = Variant(field);
        CalcolaProgetto(*session, true);
        ASSERT_FALSE(session->SolveFailed);
        ASSERT_EQ(Panel().cmbAllineamento.ListIndex(), 2);

        LoadCircuitWoofer(80);
        ComputeForChangedDriver(*session);
        ASSERT_FALSE(session->SolveFailed);
        if (field == kAlfa) {
            EXPECT_EQ(Panel().cmbAllineamento.ListIndex(), 2);
            EXPECT_NEAR(SlotValue(slot::QSim), 0.7, 1e-5);
            EXPECT_NEAR(SlotValue(slot::AlfaSim), 2, 1e-5);
        } else {
            EXPECT_GT(std::abs(SlotValue(slot::QSim) - 0.7), 0.05);
            EXPECT_EQ(Panel().cmbAllineamento.ListIndex(), 0);
            EXPECT_EQ(session->SlotInteger(slot::AllineamentoSim), 0);
        }
    }
}

TEST_F(Symmetric, EachRefusalShowsMessage18AndEndsTheSolve) {
    struct Case {
        const char* name;
        int mode;
        float vc, fc, qtc, vb;
        bool marksVentedVolume;
    };
    const Case cases[] = {
        {"vented volume 0, mode 0", kVb, 20, 50, 0.6f, 0, true},
        {"vented volume 0, mode 10", kVc, 20, 0, 0, 0, true},
        {"vented volume 0, mode 12", kFc, 0, 50, 0, 0, true},
        {"sealed volume 0", kVc, 0, 0, 0, 30, false},
        {"resonance at Fs", kFc, 0, 30, 0, 30, false},
        {"stored resonance below Fs, mode 2", kFb, 20, 25, 0, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreBox(c.vc, c.fc, c.qtc, c.vb, c.mode == kFb ? 0.0f : 40.0f);
        ui.shown.clear();
        Panel().EvidenziaCampo(kVb, false);
        session->P().Aperto = 0;
        Solve(c.mode);
        EXPECT_TRUE(session->SolveFailed);
        ASSERT_EQ(MessageCount(), 1u);
        EXPECT_EQ(LastMessage(), "error 18");
        EXPECT_EQ(Panel().txtValue[kVb].BackColor, c.marksVentedVolume ? kColorRed : kColorWhite);
        EXPECT_EQ(session->P().Aperto, 0) << "no result is shown";
    }
}

TEST_F(Symmetric, ARefusedTotalQIsClampedAndEndsTheSolve) {
    {
        ScopedFlag<bool> quiet(session->AggiornamentoInCorso, true);
        session->frmProgetto.cmbAllineamento.SetListIndex(1);
    }
    StoreBox(20, 50, 0.3f, 30, 50);
    Solve(kQtc);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), "error 18");
    EXPECT_NEAR(SlotValue(slot::QtcSim), 1.01 * kQts, 1e-6);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 0);
    EXPECT_EQ(SlotValue(slot::VcSim), 20.0f) << "the chamber keeps its values";

    // A clamped Q of exactly 0.707 keeps the alignment.
    session->ConfiguredSpeaker.SetParameter(parameter::Qts, Variant(static_cast<float>(0.707 / 1.01)));
    const float clamped = static_cast<float>(1.01 * session->ConfiguredSpeaker.ParameterSingle(parameter::Qts));
    ASSERT_EQ(clamped, 0.707f);
    {
        ScopedFlag<bool> quiet(session->AggiornamentoInCorso, true);
        session->frmProgetto.cmbAllineamento.SetListIndex(1);
    }
    StoreBox(20, 50, 0.5f, 30, 50);
    Solve(kQtc);
    EXPECT_NEAR(SlotValue(slot::QtcSim), 0.707, 1e-6);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 1);
}

TEST_F(Symmetric, PanelWithoutVentedChamberOrShapeFallsBackToTheSecondAlignment) {
    ShowPanel("", "", "0", "");
    SetBox(kQl, "7");
    Slot(slot::CampoModificatoSim) = Variant(kVb);
    CalcolaProgetto(*session, true);
    EXPECT_FALSE(session->SolveFailed);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 2);
    EXPECT_EQ(session->SlotInteger(slot::AllineamentoSim), 2);
    // Row 2: q 0.7 and alpha 2, solved as mode 14 would solve them.
    EXPECT_NEAR(SlotValue(slot::QSim), 0.7, 1e-6);
    EXPECT_NEAR(SlotValue(slot::AlfaSim), 2, 1e-6);
    EXPECT_NEAR(SlotValue(slot::QtcSim), 0.7 / std::sqrt(2.0), 1e-6);
    EXPECT_GT(SlotValue(slot::VbSim), 0.0f);
    EXPECT_EQ(SlotValue(slot::FbSim), SlotValue(slot::FcSim));
    EXPECT_EQ(SlotValue(slot::QlSim), 7.0f) << "the other boxes are read";
    EXPECT_EQ(BoxText(kAlfa), "2.00");
    EXPECT_EQ(BoxText(kQ), "0.70");
    EXPECT_EQ(session->P().Aperto, -1);

    // Committed again as shown, it stays on the second alignment.
    Slot(slot::CampoModificatoSim) = Variant(kAlfa);
    CalcolaProgetto(*session, true);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 2);
}

TEST_F(Symmetric, NoFallBackWhenOnePairIsGiven) {
    ShowPanel("30", "", "1.5", "0.5");
    SetBox(kVc, "20");
    CalcolaSimmetrico(*session, kAlfa, true, false);
    EXPECT_FALSE(session->SolveFailed);
    EXPECT_NE(session->SlotInteger(slot::AllineamentoSim), 2);
    EXPECT_NEAR(SlotValue(slot::AlfaSim), 1.5, 1e-6);
}

TEST_F(Symmetric, FallBackWithoutASecondAlignmentIsRefused) {
    session->Allineamenti.Parse(
        "3\r\n0\r\n0\r\n0\r\n0\r\n1\r\n\"Only\",0.5,1.5,0,0,0,0\r\n0\r\n0\r\n0\r\n");
    session->FillAlignmentList(2);
    ShowPanel("", "", "", "");
    CalcolaSimmetrico(*session, kVb, true, false);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), "error 18");
    EXPECT_EQ(Panel().txtValue[kVb].BackColor, kColorRed);
}

TEST_F(Symmetric, ShownResultsAndChangedValuesLeaveTheAlignment) {
    StoreBox(20, 0, 0, 30, 0);
    Solve(kVc);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_EQ(BoxText(kVc), "20.00");
    EXPECT_EQ(BoxText(kFc), FormatNumber(session->Slot(slot::FcSim), 2));
    EXPECT_EQ(BoxText(kSpl), FormatNumber(session->Slot(slot::SplSim), 2));
    EXPECT_EQ(session->P().Aperto, -1);

    {
        ScopedFlag<bool> quiet(session->AggiornamentoInCorso, true);
        session->frmProgetto.cmbAllineamento.SetListIndex(1);
    }
    CalcolaSimmetrico(*session, kVc, true, false);  // the panel as shown
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 1);
    SetBox(kVc, "20.01");
    CalcolaSimmetrico(*session, kVc, true, false);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 0);
}

TEST_F(Symmetric, PortAndGrossVolumesUseTheChambersOwnAbsorbent) {
    session->ConfiguredSpeaker.SetParameter(parameter::MagnetVolume, Variant(1.5f));
    StoreBox(20, 0, 0, 30, 0);
    Slot(slot::DtSim) = Variant(0.0f);
    Solve(kVc);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_EQ(SlotValue(slot::DtSim), 101.0f);
    const double fb = SlotValue(slot::FbSim);
    // One corrected end: Lt = 2362 Dt^2 / (Vb Fb^2) - 0.85 Dt.
    EXPECT_NEAR(SlotValue(slot::LtSim), 2362.0 * 101 * 101 / (30 * fb * fb) - 0.85 * 101, 1e-2);
    const double outer = 101 / 2.0 + 2.5;
    const double port = outer * outer * 3.14159265358979 * SlotValue(slot::LtSim) / 1e6;
    EXPECT_NEAR(SlotValue(slot::VolumeLordo1), 30 + 1.5 + port, 1e-3);
    EXPECT_NEAR(SlotValue(slot::VolumeCondotto1), port, 1e-4);
    EXPECT_EQ(SlotValue(slot::VolumeLordo2), 20.0f);
    EXPECT_EQ(session->SlotInteger(slot::QpSim), 100000);
    EXPECT_EQ(SlotValue(slot::QlSim), 5.0f);
    EXPECT_EQ(SlotValue(slot::QaSim), 1000.0f);

    session->frmProgetto.cmbAssorbente1.AddItem("empty");
    session->frmProgetto.cmbAssorbente1.AddItem("filled");
    session->frmProgetto.cmbAssorbente1.SetListIndex(1);
    Solve(kVc);
    EXPECT_NEAR(SlotValue(slot::VolumeLordo1), 30 + 1.5 + port, 1e-3) << "another panel's list plays no part";
    Slot(slot::AssorbenteSim1) = Variant(true);
    Solve(kVc);
    EXPECT_NEAR(SlotValue(slot::VolumeLordo1), 30 / 1.2 + 1.5 + port, 1e-3);

    Slot(slot::Configurazione) = Variant(2);
    Solve(kVc);
    EXPECT_NEAR(SlotValue(slot::VolumeLordo2), 21.5, 1e-5);
}

TEST_F(Symmetric, SlopesOfTwelveDecibelsAnOctaveOnBothSides) {
    // A tight chamber (QlSim 1000) so that no leak flattens the upper slope.
    StoreBox(20, 0, 0, 30, 0);
    Slot(slot::QlSim) = Variant(1000.0f);
    Solve(kVc);
    ASSERT_FALSE(session->SolveFailed);
    // Grid points 30 apart are an octave apart (10^0.3 = 1.995).
    auto octave = [&](int i) {
        return ResponseCurve(response_curve::BoxSpl, i + 30) - ResponseCurve(response_curve::BoxSpl, i);
    };
    EXPECT_NEAR(octave(0), 12.0, 0.1);    // 2 to 4 Hz
    EXPECT_NEAR(octave(300), -12.0, 0.2);  // 2 to 4 kHz
    // The excursion tends to the static one at low frequencies.
    EXPECT_NEAR(ResponseCurve(response_curve::BoxExcursion, 0), 20 * std::log10(SlotValue(slot::X0)), 0.01);
    EXPECT_FALSE(Response().CurveEnabled(response_curve::BoxSpl));
    EXPECT_FALSE(Response().CurveEnabled(response_curve::Port1Spl));
    EXPECT_EQ(Response().CurveCaption(response_curve::Port1Spl), "text 82");
    EXPECT_EQ(Response().CurveCaption(response_curve::Port1Phase), "text 82- text 83");
    EXPECT_NEAR(SlotValue(slot::Res), 6 * (4 / 0.4 - 1), 1e-4);
}

TEST_F(Symmetric, ShapeQOf0707IsMaximallyFlat) {
    // Tuned to the chamber, a q of 0.707 gives |H|^2 = 1 / (y^4 + alpha^2) with
    // y = f/Fc - Fc/f: the level at Fc is -20 log10(alpha) and it is 3 dB down
    // where y = sqrt(alpha). Tight chamber, so that the losses do not blur it.
    Slot(slot::QlSim) = Variant(100000.0f);
    Slot(slot::QaSim) = Variant(100000.0f);
    StoreBox(0, 0, 0, 0, 0, 2, 0.707f);
    Solve(kAlfa);
    ASSERT_FALSE(session->SolveFailed);
    const double fc = SlotValue(slot::FcSim);
    auto relative = [&](double f) {
        // The level between grid points, interpolated on the logarithmic grid.
        const double x = 100 * std::log10(f / 2);
        const int i = static_cast<int>(x);
        const double t = x - i;
        return (1 - t) * ResponseCurve(response_curve::BoxSpl, i) + t * ResponseCurve(response_curve::BoxSpl, i + 1) -
               88;
    };
    EXPECT_NEAR(relative(fc), -20 * std::log10(2.0), 0.05);
    const double xHigh = (std::sqrt(2.0) + std::sqrt(2.0 + 4)) / 2;  // x - 1/x = sqrt(2)
    EXPECT_NEAR(relative(fc * xHigh), -20 * std::log10(2.0) - 3.01, 0.1);
    EXPECT_NEAR(relative(fc / xHigh), -20 * std::log10(2.0) - 3.01, 0.1);
}

TEST_F(Symmetric, PassbandLevelInsideTheWindowOrAtTheNearestPoint) {
    StoreBox(20, 0, 0, 30, 0);
    Solve(kVc);
    ASSERT_FALSE(session->SolveFailed);
    const double centre = (SlotValue(slot::FcSim) + SlotValue(slot::FbSim)) / 2;
    int highest = -1;
    for (int i = 0; i <= 500; ++i) {
        const float f = Response().Frequency(i);
        if (f >= static_cast<float>(centre - 2) && f <= static_cast<float>(centre + 2)) highest = i;
    }
    ASSERT_GE(highest, 0);
    EXPECT_EQ(SlotValue(slot::SplSim), ResponseCurve(response_curve::BoxSpl, highest));

    // Fc and Fb of 340 and 360 Hz: no grid point lies within 2 Hz of 350 Hz.
    Slot(slot::SplSim) = Variant(-1.0f);
    StoreBox(1, 340, 0.7f, 2, 360);
    Solve(kFb);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_EQ(SlotValue(slot::SplSim), ResponseCurve(response_curve::BoxSpl, 224));
}

TEST_F(Symmetric, CalculationEndsWithTheActiveFilterOffAndTheAlignmentKept) {
    {
        ScopedFlag<bool> quiet(session->AggiornamentoInCorso, true);
        session->frmProgetto.cmbAllineamento.SetListIndex(1);
    }
    Slot(slot::AllineamentoSim) = Variant(1);
    Slot(slot::Ft) = Variant(40.0f);
    Slot(slot::Qt) = Variant(0.7f);
    MostraFiltroAttivo(*session);
    AbilitaFiltroAttivo(*session, true, false, false);
    ASSERT_TRUE(session->frmGrafici.chkFlagFiltroAttivo.Ticked());
    // The box of the alignment chosen ("Sym A": q 0.5, alpha 1.5), which the
    // list then names.
    StoreBox(0, 0, 0, 0, 0, 1.5f, 0.5f);
    Solve(kAlfa);
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_FALSE(session->frmFiltroAttivo.Loaded);
    EXPECT_FALSE(session->frmGrafici.chkFlagFiltroAttivo.Ticked());
    EXPECT_FALSE(session->frmFiltroAttivo.chkEnabled.Ticked());
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 1);
    EXPECT_EQ(SlotValue(slot::Ft), 40.0f) << "only the alignment clears the filter's values";
}

TEST_F(Symmetric, CurvesFailWithMessage18ForAZeroResonance) {
    StoreBox(20, 0, 0.7f, 30, 40, 1, 0.7f);
    StoreLosses();
    CalcolaCurveSimmetrico(*session);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), "error 18");
}

// A box whose sealed chamber was never solved (a .pgt file of a project
// never computed) and no edited field to solve it from: the curves refuse
// it, and the project keeps every value it was given, the port diameter,
// the losses and the volumes too.
TEST_F(Symmetric, CurvesThatCannotBeDrawnLeaveTheProjectAsGiven) {
    StoreBox(25, 0, 0, 30, 45);
    Slot(slot::QlSim) = Variant(7.0f);
    Slot(slot::DtSim) = Variant(0.0f);
    const ProjectValues given = session->P().Valori;
    Solve(-1);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), "error 18");
    for (std::size_t i = 0; i < given.size(); ++i) EXPECT_TRUE(session->P().Valori[i] == given[i]) << "slot " << i;
}

// The same whatever box drove the solve: each solves the chamber and the
// vented box its own way, the leakage Q taking its default, before curves
// that a driver's measured level not a finite number stops, past their x0
// and largest excursion, with the drive level still to be restored. Every
// slot is as it was given.
TEST_F(Symmetric, EveryDrivingBoxLeavesTheProjectAsGivenWhenItsCurvesFail) {
    struct Case {
        const char* name;
        int field;
        bool driverChanged;
    };
    const Case cases[] = {
        {"the sealed volume", kVc, false},      {"the sealed resonance", kFc, false},
        {"the sealed total Q", kQtc, false},   {"alpha", kAlfa, false},
        {"q", kQ, false},                      {"the vented volume", kVb, false},
        {"the tuning", kFb, false},            {"the leakage Q", kQl, false},
        {"the port, same driver", kDt, false}, {"the port, another driver", kDt, true},
        {"the tuning, another driver", kFb, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->ConfiguredSpeaker.ClearCurves();
        StoreBox(20, 50, 0.7f, 30, 45, 1, 0.7f);
        Slot(slot::QlSim) = Variant(0.0f);
        Slot(slot::DtSim) = Variant(0.0f);
        Slot(slot::Flm) = Variant(2.0f);
        Slot(slot::XMax) = Variant(0.0f);
        Slot(slot::FXMax) = Variant(0.0f);
        Slot(slot::Vg) = Variant(0.0f);
        session->ChamberDriverChanged = c.driverChanged;
        ui.shown.clear();
        session->SolveFailed = false;
        // The same solve with curves that can be drawn changes the record.
        Solve(c.field);
        ASSERT_FALSE(session->SolveFailed);
        const ProjectValues solved = session->P().Valori;

        StoreBox(20, 50, 0.7f, 30, 45, 1, 0.7f);
        Slot(slot::QlSim) = Variant(0.0f);
        Slot(slot::DtSim) = Variant(0.0f);
        Slot(slot::X0) = Variant(-1.0f);
        Slot(slot::XMax) = Variant(0.0f);
        Slot(slot::FXMax) = Variant(0.0f);
        Slot(slot::Vg) = Variant(0.0f);
        Slot(slot::Pg) = Variant(0);
        session->ChamberDriverChanged = c.driverChanged;
        session->ConfiguredSpeaker.SetCurve(stored_curve::ResponseMod, 300,
                                            std::numeric_limits<float>::infinity());
        const ProjectValues given = session->P().Valori;
        ASSERT_FALSE(given == solved);
        ui.shown.clear();
        Solve(c.field);
        EXPECT_TRUE(session->SolveFailed);
        ASSERT_EQ(MessageCount(), 1u);
        EXPECT_EQ(LastMessage(), "error 18");
        for (std::size_t i = 0; i < given.size(); ++i) EXPECT_TRUE(session->P().Valori[i] == given[i]) << "slot " << i;
        EXPECT_EQ(session->ChamberDriverChanged, c.driverChanged);
    }
}

// The curves are formed a column at a time and checked once; a value that
// is not a finite number ends all five curves at its point, with message 18,
// and the largest excursion is sought only among the points before it.
TEST_F(Symmetric, AValueThatIsNotANumberEndsTheCurvesAtItsPoint) {
    StoreBox(20, 50, 0.7f, 30, 45, 1, 0.7f);
    StoreLosses();
    Slot(slot::Flm) = Variant(2.0f);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int storedCurve;
        int point;
        float value;
    };
    const Case cases[] = {
        {"an infinite measured level", stored_curve::ResponseMod, 120, inf},
        {"a measured phase that is not a number", stored_curve::ResponseArg, 0, nan},
        {"an infinite measured impedance", stored_curve::ImpedanceMod, 300, -inf},
        {"the last point's impedance phase", stored_curve::ImpedanceArg, kGridLast, inf},
    };
    BodeGraph& r = session->Response();
    BodeGraph& z = session->Impedance();
    const std::pair<BodeGraph*, int> curves[] = {{&r, response_curve::BoxSpl}, {&r, response_curve::BoxPhase},
                                                 {&r, response_curve::BoxExcursion}, {&z, impedance_curve::BoxImpedance},
                                                 {&z, impedance_curve::BoxImpedancePhase}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsLoudspeaker& d = session->ConfiguredSpeaker;
        d.ClearCurves();
        d.SetCurve(c.storedCurve, c.point, c.value);
        for (const auto& [graph, curve] : curves) graph->Curve(curve).Values.fill(-999);
        Slot(slot::XMax) = Variant(0.0f);
        Slot(slot::FXMax) = Variant(0.0f);
        ui.shown.clear();
        session->SolveFailed = false;
        CalcolaCurveSimmetrico(*session);
        EXPECT_TRUE(session->SolveFailed);
        ASSERT_EQ(MessageCount(), 1u);
        EXPECT_EQ(LastMessage(), "error 18");
        for (const auto& [graph, curve] : curves) {
            for (int i = 0; i < c.point; ++i) ASSERT_NE(graph->Curves(curve, i), -999) << curve << "@" << i;
            for (int i = c.point; i <= kGridLast; ++i) ASSERT_EQ(graph->Curves(curve, i), -999) << curve << "@" << i;
        }
        double largest = 0;
        for (int i = 0; i < c.point; ++i) largest = std::max(largest, std::pow(10.0, r.Curves(response_curve::BoxExcursion, i) / 20.0));
        EXPECT_NEAR(SlotValue(slot::XMax), largest, 1e-5 * largest);
        if (c.point > 0) {
            EXPECT_LT(SlotValue(slot::FXMax), r.Frequency(c.point));
        }
    }
}

class SymmetricAlignment : public Symmetric {};

TEST_F(SymmetricAlignment, TakesQAndAlphaAndSwitchesBothFiltersOff) {
    Slot(slot::Ft) = Variant(40.0f);
    Slot(slot::Qt) = Variant(0.7f);
    Slot(slot::FiltroAttivoInvertito) = Variant(true);
    AbilitaFiltroAttivo(*session, true, false, false);
    AbilitaFiltroPassivo(*session, true, false, false);
    session->frmProgetto.cmbAllineamento.SetListIndex(1);
    ASSERT_FALSE(session->SolveFailed);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 1);
    EXPECT_NEAR(SlotValue(slot::QSim), 0.5, 1e-6);
    EXPECT_NEAR(SlotValue(slot::AlfaSim), 1.5, 1e-6);
    EXPECT_NEAR(SlotValue(slot::QtcSim), 0.5 / std::sqrt(1.5), 1e-6);
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoAbilitato));
    EXPECT_FALSE(session->SlotBool(slot::FiltroAttivoInvertito));
    EXPECT_EQ(SlotValue(slot::Ft), 0.0f);
    EXPECT_EQ(SlotValue(slot::Qt), 0.0f);
    EXPECT_FALSE(session->SlotBool(slot::FiltroPassivoAbilitato));
    EXPECT_EQ(BoxText(kQ), "0.50");
    EXPECT_EQ(session->P().Aperto, -1);
}

TEST_F(SymmetricAlignment, RowZeroChangesNothingAndARefusedQIsNotReportedAsAFailure) {
    StoreBox(20, 0, 0, 30, 0);
    Slot(slot::AllineamentoSim) = Variant(0);
    CalcolaAllineamentoSimmetrico(*session);
    EXPECT_EQ(SlotValue(slot::VcSim), 20.0f);
    EXPECT_TRUE(ui.shown.empty());

    // q 0.5 over sqrt(1.5) is 0.41: at or below a Qts of 0.45 it is
    // refused, naming the Qts the row takes and the driver's.
    ctx.LanguageString = zeph::testing::TextsWithQtsRefusals;
    session->ConfiguredSpeaker.SetParameter(parameter::Qts, Variant(0.45f));
    Slot(slot::AllineamentoSim) = Variant(1);
    CalcolaAllineamentoSimmetrico(*session);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), zeph::testing::WithLocaleSeparator("Sym A: Qts below 0.408, driver 0.450"));
    EXPECT_FALSE(session->SolveFailed);

    // Chosen in the list, the refused alignment leaves no alignment chosen.
    session->frmProgetto.cmbAllineamento.SetListIndex(1);
    EXPECT_EQ(session->frmProgetto.cmbAllineamento.ListIndex(), 0);
    EXPECT_EQ(session->SlotInteger(slot::AllineamentoSim), 0);
}

TEST_F(SymmetricAlignment, ARowTheTablesDoNotHoldShowsMessage11) {
    Slot(slot::AllineamentoSim) = Variant(9);
    CalcolaAllineamentoSimmetrico(*session);
    EXPECT_TRUE(session->SolveFailed);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(LastMessage(), "error 11");
}

// The input impedance as written out: Zm's angle theta = atan(Ni/Nr) + pi/2
// - atan(Di'/Dr') + pi [Nr < 0] + pi [Dr' < 0], then its sine and cosine.
struct ImpedancePoint {
    double modulus, degrees;
};
ImpedancePoint ImpedanceFromArctangents(const SymmetricBandPassCoefficients& c, double f) {
    const double pi = 3.14159265358979;
    const double f2 = f * f;
    const double Nr = 1 - c.c2 * f2, Ni = c.pb * f;
    const double Dr2 = 1 - c.b2 * f2 + c.a4 * f2 * f2, Di2 = (c.b1 - c.b3 * f2) * f;
    const double Zm = c.res * f * c.pm * std::hypot(Nr, Ni) / std::hypot(Dr2, Di2);
    const double theta = std::atan(Ni / Nr) + pi / 2 - std::atan(Di2 / Dr2) + (Nr < 0 ? pi : 0.0) + (Dr2 < 0 ? pi : 0.0);
    const double rvc = (std::sqrt(c.re * c.re + c.kLe * f) - c.re) / 2;
    const double Zr = c.re + rvc + Zm * std::cos(theta), Zi = rvc + Zm * std::sin(theta);
    return {std::hypot(Zr, Zi), std::atan(Zi / Zr) * 180 / pi};
}

// The solution forms theta's cosine and sine without the arctangents; they
// agree far inside single precision, on a real box over the whole grid and
// where the real part of N or of D' is exactly 0 (f = 16 below: c2 f^2 = 1
// and 1 - b2 f^2 + a4 f^4 = 1 - 2 + 1). Where N is 0 the angle is 0/0, and
// the impedance is not a number either way.
TEST(SymmetricBandPassSolution, ImpedanceAgreesWithTheArctangentFormEverywhere) {
    SymmetricBandPass box;
    box.fc = 50, box.fb = 45, box.qtc = 0.7, box.qb = 6.9, box.ql = 7, box.qa = 1000, box.qmc = 4, box.alpha = 1;
    box.re = 6, box.le = 0.5, box.bl = 10, box.mms = 40, box.qms = 4.4, box.qts = 0.4, box.vg = 2.83;
    SymmetricBandPassCoefficients real;
    ASSERT_TRUE(FormSymmetricBandPassCoefficients(box, real));
    SymmetricBandPassCoefficients crafted = real;
    crafted.c2 = 1.0f / 256, crafted.b2 = 2.0f / 256, crafted.a4 = 1.0f / 65536;
    SymmetricBandPassCoefficients noNumerator = crafted;
    noNumerator.pb = 0;
    const std::vector<float> grid(FrequencyGrid().begin(), FrequencyGrid().end());
    const std::vector<float> aroundSixteen = {2, 8, 15.5f, 16, 16.5f, 32, 1000, 20000};
    struct Case {
        const char* name;
        const SymmetricBandPassCoefficients& coefficients;
        const std::vector<float>& frequencies;
    };
    for (const Case& c : {Case{"a real box", real, grid}, Case{"Nr and Dr' zero at 16 Hz", crafted, aroundSixteen},
                          Case{"N zero at 16 Hz", noNumerator, aroundSixteen}}) {
        SCOPED_TRACE(c.name);
        SymmetricBandPassSolution solution;
        SolveSymmetricBandPass(c.coefficients, c.frequencies.data(), c.frequencies.size(), solution);
        for (std::size_t k = 0; k < c.frequencies.size(); ++k) {
            const ImpedancePoint expected = ImpedanceFromArctangents(c.coefficients, c.frequencies[k]);
            if (std::isnan(expected.modulus)) {
                EXPECT_TRUE(std::isnan(solution.impedance[k])) << c.frequencies[k];
                EXPECT_TRUE(std::isnan(solution.impedancePhases[k])) << c.frequencies[k];
                continue;
            }
            ASSERT_NEAR(solution.impedance[k], expected.modulus, 1e-10 * expected.modulus) << c.frequencies[k];
            ASSERT_NEAR(solution.impedancePhases[k], expected.degrees, 1e-9) << c.frequencies[k];
        }
    }
}

}  // namespace
}  // namespace zeph
