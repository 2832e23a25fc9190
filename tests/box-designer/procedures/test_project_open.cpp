// Opening and storing whole projects: what an open applies and in which
// form, the filters and the room as stored, the cancelled and the failed
// open, the store, and the last project.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "common/dates.h"
#include "common/drive_level_limits.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "data/file_io.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/procedures/configuration_procedures.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_open_fixture.h"
#include "box-designer/procedures/project_window_procedures.h"

using namespace zeph;
using namespace zeph::testing;

namespace {

std::string FileText(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    return bytes;
}

}  // namespace

TEST_F(ProjectOpenTest, AnOpenedProjectIsNamedAfterItsFileComputedAndReadyToUse) {
    const std::string path = Write("My.Box.tundo", Project(1));
    Open(path);
    ProjectSession& s = *session;

    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(s.Slot(slot::NomeProgetto).toText(), "My");
    EXPECT_EQ(s.mdiMainForm.lblNomeProgetto.Caption, "My");
    EXPECT_EQ(s.files.ProjectFile, path);
    EXPECT_EQ(s.files.ProjectFolder, dir + "/");
    EXPECT_EQ(s.files.SpeakerFile, "/home/user/Speakers/golden.spk");
    EXPECT_EQ(s.frmConfigurazione.lblCaption.Caption, "Golden woofer");

    EXPECT_EQ(s.P().Aperto, -1);
    EXPECT_TRUE(s.mdiMainForm.mnuFileSalvaProgetto.Enabled);
    EXPECT_TRUE(s.mdiMainForm.mnuFileCaricaAltoparlante.Enabled);
    EXPECT_TRUE(s.frmProgetto.Visible);
    EXPECT_TRUE(s.frmConfigurazione.Visible);
    EXPECT_TRUE(s.frmGrafici.Visible);
    EXPECT_TRUE(s.frmProgetto.cmbFunzionamento.Enabled);
    EXPECT_EQ(s.frmProgetto.cmbFunzionamento.ListIndex(), 1);
    EXPECT_EQ(s.frmProgetto.cmbAllineamento.ListIndex(), 0);
    EXPECT_EQ(s.Response().PrintTitle(), "My - text 43");

    // Computed: the port and the -3 dB point of the vented box.
    EXPECT_GT(s.SlotNumber(slot::Lt), 0.0f);
    EXPECT_GT(s.SlotNumber(slot::F3dB), 0.0f);
    EXPECT_EQ(s.frmProgetto.Text(0), "60.00");

    // The recompute marks the project changed; the open clears that again,
    // takes the undo copy and leaves no flag set.
    EXPECT_FALSE(Modificato(s));
    EXPECT_FALSE(s.CaricamentoProgetto);
    EXPECT_FALSE(s.AggiornamentoInCorso);
    EXPECT_EQ(s.records.ProgettoPrecedente, s.P());
}

// A file whose name was written by another system in Windows-1252 names its
// project readably, on open and on save, never with bytes that are no text.
TEST_F(ProjectOpenTest, AFileNameInAnotherEncodingNamesTheProjectReadably) {
    Open(Write("caf\xE9.tundo", Project(1)));
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(session->Slot(slot::NomeProgetto).toText(), "caf\xC3\xA9");
    std::string out = Path("na\xEFve.tundo");
    StoreProject(*session, out, true);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(session->Slot(slot::NomeProgetto).toText(), "na\xC3\xAFve");
}

TEST_F(ProjectOpenTest, TheFirstOpenKeepsTheProjectsDriveLevelResistanceAndMass) {
    // The project window is loaded by this open; a new window would take the
    // preferences (1000 W, 0.5 ohm, 0 g), which must not replace the project's.
    ASSERT_FALSE(session->frmProgetto.Loaded);
    Open(Write("drive.tundo", Project(0)));
    ProjectSession& s = *session;
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Pg), 100.0f);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Ra), 0.25f);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Ma), 2.0f);
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::ReConfigurazione), 6.25f);
    EXPECT_EQ(s.frmProgetto.txtPg.Text, "100");
    EXPECT_EQ(s.frmConfigurazione.txtRa.Text, "0.25");

    // A project window loaded for a new project takes the preferences.
    Restart();
    MostraFinestreProgetto(*session);
    EXPECT_FLOAT_EQ(session->SlotNumber(slot::Pg), 1000.0f);
    EXPECT_FLOAT_EQ(session->SlotNumber(slot::Ra), 0.5f);
}

