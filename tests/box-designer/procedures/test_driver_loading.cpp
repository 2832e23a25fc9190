// Loading a driver file into the project, and the hand-off of the project's
// driver to the driver program and back.
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "common/files.h"
#include "common/numbers.h"
#include "common/text_record.h"
#include "data/driver_files.h"
#include "data/project_value_limits.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/driver_test_support.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "box-designer/procedures/typed_value_refused.h"
#include "support/recording_host.h"

namespace zeph::testing {
namespace {

class DriverLoading : public DriverSessionTest {
protected:
    void ExpectNoDriverYet() {
        EXPECT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Fs), 0.0f);
        EXPECT_TRUE(session->files.SpeakerFile.empty());
        EXPECT_FALSE(session->frmConfigurazione.imgSpeakerButton.Enabled);
        EXPECT_EQ(session->frmProgetto.cmbFunzionamento.ListIndex(), -1);
    }
};

TEST_F(DriverLoading, AChosenDriverBecomesTheProjectDriverAndTheProjectIsComputed) {
    const std::string file = WriteWoofer();
    dialogs.files.push_back(file);
    ctx.ErroreCalcolo = true;
    // The undo copy of the project that was open before New Project.
    session->records.ProgettoPrecedente.Valori[slot::NomeProgetto] = Variant("Earlier project");
    session->records.ProgettoPrecedente.Valori[slot::TipoSistema] = Variant(1);

    // As the main window's File menu runs it.
    InstallDriverLoading(*session);
    session->driverHandOff.CaricaAltoparlante();

    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_FALSE(session->AggiornamentoInCorso);
    EXPECT_EQ(session->ProjectSpeaker.Name(), "Test woofer");
    EXPECT_FLOAT_EQ(session->ConfiguredSpeaker.ParameterSingle(parameter::Fs), 30.0f);
    EXPECT_EQ(session->files.SpeakerFile, file);
    EXPECT_EQ(session->driverHandOff.SpeakerFolder, temp / "drivers/");

    const ConfigurationWindow& w = session->frmConfigurazione;
    EXPECT_EQ(w.lblCaption.Caption, "Test woofer");
    EXPECT_EQ(w.txtValue[parameter::Fs].Text, FormatNumber(Variant(30.0f), 2));
    EXPECT_EQ(w.txtConfigValue[parameter::Fs].Text, FormatNumber(Variant(30.0f), 2));
    EXPECT_TRUE(w.cmbConfigurazione.Enabled);
    EXPECT_EQ(w.cmbConfigurazione.ListIndex(), 0);
    EXPECT_TRUE(w.imgSpeakerButton.Enabled);
    EXPECT_TRUE(w.imgSpeaker.Enabled);

    // A new project gets the sealed box with its panel; the alignment list
    // shows its first entry and both lists are enabled.
    const ProjectWindow& p = session->frmProgetto;
    EXPECT_EQ(p.cmbFunzionamento.ListIndex(), 0);
    EXPECT_EQ(session->SlotInteger(slot::TipoSistema), 0);
    EXPECT_TRUE(p.cmbFunzionamento.Enabled);
    EXPECT_EQ(p.cmbAllineamento.ListIndex(), 0);
    EXPECT_TRUE(p.cmbAllineamento.Enabled);
    EXPECT_TRUE(p.lblAllineamento.Enabled);
    EXPECT_NE(session->P().Aperto, 0) << "the sealed box was computed";
    EXPECT_TRUE(dialogs.shown.empty()) << (dialogs.shown.empty() ? "" : dialogs.shown[0].text);

    // Esc goes back to this project as loaded, not to the one before it.
    EXPECT_TRUE(session->records.ProgettoPrecedente == session->P());
    const Variant name = session->Slot(slot::NomeProgetto);
    RevertChanges(*session);
    EXPECT_EQ(session->Slot(slot::NomeProgetto), name);
    EXPECT_EQ(session->SlotInteger(slot::TipoSistema), 0);
}

TEST_F(DriverLoading, ADriverWithoutFsQtsOrVasIsRefusedAndChangesNothing) {
    for (int parameter : {parameter::Fs, parameter::Qts, parameter::Vas}) {
        clsLoudspeaker bad = Woofer();
        bad.SetParameter(parameter, Variant(0.0f));
        const std::string file = WriteDriver(temp / "drivers/bad.spk", bad);
        dialogs.files.push_back(file);
        dialogs.shown.clear();

        CaricaAltoparlante(*session);

        EXPECT_TRUE(ctx.ErroreCalcolo) << parameter;
        EXPECT_FALSE(session->AggiornamentoInCorso);
        ASSERT_EQ(dialogs.shown.size(), 1u) << parameter;
        EXPECT_EQ(dialogs.shown[0].text, "error 12");
        ExpectNoDriverYet();
        EXPECT_TRUE(session->frmConfigurazione.lblCaption.Caption.empty());
    }
}

