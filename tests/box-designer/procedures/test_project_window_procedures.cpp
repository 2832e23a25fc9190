// The project window's procedures over a real session with an opened
// project: panels per box type, value entry and the commit with its
// recompute and undo copy, Esc, the wheel, the lists, the drive level and
// the vent-program hand-off.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>

#include "box-designer/procedures/project_open_fixture.h"
#include "common/program_registry.h"
#include "common/shell.h"
#include "common/value_entry.h"
#include "box-designer/state/tool_window_entry.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/driver_loading.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/project_memories.h"
#include "box-designer/procedures/main_window_commands.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "support/scripted_shell.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {
namespace {

using zeph::testing::ProjectOpenTest;
using DriveBox = ProjectWindow::DriveBox;

// A shell that records the runs and plays the vent program.
class ProjectWindowProcedures : public ProjectOpenTest {
protected:
    ProjectWindowProcedures() { Install(); }

    void Install() {
        CaricaAllineamenti(session->Allineamenti, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5", "english.lng");
        InstallProjectWindowProcedures(*session);
        LoadProjectWindow(*session);
    }
    void OpenType(int type, ProjectFileData data) {
        data.values[slot::TipoSistema] = Variant(type);
        // Ports wide enough for the woofer, so that no model marks one.
        for (int dt : {slot::Dt, slot::DtSim, slot::Dt1, slot::Dt2}) data.values[static_cast<std::size_t>(dt)] = Variant(150.0f);
        Open(Write("project" + std::to_string(type) + ".tundo", data));
        ASSERT_FALSE(ctx.ErroreCalcolo);
    }
    void OpenType(int type) { OpenType(type, Project(type)); }

    ProjectWindow& W() { return session->frmProgetto; }
    // Types text into value box i as the user does: focus, then the keys.
    void Type(int field, const std::string& text) {
        W().SetFocus(field);
        W().SetText(field, "");
        for (char c : text) {
            if (ValueBoxKeyPress(*session, field, static_cast<char32_t>(c)).pass) {
                W().SetText(field, W().Text(field) + c);
            }
        }
    }
    void Enter(int field) { ValueBoxKeyPress(*session, field, kKeyEnter); }
    const Progetto& Undo() { return session->records.ProgettoPrecedente; }
    // Every curve of both graphs, point by point, with whether it is shown.
    std::vector<std::vector<float>> Drawn() {
        std::vector<std::vector<float>> curves;
        for (const BodeGraph* graph : {&session->Response(), &session->Impedance()}) {
            for (int c = 0; c <= graph->CurveCount(); ++c) {
                std::vector<float>& curve = curves.emplace_back();
                curve.push_back(graph->Curve(c).Enabled ? 1.0f : 0.0f);
                for (int i = 0; i <= graph->Points(); ++i) curve.push_back(graph->Curves(c, i));
            }
        }
        return curves;
    }
    // The golden woofer with the given parameters changed, saved as the
    // driver file `name`; gives its path.
    std::string SaveWoofer(const std::string& name, std::initializer_list<std::pair<int, float>> changes) {
        clsLoudspeaker woofer = zeph::testing::GoldenWoofer();
        for (const auto& [parameter, value] : changes) woofer.SetParameter(parameter, Variant(value));
        std::string file = Path(name);
        EXPECT_TRUE(woofer.Save(ctx, file, true)) << name;
        return file;
    }
};

// A project opened before its window is shown: loading the window fills its
// type list again and keeps the opened type chosen, without recomputing.
TEST_F(ProjectWindowProcedures, LoadingTheWindowKeepsTheOpenedTypeChosen) {
    UnloadProjectWindow(*session);
    OpenType(1);
    const float level = session->Response().Curves(11, 200);
    LoadProjectWindow(*session);
    EXPECT_EQ(W().cmbFunzionamento.ListIndex(), 1);
    EXPECT_EQ(W().cmbFunzionamento.ListCount(), 4);
    EXPECT_FALSE(session->AggiornamentoInCorso);
    EXPECT_EQ(session->Response().Curves(11, 200), level);
}

// ---- Panels ---------------------------------------------------------------------

struct PanelCase {
    int type;
    std::vector<int> inputs;
    std::vector<int> results;
    std::vector<int> hidden;
    const char* leftHeading;
    const char* rightHeading;
    const char* row0Caption;
};

TEST_F(ProjectWindowProcedures, EachBoxTypeLaysOutItsRowsCaptionsAndStepButtons) {
    const PanelCase cases[] = {
        {0, {0, 2, 3}, {4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19}, {1, 11}, "text 80", "text 81",
         "Vc (dm³):"},
        {1, {0, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, "text 149", "", "Vb (dm³):"},
        {2, {0, 2, 3, 4, 10, 12, 13, 14, 15}, {5, 6, 7, 8, 9, 17}, {1, 11, 16, 18, 19}, "text 149", "text 46",
         "Vb (dm³):"},
        {3, {0, 2, 3, 4, 10, 12, 13, 14}, {1, 5, 6, 7, 8, 9, 11, 15, 17}, {16, 18, 19}, "text 135", "text 136",
         "Vb1 (dm³):"},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.type);
        OpenType(c.type);
        ProjectWindow& w = W();
        for (int i : c.inputs) {
            EXPECT_TRUE(w.txtValue[i].Visible && w.txtValue[i].Bold) << i;
            EXPECT_TRUE(w.LblVar[i].Visible && w.imgPlus[i].Visible && w.imgMinus[i].Visible) << i;
        }
        for (int i : c.results) {
            EXPECT_TRUE(w.txtValue[i].Visible && w.LblVar[i].Visible) << i;
            EXPECT_FALSE(w.txtValue[i].Bold || w.imgPlus[i].Visible || w.imgMinus[i].Visible) << i;
        }
        for (int i : c.hidden) EXPECT_FALSE(w.txtValue[i].Visible || w.LblVar[i].Visible || w.imgPlus[i].Visible) << i;
        EXPECT_EQ(w.lblCaption1Progetto.Caption, c.leftHeading);
        EXPECT_EQ(w.lblCaption2Progetto.Caption, c.rightHeading);
        EXPECT_EQ(w.LblVar[0].Caption, c.row0Caption);
        EXPECT_EQ(w.SystemPicture, c.type);
        // No vent program is registered: no vent button.
        EXPECT_FALSE(w.imgCallVent[0].Visible || w.imgCallVent[1].Visible);
        EXPECT_EQ(w.optVuota.Visible, c.type == 0);
        EXPECT_EQ(w.lblAssorbente.Visible, c.type == 0);
        EXPECT_EQ(w.cmbAssorbente1.Visible, c.type >= 2);
        // Building the panel focuses and frames row 0 and makes it the edited row.
        EXPECT_EQ(w.FocusedField, 0);
        EXPECT_TRUE(w.Shape1.Visible);
        EXPECT_EQ(w.Shape1.Left, kBoxLeft[0] - kTwipsPerPixel);
        EXPECT_EQ(w.CampoSelezionato, 0);
    }
}

TEST_F(ProjectWindowProcedures, RowFourteenReadsAlphaOnlyInTheSymmetricPanel) {
    OpenType(2);
    EXPECT_EQ(W().LblVarFont[14], kSymbolFont);
    EXPECT_EQ(W().LblVar[14].Caption, "a:");
    W().cmbFunzionamento.SetListIndex(0);
    EXPECT_EQ(W().LblVarFont[14], kPlainCaptionFont);
    EXPECT_EQ(W().LblVar[14].Caption, "Qec:");
}

// A mark belongs to the values of the panel it was made in: the next box
// type's panel shows none of them, also in a row it does not reset to
// black on white.
TEST_F(ProjectWindowProcedures, ARedRowIsNotCarriedIntoTheNextPanel) {
    OpenType(2);
    W().EvidenziaCampo(17, true);
    W().cmbFunzionamento.SetListIndex(3);  // row 17 is a result row there, not reset
    EXPECT_EQ(W().txtValue[17].BackColor, kColorWhite);
    W().EvidenziaCampo(12, true);
    W().cmbFunzionamento.SetListIndex(2);  // row 12 is reset in the symmetric panel
    EXPECT_EQ(W().txtValue[12].BackColor, kColorWhite);
}

TEST_F(ProjectWindowProcedures, CaptionsComeFromTheLanguage) {
    ProjectWindow& w = W();
    EXPECT_EQ(w.lblCaption.Caption, "text 12");
    EXPECT_EQ(w.lblAggiorna.Caption, "text 201");
    EXPECT_EQ(w.CallVentTip, "text 109-Pc");
    EXPECT_EQ(w.lblAssorbente.Caption, "text 0:");
    EXPECT_EQ(w.TipFlm, "text 51");
    EXPECT_EQ(w.cmbFunzionamento.ListCount(), 4);
}

// ---- Commit, Esc, arrows, wheel ---------------------------------------------------

TEST_F(ProjectWindowProcedures, EnterRecomputesFromTheTypedBoxAndTakesTheUndoCopy) {
    OpenType(0);
    ProjectSession& s = *session;
    Type(2, "60");
    EXPECT_EQ(W().OkPicture(), kOkRedPicture);
    EXPECT_NE(W().Text(2), FormatNumber(Variant(60.0f), 2));  // typed text stands until the commit
    Enter(2);
    EXPECT_EQ(W().OkPicture(), kOkBluePicture);
    EXPECT_FALSE(W().Shape1.Visible);
    EXPECT_EQ(s.SlotInteger(slot::CampoModificatoChiusa), 2);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Fc), 60.0f);
    // A closed box tuned to Fc takes Vc = Vas / ((Fc/Fs)^2 - 1) of the configured driver.
    const double fs = s.ConfiguredSpeaker.ParameterSingle(parameter::Fs);
    const double vas = s.ConfiguredSpeaker.ParameterSingle(parameter::Vas);
    EXPECT_NEAR(s.SlotNumber(slot::Vc), vas / ((60.0 / fs) * (60.0 / fs) - 1.0), 0.01);
    EXPECT_EQ(W().Text(0), FormatNumber(s.Slot(slot::Vc), 2));
    EXPECT_TRUE(Undo() == s.P());
    EXPECT_FALSE(s.frmGrafici.imgUndo.Enabled);
}