TEST_F(ProjectOpenTest, DateDriverTypeAndIndexesAreBroughtIntoShape) {
    struct Case {
        const char* name;
        Variant date;
        int driverType;
        int expectedDriverType;
    };
    const double today = std::floor(Now());
    for (const Case& c : {Case{"empty.tundo", Variant(""), 5, 0}, Case{"nodate.tundo", Variant("soon"), -2, 0},
                          Case{"dated.tundo", Variant("2004-05-06"), 4, 4}}) {
        SCOPED_TRACE(c.name);
        ProjectFileData data = Project(0);
        data.values[slot::Data] = c.date;
        data.parameters[parameter::Type] = Variant(c.driverType);
        const std::string path = Write(c.name, data);
        Restart();
        Open(path);
        const Variant& date = session->Slot(slot::Data);
        ASSERT_TRUE(date.dateIf());
        if (std::string(c.name) == "empty.tundo") {
            EXPECT_DOUBLE_EQ(date.toDate(), FileModifiedDate(path));
        } else if (std::string(c.name) == "nodate.tundo") {
            EXPECT_EQ(std::floor(date.toDate()), today);
        } else {
            EXPECT_DOUBLE_EQ(date.toDate(), DateFromParts({2004, 5, 6}));
        }
        EXPECT_EQ(session->ProjectSpeaker.Parameter(parameter::Type).toInteger(), c.expectedDriverType);
    }
}

// A driver stored in a project with values no driver file could hold is
// refused as the same driver from a driver file would be: the project opens
// with its box values and no driver, and the message says why.
// So is a driver whose calculation failed (Qes, Bl and SPL at 0, which the
// driver program wrote for a sheet whose Qts equalled Qms): the message names
// the values missing.
TEST_F(ProjectOpenTest, AnInvalidDriverInAProjectIsRefusedAndTheBoxValuesStay) {
    struct Case {
        const char* name;
        std::vector<int> parameters;
        Variant value;
        const char* said;
    };
    ctx.LanguageString = [](int n) {
        return n == kIncompleteProjectDriverString ? std::string("text 355 %1: %2") : "text " + std::to_string(n);
    };
    for (const Case& c : {Case{"nan-fs.tundo", {parameter::Fs}, Variant(std::nan("")), "text 352"},
                          Case{"zero-qts.tundo", {parameter::Qts}, Variant(0), "text 352"},
                          Case{"zero-vas.tundo", {parameter::Vas}, Variant(0.0f), "text 352"},
                          Case{"failed-calculation.tundo", {parameter::Qes, parameter::Bxl, parameter::Spl},
                               Variant(0.0f), "text 355 Bad woofer: Qes, SPL"},
                          Case{"failed-calculation.pgt", {parameter::Qes, parameter::Bxl, parameter::Spl},
                               Variant(0.0f), "text 355 Bad woofer: Qes, SPL"}}) {
        SCOPED_TRACE(c.name);
        ProjectFileData data = Project(0);
        for (int parameter : c.parameters) data.parameters[static_cast<std::size_t>(parameter)] = c.value;
        data.parameters[parameter::Name] = Variant("Bad woofer");
        const std::string path = Write(c.name, data);
        Restart();
        ui.shown.clear();
        Open(path);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].text, c.said);
        EXPECT_FALSE(session->ProjectSpeaker.ParameterSingle(parameter::Fs) > 0);
        EXPECT_NE(session->ProjectSpeaker.Parameter(parameter::Name).toText(), "Bad woofer");
        EXPECT_FLOAT_EQ(static_cast<float>(session->Slot(slot::Vc).toDouble()), 40.0f);
        EXPECT_EQ(session->files.ProjectFile, path);
    }
}