TEST_F(DriverLoading, ARefusedOrCancelledLoadKeepsTheProjectDriver) {
    dialogs.files.push_back(WriteWoofer());
    CaricaAltoparlante(*session);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    const std::string file = session->files.SpeakerFile;
    const float level = session->Response().Curves(11, 200);

    clsLoudspeaker bad = Woofer();
    bad.SetName("Bad");
    bad.SetParameter(parameter::Vas, Variant(-1.0f));
    dialogs.files.push_back(WriteDriver(temp / "drivers/bad.spk", bad));
    CaricaAltoparlante(*session);
    EXPECT_TRUE(ctx.ErroreCalcolo);

    dialogs.files.push_back("");  // cancelled
    CaricaAltoparlante(*session);
    EXPECT_TRUE(ctx.ErroreCalcolo);

    EXPECT_EQ(session->ProjectSpeaker.Name(), "Test woofer");
    EXPECT_EQ(session->files.SpeakerFile, file);
    EXPECT_EQ(session->frmConfigurazione.lblCaption.Caption, "Test woofer");
    EXPECT_EQ(session->Response().Curves(11, 200), level);
}

// A driver whose calculation failed (Kelvra2 wrote Qes, Bl and SPL as 0 for
// a sheet whose Qts equalled Qms), or that lacks Qms or Re, draws no curves:
// the load refuses it naming those values, and the project keeps its driver
// whole, its values and the curves they drew. The load computed the box
// with the new driver's values beside the old driver's curves.
TEST_F(DriverLoading, ADriverWhoseCalculationFailedIsRefusedAndTheProjectKeepsItsDriver) {
    dialogs.files.push_back(WriteWoofer());
    CaricaAltoparlante(*session);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    const std::string file = session->files.SpeakerFile;
    const clsLoudspeaker projectBefore = session->ProjectSpeaker.Copy();
    const clsLoudspeaker configuredBefore = session->ConfiguredSpeaker.Copy();
    auto allCurves = [&] {
        std::vector<float> values;
        for (const BodeGraph* graph : {&session->Response(), &session->Impedance()})
            for (int c = 0; c <= graph->CurveCount(); ++c)
                for (int p = 0; p <= graph->Points(); ++p) values.push_back(graph->Curves(c, p));
        return values;
    };
    const std::vector<float> curvesBefore = allCurves();
    const ProjectValues valuesBefore = session->P().Valori;

    ctx.LanguageString = [](int n) {
        return n == kIncompleteDriverString ? std::string("L354 %1: %2") : "text " + std::to_string(n);
    };
    const struct {
        const char* what;
        std::vector<int> zeroed;
        const char* said;
    } cases[] = {
        {"the calculation failed", {parameter::Qes, parameter::Bxl, parameter::Spl}, "L354 Failed: Qes, Bl, SPL"},
        {"no Qms", {parameter::Qms}, "L354 Failed: Qms"},
        {"no Re", {parameter::Re}, "L354 Failed: Re"},
        // No box of any type has an excursion without these; a driver
        // without Xmax is taken with 1 mm.
        {"no force factor", {parameter::Bxl, parameter::Xmx}, "L354 Failed: Bl"},
        {"no moving mass", {parameter::Mms}, "L354 Failed: Mms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clsLoudspeaker failed = Woofer();
        failed.SetName("Failed");
        failed.SetParameter(parameter::Vas, Variant(70.0f));
        for (int index : c.zeroed) failed.SetParameter(index, Variant(0.0f));
        // A file as the driver program wrote it before its writer refused such a driver.
        const std::string path = temp / "drivers/failed.spk";
        ASSERT_TRUE(WriteFileAtomic(path, EncodeSpk(ParametersOf(failed))));
        dialogs.files.push_back(path);
        dialogs.shown.clear();

        CaricaAltoparlante(*session);

        EXPECT_TRUE(ctx.ErroreCalcolo);
        EXPECT_FALSE(session->AggiornamentoInCorso);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, c.said);
        EXPECT_TRUE(session->ProjectSpeaker.SameParameters(projectBefore));
        EXPECT_TRUE(session->ConfiguredSpeaker.SameParameters(configuredBefore));
        EXPECT_EQ(session->files.SpeakerFile, file);
        EXPECT_EQ(session->frmConfigurazione.lblCaption.Caption, "Test woofer");
        EXPECT_TRUE(session->P().Valori == valuesBefore);
        EXPECT_TRUE(allCurves() == curvesBefore);
    }
}