TEST_F(ProjectWindowProcedures, ARejectedValueIsMarkedAndStillTakesTheUndoCopy) {
    OpenType(0);
    ProjectSession& s = *session;
    const float vc = s.SlotNumber(slot::Vc);
    Type(3, "0,2");  // Qtc below the driver's Qts
    Enter(3);
    EXPECT_TRUE(s.SolveFailed);
    EXPECT_EQ(W().txtValue[3].BackColor, kColorRed);
    EXPECT_EQ(W().txtValue[3].ForeColor, kColorWhite);  // a red box keeps its white text
    EXPECT_FALSE(ui.shown.empty());
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Vc), vc);
    EXPECT_TRUE(Undo() == s.P());
}

// The models solve the edit apart from the project in force: a model that
// wrote results and marks and then refused leaves the project and every box
// as they were, but for the refused box, which still waits, marked.
TEST_F(ProjectWindowProcedures, ARefusedEditShowsNothingTheModelWroteBeforeRefusing) {
    OpenType(0);
    ProjectSession& s = *session;
    // A model runs as a plain function: what it writes is told through statics.
    static int result;
    static constexpr int kOtherInput = 2;
    result = -1;
    for (int i = 0; i < ProjectWindow::kFieldCount && result < 0; ++i)
        if (W().txtValue[static_cast<std::size_t>(i)].Visible && !W().txtValue[static_cast<std::size_t>(i)].Bold)
            result = i;
    ASSERT_GE(result, 0);
    const Progetto before = s.P();
    const std::string shown = W().Text(result);
    s.boxModels[0].Calcola = [](ModelSession& m, int, bool, bool) {
        m.Slot(slot::Fc) = Variant(99.0f);
        m.Fields().SetValue(result, Variant(99.0f));
        m.Fields().EvidenziaCampo(kOtherInput, true);
        m.Fields().EvidenziaCampo(0, true);
        m.SolveFailed = true;
    };
    Type(0, "77");
    Enter(0);
    EXPECT_TRUE(s.P() == before);
    EXPECT_EQ(W().Text(result), shown);
    EXPECT_EQ(W().txtValue[kOtherInput].BackColor, kColorWhite);
    EXPECT_EQ(W().Text(0), "77");
    EXPECT_TRUE(W().Waiting(0));
    EXPECT_EQ(W().txtValue[0].BackColor, kColorRed);
}

TEST_F(ProjectWindowProcedures, TheCommitWaitsWhileAWindowLoadsOrAPanelIsBuilt) {
    OpenType(0);
    ProjectSession& s = *session;
    s.records.ProgettoPrecedente.Valori[slot::Vc] = Variant(1.0f);
    Type(0, "20");
    for (bool* flag : {&s.CaricamentoInCorso, &s.AggiornamentoInCorso}) {
        *flag = true;
        ConfirmProject(s);
        *flag = false;
        EXPECT_EQ(W().OkPicture(), kOkRedPicture);
        EXPECT_FLOAT_EQ(Undo().Valori[slot::Vc].toSingle(), 1.0f);
    }
}

TEST_F(ProjectWindowProcedures, ArrowsStepAndRecomputeWithoutUndoCopyAndEscGoesBackToTheLastOk) {
    OpenType(0);
    ProjectSession& s = *session;
    const Progetto committed = Undo();
    W().SetFocus(0);
    EXPECT_FALSE(ValueBoxKeyDown(s, 0, kKeyCodeUp));
    EXPECT_FALSE(ValueBoxKeyDown(s, 0, kKeyCodeUp));
    EXPECT_EQ(W().Text(0), FormatNumber(Variant(42.0f), 2));
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Vc), 42.0f);
    EXPECT_TRUE(s.frmGrafici.imgUndo.Enabled);
    EXPECT_TRUE(Undo() == committed);
    EXPECT_EQ(W().OkPicture(), kOkBluePicture);

    ValueBoxKeyPress(s, 0, kKeyEscape);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Vc), 40.0f);
    EXPECT_EQ(W().Text(0), FormatNumber(Variant(40.0f), 2));

    // Esc after typing takes the typing back: no edit waits any more, and
    // the OK image says so.
    Type(0, "55");
    EXPECT_EQ(W().OkPicture(), kOkRedPicture);
    ValueBoxKeyPress(s, 0, kKeyEscape);
    EXPECT_EQ(W().Text(0), FormatNumber(Variant(40.0f), 2));
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Vc), 40.0f);
    EXPECT_EQ(W().OkPicture(), kOkBluePicture);

    // A result box is not stepped by the arrows.
    EXPECT_FALSE(ValueBoxKeyDown(s, 4, kKeyCodeUp));
    EXPECT_EQ(W().Text(4), FormatNumber(s.Slot(slot::Qec), 2));
}

// A step the model refuses, in a box that shows no results, changes nothing
// of the project: the field its values were solved from stays the one a
// save writes, not the box stepped.
TEST_F(ProjectWindowProcedures, AStepRefusedInABoxShowingNoResultsLeavesTheProjectAsItWas) {
    OpenType(0);
    ProjectSession& s = *session;
    ShowNoResults(s, NoResults::RefusedForDriver);
    const Progetto before = s.P();
    ASSERT_NE(s.SlotInteger(slot::CampoModificatoChiusa), 3);
    s.boxModels[0].Calcola = [](ModelSession& m, int, bool, bool) { m.SolveFailed = true; };
    W().SetFocus(3);
    const std::string shown = W().Text(3);
    EXPECT_FALSE(ValueBoxKeyDown(s, 3, kKeyCodeUp));
    EXPECT_NE(W().Text(3), shown);
    EXPECT_TRUE(s.P() == before);
    EXPECT_EQ(s.SlotInteger(slot::CampoModificatoChiusa), before.Valori[slot::CampoModificatoChiusa].toInteger());
    EXPECT_TRUE(s.ShowsNoResults());
    EXPECT_TRUE(W().Waiting(3));
}