TEST_F(ProjectOpenTest, FiltersAndRoomOpenAsStoredAndCloseForAProjectWithoutThem) {
    Open(Write("on.tundo", Project(0, true, true, true)));
    ProjectSession& s = *session;
    ASSERT_FALSE(ctx.ErroreCalcolo);
    for (int flag : {slot::FiltroAttivoAbilitato, slot::FiltroPassivoAbilitato, slot::AmbienteAbilitato})
        EXPECT_TRUE(s.SlotBool(flag)) << flag;
    EXPECT_TRUE(s.frmFiltroAttivo.Loaded);
    EXPECT_TRUE(s.frmFiltroAttivo.chkEnabled.Ticked());
    EXPECT_TRUE(s.frmGrafici.chkFlagFiltroAttivo.Ticked());
    EXPECT_TRUE(s.mdiMainForm.mnuProgettoFiltroAttivo.Checked);
    EXPECT_EQ(s.frmFiltroAttivo.txtFtf.Text, "25.00");
    EXPECT_TRUE(s.frmFiltroPassivo.Loaded);
    EXPECT_TRUE(s.frmGrafici.chkFlagFiltroPassivo.Ticked());
    EXPECT_TRUE(s.frmAmbiente.Loaded);
    EXPECT_TRUE(s.frmAmbiente.chkEnabled.Ticked());
    EXPECT_TRUE(s.frmGrafici.chkFlagAmbiente.Ticked());
    EXPECT_EQ(s.frmAmbiente.txtValue[0].Text, "4.00");
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::VolumeAmbiente), 50.0f);

    // Curve 7: a 25 Hz high-pass, far down at 5 Hz; curve 5: the room.
    const int p5 = s.Response().SearchCursorFrequency(5.0f);
    EXPECT_TRUE(s.Response().CurveEnabled(response_curve::ActiveFilterGain));
    EXPECT_LT(s.Response().Curves(response_curve::ActiveFilterGain, p5), -20.0f);
    EXPECT_TRUE(s.Response().CurveEnabled(response_curve::RoomGain));
    for (int p = 0; p <= 500; p += 50) {
        EXPECT_FLOAT_EQ(s.Response().Curves(response_curve::TotalSpl, p),
                        s.Response().Curves(response_curve::BoxSpl, p) +
                            s.Response().Curves(response_curve::PassiveFilterGain, p) +
                            s.Response().Curves(response_curve::ActiveFilterGain, p) +
                            s.Response().Curves(response_curve::RoomGain, p));
        EXPECT_FLOAT_EQ(s.Impedance().Curves(impedance_curve::TotalImpedance, p),
                        s.Impedance().Curves(impedance_curve::FilterImpedance, p));
    }

    // The next project has neither: the windows close and the boxes clear.
    Open(Write("off.tundo", Project(0)));
    ASSERT_FALSE(ctx.ErroreCalcolo);
    for (int flag : {slot::FiltroAttivoAbilitato, slot::FiltroPassivoAbilitato, slot::AmbienteAbilitato})
        EXPECT_FALSE(s.SlotBool(flag)) << flag;
    EXPECT_FALSE(s.frmFiltroAttivo.Loaded);
    EXPECT_FALSE(s.frmFiltroPassivo.Loaded);
    EXPECT_FALSE(s.frmAmbiente.Loaded);
    EXPECT_FALSE(s.frmGrafici.chkFlagFiltroAttivo.Ticked());
    EXPECT_FALSE(s.frmGrafici.chkFlagFiltroPassivo.Ticked());
    EXPECT_FALSE(s.frmGrafici.chkFlagAmbiente.Ticked());
    EXPECT_FALSE(s.Response().CurveEnabled(response_curve::RoomGain));
    for (int p = 0; p <= 500; p += 50) {
        EXPECT_FLOAT_EQ(s.Response().Curves(response_curve::TotalSpl, p),
                        s.Response().Curves(response_curve::BoxSpl, p));
        EXPECT_FLOAT_EQ(s.Impedance().Curves(impedance_curve::TotalImpedance, p),
                        s.Impedance().Curves(impedance_curve::BoxImpedance, p));
    }
}

TEST_F(ProjectOpenTest, ToolWindowsOpenAgainShowTheOpenedProjectsValues) {
    ProjectFileData first = Project(0, true, false, true);
    Open(Write("first.tundo", first));
    ProjectFileData second = Project(0, true, false, true);
    second.values[slot::Ft] = Variant(40.0f);
    second.values[slot::Larghezza] = Variant(6.0f);
    Open(Write("second.tundo", second));
    EXPECT_EQ(session->frmFiltroAttivo.txtFtf.Text, "40.00");
    EXPECT_EQ(session->frmAmbiente.txtValue[0].Text, "6.00");
}

TEST_F(ProjectOpenTest, TheTypeListOffersTheDoubleReflexAndEveryOpenBuildsThePanel) {
    ProjectSession& s = *session;
    ASSERT_EQ(s.frmProgetto.cmbFunzionamento.ListCount(), 4);
    EXPECT_EQ(s.frmProgetto.cmbFunzionamento.List(3), "text 151");

    Open(Write("dr.tundo", Project(3)));
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(s.frmProgetto.cmbFunzionamento.ListIndex(), 3);
    EXPECT_EQ(s.SlotInteger(slot::TipoSistema), 3);
    EXPECT_EQ(s.frmProgetto.Text(10), "30.00");
    EXPECT_EQ(s.P().Aperto, -1);

    // Two symmetric band-pass projects in a row: the second one's absorbent
    // choice shows although the type did not change.
    ProjectFileData filled = Project(2);
    filled.values[slot::AssorbenteSim1] = Variant(1);
    filled.values[slot::AssorbenteSim2] = Variant(1);
    Open(Write("filled.tundo", filled));
    EXPECT_EQ(s.frmProgetto.cmbAssorbente1.ListIndex(), 1);
    Open(Write("empty.tundo", Project(2)));
    EXPECT_EQ(s.frmProgetto.cmbAssorbente1.ListIndex(), 0);
    EXPECT_EQ(s.frmProgetto.cmbAssorbente2.ListIndex(), 0);

    // A vented box has no absorbent choice of its own.
    Open(Write("filled2.tundo", filled));
    Open(Write("vented.tundo", Project(1)));
    EXPECT_FALSE(s.frmProgetto.Chamber1Filled());
    EXPECT_FALSE(s.frmProgetto.cmbAssorbente1.Visible);
}