// A resistance or mass the configuration adds that the driver loaded would
// leave with no Re or Mms of its own, or that is beyond what the
// configuration window takes for it: the load is refused naming the value
// (the project could be saved with it but not opened again), and the
// project keeps its driver and its values.
TEST_F(DriverLoading, ADriverTheAddedResistanceOrMassWouldLeaveNoneIsRefusedNamingIt) {
    dialogs.files.push_back(WriteWoofer());
    CaricaAltoparlante(*session);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    const float re = session->ProjectSpeaker.ParameterSingle(parameter::Re);
    const float mms = session->ProjectSpeaker.ParameterSingle(parameter::Mms);
    ctx.LanguageString = [](int n) {
        return n == kAddedValueRefusesDriverString ? std::string("L365 %1 %2 %3 %4 %5") : "text " + std::to_string(n);
    };
    const struct {
        const char* what;
        int added;
        float value;
        int parameter;
        float driverValue;
        bool refused;
    } cases[] = {
        {"Ra leaves no Re", slot::Ra, -0.5f * re, parameter::Re, 0.4f * re, true},
        {"Ra minus the new Re exactly", slot::Ra, -0.5f * re, parameter::Re, 0.5f * re, true},
        {"Ra beyond ten times the new Re", slot::Ra, 8.0f * re, parameter::Re, 0.5f * re, true},
        {"Ma leaves no Mms", slot::Ma, -0.5f * mms, parameter::Mms, 0.25f * mms, true},
        {"Ra the new driver still takes", slot::Ra, -0.5f * re, parameter::Re, 0.8f * re, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.files.push_back(WriteWoofer());
        CaricaAltoparlante(*session);
        ASSERT_FALSE(ctx.ErroreCalcolo);
        session->Slot(slot::Ra) = Variant(0.0f);
        session->Slot(slot::Ma) = Variant(0.0f);
        session->Slot(c.added) = Variant(c.value);
        const std::string file = session->files.SpeakerFile;
        const clsLoudspeaker projectBefore = session->ProjectSpeaker.Copy();
        const ProjectValues valuesBefore = session->P().Valori;

        clsLoudspeaker other = Woofer();
        other.SetName("Other");
        other.SetParameter(c.parameter, Variant(c.driverValue));
        const std::string path = temp / "drivers/other.spk";
        ASSERT_TRUE(WriteFileAtomic(path, EncodeSpk(ParametersOf(other))));
        dialogs.files.push_back(path);
        dialogs.shown.clear();

        CaricaAltoparlante(*session);

        if (!c.refused) {
            EXPECT_FALSE(ctx.ErroreCalcolo);
            EXPECT_EQ(session->ProjectSpeaker.Name(), "Other");
            continue;
        }
        EXPECT_TRUE(ctx.ErroreCalcolo);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text.rfind("L365 Other " + ProjectValueCaption(c.added) + " ", 0), 0u)
            << dialogs.shown[0].text;
        EXPECT_TRUE(session->ProjectSpeaker.SameParameters(projectBefore));
        EXPECT_EQ(session->files.SpeakerFile, file);
        EXPECT_TRUE(session->P().Valori == valuesBefore);
    }
}

TEST_F(DriverLoading, ADamagedFileIsReportedAndChangesNothing) {
    const std::string file = temp / "drivers/damaged.spk";
    WriteFileAtomic(file, "3.0\r\n\"only a name\"\r\n");
    LoadSpeaker(*session, file, true);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_FALSE(session->AggiornamentoInCorso);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(file), std::string::npos);
    ExpectNoDriverYet();
}

TEST_F(DriverLoading, TheRememberedDriverFolderStartsAtTheDriverProgramsFolder) {
    // Nothing registered: the documents folder's driver folder.
    LoadSpeaker(*session, "", false);
    EXPECT_EQ(session->driverHandOff.SpeakerFolder, temp / "Documents/Zeph/Speakers/");
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].folder, temp / "Documents/Zeph/Speakers/");

    // Registered: its projects folder, once, at the first load of the run.
    session->driverHandOff.SpeakerFolder.clear();
    RegisterDriverProgram(temp / "bin/Kelvra2");
    LoadSpeaker(*session, "", false);
    EXPECT_EQ(session->driverHandOff.SpeakerFolder, registry.ProgrammiProgetti(1) + "/");
}