TEST_F(ProjectWindowProcedures, EscAfterABoxTypeChangeShowsThePanelOfTheRestoredType) {
    OpenType(0);
    W().cmbFunzionamento.SetListIndex(1);
    ValueBoxKeyPress(*session, 0, kKeyEscape);
    EXPECT_EQ(session->SlotInteger(slot::TipoSistema), 0);
    EXPECT_EQ(W().cmbFunzionamento.ListIndex(), 0);
    EXPECT_EQ(W().LblVar[0].Caption, "Vc (dm³):");
    EXPECT_EQ(W().Text(0), FormatNumber(Variant(40.0f), 2));
}

TEST_F(ProjectWindowProcedures, PlusAndMinusStepMakeTheEditedRowAndCommit) {
    OpenType(1);
    ProjectSession& s = *session;
    W().SetFocus(0);
    PlusMinusClick(s, 2, 1);  // Fb 32 -> 33
    EXPECT_EQ(s.SlotInteger(slot::CampoModificatoReflex), 2);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Fb), 33.0f);
    EXPECT_TRUE(Undo() == s.P());

    // The double reflex stores no edited row.
    OpenType(3);
    const int edited[] = {slot::CampoModificatoChiusa, slot::CampoModificatoReflex, slot::CampoModificatoSim};
    std::vector<Variant> before;
    for (int e : edited) before.push_back(s.Slot(e));
    PlusMinusClick(s, 12, -1);  // Fb2 60 -> 59
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Fb2), 59.0f);
    EXPECT_TRUE(Undo() == s.P());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(s.Slot(edited[i]) == before[i]);
}

TEST_F(ProjectWindowProcedures, TheWheelStepsOnlyTheRememberedBoxUnderThePointerAndCommits) {
    OpenType(0);
    ProjectSession& s = *session;
    // Row 0 is remembered since the panel was built.
    WheelScroll(s, 1, 2);  // pointer over another box
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Vc), 40.0f);
    WheelScroll(s, 1, 0);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Vc), 41.0f);
    EXPECT_TRUE(Undo() == s.P());
    // A result box under the pointer is stepped too (the commit is held off
    // here, so that the model does not write its own result over the step).
    W().SetFocus(4);
    const std::string qec = W().Text(4);
    s.CaricamentoInCorso = true;
    WheelScroll(s, -1, 4);
    s.CaricamentoInCorso = false;
    EXPECT_NE(W().Text(4), qec);
    EXPECT_EQ(s.SlotInteger(slot::CampoModificatoChiusa), 4);
}

TEST_F(ProjectWindowProcedures, TheWheelKeepsSteppingItsBoxWhileTheModelMarksAnotherBoxRed) {
    OpenType(0);
    ProjectSession& s = *session;
    // A model that refuses the step by marking box 2 red, as a port too
    // small or a resonance too low does.
    s.boxModels[0].Calcola = [](ModelSession& session, int, bool, bool) { session.Fields().EvidenziaCampo(2, true); };
    W().SetFocus(0);
    for (int tick = 1; tick <= 3; ++tick) {
        WheelScroll(s, 1, 0);
        EXPECT_EQ(W().txtValue[2].BackColor, kColorRed) << tick;
        EXPECT_EQ(W().CampoSelezionato, 0) << tick;
        EXPECT_EQ(W().FocusedField, 0) << tick;
        EXPECT_FLOAT_EQ(ParseNumber(W().Text(0)), 40.0f + tick) << tick;
    }
    // Outside a turn a mark alone moves no focus either: the box takes it
    // only when the user's own edit in it is refused.
    W().EvidenziaCampo(2, true);
    EXPECT_EQ(W().FocusedField, 0);
    W().EditedByUser = 2;
    W().EvidenziaCampo(2, true);
    EXPECT_EQ(W().FocusedField, 2);
}

TEST_F(ProjectWindowProcedures, ALanguageSwitchKeepsTheMarksTheTypedTextAndTheRememberedBox) {
    OpenType(1);
    ProjectSession& s = *session;
    W().EvidenziaCampo(3, true);  // a port too small, marked red
    W().SetText(0, "77");          // typed, not confirmed
    W().SetFocus(0);
        // The switch fills the type list again in the new language and chooses
    // the project's type in it.
    FillBoxTypeList(s);
    ReselectLists(s);
    EXPECT_EQ(W().cmbFunzionamento.ListIndex(), 1);
    EXPECT_EQ(W().txtValue[3].BackColor, kColorRed);
    EXPECT_EQ(W().Text(0), "77");
    EXPECT_EQ(W().CampoSelezionato, 0);
    EXPECT_EQ(W().FocusedField, 0);
    EXPECT_EQ(W().OkPicture(), kOkRedPicture);
}

// ---- Lists ----------------------------------------------------------------------

TEST_F(ProjectWindowProcedures, AVentedAlignmentIsAppliedAgainByTheNextOkUntilABoxIsFocused) {
    OpenType(1);
    ProjectSession& s = *session;
    ASSERT_GT(W().cmbAllineamento.ListCount(), 2);
    W().cmbAllineamento.SetListIndex(1);
    EXPECT_EQ(s.SlotInteger(slot::AllineamentoReflex), 1);
    EXPECT_EQ(s.SlotInteger(slot::CampoModificatoReflex), -1);
    EXPECT_EQ(W().CampoSelezionato, -1);
    EXPECT_FALSE(W().AllineamentoInCorso);
    EXPECT_TRUE(W().Shape1.Visible);
    EXPECT_EQ(W().Shape1.Left, kAlignmentListLeft - kTwipsPerPixel);
    const float vb = s.SlotNumber(slot::Vb);

    // The wheel waits for a focus.
    WheelScroll(s, 1, 0);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Vb), vb);

    // OK applies the alignment again and keeps it chosen.
    ConfirmProject(s);
    EXPECT_EQ(s.SlotInteger(slot::CampoModificatoReflex), 0);
    EXPECT_EQ(W().cmbAllineamento.ListIndex(), 1);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Vb), vb);

    // A focused box drives the next OK; a value that departs from the
    // alignment drops it.
    Type(0, "80");
    Enter(0);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Vb), 80.0f);
    EXPECT_EQ(W().cmbAllineamento.ListIndex(), 0);
    EXPECT_EQ(s.SlotInteger(slot::AllineamentoReflex), 0);
    EXPECT_TRUE(W().Shape1.Visible);  // the frame moved onto the list
    EXPECT_EQ(W().Shape1.Left, kAlignmentListLeft - kTwipsPerPixel);
}