TEST_F(ProjectOpenTest, ChoosingABoxTypeShowsItsStoredValuesAndComputesNothing) {
    ProjectFileData data = Project(0);
    data.values[slot::Ql] = Variant(0);
    Open(Write("sealed.tundo", data));
    ProjectSession& s = *session;
    ASSERT_TRUE(s.frmProgetto.optVuota.Visible);
    ASSERT_TRUE(s.frmProgetto.txtValue[10].Visible);
    const float total = s.Response().Curves(response_curve::TotalSpl, 200);

    s.frmProgetto.cmbFunzionamento.SetListIndex(1);
    EXPECT_EQ(s.SlotInteger(slot::TipoSistema), 1);
    EXPECT_EQ(s.frmProgetto.Text(0), "60.00");
    EXPECT_EQ(s.frmProgetto.Text(3), "5.00");  // a vented box without Ql gets 5
    EXPECT_FLOAT_EQ(s.SlotNumber(slot::Ql), 5.0f);
    EXPECT_TRUE(s.frmProgetto.txtValue[0].Bold);
    EXPECT_FALSE(s.frmProgetto.txtValue[5].Bold);
    EXPECT_FALSE(s.frmProgetto.txtValue[1].Visible);
    EXPECT_FALSE(s.frmProgetto.txtValue[10].Visible);
    EXPECT_FALSE(s.frmProgetto.optVuota.Visible);
    EXPECT_EQ(s.frmProgetto.cmbAllineamento.ListIndex(), 0);
    EXPECT_EQ(s.frmProgetto.FocusedField, 0);
    EXPECT_FALSE(s.AggiornamentoInCorso);
    // Nothing is computed, but the project holds another box type now.
    EXPECT_TRUE(Modificato(s));
    EXPECT_EQ(s.Response().Curves(response_curve::TotalSpl, 200), total);
}

TEST_F(ProjectOpenTest, AProjectWithoutBoxTypeOpensAsASealedBox) {
    Open(Write("none.tundo", Project(-1)));
    EXPECT_EQ(session->frmProgetto.cmbFunzionamento.ListIndex(), 0);
    EXPECT_EQ(session->SlotInteger(slot::TipoSistema), 0);
}

TEST_F(ProjectOpenTest, ACancelledOpenRecomputesTheCurrentProjectAndTakesTheUndoCopyAgain) {
    const std::string path = Write("current.tundo", Project(1));
    Open(path);
    ProjectSession& s = *session;
    const Progetto current = s.P();
    s.records.ProgettoPrecedente.Valori[slot::Vb] = Variant(12.0f);
    s.Response().Curves(response_curve::TotalSpl, 200, -1000.0f);

    ui.files = {""};
    std::string chosen;
    OpenProject(s, chosen, false);
    EXPECT_EQ(ui.dialogs, 1);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(s.P(), current);
    EXPECT_EQ(s.records.ProgettoPrecedente, current);
    EXPECT_EQ(s.files.ProjectFile, path);
    EXPECT_GT(s.Response().Curves(response_curve::TotalSpl, 200), 0.0f);  // recomputed
    EXPECT_FALSE(Modificato(s));

    // A missing file fails the same way, silently.
    std::string missing = Path("missing.tundo");
    OpenProject(s, missing, true);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(s.P(), current);
}