TEST_F(DriverLoading, PathsThatNameNoFolderOrTheHandOffFileAreLookedForInTheDriverFolder) {
    const std::string folder = temp / "drivers/";
    session->driverHandOff.SpeakerFolder = folder;
    WriteWoofer("w20.spk");

    // A bare name read silently is found in the remembered folder.
    LoadSpeaker(*session, "w20.spk", true);
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_EQ(session->files.SpeakerFile, folder + "w20.spk");

    struct Case {
        std::string path;
        std::string dialogFolder;
    };
    const std::string elsewhere = temp / "elsewhere/", speakers = temp / "data/speakers/";
    ASSERT_TRUE(CreateFolders(elsewhere));
    ASSERT_TRUE(CreateFolders(speakers));
    const Case cases[] = {
        // The hand-off file is not offered to the user: the remembered folder is.
        {"/elsewhere/zeph-driver-x/TempSpeaker.spk", folder},
        {"", folder},
        // Another spelling is an ordinary file; a name that starts with the
        // word is a bare name.
        {elsewhere + "tempspeaker.spk", elsewhere},
        {"TempSpeaker.spk", folder},
        {speakers + "w.spk", speakers},
        // A folder this machine does not have (the project was made on
        // another one): the remembered folder, not the nearest one above.
        {"/home/someone-else/Speakers/w.spk", folder},
    };
    for (const Case& c : cases) {
        dialogs.fileDialogs.clear();
        LoadSpeaker(*session, c.path, false);  // cancelled
        ASSERT_EQ(dialogs.fileDialogs.size(), 1u) << c.path;
        EXPECT_EQ(dialogs.fileDialogs[0].folder, c.dialogFolder) << c.path;
        EXPECT_EQ(session->files.SpeakerFile, folder + "w20.spk");
    }
    // Neither that folder nor the remembered one here: the default driver folder.
    session->driverHandOff.SpeakerFolder = temp / "gone/";
    dialogs.fileDialogs.clear();
    LoadSpeaker(*session, "/home/someone-else/Speakers/w.spk", false);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].folder, temp / "Documents/Zeph/Speakers/");
}

TEST_F(DriverLoading, TheRecordsArrangementIsShownWithTheLoadedDriver) {
    Slot(slot::Configurazione) = Variant(2);
    Slot(slot::Bobine) = Variant(1);
    LoadSpeaker(*session, WriteWoofer(), true);
    const ConfigurationWindow& w = session->frmConfigurazione;
    EXPECT_EQ(w.cmbConfigurazione.ListIndex(), 2);
    EXPECT_TRUE(w.optSerie.Value());
    EXPECT_FALSE(w.optParallelo.Value());
    EXPECT_TRUE(w.optSerie.Enabled);
    EXPECT_EQ(w.ConfigurationPicture, 5);
    // Two drivers in series: twice the resistance.
    EXPECT_FLOAT_EQ(session->ConfiguredSpeaker.ParameterSingle(parameter::Re), 12.0f);

    // Configuration 0 shows no series wiring left from before: the options
    // are off, on parallel.
    Slot(slot::Configurazione) = Variant(0);
    LoadSpeaker(*session, session->files.SpeakerFile, true);
    EXPECT_FALSE(w.optSerie.Value());
    EXPECT_TRUE(w.optParallelo.Value());
    EXPECT_FALSE(w.optSerie.Enabled);
    EXPECT_EQ(session->SlotInteger(slot::Bobine), 0);
    EXPECT_FLOAT_EQ(session->ConfiguredSpeaker.ParameterSingle(parameter::Re), 6.0f);
}

TEST_F(DriverLoading, ANewProjectComputesNothingUntilTheUserPicksAnAlignmentOrEntersAValue) {
    testing::RecordingHost host;  // the user accepts the properties dialog
    host.dialogDefault = true;
    session->mdiMainForm.Host = &host;
    MainWindowContext mw;
    mw.dataFolder = temp / "data";
    // At program start the box holds nothing.
    Slot(slot::Vc) = Variant();
    dialogs.files = {WriteWoofer()};
    NewProjectCommand(*session, mw);

    ProjectWindow& w = session->frmProgetto;
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_TRUE(dialogs.shown.empty()) << "no error about a box the user has not described yet";
    EXPECT_NE(session->P().Aperto, 0);
    EXPECT_TRUE(session->mdiMainForm.mnuProgettoAmbiente.Enabled) << "F2, F5 and F6 work at once";
    EXPECT_TRUE(session->mdiMainForm.mnuProgettoFiltroAttivo.Enabled);
    EXPECT_TRUE(session->mdiMainForm.mnuFileSalvaProgetto.Enabled);
    EXPECT_EQ(session->ProjectSpeaker.Name(), "Test woofer");
    EXPECT_EQ(w.cmbFunzionamento.ListIndex(), 0);
    EXPECT_EQ(w.cmbAllineamento.ListIndex(), 0) << "no alignment is shown as applied";
    for (int type = 0; type <= 3; ++type) EXPECT_EQ(session->SlotInteger(slot::AllineamentoChiusa + type), 0);
    EXPECT_EQ(session->SlotNumber(slot::Fc), 0.0f) << "no results";

    // Handing the driver to the driver program and back computes nothing
    // either.
    LoadSpeaker(*session, session->files.SpeakerFile, true);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(session->SlotNumber(slot::Fc), 0.0f);

    // A volume entered by the user is computed.
    InstallProjectWindowProcedures(*session);
    w.txtValue[0].Text = "40";
    StoreEditedField(*session, 0);
    ConfirmProject(*session);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_FLOAT_EQ(session->SlotNumber(slot::Vc), 40.0f);
    EXPECT_GT(session->SlotNumber(slot::Fc), 0.0f);
    EXPECT_FALSE(session->ShowsNoResults());
}