// A vented alignment the driver cannot reach is refused with its message and
// leaves the project as it was: the list, the alignment and the mark that
// makes the next OK apply an alignment keep what they had, so that no later
// commit, save or open applies the refused one.
TEST_F(ProjectWindowProcedures, ARefusedVentedAlignmentKeepsTheAlignmentTheProjectHad) {
    const struct {
        const char* name;
        int before;     // the alignment chosen first, 0 none
        bool committed;  // and committed with OK
    } cases[] = {{"no alignment", 0, false}, {"an alignment waiting for its OK", 2, false},
                 {"a committed alignment", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenType(1);
        ProjectSession& s = *session;
        W().cmbAllineamento.SetListIndex(c.before);
        if (c.committed) ConfirmProject(s);
        const Variant mark = s.Slot(slot::CampoModificatoReflex);
        const float vb = s.SlotNumber(slot::Vb);
        // A driver whose Qts no alignment of the table reaches.
        s.ConfiguredSpeaker.SetParameter(parameter::Qts, Variant(0.02f));
        ui.shown.clear();
        W().cmbAllineamento.SetListIndex(3);
        // The refusal names the Qts the row takes and the driver's.
        EXPECT_EQ(ui.ShownTexts(), std::vector<std::string>{"text 450"});
        EXPECT_EQ(W().cmbAllineamento.ListIndex(), c.before);
        EXPECT_EQ(s.SlotInteger(slot::AllineamentoReflex), c.before);
        EXPECT_EQ(s.Slot(slot::CampoModificatoReflex), mark);
        EXPECT_EQ(s.SlotNumber(slot::Vb), vb);
    }
}

// Each vented alignment after a leakage Q at and beyond the range the
// alignments work with (it is clamped to 2.4 .. 20), for a driver whose Qts
// the row is designed for: either a box of positive volume and tuning, or a
// refusal before anything is stored, the list back on "---". C4 asks for a
// negative volume below Ql 2.6.
TEST_F(ProjectWindowProcedures, AVentedAlignmentGivesABoxOrChangesNothingWhateverTheLeakageQ) {
    OpenType(1);
    ProjectSession& s = *session;
    const AlignmentTables& t = s.Allineamenti;
    int refusals = 0;
    for (const char* typed : {"1", "2.4", "100"}) {
        for (int row = 1; row <= t.NumeroAllineamenti(1); ++row) {
            SCOPED_TRACE(std::string("Ql ") + typed + ", " + t.NomiAllineamenti(1, row));
            W().cmbAllineamento.SetListIndex(0);
            Type(3, typed);
            Enter(3);
            const double ql = std::clamp(ParseNumber(typed), 2.4f, 20.0f);
            const double q = 1 / (1 / t.ColonneReflex(1, row) - t.ColonneReflex(2, row) / ql);
            s.ConfiguredSpeaker.SetParameter(parameter::Qts, Variant(static_cast<float>(std::abs(q))));
            const Progetto before = s.P();
            ui.shown.clear();
            W().cmbAllineamento.SetListIndex(row);
            EXPECT_FLOAT_EQ(s.SlotSingle(slot::Ql), static_cast<float>(ql));
            EXPECT_EQ(W().Text(3), FormatNumber(Variant(static_cast<float>(ql)), 2));
            if (ui.shown.empty()) {
                EXPECT_EQ(W().cmbAllineamento.ListIndex(), row);
                EXPECT_GT(s.SlotSingle(slot::Vb), 0);
                EXPECT_GT(s.SlotSingle(slot::Fb), 0);
                EXPECT_EQ(W().Text(0), FormatNumber(s.Slot(slot::Vb), 2));
                continue;
            }
            ++refusals;
            EXPECT_EQ(ui.ShownTexts(), std::vector<std::string>{"text 495"});
            EXPECT_EQ(W().cmbAllineamento.ListIndex(), 0);
            EXPECT_EQ(s.SlotInteger(slot::AllineamentoReflex), 0);
            for (int index : {slot::Vb, slot::Fb, slot::RapportoAllineamento, slot::Ft, slot::Qt})
                EXPECT_EQ(s.Slot(index), before.Valori[static_cast<std::size_t>(index)]) << index;
            EXPECT_EQ(W().Text(0), FormatNumber(s.Slot(slot::Vb), 2));
        }
    }
    // C4 at Ql 1 and 2.4.
    EXPECT_EQ(refusals, 2);
}

// Extreme drivers: whatever the table gives for them, the box stored is one
// of positive volume and tuning, or none at all.
TEST_F(ProjectWindowProcedures, AVentedAlignmentStoresNoBoxTheDriverCannotGive) {
    OpenType(1);
    ProjectSession& s = *session;
    const struct {
        int parameter;
        float value;
    } drivers[] = {{parameter::Fs, 1e-30f}, {parameter::Fs, 1e30f}, {parameter::Vas, 1e-30f},
                   {parameter::Vas, 3e38f}, {parameter::Qts, 1e-30f}, {parameter::Qts, 3e38f}};
    for (const auto& d : drivers) {
        for (int row = 1; row <= s.Allineamenti.NumeroAllineamenti(1); ++row) {
            SCOPED_TRACE(std::to_string(d.parameter) + " " + ::testing::PrintToString(d.value) + ", row " + std::to_string(row));
            OpenType(1);
            s.ConfiguredSpeaker.SetParameter(parameter::Qts, Variant(s.Allineamenti.ColonneReflex(1, row)));
            s.ConfiguredSpeaker.SetParameter(d.parameter, Variant(d.value));
            const Progetto before = s.P();
            ui.shown.clear();
            W().cmbAllineamento.SetListIndex(row);
            if (W().cmbAllineamento.ListIndex() == row) {
                EXPECT_GT(s.SlotSingle(slot::Vb), 0);
                EXPECT_GT(s.SlotSingle(slot::Fb), 0);
            } else {
                EXPECT_EQ(ui.shown.size(), 1u);
                EXPECT_EQ(W().cmbAllineamento.ListIndex(), 0);
                EXPECT_TRUE(s.P() == before);
            }
        }
    }
}

// A symmetric box whose sealed chamber is kept at its resonance (a value of
// the vented chamber was entered last) is solved again for another driver:
// the chamber's volume and total Q are those the resonance gives with the
// driver as now configured, whether another driver is loaded or the
// arrangement changes. The project as opened keeps the values it was saved
// with.
TEST_F(ProjectWindowProcedures, ASymmetricChamberKeptAtItsResonanceFollowsANewDriver) {
    ProjectFileData data = Project(2);
    data.values[slot::CampoModificatoSim] = Variant(2);
    OpenType(2, data);
    ProjectSession& s = *session;
    EXPECT_FLOAT_EQ(s.SlotSingle(slot::QtcSim), 0.707f);
    EXPECT_FLOAT_EQ(s.SlotSingle(slot::VcSim), 30.0f);
    const auto expectTheChamberOfTheConfiguredDriver = [&s, this](const std::string& step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(ui.shown.empty());
        const clsLoudspeaker& d = s.ConfiguredSpeaker;
        const double ratio = 55.0 / d.ParameterSingle(parameter::Fs);
        EXPECT_NEAR(s.SlotSingle(slot::QtcSim), d.ParameterSingle(parameter::Qts) * ratio, 1e-5);
        EXPECT_NEAR(s.SlotSingle(slot::VcSim), d.ParameterSingle(parameter::Vas) / (ratio * ratio - 1), 1e-3);
        EXPECT_FLOAT_EQ(s.SlotSingle(slot::FcSim), 55.0f);
        EXPECT_FLOAT_EQ(s.SlotSingle(slot::FbSim), 50.0f);
        EXPECT_FLOAT_EQ(s.SlotSingle(slot::VbSim), 40.0f);
        EXPECT_EQ(W().Text(10), FormatNumber(s.Slot(slot::VcSim), 2));
        EXPECT_EQ(W().Text(13), FormatNumber(s.Slot(slot::QtcSim), 2));
        EXPECT_EQ(W().Text(15), FormatNumber(s.Slot(slot::QSim), 2));
    };

    const std::string file =
        SaveWoofer("other.spk", {{parameter::Fs, 25.0f}, {parameter::Qts, 0.45f}, {parameter::Vas, 90.0f}});
    ui.shown.clear();
    LoadSpeaker(s, file, true);
    expectTheChamberOfTheConfiguredDriver("another driver");
    const float vc = s.SlotSingle(slot::VcSim);

    LoadConfigurationWindow(s);
    InstallConfigurationWindowHandlers(s);
    s.frmConfigurazione.cmbConfigurazione.SetListIndex(1);
    ASSERT_EQ(s.SlotInteger(slot::Configurazione), 1);
    expectTheChamberOfTheConfiguredDriver("two drivers");
    EXPECT_NE(s.SlotSingle(slot::VcSim), vc);
}

// So does a double-reflex alignment: a driver of extreme Vas or Fs, with
// a Qts in the table's range, stores two boxes of finite volume and tuning
// above 0 that the box then computes, or none at all (the volumes
// overflow, or a tiny Fs gives tunings the box cannot be solved at).
TEST_F(ProjectWindowProcedures, ADoubleReflexAlignmentStoresNoBoxTheDriverCannotGive) {
    OpenType(3);
    ProjectSession& s = *session;
    const struct {
        int parameter;
        float value;
    } drivers[] = {{parameter::Vas, 3e38f}, {parameter::Vas, 1e30f}, {parameter::Fs, 3e38f},
                   {parameter::Fs, 1e-30f},  {parameter::Vas, 1e-30f}};
    int refusals = 0;
    for (const auto& d : drivers) {
        for (int row = 1; row <= s.Allineamenti.NumeroAllineamenti(3); ++row) {
            SCOPED_TRACE(std::to_string(d.parameter) + " " + ::testing::PrintToString(d.value) + ", row " + std::to_string(row));
            OpenType(3);
            s.ConfiguredSpeaker.SetParameter(parameter::Qts, Variant(0.4f));
            s.ConfiguredSpeaker.SetParameter(d.parameter, Variant(d.value));
            const Progetto before = s.P();
            ui.shown.clear();
            W().cmbAllineamento.SetListIndex(row);
            if (ui.shown.empty()) {
                for (int index : {slot::Vb1, slot::Fb1, slot::Vb2, slot::Fb2}) {
                    EXPECT_TRUE(std::isfinite(s.SlotSingle(index))) << index;
                    EXPECT_GT(s.SlotSingle(index), 0) << index;
                }
                continue;
            }
            ++refusals;
            EXPECT_EQ(W().cmbAllineamento.ListIndex(), 0);
            EXPECT_TRUE(s.P() == before);
        }
    }
    EXPECT_GT(refusals, 0);
}

// So is one whose port was entered last: the port belongs to the vented
// chamber, so another driver gives the box what a value of the vented
// chamber gives it, the chamber and alpha that the resonance and the
// vented chamber give with the new driver. Saved and reopened, it shows
// the same; the port entered again with the same driver keeps the box.
TEST_F(ProjectWindowProcedures, ASymmetricBoxWithItsPortEnteredLastFollowsANewDriver) {
    ProjectFileData data = Project(2);
    data.values[slot::CampoModificatoSim] = Variant(4);
    OpenType(2, data);
    ProjectSession& s = *session;
    EXPECT_FLOAT_EQ(s.SlotSingle(slot::QtcSim), 0.707f);
    EXPECT_FLOAT_EQ(s.SlotSingle(slot::AlfaSim), 1.5f);

    const std::string file =
        SaveWoofer("other.spk", {{parameter::Fs, 25.0f}, {parameter::Qts, 0.45f}, {parameter::Vas, 90.0f}});
    ui.shown.clear();
    LoadSpeaker(s, file, true);
    EXPECT_TRUE(ui.shown.empty());
    const clsLoudspeaker& d = s.ConfiguredSpeaker;
    const double ratio = 55.0 / d.ParameterSingle(parameter::Fs);
    const double k = ratio * ratio - 1;
    const double vas = d.ParameterSingle(parameter::Vas);
    EXPECT_NEAR(s.SlotSingle(slot::QtcSim), d.ParameterSingle(parameter::Qts) * ratio, 1e-5);
    EXPECT_NEAR(s.SlotSingle(slot::VcSim), vas / k, 1e-3);
    EXPECT_NEAR(s.SlotSingle(slot::AlfaSim), vas / 40.0 / (1 + k), 1e-5);
    EXPECT_FLOAT_EQ(s.SlotSingle(slot::FcSim), 55.0f);
    EXPECT_FLOAT_EQ(s.SlotSingle(slot::FbSim), 50.0f);
    EXPECT_FLOAT_EQ(s.SlotSingle(slot::VbSim), 40.0f);
    EXPECT_EQ(W().Text(13), FormatNumber(s.Slot(slot::QtcSim), 2));
    EXPECT_EQ(W().Text(14), FormatNumber(s.Slot(slot::AlfaSim), 2));

    const ProjectValues solved = s.P().Valori;
    const std::vector<int> box = {slot::QtcSim, slot::VcSim, slot::AlfaSim, slot::QSim, slot::FcSim, slot::VbSim};
    const auto expectTheBoxSolved = [&s, &solved, &box](const std::string& step) {
        SCOPED_TRACE(step);
        for (int index : box)
            EXPECT_FLOAT_EQ(s.SlotSingle(index), solved[static_cast<std::size_t>(index)].toSingle()) << index;
    };
    std::string saved = Path("port.tundo");
    StoreProject(s, saved, true);
    Open(saved);
    EXPECT_TRUE(ui.shown.empty());
    expectTheBoxSolved("reopened");

    Type(4, "120");
    Enter(4);
    expectTheBoxSolved("the port entered again");
}

// A driver the box cannot be computed for: the sealed box with its
// resonance given, the symmetric box with its chamber kept at its resonance,
// and a driver whose Fs is above that resonance; either box with its total
// Q given, and an added resistance that takes Qts above it. The refusal is
// shown, the box shows no results of the driver before, its values stay as
// they were, and the project saved so reopens the same way. A driver that
// can give the box again computes it, on screen as after a save and reopen,
// whether the refusal came from the driver change or from the open.
TEST_F(ProjectWindowProcedures, ABoxRefusedForANewDriverShowsNoResultsAndReopensSo) {
    const std::string driver = SaveWoofer("above.spk", {{parameter::Fs, 60.0f}});
    std::string golden = Path("golden.spk");
    ASSERT_TRUE(zeph::testing::GoldenWoofer().Save(ctx, golden, true));
    const auto loadTheDriver = [this, &driver] { LoadSpeaker(*session, driver, true); };
    const auto loadTheGoldenDriver = [this, &golden] { LoadSpeaker(*session, golden, true); };
    const auto resistance = [this](const char* ra) {
        LoadConfigurationWindow(*session);
        InstallConfigurationWindowHandlers(*session);
        session->frmConfigurazione.txtRa.Text = ra;
        ConfigurationOk(*session);
    };
    // An added resistance that takes Qts above the box's total Q.
    const auto addResistance = [this, &resistance] {
        resistance("10");
        ASSERT_GT(session->ConfiguredSpeaker.ParameterSingle(parameter::Qts), 0.8f);
    };
    const auto removeResistance = [&resistance] { resistance("0"); };
    const struct {
        int type;
        int editedSlot;
        int edited;
        std::function<void()> change;
        std::function<void()> changeBack;
    } cases[] = {{0, slot::CampoModificatoChiusa, 2, loadTheDriver, loadTheGoldenDriver},
                 {2, slot::CampoModificatoSim, 2, loadTheDriver, loadTheGoldenDriver},
                 {0, slot::CampoModificatoChiusa, 3, addResistance, removeResistance},
                 {2, slot::CampoModificatoSim, 13, addResistance, removeResistance}};
    // The result boxes shown (an input box keeps what the user typed).
    const auto results = [this] {
        std::vector<std::string> shown;
        for (const TextBoxState& box : W().txtValue)
            if (box.Visible && !box.Bold) shown.push_back(box.Text);
        return shown;
    };
    // The slots whose values differ, but for the name (a project takes it
    // from its file) and the driver's file and configuration the user
    // changed; a file gives a whole number back as an integer.
    const auto differences = [](const ProjectValues& a, const ProjectValues& b) {
        std::vector<std::size_t> different;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i == slot::NomeProgetto || i == slot::PercorsoAltoparlante || i == slot::Ra ||
                i == slot::ReConfigurazione || i == slot::MmsConfigurazione)
                continue;
            if (a[i].toText() != b[i].toText()) different.push_back(i);
        }
        return different;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("box type " + std::to_string(c.type) + ", field " + std::to_string(c.edited));
        ProjectFileData data = Project(c.type);
        data.values[static_cast<std::size_t>(c.editedSlot)] = Variant(c.edited);
        OpenType(c.type, data);
        ProjectSession& s = *session;
        const std::vector<std::string> computed = results();
        ASSERT_FALSE(computed.empty());
        ASSERT_FALSE(computed.front().empty());
        const ProjectValues before = s.P().Valori;
        ui.shown.clear();
        c.change();
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(differences(s.P().Valori, before), std::vector<std::size_t>{});
        EXPECT_EQ(results(), std::vector<std::string>(computed.size()));
        EXPECT_TRUE(s.ShowsNoResults());

        std::string saved = Path("refused" + std::to_string(c.type) + ".tundo");
        StoreProject(s, saved, true);
        ui.shown.clear();
        Open(saved);
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(differences(s.P().Valori, before), std::vector<std::size_t>{});
        EXPECT_EQ(results(), std::vector<std::string>(computed.size()));
        EXPECT_TRUE(s.ShowsNoResults());

        // The driver changed back, after the refused change and after the
        // refused open: the box is computed, and reopens as it is shown.
        for (bool reopened : {true, false}) {
            SCOPED_TRACE(reopened ? "after the open" : "after the change");
            if (!reopened) {
                c.change();
                ASSERT_TRUE(s.ShowsNoResults());
            }
            ui.shown.clear();
            c.changeBack();
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_FALSE(s.ShowsNoResults());
            const std::vector<std::string> shown = results();
            ASSERT_EQ(shown.size(), computed.size());
            EXPECT_NE(shown.front(), "");
            const ProjectValues values = s.P().Valori;
            StoreProject(s, saved, true);
            Open(saved);
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(results(), shown);
            EXPECT_EQ(differences(s.P().Valori, values), std::vector<std::size_t>{});
        }
    }
}

