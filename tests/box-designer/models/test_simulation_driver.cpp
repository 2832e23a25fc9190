// The simulation driver: dispatch by box type, the configured driver, the
// project menus, the value-box colours, the error box, the undo restore and
// the alignment list.
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/models/project_session_fixture.h"
#include "shared-windows/state/program_colours.h"
#include "support/history_clear_count.h"

namespace zeph {
namespace {

// One record per call a fake model or alignment receives, kept in call order so a test can check
// which box type's entry ran, with which arguments, and whether the session's update flag was set
// at that moment.
struct Call {
    std::string what;
    int field;
    bool readFields;
    bool fromAlignment;
    bool busy;  // AggiornamentoInCorso while it ran
};
// Shared by every fake and test. The fakes are plain function templates stored in the model table
// and cannot capture, so they write here. The fixture constructor clears it, so no test sees calls
// left by another.
std::vector<Call> g_calls;

// The Type template argument goes into the recorded name, so each of the four table rows leaves a
// distinct "modelN" and a test can tell which row the dispatch picked.
template <int Type>
void FakeModel(ModelSession& s, int field, bool read, bool fromAlignment) {
    // The session's update flag is sampled at call time. This lets the alignment-list test prove
    // the handler raised it around the alignment and lowered it afterwards.
    g_calls.push_back({"model" + std::to_string(Type), field, read, fromAlignment, s.AggiornamentoInCorso});
}
template <int Type>
bool FakeAlignment(ModelSession& s) {
    // Alignment calls carry no field or flags, so those members are recorded as zero or false.
    g_calls.push_back({"alignment" + std::to_string(Type), 0, false, false, s.AggiornamentoInCorso});
    // Reports success to the caller.
    return true;
}

class SimulationDriver : public zeph::testing::SessionTest {
protected:
    SimulationDriver() {
        g_calls.clear();
        // The woofer is loaded before the model table is replaced, so the table installed below is
        // the one every test runs against.
        LoadWoofer();
        // Four rows indexed by box type 0 to 3, each pairing a fake model with a fake alignment. A
        // type outside 0 to 3 finds no row.
        session->boxModels = {{{FakeModel<0>, FakeAlignment<0>},
                               {FakeModel<1>, FakeAlignment<1>},
                               {FakeModel<2>, FakeAlignment<2>},
                               {FakeModel<3>, FakeAlignment<3>}}};
        // The edited-field slots of the first three box types are set to 3, 2 and 14. The dispatch
        // test expects exactly these as the field passed to models 0, 1 and 2, and 0 for type 3.
        Slot(slot::CampoModificatoChiusa) = Variant(3);
        Slot(slot::CampoModificatoReflex) = Variant(2);
        Slot(slot::CampoModificatoSim) = Variant(14);
    }
    // The totals ran: the total response is enabled.
    bool Totalled() const { return session->Response().CurveEnabled(response_curve::TotalSpl); }
};

// Types -1 and 4 fall outside the table: no fake runs, yet the total response is still enabled.
// Each case runs with the boxes read and not read, and the flag must reach the model unchanged.
TEST_F(SimulationDriver, RunsTheModelOfTheBoxTypeWithItsEditedFieldThenTotals) {
    struct Case {
        int type;
        const char* model;
        int field;
    } cases[] = {{0, "model0", 3}, {1, "model1", 2}, {2, "model2", 14}, {3, "model3", 0}, {-1, "", 0}, {4, "", 0}};
    for (const Case& c : cases) {
        for (bool read : {true, false}) {
            g_calls.clear();
            // The total curve is switched off before each run, so Totalled() proves that this run
            // enabled it.
            session->Response().CurveEnabled(response_curve::TotalSpl, false);
            Slot(slot::TipoSistema) = Variant(c.type);
            CalcolaProgetto(*session, read);
            // An empty model name marks the cases where no call may happen.
            if (*c.model) {
                ASSERT_EQ(g_calls.size(), 1u) << c.type;
                EXPECT_EQ(g_calls[0].what, c.model);
                EXPECT_EQ(g_calls[0].field, c.field);
                EXPECT_EQ(g_calls[0].readFields, read);
                EXPECT_FALSE(g_calls[0].fromAlignment);
            } else {
                EXPECT_TRUE(g_calls.empty()) << c.type;
            }
            EXPECT_TRUE(Totalled()) << c.type;
        }
    }
}

// The vented edited field of -1 acts as a marker. Without reading the boxes, the model runs with
// field -1 and the marker stays. Reading them applies the alignment instead and resets the slot to
// 0.
TEST_F(SimulationDriver, VentedMarkerAppliesTheAlignmentOnlyWhenTheBoxesAreRead) {
    Slot(slot::TipoSistema) = Variant(1);
    Slot(slot::CampoModificatoReflex) = Variant(-1);
    CalcolaProgetto(*session, false);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].what, "model1");
    EXPECT_EQ(g_calls[0].field, -1);
    EXPECT_EQ(Slot(slot::CampoModificatoReflex).toInteger(), -1);