// ---- The hand-off to the driver program -------------------------------------

class DriverHandOffTest : public DriverSessionTest {
protected:
    DriverHandOffTest() {
        LoadSpeaker(*session, WriteWoofer(), true);
        EXPECT_FALSE(ctx.ErroreCalcolo);
        program = temp / "bin/Kelvra2";
        std::filesystem::create_directories(temp / "bin");
        WriteFileAtomic(program, "#!/bin/sh\n");
        RegisterDriverProgram(program);
        dialogs.shown.clear();
    }
    std::string program;
};

TEST_F(DriverHandOffTest, TheEditedDriverComesBackThroughAPrivateFolder) {
    shell.whileRunning = [this](const std::string& file) {
        // The driver program reads the file, changes Fs and writes it back.
        clsLoudspeaker d;
        std::string name = file;
        ASSERT_TRUE(d.Load(ctx, name, true));
        EXPECT_EQ(d.Name(), "Test woofer");
        d.SetParameter(parameter::Fs, Variant(41.0f));
        ASSERT_TRUE(d.Save(ctx, name, true));
    };

    EditSpeaker(*session);

    ASSERT_EQ(shell.runs.size(), 1u);
    EXPECT_EQ(shell.runs[0].program, program);
    ASSERT_EQ(shell.runs[0].arguments.size(), 3u);
    const std::string file = shell.runs[0].arguments[0];
    EXPECT_EQ(shell.runs[0].arguments[1], "/s");
    EXPECT_EQ(shell.runs[0].arguments[2], "/c") << "the driver program offers the driver back";
    EXPECT_EQ(std::filesystem::path(file).filename(), "TempSpeaker.spk");
    EXPECT_EQ(std::filesystem::path(file).parent_path().parent_path(), temp / "tmp");
    EXPECT_EQ(shell.runs[0].folderMode, 0700u) << "private folder, mode 0700";
    EXPECT_TRUE(shell.opened.empty());

    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_FLOAT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Fs), 41.0f);
    EXPECT_FLOAT_EQ(session->ConfiguredSpeaker.ParameterSingle(parameter::Fs), 41.0f);
    EXPECT_EQ(session->files.SpeakerFile, file);
    // The hand-off file and its folder are gone; the remembered folder stays.
    EXPECT_TRUE(LeftInTemporaryRoot().empty());
    EXPECT_EQ(session->driverHandOff.SpeakerFolder, temp / "drivers/");
    EXPECT_TRUE(dialogs.shown.empty());

    // The next load by the user starts in the remembered folder.
    CaricaAltoparlante(*session);
    EXPECT_EQ(dialogs.fileDialogs.back().folder, temp / "drivers/");
}

// A driver with measured curves joined to it goes to the driver program in
// the file that keeps them, and comes back with them: the .spk hand-off file
// held none, so editing any value in the driver program dropped the
// project driver's measured response and impedance without a word.
TEST_F(DriverHandOffTest, ADriverWithMeasuredCurvesComesBackWithThem) {
    clsLoudspeaker measured = session->ProjectSpeaker.Copy();
    for (int point = 0; point < kGridPoints; ++point) {
        measured.SetResponseMod(point, 0.01f * static_cast<float>(point % 50));
        measured.SetImpedanceMod(point, 0.02f * static_cast<float>(point % 30));
    }
    measured.SetParameter(parameter::CurvesPresent, Variant(-1.0f));
    LoadSpeaker(*session, WriteDriver(temp / "drivers/w20.speaker", measured), true);
    ASSERT_FALSE(ctx.ErroreCalcolo);
    ASSERT_TRUE(session->ProjectSpeaker.CurvesPresent());
    shell.whileRunning = [this](const std::string& file) {
        // The driver program reads the file, changes Fs and writes it back.
        clsLoudspeaker d;
        std::string name = file;
        ASSERT_TRUE(d.Load(ctx, name, true));
        EXPECT_TRUE(d.CurvesPresent()) << file;
        EXPECT_FLOAT_EQ(d.ResponseMod(120), 0.01f * 20);
        d.SetParameter(parameter::Fs, Variant(41.0f));
        ASSERT_TRUE(d.Save(ctx, name, true));
    };

    EditSpeaker(*session);

    ASSERT_EQ(shell.runs.size(), 1u);
    EXPECT_TRUE(std::filesystem::path(shell.runs[0].arguments[0]).filename().string().starts_with(kTempSpeakerWord));
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_FLOAT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Fs), 41.0f);
    EXPECT_TRUE(session->ProjectSpeaker.CurvesPresent());
    for (int point : {0, 120, 250, 499}) {
        EXPECT_FLOAT_EQ(session->ProjectSpeaker.ResponseMod(point), 0.01f * static_cast<float>(point % 50)) << point;
        EXPECT_FLOAT_EQ(session->ProjectSpeaker.ImpedanceMod(point), 0.02f * static_cast<float>(point % 30)) << point;
    }
    EXPECT_TRUE(LeftInTemporaryRoot().empty());
}