// A restore brings back a project the driver gives, also over a box that
// shows no results because the driver refused it: a memory of the vented
// box, recalled over the sealed box refused for a driver of higher Fs,
// shows the vented box computed, as Esc and the undo image show the
// project of the last OK.
TEST_F(ProjectWindowProcedures, ARestoreOverABoxRefusedForItsDriverShowsTheRestoredResults) {
    const std::string driver = SaveWoofer("above.spk", {{parameter::Fs, 60.0f}});
    const std::function<void(ProjectSession&)> restores[] = {
        [](ProjectSession& s) { MemoryButtonClick(s, 0); },
        [](ProjectSession& s) {
            AbilitaUndo(s);
            UndoImageClick(s);
        },
        [](ProjectSession& s) { RevertChanges(s); }};
    for (const auto& restore : restores) {
        ProjectFileData data = Project(1);
        data.values[slot::CampoModificatoChiusa] = Variant(2);
        OpenType(1, data);
        ProjectSession& s = *session;
        s.records.MemorieUsate.fill(0);
        MemoryButtonClick(s, 0);
        const std::string f3 = W().Text(7);
        ASSERT_NE(f3, "");
        ChooseBoxType(s, 0);
        ASSERT_NE(W().Text(7), "");
        LoadSpeaker(s, driver, true);
        ASSERT_TRUE(s.ShowsNoResults());
        // The undo copy and Esc go back to the vented box of the open.
        s.records.ProgettoPrecedente = s.records.Memorie[0];
        restore(s);
        EXPECT_EQ(s.SlotInteger(slot::TipoSistema), 1);
        EXPECT_FALSE(s.ShowsNoResults());
        EXPECT_NE(W().Text(7), "");
        EXPECT_TRUE(s.Response().Curve(response_curve::TotalSpl).Enabled);
    }
}