TEST_F(ProjectOpenTest, AFailureWhileApplyingPutsThePreviousProjectBack) {
    const std::string first = Write("first.tundo", Project(0, true));
    Open(first);
    ProjectSession& s = *session;
    ASSERT_FALSE(ctx.ErroreCalcolo);
    const Progetto record = s.P();
    const Progetto undo = s.records.ProgettoPrecedente;
    std::vector<std::string> boxes;
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) boxes.push_back(s.frmProgetto.Text(i));
    std::vector<float> total;
    for (int p = 0; p <= 500; ++p) total.push_back(s.Response().Curves(response_curve::TotalSpl, p));

    // The vented model fails with a run-time error.
    s.boxModels[1].Calcola = [](ModelSession&, int, bool, bool) { throw std::runtime_error("model failure"); };
    ProjectFileData other = Project(1, false, true, true);
    other.parameters[parameter::Name] = Variant("Other woofer");
    const std::string second = Write("second.tundo", other);
    Open(second);

    EXPECT_TRUE(ctx.ErroreCalcolo);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "File: " + second + " - text 308");
    EXPECT_EQ(s.P(), record);
    EXPECT_EQ(s.records.ProgettoPrecedente, undo);
    EXPECT_EQ(s.ProjectSpeaker.Parameter(parameter::Name).toText(), "Golden woofer");
    EXPECT_EQ(s.files.ProjectFile, first);
    EXPECT_EQ(s.mdiMainForm.lblNomeProgetto.Caption, "first");
    EXPECT_EQ(s.frmProgetto.cmbFunzionamento.ListIndex(), 0);
    for (int i = 0; i < ProjectWindow::kFieldCount; ++i) EXPECT_EQ(s.frmProgetto.Text(i), boxes[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(s.frmFiltroAttivo.Loaded);
    EXPECT_FALSE(s.frmFiltroPassivo.Loaded);
    EXPECT_FALSE(s.frmAmbiente.Loaded);
    EXPECT_FALSE(s.frmGrafici.chkFlagAmbiente.Ticked());
    for (int p = 0; p <= 500; ++p)
        EXPECT_EQ(s.Response().Curves(response_curve::TotalSpl, p), total[static_cast<std::size_t>(p)]);
    EXPECT_FALSE(s.CaricamentoProgetto);
    EXPECT_FALSE(Modificato(s));
}

TEST_F(ProjectOpenTest, StoreWritesTheProjectWithItsDriverAndCurvesAndNamesItAfterTheFile) {
    Open(Write("stored.tundo", Project(0, true, false, true)));
    ProjectSession& s = *session;
    s.Slot(slot::Data) = Variant();
    s.files.SpeakerFile = "/home/user/Speakers/other.spk";
    for (int p = 0; p <= 500; ++p) s.ProjectSpeaker.SetCurve(stored_curve::ResponseMod, p, 0.5f);
    s.ProjectSpeaker.SetParameter(parameter::CurvesPresent, Variant(true));

    std::string out = Path("Copy.of.box.tundo");
    StoreProject(s, out, true);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(s.Slot(slot::NomeProgetto).toText(), "Copy");
    EXPECT_EQ(s.mdiMainForm.lblNomeProgetto.Caption, "Copy");
    // The printed graphs carry the new name.
    EXPECT_EQ(s.Response().PrintTitle(), "Copy - text 43");
    EXPECT_EQ(s.Impedance().PrintTitle(), "Copy - text 44");
    EXPECT_EQ(s.files.ProjectFile, out);
    EXPECT_EQ(s.files.ProjectFolder, dir + "/");
    EXPECT_TRUE(s.Slot(slot::Data).isEmpty());  // the record keeps its empty date
    EXPECT_EQ(s.Slot(slot::PercorsoAltoparlante).toText(), "/home/user/Speakers/other.spk");

    ProjectFileState state;
    ProjectFileData data;
    ASSERT_TRUE(LoadProject(ctx, state, out, data, true));
    ASSERT_TRUE(data.values[slot::Data].dateIf());
    EXPECT_EQ(data.values[slot::Data].toDate(), std::floor(Now()));
    EXPECT_EQ(data.values[slot::Vc].toDouble(), s.Slot(slot::Vc).toDouble());
    EXPECT_EQ(data.parameters[parameter::Name].toText(), "Golden woofer");
    EXPECT_FLOAT_EQ(data.curves[100][stored_curve::ResponseMod], 0.5f);
    ASSERT_TRUE(data.hasGraphCurves);
    for (int p = 0; p <= 500; p += 25) {
        EXPECT_EQ(data.responseGraph[0][static_cast<std::size_t>(p)], s.Response().Curves(response_curve::TotalSpl, p));
        EXPECT_EQ(data.impedanceGraph[1][static_cast<std::size_t>(p)],
                  s.Impedance().Curves(impedance_curve::TotalImpedancePhase, p));
    }

    // A cancelled save dialog changes nothing.
    ui.files = {""};
    std::string none = Path("other.pgt");
    StoreProject(s, none, false);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(s.files.ProjectFolder, dir + "/");
    EXPECT_EQ(s.mdiMainForm.lblNomeProgetto.Caption, "Copy");
}

TEST_F(ProjectOpenTest, TheLastProjectKeepsItsNameAndTheUsersFolders) {
    const std::string data = Path("data");
    ASSERT_TRUE(CreateFolders(data));
    ProjectFileData last = Project(1);
    last.values[slot::NomeProgetto] = Variant("Garage sub");
    Write("data/LastProject.tundo", last);

    ProjectSession& s = *session;
    s.files.ProjectFolder = "/home/user/Boxes/";
    std::string projects;  // an empty registry folder is filled by an open
    ProjectFolders folders{&projects};
    LoadLastProject(s, data, folders);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(s.Slot(slot::NomeProgetto).toText(), "Garage sub");
    EXPECT_EQ(s.files.ProjectFolder, "/home/user/Boxes/");
    EXPECT_EQ(projects, "");
    EXPECT_EQ(s.files.ProjectFile, LastProjectPath(data));

    // Stored again, it keeps its name, and the registry folder stays.
    projects = "/home/user/Boxes";
    SaveLastProject(s, data, folders);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(projects, "/home/user/Boxes");
    Restart();
    LoadLastProject(*session, data, folders);
    EXPECT_EQ(session->Slot(slot::NomeProgetto).toText(), "Garage sub");

    // Without a last-project file nothing happens.
    Restart();
    LoadLastProject(*session, Path("nowhere"), folders);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(session->P().Aperto, 0);
}

TEST_F(ProjectOpenTest, AStoreThatIsRefusedOrFailsKeepsThePreviousLastProject) {
    const std::string data = Path("data");
    ASSERT_TRUE(CreateFolders(data));
    const std::string last = Write("data/LastProject.tundo", Project(0));
    const std::string before = FileText(last);
    Open(Write("current.tundo", Project(1)));

    // The user says No to the question.
    environment[tundo_settings::ConfermaSalvataggio] = Variant(true);
    ui.answers = {false};
    SaveLastProject(*session, data);
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0], "text 158");
    EXPECT_EQ(FileText(last), before);
    environment[tundo_settings::ConfermaSalvataggio] = Variant(false);

    // The old file cannot be replaced.
    ASSERT_EQ(chmod(last.c_str(), 0444), 0);
    SaveLastProject(*session, data);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_EQ(FileText(last), before);
    ASSERT_EQ(chmod(last.c_str(), 0644), 0);

    // The folder cannot be written (not for a user who may write anywhere).
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(data.c_str(), 0555), 0);
        SaveLastProject(*session, data);
        EXPECT_TRUE(ctx.ErroreCalcolo);
        EXPECT_EQ(FileText(last), before);
        ASSERT_EQ(chmod(data.c_str(), 0755), 0);
    }

    // Yes stores it.
    environment[tundo_settings::ConfermaSalvataggio] = Variant(true);
    ui.answers = {true};
    SaveLastProject(*session, data);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_NE(FileText(last), before);
}