TEST_F(DriverHandOffTest, ADamagedOrRejectedFileIsReportedAndTheProjectKeepsItsDriver) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> program;
        std::string message;
    };
    const Case cases[] = {
        {"damaged", [](const std::string& f) { WriteFileAtomic(f, "3.0\r\n"); }, ""},
        {"empty", [](const std::string& f) { WriteFileAtomic(f, ""); }, ""},
        {"rejected",
         [this](const std::string& f) {
             clsLoudspeaker d = Woofer();
             d.SetParameter(parameter::Qts, Variant(0.0f));
             std::string name = f;
             d.Save(ctx, name, true);
         },
         "error 12"},
    };
    const std::string file = session->files.SpeakerFile;
    for (const Case& c : cases) {
        dialogs.shown.clear();
        shell.whileRunning = c.program;
        EditSpeaker(*session);
        EXPECT_TRUE(ctx.ErroreCalcolo) << c.what;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(dialogs.shown[0].text, c.message);
        } else {
            EXPECT_NE(dialogs.shown[0].text.find("TempSpeaker.spk"), std::string::npos) << c.what;
        }
        EXPECT_FLOAT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Qts), 0.4f) << c.what;
        EXPECT_EQ(session->files.SpeakerFile, file) << c.what;
        EXPECT_TRUE(LeftInTemporaryRoot().empty()) << c.what;
    }
}

// A driver program that removes the file, or leaves it as it was given (the
// user did not give the driver back), leaves the project as it was: the
// driver is not loaded again, and the project keeps its driver file.
TEST_F(DriverHandOffTest, ADriverProgramThatRemovesOrKeepsTheFileLeavesTheProjectAsItWas) {
    for (bool remove : {true, false}) {
        SCOPED_TRACE(remove ? "removed" : "kept");
        shell.whileRunning = [remove](const std::string& f) {
            if (remove) std::filesystem::remove(f);
        };
        const std::string file = session->files.SpeakerFile;
        NoteProjectSaved(*session);
        EditSpeaker(*session);
        EXPECT_EQ(session->files.SpeakerFile, file);
        EXPECT_EQ(session->ProjectSpeaker.Name(), "Test woofer");
        EXPECT_FALSE(Modificato(*session));
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_TRUE(LeftInTemporaryRoot().empty());
    }
}

TEST_F(DriverHandOffTest, AMissingDriverProgramFallsBackToTheDesktopWithoutAShell) {
    std::filesystem::remove(program);
    EditSpeaker(*session);
    EXPECT_TRUE(shell.runs.empty());
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(shell.opened[0]).filename(), "TempSpeaker.spk");
    // The file came back unchanged: the project keeps its driver and file.
    const std::string before = session->files.SpeakerFile;
    EXPECT_NE(before, shell.opened[0]);
    EXPECT_FLOAT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Fs), 30.0f);
    EXPECT_TRUE(LeftInTemporaryRoot().empty());

    // The desktop returns at once: the file is read back only once the user
    // has closed the program it started, so an edit made there comes back.
    dialogs.shown.clear();
    clsLoudspeaker edited = Woofer();
    edited.SetParameter(parameter::Fs, Variant(26.0f));
    dialogs.whileShown = [&](const std::string&) {
        ASSERT_FALSE(shell.opened.empty());
        ASSERT_TRUE(std::filesystem::exists(shell.opened.back())) << "the file is still there while it is edited";
        WriteDriver(shell.opened.back(), edited);
    };
    EditSpeaker(*session);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, ctx.LanguageString(kDesktopDriverProgramWaitString));
    EXPECT_FLOAT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Fs), 26.0f);
    EXPECT_TRUE(LeftInTemporaryRoot().empty());
    dialogs.whileShown = nullptr;

    // A desktop that has no program for the file: the user is told that the
    // driver program cannot be found, and the untouched file is not read.
    shell.acceptsFiles = false;
    dialogs.shown.clear();
    const std::string loaded = session->files.SpeakerFile;
    EditSpeaker(*session);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, ctx.LanguageString(kDriverProgramNotFoundString));
    EXPECT_EQ(session->files.SpeakerFile, loaded);
    EXPECT_TRUE(LeftInTemporaryRoot().empty());
    shell.acceptsFiles = true;

    // Nothing registered at all: the same.
    session->driverHandOff.registry = nullptr;
    const std::size_t openedBefore = shell.opened.size();
    EditSpeaker(*session);
    EXPECT_TRUE(shell.runs.empty());
    EXPECT_EQ(shell.opened.size(), openedBefore + 1);
}