    g_calls.clear();
    CalcolaProgetto(*session, true);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].what, "alignment1");
    EXPECT_EQ(Slot(slot::CampoModificatoReflex), Variant(0));
}

TEST_F(SimulationDriver, MissingModelStillTotals) {
    // An empty table means no row for any box type, yet the totals still run.
    session->boxModels = BoxModelTable{};
    Slot(slot::TipoSistema) = Variant(0);
    CalcolaProgetto(*session, true);
    EXPECT_TRUE(Totalled());
}

// With configuration 0 the coils slot is forced to 0 even though 1 was stored. The expected
// configured Re of 6.5 sits 0.5 (the Ra set here) above the project driver's 6.0, and the project
// driver keeps 6.0.
TEST_F(SimulationDriver, ConfigurationOfASingleDriverAlwaysHasParallelCoils) {
    Slot(slot::Configurazione) = Variant(0);
    Slot(slot::Bobine) = Variant(1);
    Slot(slot::Ra) = Variant(0.5f);
    Slot(slot::Ma) = Variant(0.0f);
    CalcolaConfigurazione(*session, session->ConfiguredSpeaker);
    EXPECT_EQ(Slot(slot::Bobine), Variant(0));
    EXPECT_FLOAT_EQ(Slot(slot::ReConfigurazione).toSingle(), 6.5f);
    EXPECT_FLOAT_EQ(Slot(slot::MmsConfigurazione).toSingle(),
                    session->ConfiguredSpeaker.ParameterSingle(parameter::Mms));
    EXPECT_FLOAT_EQ(session->ConfiguredSpeaker.ParameterSingle(parameter::Re), 6.5f);
    EXPECT_FLOAT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Re), 6.0f);
    const ConfigurationWindow& w = session->frmConfigurazione;
    EXPECT_EQ(w.lblCaption.Caption, "Test woofer");
    EXPECT_EQ(w.txtValue[parameter::Re].Text, FormatNumber(Variant(6.0f), 2));
    EXPECT_EQ(w.txtConfigValue[parameter::Re].Text, FormatNumber(Variant(6.5f), 2));
    // Only the value the arrangement changed is blue; Fs, equal in both columns, stays black.
    EXPECT_EQ(w.txtConfigValue[parameter::Re].ForeColor, kBoxDesignerBlue);
    EXPECT_EQ(w.txtConfigValue[parameter::Fs].ForeColor, kColorBlack);
    EXPECT_EQ(w.txtRa.Text, FormatNumber(Variant(0.5f), 2));
    EXPECT_EQ(w.cmbConfigurazione.ListIndex(), 0);
}