// The note naming the project's own file cannot be written beside a last
// project that was stored: the note goes, since an earlier one would hand the
// next start another project's file, and the user is told; the next start
// opens the project without a file of its own, as changed.
TEST_F(ProjectOpenTest, ANoteThatCannotBeWrittenGoesAndTheUserIsTold) {
    const std::string data = Path("data");
    ASSERT_TRUE(CreateFolders(data));
    Open(Write("own.tundo", Project(1)));
    const std::string note = LastProjectSourcePath(data);
    ASSERT_EQ(symlink(Path("gone/note").c_str(), note.c_str()), 0);  // leads nowhere writable

    SaveLastProject(*session, data);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(FileExists(LastProjectPath(data)));
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::is_symlink(note, ec));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "text " + std::to_string(kUnwrittenNoteString));

    Restart();
    LoadLastProject(*session, data);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(session->files.ProjectFile, LastProjectPath(data));
    EXPECT_TRUE(Modificato(*session));
}

// The note beside the last project keeps the project's own file as the
// project last read or wrote it: when another program changes the file
// before the next start, a save then still asks. A note of the file's path
// alone, as older versions wrote it, still names the file.
TEST_F(ProjectOpenTest, TheNoteKeepsTheOwnFileAsTheProjectLastSawIt) {
    const std::string data = Path("data");
    ASSERT_TRUE(CreateFolders(data));
    const std::string own = Write("own.tundo", Project(1));
    Open(own);
    SaveLastProject(*session, data);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    const std::string note = FileText(LastProjectSourcePath(data));
    EXPECT_EQ(note.rfind(own + "\nstamp ", 0), 0u) << note;

    Write("own.tundo", Project(0));  // another program's save
    Restart();
    LoadLastProject(*session, data);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(session->files.ProjectFile, own);
    EXPECT_TRUE(session->files.seen.ChangedSince(own));

    ASSERT_TRUE(WriteFileAtomic(LastProjectSourcePath(data), own + "\r\n"));
    Restart();
    LoadLastProject(*session, data);
    EXPECT_EQ(session->files.ProjectFile, own);
    EXPECT_FALSE(session->files.seen.ChangedSince(own));
    EXPECT_TRUE(ui.shown.empty());
}

// The field slots follow the focus between computations (the value box that
// gets the focus becomes the one the next OK computes from), but a saved
// project reopens with the values it showed: here a sealed box computed from
// its resonance, whose filled-absorbent column is the box that reaches the
// same resonance, saved after the focus went into the volume box.
TEST_F(ProjectOpenTest, AProjectReopensComputedFromTheFieldItsShownValuesCameFrom) {
    struct Case {
        int type;
        int fieldSlot;
        int computedFrom;
        int focused;
        std::vector<int> shown;  // slots that depend on the field computed from
    } cases[] = {
        {0, slot::CampoModificatoChiusa, 2, 0,
         {slot::Vc, slot::VcPiena, slot::Fc, slot::FcPiena, slot::Qtc, slot::QtcPiena, slot::F3dBPiena}},
        {0, slot::CampoModificatoChiusa, 3, 1, {slot::Vc, slot::VcPiena, slot::FcPiena, slot::QtcPiena}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.computedFrom);
        Restart();
        ProjectFileData project = Project(c.type);
        project.values[static_cast<std::size_t>(c.fieldSlot)] = Variant(c.computedFrom);
        project.values[slot::Fc] = Variant(60.93f);
        project.values[slot::Qtc] = Variant(0.9f);
        Open(Write("computed.tundo", project));
        ASSERT_FALSE(ctx.ErroreCalcolo);
        std::vector<double> before;
        for (int s : c.shown) before.push_back(session->Slot(s).toDouble());

        session->Slot(c.fieldSlot) = Variant(c.focused);  // the focus moved on
        std::string out = Path("saved.tundo");
        StoreProject(*session, out, true);
        ASSERT_FALSE(ctx.ErroreCalcolo);

        Restart();
        Open(out);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        EXPECT_EQ(session->SlotInteger(c.fieldSlot), c.computedFrom);
        for (std::size_t k = 0; k < c.shown.size(); ++k)
            EXPECT_FLOAT_EQ(static_cast<float>(session->Slot(c.shown[k]).toDouble()), static_cast<float>(before[k]))
                << "slot " << c.shown[k];
    }
}