TEST_F(DriverHandOffTest, ADriverProgramThatCannotStartIsReported) {
    shell.startable = false;
    const std::string file = session->files.SpeakerFile;
    EditSpeaker(*session);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(ctx.LanguageString(kDriverProgramNotStartedString)), std::string::npos);
    EXPECT_NE(dialogs.shown[0].text.find(program), std::string::npos);
    EXPECT_NE(dialogs.shown[0].text.find("No such file or directory"), std::string::npos);
    // The file no program has had is not read back: the project keeps its
    // driver and its driver file.
    EXPECT_FLOAT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Fs), 30.0f);
    EXPECT_EQ(session->files.SpeakerFile, file);
    EXPECT_TRUE(LeftInTemporaryRoot().empty());
}

TEST_F(DriverHandOffTest, NoHandOffFolderMeansTheDriverProgramIsNotStarted) {
    session->driverHandOff.temporaryRoot = temp / "no/such/folder";
    const std::string file = session->files.SpeakerFile;
    EditSpeaker(*session);
    EXPECT_TRUE(ctx.ErroreCalcolo);
    EXPECT_TRUE(shell.runs.empty());
    EXPECT_TRUE(shell.opened.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find(temp / "no/such/folder"), std::string::npos);
    EXPECT_EQ(session->files.SpeakerFile, file);
}


// ---- Finding the driver program on a machine where it has never run ----------