// An alignment the driver cannot take, picked for a box that shows no
// results (its driver refused it): the box still shows none, neither the
// totals nor the response figures of the driver before.
TEST_F(ProjectWindowProcedures, AnAlignmentRefusedForABoxWithNoResultsShowsNone) {
    // (The double-reflex box refused only a driver of Fs 1e-30 Hz, which no
    // driver file is read with any more.)
    const struct {
        int type;
        float fs;
    } cases[] = {{0, 60.0f}, {2, 60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("box type " + std::to_string(c.type));
        ProjectFileData data = Project(c.type);
        data.values[slot::CampoModificatoChiusa] = Variant(2);
        data.values[slot::CampoModificatoSim] = Variant(2);
        OpenType(c.type, data);
        ProjectSession& s = *session;
        const std::string driver =
            SaveWoofer("refusing" + std::to_string(c.type) + ".spk", {{parameter::Fs, c.fs}, {parameter::Qts, 2.0f}});
        LoadSpeaker(s, driver, true);
        ASSERT_TRUE(s.ShowsNoResults());

        ui.shown.clear();
        W().cmbAllineamento.SetListIndex(1);
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(W().cmbAllineamento.ListIndex(), 0);
        EXPECT_TRUE(s.ShowsNoResults());
        for (const TextBoxState& box : W().txtValue) {
            if (box.Visible && !box.Bold) {
                EXPECT_EQ(box.Text, "");
            }
        }
        EXPECT_FALSE(s.Response().Curve(response_curve::TotalSpl).Enabled);
        EXPECT_FALSE(s.Impedance().Curve(impedance_curve::TotalImpedance).Enabled);
    }
}

// The same for every box type, whose alignments the driver's Qts limits
// too: the refused alignment is not chosen, and the project with its
// filters and the values shown stay as they were.
TEST_F(ProjectWindowProcedures, ARefusedAlignmentOfAnyBoxLeavesTheProjectAsItWas) {
    const struct {
        int type;
        int alignment;  // one that brings an assisting filter where the box has one
        const char* message;
    } cases[] = {{0, 5, "text 451"}, {1, 6, "text 450"}, {2, 1, "text 451"}, {3, 1, "error 17"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("box type " + std::to_string(c.type));
        OpenType(c.type, Project(c.type, true, true));
        ProjectSession& s = *session;
        const bool activeShown = s.frmFiltroAttivo.Loaded, passiveShown = s.frmFiltroPassivo.Loaded;
        ASSERT_TRUE(passiveShown);
        // A driver whose Qts is above the sealed box's (and the symmetric
        // chamber's) Qtc of every alignment and outside what the vented and
        // double-reflex alignments accept.
        s.ConfiguredSpeaker.SetParameter(parameter::Qts, Variant(1.5f));
        const Progetto before = s.P();
        std::vector<std::string> shown;
        for (const TextBoxState& box : W().txtValue) shown.push_back(box.Text);
        ui.shown.clear();
        W().cmbAllineamento.SetListIndex(c.alignment);
        EXPECT_EQ(ui.ShownTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(W().cmbAllineamento.ListIndex(), 0);
        EXPECT_TRUE(s.P() == before);
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(W().txtValue[i].Text, shown[i]) << "box " << i;
        EXPECT_EQ(s.frmFiltroAttivo.Loaded, activeShown);
        EXPECT_EQ(s.frmFiltroPassivo.Loaded, passiveShown);
    }
}

// An alignment whose box then cannot be computed (a driver without a force
// factor has no excursion to work out; a project's file may still hold one)
// is refused as one the driver's Qts cannot take, for every box type: the
// list keeps the alignment the project had, and the record, its filters, the
// boxes and the curves stay as they were, never the alignment's name over
// values it did not give. The models' words are said once. A vented box's
// leakage Q out of the range the alignments work with is brought into it
// all the same, and shown.
TEST_F(ProjectWindowProcedures, AnAlignmentWhoseBoxCannotBeComputedLeavesTheProjectAsItWas) {
    constexpr int kQlBox = 3;
    const struct {
        int type;
        int alignment;
        float ql;        // the vented box's leakage Q as opened (0: the project's)
        float clamped;  // and as it is kept
    } cases[] = {
        {0, 3, 0, 0},      // Butterworth
        {0, 5, 0, 0},      // one that brings its filter
        {1, 3, 0, 0},      // B4
        {1, 6, 0, 0},      // one that brings its filter
        {1, 3, 50, 20},    // the leakage Q clamp survives the refusal
        {1, 3, 1, 2.4f},
        {2, 1, 0, 0},
        {3, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("box type " + std::to_string(c.type) + ", alignment " + std::to_string(c.alignment) + ", Ql " +
                     std::to_string(c.ql));
        ProjectFileData data = Project(c.type, true, true);
        if (c.ql > 0) data.values[slot::Ql] = Variant(c.ql);
        OpenType(c.type, data);
        ProjectSession& s = *session;
        s.ConfiguredSpeaker.SetParameter(parameter::Bxl, Variant(0.0f));
        s.ConfiguredSpeaker.SetParameter(parameter::Xmx, Variant(0.0f));
        Progetto before = s.P();
        const bool activeShown = s.frmFiltroAttivo.Loaded, passiveShown = s.frmFiltroPassivo.Loaded;
        std::vector<std::string> shown;
        for (const TextBoxState& box : W().txtValue) shown.push_back(box.Text);
        if (c.clamped > 0) {
            ASSERT_EQ(W().Text(kQlBox), FormatNumber(Variant(c.ql), 2));
            before.Valori[slot::Ql] = Variant(c.clamped);
            shown[kQlBox] = FormatNumber(Variant(c.clamped), 2);
        }
        const std::vector<std::vector<float>> drawn = Drawn();
        ui.shown.clear();
        ChooseAlignment(s, c.alignment);
        EXPECT_EQ(ui.ShownTexts().size(), 1u) << ::testing::PrintToString(ui.ShownTexts());
        EXPECT_TRUE(Drawn() == drawn);
        EXPECT_EQ(W().cmbAllineamento.ListIndex(), 0);
        EXPECT_TRUE(s.P() == before);
        for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(W().txtValue[i].Text, shown[i]) << "box " << i;
        EXPECT_EQ(s.frmFiltroAttivo.Loaded, activeShown);
        EXPECT_EQ(s.frmFiltroPassivo.Loaded, passiveShown);
        EXPECT_FALSE(s.SolveFailed);
    }
}

TEST_F(ProjectWindowProcedures, NoAlignmentRecordsZeroChangesNothingAndKeepsTheWheel) {
    OpenType(1);
    ProjectSession& s = *session;
    W().cmbAllineamento.SetListIndex(1);
    ConfirmProject(s);
    W().SetFocus(0);
    const Progetto before = s.P();
    W().cmbAllineamento.SetListIndex(0);
    EXPECT_EQ(s.SlotInteger(slot::AllineamentoReflex), 0);
    EXPECT_EQ(s.SlotNumber(slot::Vb), before.Valori[slot::Vb].toSingle());
    EXPECT_TRUE(W().Shape1.Visible);
    EXPECT_EQ(W().CampoSelezionato, 0);
    EXPECT_TRUE(Undo() == before);  // no undo copy
}

TEST_F(ProjectWindowProcedures, AnAbsorbentChoiceSetsBothSymmetricChambersAndCommitsOrReappliesTheAlignment) {
    OpenType(2);
    ProjectSession& s = *session;
    const float gross = s.SlotNumber(slot::VolumeLordo1);
    W().cmbAssorbente2.SetListIndex(1);
    EXPECT_EQ(W().cmbAssorbente1.ListIndex(), 1);
    EXPECT_EQ(s.SlotInteger(slot::AssorbenteSim1), 1);
    EXPECT_EQ(s.SlotInteger(slot::AssorbenteSim2), 1);
    EXPECT_NE(s.SlotNumber(slot::VolumeLordo1), gross);  // the filled chamber was computed
    EXPECT_TRUE(Undo() == s.P());

    // With an alignment chosen the alignment is applied again, and that is
    // the project's, which Esc comes back to.
    ASSERT_GT(W().cmbAllineamento.ListCount(), 1);
    W().cmbAllineamento.SetListIndex(1);
    W().cmbAssorbente1.SetListIndex(0);
    EXPECT_EQ(W().cmbAssorbente2.ListIndex(), 0);
    EXPECT_EQ(s.SlotInteger(slot::AssorbenteSim2), 0);
    EXPECT_EQ(s.SlotInteger(slot::AllineamentoSim), W().cmbAllineamento.ListIndex());
    EXPECT_TRUE(Undo() == s.P());
}

TEST_F(ProjectWindowProcedures, DoubleReflexAbsorbentIsStoredPerBox) {
    OpenType(3);
    W().cmbAssorbente2.SetListIndex(1);
    EXPECT_EQ(session->SlotInteger(slot::AssorbenteDR2), 1);
    EXPECT_EQ(session->SlotInteger(slot::AssorbenteDR1), 0);
    EXPECT_EQ(W().cmbAssorbente1.ListIndex(), 0);
}

// The column chosen is the project's: Esc after a later typing keeps it.
TEST_F(ProjectWindowProcedures, TheFilledOptionRedrawsTheSealedBoxAndTakesTheUndoCopy) {
    OpenType(0);
    ProjectSession& s = *session;
    const float empty = s.Response().Curves(response_curve::TotalSpl, 150);
    ChooseEmptyFull(s, true);
    EXPECT_EQ(s.SlotInteger(slot::GraficoChiusa), 2);
    EXPECT_FALSE(W().optVuota.Value());
    EXPECT_NE(s.Response().Curves(response_curve::TotalSpl, 150), empty);
    EXPECT_TRUE(Undo() == s.P());
    ChooseEmptyFull(s, false);
    EXPECT_EQ(s.SlotInteger(slot::GraficoChiusa), 0);
    EXPECT_FLOAT_EQ(s.Response().Curves(response_curve::TotalSpl, 150), empty);
}

// ---- Keys and drive level --------------------------------------------------------------

TEST_F(ProjectWindowProcedures, KeysOfInputAndResultBoxes) {
    OpenType(0);
    ProjectSession& s = *session;
    struct Case {
        char32_t key;
        bool inputPasses;
        bool inputRed;
        bool resultPasses;
    };
    // The OK image follows what the box shows, not the keys: a key that
    // passes leaves it to the box's text (a copy changes none).
    const Case cases[] = {
        {U'7', true, true, false},          {U',', true, true, false},
        {kKeyBackspace, true, true, false}, {kKeyCtrlX, true, true, false},
        {kKeyCtrlC, true, false, true},     {U'.', true, true, false},
        {U'-', false, false, false},        {U'a', false, false, false},
    };
    for (const Case& c : cases) {
        const std::string shown = W().Text(0);
        const KeyOutcome input = ValueBoxKeyPress(s, 0, c.key);
        EXPECT_EQ(input.pass, c.inputPasses) << static_cast<int>(c.key);
        if (c.inputRed) W().SetText(0, shown + "1");  // the box took the key
        EXPECT_EQ(W().OkPicture() == kOkRedPicture, c.inputRed) << static_cast<int>(c.key);
        W().SetText(0, shown);
        EXPECT_EQ(ValueBoxKeyPress(s, 4, c.key).pass, c.resultPasses) << static_cast<int>(c.key);
        EXPECT_EQ(W().OkPicture(), kOkBluePicture);
    }
    // A paste rewrites the clipboard first and leaves the OK image as it is.
    const KeyOutcome paste = ValueBoxKeyPress(s, 0, kKeyCtrlV);
    EXPECT_TRUE(paste.pass && paste.rewriteClipboard);
    EXPECT_EQ(W().OkPicture(), kOkBluePicture);
    EXPECT_EQ(RewritePastedNumber("12.5 Hz"), FormatNumber(Variant(12.5f), 2));
    EXPECT_FALSE(ValueBoxKeyPress(s, 4, kKeyCtrlV).pass);
    // Insert and Delete edit input boxes only.
    EXPECT_TRUE(ValueBoxKeyDown(s, 0, 46));
    EXPECT_FALSE(ValueBoxKeyDown(s, 4, 46));
    EXPECT_FALSE(ValueBoxKeyDown(s, 4, 45));
}

TEST_F(ProjectWindowProcedures, PowerAndLowerLimitAreCheckedStoredAndCommitted) {
    OpenType(0);
    ProjectSession& s = *session;
    struct Case {
        DriveBox box;
        const char* text;
        bool accepted;
        bool computed = true;  // false: the sealed box refuses it
    };
    // (Pg 0 drives nothing: refused, as every model would fill another in.)
    const Case cases[] = {
        {DriveBox::Pg, "1000", true},     {DriveBox::Pg, "1000,01", false}, {DriveBox::Pg, "-1", false},
        {DriveBox::Flm, "19,99", false},  {DriveBox::Flm, "20", true},      {DriveBox::Flm, "25000", true},
        {DriveBox::Pg, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const bool pg = c.box == DriveBox::Pg;
        TextBoxState& box = pg ? W().txtPg : W().txtFlm;
        const Progetto before = s.P();
        box.Text = c.text;
        W().SetFocus(0);
        DriveBoxKeyPress(s, c.box, kKeyEnter);
        if (c.accepted) {
            // No power leaves no excursion: the sealed box refuses it; the
            // project keeps the level it had, and the box the text refused,
            // marked and waiting.
            EXPECT_EQ(box.BackColor, c.computed ? kColorWhite : kColorRed);
            const float kept = c.computed ? ParseNumber(c.text) : before.Valori[pg ? slot::Pg : slot::Flm].toSingle();
            EXPECT_FLOAT_EQ(s.SlotNumber(pg ? slot::Pg : slot::Flm), kept);
            if (!c.computed) {
                EXPECT_EQ(box.Text, c.text);
                EXPECT_EQ(W().OkPicture(), kOkRedPicture);
            }
            EXPECT_TRUE(Undo() == s.P());
        } else {
            EXPECT_EQ(box.BackColor, kColorRed);
            EXPECT_EQ(W().FocusedDriveBox, c.box);
            EXPECT_TRUE(s.Slot(pg ? slot::Pg : slot::Flm) == before.Valori[pg ? slot::Pg : slot::Flm]);
            // The refused text waits, and would go with every later edit:
            // the user types the level back.
            box.Text = TakenText(box);
        }
    }
    EXPECT_EQ(W().txtFlm.Text, FormatNumber(Variant(25000.0f), 2));
    // Pg 1000 gives Vg = sqrt(8000); the power box keeps its own text.
    W().txtPg.Text = "1000";
    W().SetFocus(2);
    DriveBoxKeyPress(s, DriveBox::Pg, kKeyEnter);
    EXPECT_EQ(W().txtPg.Text, "1000");
    EXPECT_EQ(W().txtVg.Text, FormatNumber(Variant(89.44f), 2));
    EXPECT_NEAR(s.SlotNumber(slot::Vg), 89.4427f, 1e-3f);
    EXPECT_EQ(W().txtValue[2].ForeColor, kBoxDesignerBlue);
    // "." types the separator as "," does; Esc and "-" do nothing; the
    // voltage box only copies.
    EXPECT_TRUE(DriveBoxKeyPress(s, DriveBox::Pg, U'.').pass);
    EXPECT_FALSE(DriveBoxKeyPress(s, DriveBox::Pg, U'-').pass);
    EXPECT_FALSE(DriveBoxKeyPress(s, DriveBox::Pg, kKeyEscape).pass);
    EXPECT_FALSE(DriveBoxKeyPress(s, DriveBox::Vg, U'1').pass);
    EXPECT_TRUE(DriveBoxKeyPress(s, DriveBox::Vg, kKeyCtrlC).pass);
    EXPECT_FALSE(DriveBoxKeyDown(DriveBox::Vg, 46));
}

// ---- Command-line file -------------------------------------------------------------

TEST_F(ProjectWindowProcedures, WithSlashCEveryOkRewritesTheCommandLineFileWhileItExists) {
    OpenType(0);
    ProjectSession& s = *session;
    const std::string file = Path("command-line.tundo");
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    s.commandLine.FileLineaComandi = file;
    s.commandLine.OpzioneRestituisci = true;
    Type(3, "0,2");  // rejected by the model: the file is written all the same
    Enter(3);
    std::string text;
    ASSERT_TRUE(ReadTextFile(file, text));
    EXPECT_NE(text, "old");
    std::filesystem::remove(file);
    Enter(0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// ---- Vent program -------------------------------------------------------------------

class VentHandOff : public ProjectWindowProcedures {
protected:
    VentHandOff() {
        // A registry that holds the vent program.
        ProgramIdentity id;
        id.productName = "Tundo";
        id.folderWord = "Boxes";
        id.programFile = "/opt/tundo/Tundo5";
        id.appDataFolder = Path("appdata");
        id.documentsFolder = Path("documents");
        std::filesystem::create_directories(Path("appdata/Zeph"));
        EXPECT_TRUE(WriteFileAtomic(Path("appdata/Zeph/paths.set"),
                                    ProgramRegistry::Format({{"Horlex", "/opt/horlex/Horlex", "", "", ""}})));
        registry.CaricaPercorsi(ctx, id);
        session->driverHandOff.registry = &registry;
        session->driverHandOff.shell = &shell;
    }
    ProgramRegistry registry;
    testing::ScriptedShell shell;
};

TEST_F(VentHandOff, TheButtonsShowWhenTheProgramIsRegistered) {
    for (int type : {0, 1, 2, 3}) {
        OpenType(type);
        EXPECT_EQ(W().imgCallVent[0].Visible, type != 0) << type;
        EXPECT_EQ(W().imgCallVent[1].Visible, type == 3) << type;
    }
}

TEST_F(VentHandOff, TheProgramRunsOnAPrivateCopyAndNoPathToItsDeletedAnswerIsKept) {
    OpenType(3);
    ProjectSession& s = *session;
    s.Slot(slot::FileNomeCondotto2) = Variant("/tmp/an-earlier-answer");
    const ProjectFileState files = s.files;
    ctx.ErroreCalcolo = true;  // an earlier failure does not stop the hand-off
    shell.whileRunning = [](const std::string& project) {
        std::ofstream(std::filesystem::path(project).parent_path() / kVentAnswerFileName) << "port.hlx";
    };
    RunVentProgram(s, 15);
    ASSERT_EQ(shell.runs.size(), 1u);
    const testing::ScriptedShell::Run& run = shell.runs[0];
    EXPECT_EQ(run.program, "/opt/horlex/Horlex");
    ASSERT_EQ(run.arguments.size(), 2u);
    EXPECT_EQ(std::filesystem::path(run.arguments[0]).filename(), kVentProjectFileName);
    EXPECT_EQ(run.arguments[1], "/s");
    EXPECT_TRUE(run.firstArgumentExisted);
    EXPECT_EQ(run.folderMode, 0700u);
    const std::filesystem::path answer = std::filesystem::path(run.arguments[0]).parent_path() / kVentAnswerFileName;
    EXPECT_TRUE(s.Slot(slot::FileNomeCondotto2).toText().empty()) << "the answer file is deleted";
    EXPECT_TRUE(s.Slot(slot::FileNomeCondotto1).toText().empty());
    EXPECT_FALSE(std::filesystem::exists(answer.parent_path()));  // nothing is left behind
    EXPECT_EQ(s.files.ProjectFile, files.ProjectFile);
    EXPECT_EQ(s.files.ProjectFolder, files.ProjectFolder);
    EXPECT_EQ(s.Slot(slot::NomeProgetto).toText(), "project3");  // not renamed after the copy
    EXPECT_FALSE(ctx.ErroreCalcolo);

    // No answer file: nothing stored.
    shell.whileRunning = nullptr;
    s.Slot(slot::FileNomeCondotto1) = Variant("kept");
    RunVentProgram(s, 5);
    EXPECT_EQ(s.Slot(slot::FileNomeCondotto1).toText(), "kept");
}

TEST_F(VentHandOff, AProgramThatCannotStartIsReported) {
    OpenType(1);
    shell.startable = false;
    shell.startError = "no such file";
    ui.shown.clear();
    RunVentProgram(*session, 5);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("no such file"), std::string::npos);
    EXPECT_TRUE(ctx.ErroreCalcolo);
}

}  // namespace
}  // namespace zeph