// The configured column is marked where the arrangement changed a value as
// both columns show it, not where two values a hair apart round either way
// (a driver's 89.6549 dB beside a configured 89.6551 dB showed blue).
TEST_F(SimulationDriver, TheConfiguredColumnMarksWhatDiffersAsShown) {
    // Worked example: 89.6549 and 89.6551 both show as 89.65 at two decimals, so the value is not
    // marked. 89.6449 shows as 89.64 against 89.6551's 89.66, so it is marked.
    const struct {
        float driver, configured;
        bool marked;
    } cases[] = {
        {89.6549f, 89.6551f, false}, {89.65f, 89.65f, false}, {89.6551f, 89.6549f, false},
        {89.65f, 89.66f, true},      {89.65f, 89.70f, true},  {89.6449f, 89.6551f, true},
    };
    ConfigurationWindow& w = session->frmConfigurazione;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.driver) + " and " + std::to_string(c.configured));
        // Each case works on copies, so the project speaker keeps its level from one case to the
        // next.
        clsLoudspeaker driver = session->ProjectSpeaker.Copy();
        driver.SetParameter(parameter::Spl, Variant(c.driver));
        clsLoudspeaker configured = driver.Copy();
        configured.SetParameter(parameter::Spl, Variant(c.configured));
        w.CaricaValoriAltoparlante(driver, session->P(), "Single");
        w.CaricaValoriConfigurazione(configured, session->P());
        EXPECT_EQ(w.txtConfigValue[parameter::Spl].ForeColor, c.marked ? kBoxDesignerBlue : kColorBlack);
        // Re is identical in both columns in every case and must never turn blue.
        EXPECT_EQ(w.txtConfigValue[parameter::Re].ForeColor, kColorBlack);
    }
}

TEST_F(SimulationDriver, ConfigurationShowsArrangementAndWiring) {
    // Configuration 3 selects list index 3. The coils slot picks the option shown: 1 gives series,
    // 0 gives parallel, and the other option clears.
    Slot(slot::Configurazione) = Variant(3);
    Slot(slot::Bobine) = Variant(1);
    AggiornaConfigurazione(*session);
    EXPECT_EQ(session->frmConfigurazione.cmbConfigurazione.ListIndex(), 3);
    EXPECT_TRUE(session->frmConfigurazione.optSerie.Value());
    EXPECT_FALSE(session->frmConfigurazione.optParallelo.Value());
    Slot(slot::Bobine) = Variant(0);
    AggiornaConfigurazione(*session);
    EXPECT_TRUE(session->frmConfigurazione.optParallelo.Value());
    EXPECT_FALSE(session->frmConfigurazione.optSerie.Value());
}

TEST_F(SimulationDriver, ProjectMenusFollowTheOpenFlagButNotTheDriverItem) {
    MainWindow& m = session->mdiMainForm;
    // An open flag of -1 enables every listed item, but the load-driver item stays disabled either
    // way. A flag of 0 disables saving.
    session->P().Aperto = -1;
    AbilitaMenuProgetto(*session);
    for (const MenuItemState* item : {&m.mnuFileStampaProgetto, &m.mnuFileSalvaProgetto, &m.mnuFileProprieta,
                                      &m.mnuGraficoCancellaCurve, &m.mnuGraficoCopia, &m.mnuGraficoProprieta,
                                      &m.mnuGraficoSalva, &m.mnuProgettoFiltroAttivo, &m.mnuProgettoFiltroPassivo})
        EXPECT_TRUE(item->Enabled);
    EXPECT_FALSE(m.mnuFileCaricaAltoparlante.Enabled);
    session->P().Aperto = 0;
    AbilitaMenuProgetto(*session);
    EXPECT_FALSE(m.mnuFileSalvaProgetto.Enabled);
}

TEST_F(SimulationDriver, ValueBoxesTurnRedOnlyBelowZeroAndMarkedBoxesKeepTheirColours) {
    ProjectWindow& w = session->frmProgetto;
    // Texts use a decimal comma. -0,01 is below zero and turns red; 0 is not. Box 2, red
    // beforehand, goes back to black once it holds 12,5.
    w.SetText(0, "-0,01");
    w.SetText(1, "0");
    w.SetText(2, "12,5");
    w.SetText(3, "-4");
    // Box 3 carries a red background with white text as a mark. Its colours are expected to
    // survive although its value is negative.
    w.txtValue[2].ForeColor = kColorRed;
    w.txtValue[3].BackColor = kColorRed;
    w.txtValue[3].ForeColor = kColorWhite;
    w.txtValue[4].Visible = false;
    w.SetText(4, "-1");
    VerificaCampi(*session);
    EXPECT_EQ(w.txtValue[0].ForeColor, kColorRed);
    EXPECT_EQ(w.txtValue[1].ForeColor, kColorBlack);
    EXPECT_EQ(w.txtValue[2].ForeColor, kColorBlack);
    EXPECT_EQ(w.txtValue[3].ForeColor, kColorWhite);
    EXPECT_EQ(w.txtValue[4].ForeColor, kColorRed);  // hidden boxes are checked too
}