TEST(CompanionDriverProgramsTest, TheBuildTreesSiblingFolderFirstThenTheSameFolder) {
    struct Case {
        std::string own;
        std::vector<std::string> expected;
    } cases[] = {
        {"/home/u/tundo/build/bin/Tundo5/Tundo5",
         {"/home/u/tundo/build/bin/Kelvra2/Kelvra2", "/home/u/tundo/build/bin/Tundo5/Kelvra2"}},
        {"/usr/bin/Tundo5", {"/usr/Kelvra2/Kelvra2", "/usr/bin/Kelvra2"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CompanionDriverPrograms(c.own), c.expected) << c.own;
}

// The registry holds only the box designer itself, as on a machine where the
// driver program has never run.
class UnregisteredDriverProgramTest : public DriverSessionTest {
protected:
    UnregisteredDriverProgramTest() {
        ProgramIdentity own;
        own.productName = "Tundo";
        own.folderWord = "Boxes";
        own.programFile = temp / "build/bin/Tundo5/Tundo5";
        own.appDataFolder = temp / "AppData";
        own.documentsFolder = temp / "Documents";
        registry.CaricaPercorsi(ctx, own);
        session->driverHandOff.registry = &registry;
        LoadSpeaker(*session, WriteWoofer(), true);
        EXPECT_FALSE(ctx.ErroreCalcolo);
        session->driverHandOff.ReloadRegistry = [this] { ++reloads; };
        companion = temp / "build/bin/Kelvra2/Kelvra2";
        session->driverHandOff.driverProgramCandidates = CompanionDriverPrograms(own.programFile);
        dialogs.shown.clear();
    }
    void BuildCompanion() {
        std::filesystem::create_directories(std::filesystem::path(companion).parent_path());
        WriteFileAtomic(companion, "#!/bin/sh\n");
    }
    std::string companion;
    int reloads = 0;
};

TEST_F(UnregisteredDriverProgramTest, TheSiblingDriverProgramRegistersItselfAndEditsTheDriver) {
    BuildCompanion();
    ASSERT_EQ(registry.TrovaProgramma(kDriverProgramProductName), 0);
    shell.whileRunning = [this](const std::string& argument) {
        if (argument == "/h") {
            // Registering: the registry gets the driver program's entry.
            EXPECT_EQ(reloads, 0);
            RegisterDriverProgram(companion);
            return;
        }
        clsLoudspeaker d;
        std::string name = argument;
        ASSERT_TRUE(d.Load(ctx, name, true));
        d.SetParameter(parameter::Fs, Variant(44.0f));
        ASSERT_TRUE(d.Save(ctx, name, true));
    };

    EditSpeaker(*session);

    ASSERT_EQ(shell.runs.size(), 2u);
    EXPECT_EQ(shell.runs[0].program, companion);
    EXPECT_EQ(shell.runs[0].arguments, std::vector<std::string>{"/h"});
    EXPECT_EQ(reloads, 1) << "the registry is read again once the program has registered itself";
    EXPECT_EQ(shell.runs[1].program, companion);
    ASSERT_EQ(shell.runs[1].arguments.size(), 3u);
    EXPECT_EQ(std::filesystem::path(shell.runs[1].arguments[0]).filename(), "TempSpeaker.spk");
    EXPECT_EQ(shell.runs[1].arguments[1], "/s");
    EXPECT_TRUE(shell.opened.empty()) << "the desktop is not asked";
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(ctx.ErroreCalcolo);
    EXPECT_FLOAT_EQ(session->ProjectSpeaker.ParameterSingle(parameter::Fs), 44.0f);
    EXPECT_TRUE(LeftInTemporaryRoot().empty());

    // Registered now: the next edit starts it at once.
    shell.runs.clear();
    EditSpeaker(*session);
    ASSERT_EQ(shell.runs.size(), 1u);
    EXPECT_EQ(shell.runs[0].arguments.back(), "/c");
}

TEST_F(UnregisteredDriverProgramTest, NoDriverProgramAnywhereIsSaidAndTheProjectKeepsItsDriver) {
    // Nothing built beside this program, and a desktop without a program for
    // driver files.
    shell.acceptsFiles = false;
    const std::string file = session->files.SpeakerFile;
    const double fc = session->Slot(slot::Fc).toDouble();
    EditSpeaker(*session);
    EXPECT_TRUE(shell.runs.empty());
    EXPECT_EQ(reloads, 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, ctx.LanguageString(kDriverProgramNotFoundString));
    EXPECT_NE(dialogs.shown[0].text, ctx.ErrorTexts.at(kRejectedDriverError));
    EXPECT_EQ(session->files.SpeakerFile, file);
    EXPECT_DOUBLE_EQ(session->Slot(slot::Fc).toDouble(), fc);
    EXPECT_TRUE(LeftInTemporaryRoot().empty());
}

TEST_F(UnregisteredDriverProgramTest, ACompanionThatCannotRunIsPassedOverForTheDesktop) {
    BuildCompanion();
    shell.startable = false;
    EditSpeaker(*session);
    ASSERT_EQ(shell.runs.size(), 1u) << "only the companion that exists is tried, with /h";
    EXPECT_EQ(shell.runs[0].arguments, std::vector<std::string>{"/h"});
    EXPECT_EQ(reloads, 0);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(shell.opened[0]).filename(), "TempSpeaker.spk");
}

// The driver given back comes into the project the windows show: a power
// typed and not taken is taken before the driver program starts, and one
// refused stops the hand-off there, with one message, before any
// editing in the driver program could be lost.
TEST_F(DriverHandOffTest, APowerWaitingIsTakenBeforeTheDriverProgramStarts) {
    struct Case {
        const char* typed;
        bool refused;
    };
    for (const Case c : {Case{"350", false}, Case{"2000", true}}) {
        SCOPED_TRACE(c.typed);
        shell.runs.clear();
        dialogs.shown.clear();
        const float power = session->SlotSingle(slot::Pg);
        session->frmProgetto.RefreshProjectValues(session->P());
        session->frmProgetto.txtPg.Text = c.typed;
        ASSERT_TRUE(AnythingWaiting(*session));
        EditSpeaker(*session);
        EXPECT_EQ(shell.runs.size(), c.refused ? 0u : 1u) << "the driver program ran";
        EXPECT_EQ(ctx.ErroreCalcolo, c.refused);
        EXPECT_EQ(session->SlotSingle(slot::Pg), c.refused ? power : 350.0f);
        ASSERT_EQ(dialogs.shown.size(), c.refused ? 1u : 0u);
        // The refusal's own message (its text is the language file's).
        if (c.refused) {
            EXPECT_EQ(dialogs.shown[0].text, "text " + std::to_string(kTypedValueRefusedString));
        }
        EXPECT_EQ(session->frmProgetto.txtPg.Text, c.typed);
        EXPECT_TRUE(LeftInTemporaryRoot().empty());
    }
}

}  // namespace
}  // namespace zeph::testing