// A symmetric box read from a .pgt file, which keeps no edited field, shows
// what the same project shows from .tundo and answers the next arrangement
// as the .tundo one does: it is solved again from the field its values came
// from. A box solved from its resonance cannot be told from one solved from
// its volume: it keeps its volume when the driver changes.
TEST_F(ProjectOpenTest, ASymmetricBoxFromPgtIsSolvedAsTheSameBoxFromTundo) {
    const struct {
        const char* how;
        int field;
        int alignment;
        bool computedBefore;
        bool sameAfterChange;
    } cases[] = {
        {"the sealed volume", 10, 0, true, true},        {"the vented chamber", 0, 0, true, true},
        {"the total Q", 13, 0, true, true},              {"an alignment's alpha and q", 14, 2, true, true},
        {"the resonance", 12, 0, true, false},           {"the sealed volume, never computed", 10, 0, false, true},
    };
    const int shownSlots[] = {slot::VcSim, slot::FcSim, slot::QtcSim, slot::AlfaSim, slot::QSim,
                              slot::VbSim, slot::FbSim, slot::DtSim, slot::LtSim,    slot::SplSim};
    // As the program starts: with the alignment tables, which name the
    // alignment a .pgt file keeps.
    auto restart = [this] {
        Restart();
        CaricaAllineamenti(session->Allineamenti, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5", "english.lng");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ProjectFileData data = Project(2);
        data.values[slot::CampoModificatoSim] = Variant(c.field);
        data.values[slot::AllineamentoSim] = Variant(c.alignment);
        if (c.alignment == 2) {
            // Butterworth's own alpha and q, the box the list names.
            data.values[slot::AlfaSim] = Variant(1.0f);
            data.values[slot::QSim] = Variant(0.707107f);
        }
        if (!c.computedBefore) {
            // As the sample project holds it: the inputs alone.
            for (int k : {slot::FcSim, slot::QtcSim, slot::AlfaSim, slot::QSim, slot::DtSim})
                data.values[static_cast<std::size_t>(k)] = Variant(0);
        } else {
            restart();
            Open(Write("given.tundo", data));
            ASSERT_FALSE(ctx.ErroreCalcolo);
            data = CollectProjectData(*session);
        }
        Write("project.tundo", data);
        Write("project.pgt", data);
        const std::size_t messages = ui.shown.size();
        auto shown = [&](const char* name, bool twoDrivers) {
            restart();
            Open(Path(name));
            if (twoDrivers) {
                session->Slot(slot::Configurazione) = Variant(1);
                ConfigurationOk(*session);
            }
            std::vector<float> values;
            for (int k : shownSlots) values.push_back(session->SlotSingle(k));
            return values;
        };
        for (bool twoDrivers : {false, true}) {
            const std::vector<float> tundo = shown("project.tundo", twoDrivers);
            const std::vector<float> pgt = shown("project.pgt", twoDrivers);
            if (twoDrivers && !c.sameAfterChange) {
                EXPECT_FLOAT_EQ(pgt[0], data.values[slot::VcSim].toSingle()) << "the sealed volume is kept";
                EXPECT_NE(pgt[1], data.values[slot::FcSim].toSingle()) << "and solved again for two drivers";
                continue;
            }
            for (std::size_t k = 0; k < tundo.size(); ++k) {
                EXPECT_NEAR(pgt[k], tundo[k], 1e-5 * std::max(1.0f, std::fabs(tundo[k])))
                    << "slot " << shownSlots[k] << (twoDrivers ? " with two drivers" : " as opened");
            }
        }
        EXPECT_EQ(ui.shown.size(), messages) << "no message";
    }
}

// A sealed box holding only the value typed into it (a volume, a resonance
// or a Q, the other values 0) opens from .pgt solved as from .tundo: with
// its results and without a message.
TEST_F(ProjectOpenTest, ASealedBoxWithOnlyItsTypedValueOpensFromPgtSolvedAsFromTundo) {
    const struct {
        const char* typed;
        int slot;
        float value;
        int field;
    } cases[] = {{"volume", slot::Vc, 40.0f, 0}, {"resonance", slot::Fc, 60.0f, 2}, {"Q", slot::Qtc, 0.8f, 3}};
    const int shownSlots[] = {slot::Vc, slot::Fc, slot::Qtc, slot::VcPiena, slot::FcPiena, slot::QtcPiena, slot::F3dB};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ProjectFileData data = Project(0);
        for (int k : {slot::Vc, slot::Fc, slot::Qtc, slot::VcPiena, slot::FcPiena, slot::QtcPiena})
            data.values[static_cast<std::size_t>(k)] = Variant(0.0f);
        data.values[static_cast<std::size_t>(c.slot)] = Variant(c.value);
        data.values[slot::CampoModificatoChiusa] = Variant(c.field);
        Write("typed.tundo", data);
        Write("typed.pgt", data);
        auto shown = [&](const char* name) {
            Restart();
            ui.shown.clear();
            Open(Path(name));
            EXPECT_FALSE(ctx.ErroreCalcolo) << name;
            EXPECT_TRUE(ui.shown.empty()) << name << ": " << (ui.shown.empty() ? "" : ui.shown[0].text);
            EXPECT_FALSE(session->ShowsNoResults()) << name;
            std::vector<float> values;
            for (int k : shownSlots) values.push_back(session->SlotSingle(k));
            return values;
        };
        const std::vector<float> tundo = shown("typed.tundo");
        const std::vector<float> pgt = shown("typed.pgt");
        EXPECT_GT(tundo[1], 0.0f) << "solved";
        for (std::size_t k = 0; k < tundo.size(); ++k)
            EXPECT_FLOAT_EQ(pgt[k], tundo[k]) << "slot " << shownSlots[k];
    }
}