TEST_F(SimulationDriver, ErrorBoxShowsTheNumberedTextUnderItsTitle) {
    // A valid number yields one message box. Number 31 throws std::out_of_range instead of showing
    // anything.
    SayModelError(*session, 16);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "error 16");
    EXPECT_EQ(ui.shown[0].title, "text 169");
    EXPECT_THROW(SayModelError(*session, 31), std::out_of_range);
}

// Inside a candidate's solve the models show nothing and open or close no
// window: their words and the filter windows go into the solution, for the
// commit to show; a candidate dropped asks nothing of the filter windows.
TEST_F(SimulationDriver, InsideASolveTheWordsAndFilterWindowsGoIntoTheSolution) {
    ProjectSession& s = *session;
    CandidateSolution solution;
    {
        // Within the scope the error text and the filter change are captured in the solution
        // rather than shown. Commit keeps them; after the scope nothing was shown and the active
        // filter window is still unloaded.
        CandidateScope candidate(s, s.Fields(), &solution);
        SayModelError(s, 16);
        SetAlignmentFilter(s, true, 30.0f, 0.8f);
        EXPECT_TRUE(s.SlotBool(slot::FiltroAttivoAbilitato)) << "the candidate's filter is switched in";
        candidate.Commit();
    }
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(s.frmFiltroAttivo.Loaded);
    ASSERT_EQ(solution.words.size(), 1u);
    EXPECT_EQ(solution.words[0].text, "error 16");
    EXPECT_EQ(solution.words[0].title, "text 169");
    EXPECT_EQ(solution.filterWindows.active, FilterWindowChange::Shown);

    CandidateSolution dropped;
    {
        // No Commit here. The close and the switch-off leave no filter-window change behind, and
        // the filter slot stays true from the committed candidate above.
        CandidateScope candidate(s, s.Fields(), &dropped);
        ClosePassiveFilter(s);
        SetAlignmentFilter(s, false, 0, 0);
    }
    EXPECT_EQ(dropped.filterWindows, FilterWindows{});
    EXPECT_TRUE(s.SlotBool(slot::FiltroAttivoAbilitato));
}

TEST_F(SimulationDriver, RestoringARecordRecomputesFromTheRecordAndClearsTheHistory) {
    // Counts history clears on the impedance graph. The const reference reads the live count at
    // the end.
    testing::HistoryClearCount listener;
    const int& cleared = listener.cleared;
    session->Impedance().SetListener(&listener);
    Progetto saved = session->P();
    saved.Valori[slot::TipoSistema] = Variant(2);
    saved.Valori[slot::Vb] = Variant(33.0f);
    saved.Aperto = -1;
    // Restoring copies the record's values and open flag, then runs box type 2's model once
    // without reading the boxes, and clears the history once.
    RipristinaProgetto(*session, saved);
    EXPECT_EQ(session->P().Aperto, -1);
    EXPECT_EQ(Slot(slot::Vb), Variant(33.0f));
    EXPECT_EQ(Slot(slot::Autore), saved.Valori[slot::Autore]);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].what, "model2");
    EXPECT_FALSE(g_calls[0].readFields);
    EXPECT_EQ(cleared, 1);
    // Restoring the live record onto itself is harmless.
    RipristinaProgetto(*session, session->P());
    EXPECT_EQ(Slot(slot::Vb), Variant(33.0f));
    // Detached before the local listener goes out of scope.
    session->Impedance().SetListener(nullptr);
}

TEST_F(SimulationDriver, UndoImageSwitchesPictureAndState) {
    AbilitaUndo(*session);
    EXPECT_TRUE(session->frmGrafici.imgUndo.Enabled);
    EXPECT_EQ(session->frmGrafici.imgUndo.Picture, kPictureUndoEnabled);
    DisabilitaUndo(*session);
    EXPECT_FALSE(session->frmGrafici.imgUndo.Enabled);
    EXPECT_EQ(session->frmGrafici.imgUndo.Picture, kPictureUndoDisabled);
}

class AlignmentList : public SimulationDriver {
protected:
    AlignmentList() {
        // Box types 0 and 1 are parsed from this table. The tests rely on type 0 listing three
        // entries, with "S2" at index 2.
        session->Allineamenti.Parse(
            "3\n"
            "2,\"S1\",0.5,0,0,0,0,\"S2\",0.707,0,0,0,0,0\n"
            "1,\"V1\",1,0,1,0,1,0,0,0,0,0,0\n"
            "1,\"P1\",0.7,1,0,0,0,0,0\n"
            "0,0\n");
    }
};

TEST_F(AlignmentList, ChoosingAnEntryStoresItAndAppliesTheAlignmentThenTotals) {
    Slot(slot::TipoSistema) = Variant(0);
    // Filling the list neither selects an entry (index stays -1) nor applies anything.
    session->FillAlignmentList(0);
    ComboBoxState& list = session->frmProgetto.cmbAllineamento;
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.List(2), "S2");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(g_calls.empty());

    // Choosing index 2 stores it in the closed-box slot, then runs alignment 0 with the update
    // flag raised. The flag is lowered again before the totals.
    list.SetListIndex(2);
    EXPECT_EQ(Slot(slot::AllineamentoChiusa), Variant(2));
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].what, "alignment0");
    EXPECT_TRUE(g_calls[0].busy);
    EXPECT_FALSE(session->AggiornamentoInCorso);
    EXPECT_TRUE(Totalled());

    g_calls.clear();
    list.SetListIndex(2);  // no change: no handler
    // Index 0 is stored but applies no alignment.
    list.SetListIndex(0);  // no alignment: nothing applied
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Slot(slot::AllineamentoChiusa), Variant(0));
}

TEST_F(AlignmentList, VentedChoiceAsksTheNextCommitToApplyItAgainButNoneDoesNot) {
    Slot(slot::TipoSistema) = Variant(1);
    session->FillAlignmentList(1);
    ComboBoxState& list = session->frmProgetto.cmbAllineamento;
    // A vented choice also sets the vented edited field to -1, the marker tested above, so the
    // next commit applies the alignment again. Choosing 0 leaves the field as it is.
    list.SetListIndex(1);
    EXPECT_EQ(Slot(slot::AllineamentoReflex), Variant(1));
    EXPECT_EQ(Slot(slot::CampoModificatoReflex), Variant(-1));
    Slot(slot::CampoModificatoReflex) = Variant(2);
    list.SetListIndex(0);
    EXPECT_EQ(Slot(slot::CampoModificatoReflex), Variant(2));
}

TEST_F(AlignmentList, HandlerIsQuietWhileControlsAreRebuilt) {
    Slot(slot::TipoSistema) = Variant(0);
    session->FillAlignmentList(0);
    Slot(slot::AllineamentoChiusa) = Variant(0);
    // While the flag is raised, a list change neither stores the index nor calls the alignment.
    session->AggiornamentoInCorso = true;
    session->frmProgetto.cmbAllineamento.SetListIndex(1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Slot(slot::AllineamentoChiusa), Variant(0));
}

// A slot read as a number reads as its text does, whatever it holds: a whole
// number (as the drive level and the lower limit are held) is read without
// forming its text, to the same single, rounded where single precision
// cannot hold it.
TEST_F(SimulationDriver, SlotNumberReadsAWholeNumberAsItsText) {
    const Variant values[] = {Variant(0),          Variant(1000),     Variant(-40),        Variant(16777217),
                              Variant(-16777219),  Variant(123456789), Variant(2147483647), Variant(-2147483647 - 1),
                              Variant(2.5f),       Variant(0.1),      Variant("12,5"),     Variant(true),
                              Variant(-1.0e300)};
    for (const Variant& value : values) {
        SCOPED_TRACE(value.toText());
        Slot(slot::Pg) = value;
        // Bits are compared rather than floats, so any difference in rounding shows. 16777217 is
        // 2^24 + 1, which single precision cannot hold, so both paths must round it the same way.
        // The text, boolean and -1.0e300 cases check values that are not whole numbers stored as
        // integers.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(session->SlotNumber(slot::Pg)),
                  std::bit_cast<std::uint32_t>(ParseNumber(value.toText())));
    }
}

}  // namespace
}  // namespace zeph