// A file's values are held to the limits the windows and the models keep
// them within, so whatever the program saves opens again, in each format
// that holds it, without a word: each box type with and without its
// filters and room, the golden projects as opened and with each alignment
// their lists offer (a port can come out shorter than nothing), and a new
// project saved before its driver came, at the drive level its preferences
// give at their limits.
TEST_F(ProjectOpenTest, WhatTheProgramSavesOpensAgainWithoutAWord) {
    std::vector<std::string> saved;
    auto save = [&](const std::string& name) {
        for (const char* ext : {".tundo", ".pgt"}) {
            if (!FormatHoldsProject(ext, CollectProjectData(*session))) continue;
            std::string out = Path(name + ext);
            StoreProject(*session, out, true);
            ASSERT_FALSE(ctx.ErroreCalcolo) << out;
            saved.push_back(out);
        }
    };
    environment[tundo_settings::PgPredefinito] = Variant(kMaxPower);
    environment[tundo_settings::FlmPredefinito] = Variant(kMinFlm);
    Restart();
    save("new");
    CaricaAllineamenti(session->Allineamenti, std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5", "english.lng");
    for (int type = 0; type <= 3; ++type) {
        for (bool tools : {false, true}) {
            Open(Write("box.tundo", Project(type, tools, tools, tools)));
            ASSERT_FALSE(ctx.ErroreCalcolo) << type;
            save("box" + std::to_string(type) + (tools ? "-tools" : ""));
        }
        // Two drivers side by side with the largest magnet their boxes
        // take, its volume worked out from its sizes or given as the
        // largest a file holds: the gross volumes pass 1e18 dm3.
        for (const float magnetVolume : {0.0f, 7.8e17f}) {
            ProjectFileData big = Project(type);
            big.values[slot::Configurazione] = Variant(1);
            big.parameters[parameter::Am] = Variant(99999999.0f);
            big.parameters[parameter::Dm] = Variant(99999999.0f);
            big.parameters[parameter::MagnetVolume] = Variant(magnetVolume);
            Open(Write("big-magnet.tundo", big));
            ASSERT_FALSE(ctx.ErroreCalcolo) << type;
            save("big-magnet" + std::to_string(type) + (magnetVolume > 0 ? "-given" : ""));
        }
    }
    for (const char* golden : {"sealed", "vented", "symmetric", "double-reflex"}) {
        const std::string path = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/" + golden + ".tundo";
        Open(path);
        ASSERT_FALSE(ctx.ErroreCalcolo) << golden;
        save(std::string("golden-") + golden);
        const int alignments = session->frmProgetto.cmbAllineamento.ListCount();
        for (int entry = 1; entry < alignments; ++entry) {
            Open(path);
            ChooseAlignment(*session, entry);
            if (session->frmProgetto.cmbAllineamento.ListIndex() != entry) continue;  // refused for the driver
            save(std::string("golden-") + golden + "-alignment" + std::to_string(entry));
        }
    }
    ASSERT_GE(saved.size(), 13u);
    for (const std::string& path : saved) {
        Restart();
        ui.shown.clear();
        Open(path);
        EXPECT_FALSE(ctx.ErroreCalcolo) << path;
        EXPECT_TRUE(ui.shown.empty()) << path << ": " << (ui.shown.empty() ? "" : ui.shown[0].text);
    }
}
