#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "common/files.h"
#include "common/numbers.h"
#include "driver-editor/procedures/kelvra_program_fixture.h"
#include "support/file_bytes.h"
#include "support/full_disk.h"
#include "support/language_file.h"

namespace zeph {
namespace {

using zeph::testing::KelvraRun;

TEST(KelvraStartUp, RegistersOnlyWithSlashH) {
    KelvraRun run;
    EXPECT_FALSE(run.Start({"/H"}));
    EXPECT_TRUE(FileExists(run.root.path() + "/appdata/Zeph/paths.set"));
    EXPECT_FALSE(FileExists(run.SettingsPath()));
    const int entry = run.session->registry.TrovaProgramma("Kelvra");
    ASSERT_GT(entry, 0);
    EXPECT_EQ(run.session->registry.ProgrammiProgetti(entry), run.root.path() + "/docs/Zeph/Speakers");
}

TEST(KelvraStartUp, FirstRunTakesTheDefaultsAndTheEnglishTexts) {
    KelvraRun run;
    ASSERT_TRUE(run.Start());
    KelvraSession& s = *run.session;
    EXPECT_EQ(s.ctx.VersioneProgramma, "v2.0.0 Pro");
    EXPECT_EQ(s.language->CurrentLanguage(), "english.lng");
    EXPECT_EQ(s.LanguageIndex, 0);
    EXPECT_EQ(s.settings->Environment[kelvra_settings::FileLingua].toText(), "english.lng");
    EXPECT_FALSE(s.Domande[0].empty());
    EXPECT_EQ(s.Domande[0], s.language->LanguageString(99));
    EXPECT_EQ(s.ctx.ErrorTexts[11], s.language->LanguageString(36));
    // Item 0 on, item 1 off: the open dialog.
    EXPECT_EQ(ChooseStartAction(s), StartAction::OpenDialog);
    // The placement of a first run is fitted: 1024 x 768 pixels, centred.
    const PosizioneFinestra& p = s.placement.PosizioneFinestraPrincipale;
    EXPECT_EQ(p.Width, 1024 * 15);
    EXPECT_EQ(p.Height, 768 * 15);
    EXPECT_EQ(p.Left, (1920 - 1024) * 15 / 2);
    EXPECT_TRUE(run.ui.shown.empty());
}

TEST(KelvraStartUp, AShortSettingsFileGivesAPlainMessageAndTheStartUpGoesOn) {
    KelvraRun run;
    ASSERT_TRUE(run.Start());
    WriteFileAtomic(run.SettingsPath(), "#FALSE#\r\n#TRUE#\r\n");
    ASSERT_TRUE(run.Start({"/c"}));
    // A plain message that names the file, no error report, then the other
    // steps ran.
    EXPECT_TRUE(run.ui.questions.empty());
    ASSERT_EQ(run.ui.shown.size(), 1u);
    EXPECT_NE(run.ui.shown[0].text.find(run.SettingsPath()), std::string::npos) << run.ui.shown[0].text;
    KelvraSession& s = *run.session;
    // The items the file holds stay; the missing ones take their defaults.
    EXPECT_FALSE(s.settings->Environment[kelvra_settings::CaricaFileAvvio].toBool());
    EXPECT_TRUE(s.settings->Environment[kelvra_settings::WizardAvvio].toBool());
    EXPECT_TRUE(s.settings->Environment[kelvra_settings::MostraSuggerimenti].toBool());
    EXPECT_TRUE(s.settings->Environment[kelvra_settings::Aggiornamento].toBool());
    EXPECT_EQ(s.language->CurrentLanguage(), "english.lng");
    EXPECT_TRUE(s.commandLine.OpzioneRestituisci);
}

// A damaged window-position file or program registry is bad input: a plain
// message names it and says the defaults are used, no error report is
// offered, and the start-up goes on to its last step.
TEST(KelvraStartUp, ADamagedPlacementOrRegistryFileGivesAPlainMessageAndTheStartUpGoesOn) {
    struct Case {
        const char* name;
        std::string (KelvraRun::*path)() const;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"placement cut short", &KelvraRun::PlacementPath, std::string(30, '\x01')},
        {"registry cut short", &KelvraRun::RegistryPath, "\"3.1.0\"\r\n2,0,0\r\n\"Horlex\"\r\n"},
    };
    // The registry is read before any language is loaded; its message
    // still comes in the user's language.
    const std::pair<const char*, const char*> languages[] = {{"english", "default values are used"},
                                                             {"italiano", "sono usati i valori predefiniti"}};
    for (const Case& c : cases) for (const auto& [language, defaultsUsed] : languages) {
        SCOPED_TRACE(std::string(c.name) + ", " + language);
        KelvraRun run;
        run.systemLanguage = language;
        ASSERT_TRUE(run.Start());
        const std::string path = (run.*c.path)();
        WriteFileAtomic(path, c.bytes);
        ASSERT_TRUE(run.Start({"/c"}));
        EXPECT_TRUE(run.ui.questions.empty());
        ASSERT_EQ(run.ui.shown.size(), 1u);
        EXPECT_NE(run.ui.shown[0].text.find(path), std::string::npos) << run.ui.shown[0].text;
        EXPECT_NE(run.ui.shown[0].text.find(defaultsUsed), std::string::npos) << run.ui.shown[0].text;
        KelvraSession& s = *run.session;
        // The window keeps a usable place and the program is registered.
        EXPECT_EQ(s.placement.PosizioneFinestraPrincipale.Width, 1024 * 15);
        EXPECT_GT(s.registry.TrovaProgramma("Kelvra"), 0);
        EXPECT_TRUE(s.commandLine.OpzioneRestituisci);
    }
}

TEST(KelvraStartUp, LanguageFromTheSettingsElseFromTheSystem) {
    struct Case {
        const char* item5;
        const char* system;
        int expected;
    };
    for (const Case& c : {Case{"italiano.lng", "english", 1}, Case{"english.lng", "italiano", 0},
                          Case{"Italiano.lng", "english", 0}, Case{"", "italiano", 1}, Case{"", "deutsch", 0}}) {
        KelvraRun run;
        ASSERT_TRUE(run.Start());
        run.session->settings->Environment[kelvra_settings::FileLingua] = Variant(std::string(c.item5));
        SaveSettingsAtStartUp(*run.session);
        run.systemLanguage = c.system;
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(run.session->LanguageIndex, c.expected) << c.item5 << " " << c.system;
        EXPECT_EQ(run.session->language->CurrentLanguage(), c.expected == 1 ? "italiano.lng" : "english.lng");
    }
}

// Italian chosen by the settings or by the system, with a damaged
// italiano.lng: the start goes on in English and says so in a plain
// message naming the file. An empty file, or one cut at the end of a line,
// was taken and blanked every caption; one cut inside a text showed the
// program's error report, naming the routine and file of an earlier step.
TEST(KelvraStartUp, ADamagedLanguageFileIsToldPlainlyAndEnglishIsUsed) {
    using testing::LanguageFileDamage;
    const std::string whole = testing::ReadBytes(std::string(ZEPH_SOURCE_DIR) + "/resources/Kelvra2/italiano.lng");
    for (const LanguageFileDamage damage :
         {LanguageFileDamage::CutInsideAText, LanguageFileDamage::Empty, LanguageFileDamage::CutAtALineEnd}) {
        for (const bool bySettings : {true, false}) {
            SCOPED_TRACE(std::string(testing::DamageName(damage)) + (bySettings ? ", settings" : ", system"));
            KelvraRun run;
            testing::TempFolder program;
            for (const auto& entry : std::filesystem::directory_iterator(run.env.programFolder))
                std::filesystem::copy_file(entry.path(), program / entry.path().filename().string());
            run.env.programFolder = program.path();
            if (bySettings) {
                ASSERT_TRUE(run.Start());
                run.session->settings->Environment[kelvra_settings::FileLingua] = Variant("italiano.lng");
                SaveSettingsAtStartUp(*run.session);
            } else {
                run.systemLanguage = "italiano";
            }
            testing::WriteBytes(program / "italiano.lng", testing::DamagedLanguageFile(whole, damage, 470));
            run.ui.shown.clear();
            ASSERT_TRUE(run.Start());
            KelvraSession& s = *run.session;
            EXPECT_TRUE(run.ui.questions.empty());
            ASSERT_EQ(run.ui.shown.size(), 1u);
            std::string plain = s.language->LanguageString(LanguageFileRules::DriverEditor().readErrorString);
            ASSERT_NE(plain.find("%1"), std::string::npos);
            EXPECT_EQ(run.ui.shown[0].text, plain.replace(plain.find("%1"), 2, "italiano.lng"));
            EXPECT_EQ(s.language->CurrentLanguage(), "english.lng");
            EXPECT_EQ(s.LanguageIndex, 0);
            EXPECT_EQ(s.Domande[0], s.language->LanguageString(99));
            EXPECT_FALSE(s.Domande[0].empty());
        }
    }
}

TEST(KelvraStartUp, LanguageSwitchRefillsTheTextsAndTheHelpPage) {
    KelvraRun run;
    ASSERT_TRUE(run.Start());
    KelvraSession& s = *run.session;
    const std::string english = s.Domande[0];
    ImpostaLingua(s, 1);
    EXPECT_EQ(s.LanguageIndex, 1);
    EXPECT_EQ(s.settings->Environment[kelvra_settings::FileLingua].toText(), "italiano.lng");
    EXPECT_NE(s.Domande[0], english);
    EXPECT_EQ(s.ctx.LanguageString(99), s.Domande[0]);
    EXPECT_NE(s.help.FileAiuto.find("help-it"), std::string::npos);
    ImpostaLingua(s, 0);
    EXPECT_EQ(s.Domande[0], english);
    EXPECT_NE(s.help.FileAiuto.find("help-en"), std::string::npos);
}

TEST(KelvraStartUp, StartActionFollowsTheCommandLineThenItemsOneAndZero) {
    KelvraRun run;
    const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
    struct Case {
        std::vector<std::string> args;
        bool item0, item1;
        StartAction expected;
    };
    const std::vector<Case> cases{
        {{file, "/s"}, true, true, StartAction::LoadCommandLineFile},
        {{run.root.path() + "/docs/missing.spk"}, true, false, StartAction::OpenDialog},
        {{}, true, true, StartAction::NewDriver},
        {{}, false, true, StartAction::NewDriver},
        {{}, false, false, StartAction::Nothing},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(run.Start(c.args));
        run.session->settings->Environment[kelvra_settings::CaricaFileAvvio] = Variant(c.item0);
        run.session->settings->Environment[kelvra_settings::WizardAvvio] = Variant(c.item1);
        EXPECT_EQ(ChooseStartAction(*run.session), c.expected);
    }
}

class KelvraDriverFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(run.Start()); }
    KelvraSession& s() { return *run.session; }
    KelvraRun run;
};

TEST_F(KelvraDriverFiles, OpeningShowsTheDriverAndEnablesWhatNeedsOne) {
    const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
    ImpostaMenu(s());
    EXPECT_FALSE(s().menu.Modifica);
    EXPECT_FALSE(s().menu.SalvaAltoparlante);
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    EXPECT_EQ(s().SpeakerFile, file);
    EXPECT_EQ(s().SpeakerFolder, run.root.path() + "/docs/");
    EXPECT_EQ(s().NomeAltoparlante, "W20");
    EXPECT_TRUE(s().AltoparlantePresente);
    EXPECT_TRUE(s().AltoparlanteSalvato);
    EXPECT_TRUE(s().CurvesTabEnabled);
    EXPECT_TRUE(s().menu.Proprieta && s().menu.Modifica && s().menu.Misura);
    EXPECT_FALSE(s().OkEnabled);  // no "/c"
    // The boxes show the driver, and the computed curves are drawn.
    EXPECT_EQ(ParseNumber(s().fields->Text(parameter::Fs)), 30.0f);
    for (int c : {0, 1, 2, 3}) EXPECT_TRUE(s().graph->CurveEnabled(c)) << c;
    EXPECT_GT(s().graph->Curves(kelvra_curve::DriverImpedance, 100), 6.0f);
    // Zn and Dn were missing: computed from Re and D, in the box and the driver.
    EXPECT_GT(s().Altoparlante.ParameterSingle(parameter::Zn), 0.0f);
    EXPECT_EQ(s().Altoparlante.ParameterSingle(parameter::Zn), ParseNumber(s().fields->Text(parameter::Zn)));
    EXPECT_GT(s().Altoparlante.ParameterSingle(parameter::Dn), 0.0f);
    // With a driver present the idle menus offer Save and Modify.
    ImpostaMenu(s());
    EXPECT_TRUE(s().menu.SalvaAltoparlante && s().menu.Modifica);
}

TEST_F(KelvraDriverFiles, SaveAfterACancelledOpenProposesANameInTheDriverFolder) {
    const std::string folder = run.root.path() + "/docs/Zeph/Speakers/";
    struct Case {
        int language;      // 0 English, 1 Italian
        const char* name;  // the driver's name
        const char* proposed;
    };
    const Case cases[] = {{0, "", "New driver"}, {1, "", "Nuovo altoparlante"}, {0, "W20", "W20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        ImpostaLingua(s(), c.language);
        // A driver with its values: one without is not saved at all.
        testing::SetKelvraWoofer(s().Altoparlante);
        s().Altoparlante.SetName(c.name);
        s().SpeakerFile.clear();
        run.ui.fileDialogs.clear();
        // The open dialog of the start-up, cancelled.
        EXPECT_FALSE(CaricaAltoparlante(s(), s().SpeakerFile, false));
        EXPECT_EQ(s().SpeakerFile, "");
        run.ui.saveAnswers.push_back("");
        EXPECT_FALSE(SalvaAltoparlante(s(), s().SpeakerFile, false));
        ASSERT_EQ(run.ui.SaveDialogs().size(), 1u);
        EXPECT_EQ(run.ui.SaveDialogs()[0].proposed, c.proposed);
        EXPECT_EQ(run.ui.SaveDialogs()[0].folder, folder);
        // Cancelled again: the next Save proposes the same.
        run.ui.saveAnswers.push_back("");
        EXPECT_FALSE(SalvaAltoparlante(s(), s().SpeakerFile, false));
        ASSERT_EQ(run.ui.SaveDialogs().size(), 2u);
        EXPECT_EQ(run.ui.SaveDialogs()[1].proposed, c.proposed);
    }
}

TEST_F(KelvraDriverFiles, OpeningTheHandOffFileKeepsTheDriverFolder) {
    const std::string mine = run.WriteDriver(run.root.path() + "/docs/Mine.spk", "Mine");
    std::string name = mine;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    const std::string handOff = run.WriteDriver(run.root.path() + "/tmp/zeph-run/TempSpeaker.spk", "Hand");
    name = handOff;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    EXPECT_EQ(s().SpeakerFolder, run.root.path() + "/docs/");
    EXPECT_EQ(s().SpeakerFile, handOff);
    // Saving it proposes the driver's name, not the hand-off file.
    run.ui.saveAnswers.push_back("");
    std::string save = s().SpeakerFile;
    EXPECT_FALSE(SalvaAltoparlante(s(), save, false));
    ASSERT_EQ(run.ui.SaveDialogs().size(), 1u);
    EXPECT_EQ(run.ui.SaveDialogs()[0].proposed, "Hand");
    EXPECT_FALSE(s().AltoparlanteSalvato);
}

TEST_F(KelvraDriverFiles, CancelledOpenFromTheMenuKeepsTheDriverAndItsFile) {
    const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    run.ui.openAnswers.push_back("");
    EXPECT_FALSE(CaricaAltoparlante(s(), s().SpeakerFile, false));
    EXPECT_EQ(s().SpeakerFile, file);
    EXPECT_EQ(s().NomeAltoparlante, "W20");  // the driver stays
    EXPECT_TRUE(s().AltoparlantePresente);
}

TEST_F(KelvraDriverFiles, SavingRenamesTheDriverAfterTheFile) {
    const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    s().AltoparlanteSalvato = false;
    const std::string target = run.root.path() + "/docs/out/My.Woofer.spk";
    std::filesystem::create_directories(run.root.path() + "/docs/out");
    run.ui.saveAnswers.push_back(target);
    ASSERT_TRUE(SalvaAltoparlante(s(), s().SpeakerFile, false));
    EXPECT_EQ(s().SpeakerFile, target);
    EXPECT_EQ(s().SpeakerFolder, run.root.path() + "/docs/out/");
    EXPECT_EQ(s().Altoparlante.Name(), "My.Woofer");
    EXPECT_EQ(s().NomeAltoparlante, "My.Woofer");
    EXPECT_TRUE(s().AltoparlanteSalvato);
    clsLoudspeaker back;
    std::string again = target;
    ASSERT_TRUE(back.Load(s().ctx, again, true));
    EXPECT_EQ(back.ParameterSingle(parameter::Fs), 30.0f);
    // The file holds the name the driver took from it.
    EXPECT_EQ(back.Name(), "My.Woofer");
}

// A save that writes no file (a read-only file, a folder removed since, a
// full disk) is told, and the driver stays as it was: not saved, its file,
// name and date kept, none of its values changed.
TEST_F(KelvraDriverFiles, AFailedSaveLeavesTheDriverAsItWas) {
    const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    const std::string locked = run.root.path() + "/docs/Locked.spk";
    WriteFileAtomic(locked, "keep me");
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    struct Case {
        const char* name;
        std::string target;
        bool fullDisk;
    };
    const Case cases[] = {
        {"read-only file", locked, false},
        {"removed folder", run.root.path() + "/docs/gone/W20.spk", false},
        {"full disk", run.root.path() + "/docs/W21.speaker", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A driver entered by hand has no date yet.
        s().Altoparlante.SetParameter(parameter::Date, Variant(""));
        s().AltoparlanteSalvato = false;
        const clsLoudspeaker before = s().Altoparlante.Copy();
        run.ui.shown.clear();
        run.ui.saveAnswers = {c.target};
        {
            std::optional<testing::FullDisk> full;
            if (c.fullDisk) full.emplace();
            EXPECT_FALSE(SalvaAltoparlante(s(), s().SpeakerFile, false));
        }
        EXPECT_EQ(run.ui.shown.size(), 1u);
        EXPECT_FALSE(s().AltoparlanteSalvato);
        EXPECT_TRUE(s().Altoparlante.SameParameters(before));
        EXPECT_EQ(s().Altoparlante.Parameter(parameter::Date), Variant(""));
        EXPECT_EQ(s().SpeakerFile, file);
        EXPECT_EQ(s().NomeAltoparlante, "W20");
    }
    EXPECT_EQ(testing::ReadBytes(locked), "keep me");
    EXPECT_FALSE(FileExists(run.root.path() + "/docs/W21.speaker"));
}

// What a calculation that failed (Qts equal to Qms) left: Qes, Bl and the
// sensitivity at 0 beside the rest. Save wrote it. No file takes such a
// driver: the message names what it lacks, in the program's language, and
// nothing is written.
void LeaveAFailedCalculation(clsLoudspeaker& driver) {
    const std::pair<int, float> values[] = {{parameter::Mms, 12.0f}, {parameter::Vas, 30.0f},
                                            {parameter::Cms, 1.3f},  {parameter::Qts, 0.4f},
                                            {parameter::Qms, 0.4f},  {parameter::Qes, 0.0f},
                                            {parameter::Bxl, 0.0f},  {parameter::Spl, 0.0f}};
    for (const auto& [p, v] : values) driver.SetParameter(p, Variant(v));
}

TEST_F(KelvraDriverFiles, ADriverWithoutItsCalculatedValuesIsNotSaved) {
    const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    const std::string stored = testing::ReadBytes(file);
    LeaveAFailedCalculation(s().Altoparlante);
    MarkDriverChanged(s());
    const std::string other = run.root.path() + "/docs/W21.speaker";
    const struct {
        int language;
        const char* names;
    } cases[] = {{0, "Qes, Bl and the sensitivity"}, {1, "Qes, Bl e la sensibilit\xC3\xA0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ImpostaLingua(s(), c.language);
        run.ui.shown.clear();
        run.ui.fileDialogs.clear();
        run.ui.saveAnswers = {other};
        EXPECT_FALSE(SalvaAltoparlante(s(), s().SpeakerFile, false));
        EXPECT_TRUE(run.ui.SaveDialogs().empty());
        ASSERT_EQ(run.ui.shown.size(), 1u);
        const std::string& said = run.ui.shown[0].text;
        EXPECT_EQ(said.rfind(KelvraString(s(), kIncompleteDriverString).substr(0, 20), 0), 0u) << said;
        EXPECT_NE(said.find(c.names), std::string::npos) << said;
        EXPECT_FALSE(s().AltoparlanteSalvato);
        EXPECT_EQ(s().SpeakerFile, file);
    }
    EXPECT_EQ(testing::ReadBytes(file), stored);
    EXPECT_FALSE(FileExists(other));

    // Completed, it is saved.
    s().Altoparlante.SetParameter(parameter::Qms, Variant(4.0f));
    s().Altoparlante.SetParameter(parameter::Qes, Variant(0.444f));
    s().Altoparlante.SetParameter(parameter::Bxl, Variant(5.0f));
    s().Altoparlante.SetParameter(parameter::Spl, Variant(86.0f));
    run.ui.saveAnswers = {other};
    EXPECT_TRUE(SalvaAltoparlante(s(), s().SpeakerFile, false));
    EXPECT_TRUE(FileExists(other));
}

class KelvraExit : public KelvraDriverFiles {
protected:
    WindowGeometryTwips geometry{1500, 1200, 15000, 9000, 0};
};

TEST_F(KelvraExit, CommandLineFileWithSlashCIsGivenBackAfterOneQuestionWithoutADialogAndNothingElse) {
    const std::string file = run.WriteDriver(run.root.path() + "/tmp/TempSpeaker.spk", "Old");
    const std::string handed = testing::ReadBytes(file);
    ASSERT_TRUE(run.Start({file, "/s", "/c"}));
    SaveSettingsAtStartUp(s());
    const auto settingsTime = std::filesystem::last_write_time(run.SettingsPath());
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    EXPECT_TRUE(s().OkEnabled);

    // Unchanged: nothing is asked and the file goes back as it came.
    EXPECT_TRUE(RunExit(s(), geometry));
    EXPECT_TRUE(run.ui.questions.empty());
    EXPECT_EQ(testing::ReadBytes(file), handed);

    s().Altoparlante.SetParameter(parameter::Fs, Variant(33.0f));
    s().Altoparlante.SetParameter(parameter::Vas, Variant(40.0f));  // Tundo5 takes no driver without one
    MarkDriverChanged(s());
    const std::string giveBack = "Give the edited driver back to Tundo5?";
    // Cancel keeps the program open, No ends it: either way the file stays.
    run.ui.threeWay = {MessageAnswer::Cancel, MessageAnswer::No};
    EXPECT_FALSE(RunExit(s(), geometry));
    EXPECT_TRUE(RunExit(s(), geometry));
    EXPECT_EQ(run.ui.questions, (std::vector<std::string>{giveBack, giveBack}));
    EXPECT_EQ(testing::ReadBytes(file), handed);

    // Yes writes it back, without a dialog and without "replace?".
    run.ui.threeWay = {MessageAnswer::Yes};
    EXPECT_TRUE(RunExit(s(), geometry));
    EXPECT_EQ(run.ui.questions.size(), 3u);
    EXPECT_TRUE(run.ui.SaveDialogs().empty());
    clsLoudspeaker back;
    std::string again = file;
    ASSERT_TRUE(back.Load(s().ctx, again, true));
    EXPECT_FLOAT_EQ(back.ParameterSingle(parameter::Fs), 33.0f);
    EXPECT_EQ(std::filesystem::last_write_time(run.SettingsPath()), settingsTime);
    EXPECT_FALSE(FileExists(run.PlacementPath()));
}

// A driver the box designer cannot use (a tweeter entered without Vas) was
// given back after the usual question, refused there and dropped with its
// hand-off file: what was typed was lost. It is not given back; the
// question says why and offers a file of its own.
TEST_F(KelvraExit, ADriverTheBoxDesignerCannotUseIsOfferedAFileOfItsOwn) {
    const std::string file = run.WriteDriver(run.root.path() + "/tmp/TempSpeaker.spk", "Old");
    const std::string handed = testing::ReadBytes(file);
    ASSERT_TRUE(run.Start({file, "/s", "/c"}));
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    // A tweeter entered without mechanical data: a driver of its own, which
    // a file takes, with no Vas for the box designer.
    for (int p : {parameter::Mms, parameter::Vas, parameter::Cms, parameter::Bxl})
        s().Altoparlante.SetParameter(p, Variant(0.0f));
    s().Altoparlante.SetParameter(parameter::Type, Variant(2));
    MarkDriverChanged(s());
    const std::string own = run.root.path() + "/docs/T1.spk";
    const std::string said =
        "Tundo5 cannot use this driver: Fs, Qts and Vas must all be greater than 0, so it is not given back. "
        "Save it to a file of its own?";
    const struct {
        MessageAnswer answer;
        const char* savedAs;  // the save dialog's answer; nullptr: no dialog
        bool ends;
    } cases[] = {
        {MessageAnswer::Cancel, nullptr, false},
        {MessageAnswer::Yes, "", false},  // the save dialog cancelled
        {MessageAnswer::No, nullptr, true},
        {MessageAnswer::Yes, own.c_str(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        run.ui.questions.clear();
        run.ui.threeWay = {c.answer};
        if (c.savedAs) run.ui.saveAnswers = {c.savedAs};
        EXPECT_EQ(RunExit(s(), geometry), c.ends);
        EXPECT_EQ(run.ui.questions, std::vector<std::string>{said});
        EXPECT_EQ(run.ui.SaveDialogs().size(), c.savedAs ? 1u : 0u);
        run.ui.fileDialogs.clear();
        EXPECT_EQ(testing::ReadBytes(file), handed);
    }
    clsLoudspeaker saved;
    std::string again = own;
    ASSERT_TRUE(saved.Load(s().ctx, again, true));
    EXPECT_FLOAT_EQ(saved.ParameterSingle(parameter::Vas), 0.0f);
    EXPECT_FLOAT_EQ(saved.ParameterSingle(parameter::Fs), s().Altoparlante.ParameterSingle(parameter::Fs));
}

// Nor is such a driver handed back to the box designer: Yes to giving it
// back says what it lacks and keeps the program open; No ends it. Either
// way the hand-off file stays as it came.
TEST_F(KelvraExit, ADriverWithoutItsCalculatedValuesIsNotGivenBack) {
    const std::string file = run.WriteDriver(run.root.path() + "/tmp/TempSpeaker.spk", "Old");
    const std::string handed = testing::ReadBytes(file);
    ASSERT_TRUE(run.Start({file, "/s", "/c"}));
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    LeaveAFailedCalculation(s().Altoparlante);
    MarkDriverChanged(s());
    run.ui.threeWay = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_FALSE(RunExit(s(), geometry));
    ASSERT_EQ(run.ui.shown.size(), 1u);
    EXPECT_NE(run.ui.shown[0].text.find("Qes, Bl and the sensitivity"), std::string::npos) << run.ui.shown[0].text;
    EXPECT_TRUE(RunExit(s(), geometry));
    EXPECT_EQ(run.ui.questions.size(), 2u);
    EXPECT_TRUE(run.ui.SaveDialogs().empty());
    EXPECT_EQ(testing::ReadBytes(file), handed);
}

// A driver that neither the box designer nor a file takes (an emptied Qts,
// or a moving mass with a Vas of 0) was offered a file of its own, whose
// save was then refused. Only what can succeed is offered: staying to
// complete it (Yes, the answer that loses nothing), or closing without it.
TEST_F(KelvraExit, ADriverNoFileTakesIsOfferedNoSave) {
    // Italian says what it lacks in the plural where it lacks several ("gli
    // manca Qts, Qes e Qms" read as one).
    const struct {
        const char* language;
        std::vector<int> emptied;
        const char* lacks;
    } cases[] = {{"english", {parameter::Qts}, "it lacks Qts,"},
                 {"english", {parameter::Vas}, "it lacks Vas"},
                 {"italiano", {parameter::Qts}, "gli manca Qts,"},
                 {"italiano", {parameter::Qts, parameter::Qes, parameter::Qms}, "gli mancano Qts, Qes e Qms,"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lacks);
        run.systemLanguage = c.language;
        const std::string file = run.WriteDriver(run.root.path() + "/tmp/TempSpeaker.spk", "Old");
        const std::string handed = testing::ReadBytes(file);
        ASSERT_TRUE(run.Start({file, "/s", "/c"}));
        std::string name = file;
        ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
        for (int emptied : c.emptied) s().Altoparlante.SetParameter(emptied, Variant(0.0f));
        // With a moving mass, Vas is worked out with it.
        if (c.emptied.front() == parameter::Vas) s().Altoparlante.SetParameter(parameter::Mms, Variant(12.0f));
        MarkDriverChanged(s());
        for (const bool stay : {true, false}) {
            run.ui.questions.clear();
            run.ui.threeWay.clear();
            run.ui.answers = {stay};
            EXPECT_EQ(RunExit(s(), geometry), !stay);
            ASSERT_EQ(run.ui.questions.size(), 1u);
            EXPECT_NE(run.ui.questions[0].find(c.lacks), std::string::npos) << run.ui.questions[0];
            EXPECT_EQ(run.ui.questions[0].find(c.language == std::string("english") ? "Save it" : "Salvarlo"),
                      std::string::npos)
                << run.ui.questions[0];
            EXPECT_TRUE(run.ui.shown.empty());
            EXPECT_TRUE(run.ui.SaveDialogs().empty());
            EXPECT_EQ(testing::ReadBytes(file), handed);
        }
    }
}

TEST_F(KelvraExit, AnUnreadableCommandLineFileIsNotOverwrittenWithAnEmptyDriver) {
    const std::string bytes = "not a driver file\r\n";
    const std::string file = run.root.Write("TempSpeaker.spk", bytes);
    ASSERT_TRUE(run.Start({file, "/s", "/c"}));
    std::string name = file;
    EXPECT_FALSE(CaricaAltoparlante(s(), name, true));
    EXPECT_TRUE(RunExit(s(), geometry));
    std::string back;
    ASSERT_TRUE(ReadFileBytes(file, back));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(FileExists(run.PlacementPath()));
}

TEST_F(KelvraExit, CommandLineFileWithoutSlashCGoesThroughTheSaveDialog) {
    const std::string file = run.WriteDriver(run.root.path() + "/docs/Old.spk", "Old");
    ASSERT_TRUE(run.Start({file, "/s"}));
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    s().Altoparlante.SetParameter(parameter::Fs, Variant(33.0f));
    MarkDriverChanged(s());
    // Yes, then the user cancels the dialog: nothing is saved, and the
    // program stays open with the change.
    run.ui.threeWay = {MessageAnswer::Yes};
    run.ui.saveAnswers.push_back("");
    EXPECT_FALSE(RunExit(s(), geometry));
    ASSERT_EQ(run.ui.SaveDialogs().size(), 1u);
    EXPECT_EQ(run.ui.SaveDialogs()[0].proposed, file);
    clsLoudspeaker back;
    std::string again = file;
    ASSERT_TRUE(back.Load(s().ctx, again, true));
    EXPECT_FLOAT_EQ(back.ParameterSingle(parameter::Fs), 30.0f);  // as it was
    EXPECT_FALSE(s().AltoparlanteSalvato);

    // No: the program ends, the file as it was, and nothing else is stored.
    run.ui.threeWay = {MessageAnswer::No};
    EXPECT_TRUE(RunExit(s(), geometry));
    again = file;
    ASSERT_TRUE(back.Load(s().ctx, again, true));
    EXPECT_FLOAT_EQ(back.ParameterSingle(parameter::Fs), 30.0f);
    EXPECT_FALSE(FileExists(run.PlacementPath()));
}

TEST_F(KelvraExit, UnsavedDriverAsksAndCancelKeepsTheProgramRunning) {
    const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    s().AltoparlanteSalvato = false;
    run.ui.threeWay.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(RunExit(s(), geometry));
    ASSERT_EQ(run.ui.questions.size(), 1u);
    // The question names the driver.
    EXPECT_EQ(run.ui.questions[0], "The driver \"W20\" has changed. Do you want to save it?");
    EXPECT_FALSE(FileExists(run.SettingsPath()));
    EXPECT_FALSE(FileExists(run.PlacementPath()));

    run.ui.threeWay.push_back(MessageAnswer::No);
    EXPECT_TRUE(RunExit(s(), geometry));
    EXPECT_TRUE(FileExists(run.SettingsPath()));
    // The placement is read back as it was stored.
    ASSERT_TRUE(run.Start());
    const PosizioneFinestra& p = s().placement.PosizioneFinestraPrincipale;
    EXPECT_EQ(p.Left, 1500);
    EXPECT_EQ(p.Top, 1200);
    EXPECT_EQ(p.Width, 15000);
    EXPECT_EQ(p.Height, 9000);
}

TEST_F(KelvraExit, YesSavesThroughTheSaveCommandAndExitGoesOn) {
    const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    s().Altoparlante.SetParameter(parameter::Fs, Variant(31.0f));
    s().AltoparlanteSalvato = false;
    run.ui.threeWay.push_back(MessageAnswer::Yes);
    run.ui.saveAnswers.push_back(file);
    EXPECT_TRUE(RunExit(s(), geometry));
    clsLoudspeaker back;
    std::string again = file;
    ASSERT_TRUE(back.Load(s().ctx, again, true));
    EXPECT_FLOAT_EQ(back.ParameterSingle(parameter::Fs), 31.0f);
    EXPECT_TRUE(FileExists(run.PlacementPath()));
}

// A full disk at exit: the settings and the window places cannot be written.
// Each is told plainly in the program's language, no error report is
// offered, the files already there stay whole and the program still ends.
TEST_F(KelvraExit, AFullDiskIsToldPlainlyAndKeepsTheFilesThere) {
    run.systemLanguage = "italiano";
    ASSERT_TRUE(run.Start({"/s"}));
    SaveSettingsAtStartUp(s());
    WriteFileAtomic(run.PlacementPath(), std::string(60, '\1'));
    const std::string settings = testing::ReadBytes(run.SettingsPath());
    s().settings->Environment[kelvra_settings::MostraSuggerimenti] = Variant(false);
    run.ui.shown.clear();
    {
        testing::FullDisk full;
        EXPECT_TRUE(RunExit(s(), geometry));
    }
    EXPECT_TRUE(run.ui.questions.empty());
    ASSERT_EQ(run.ui.shown.size(), 2u);
    for (const auto& [shown, path] : {std::pair{run.ui.shown[0].text, run.SettingsPath()},
                                      std::pair{run.ui.shown[1].text, run.PlacementPath()}}) {
        EXPECT_EQ(shown.rfind("Non è stato possibile scrivere il file " + path + " (", 0), 0u) << shown;
    }
    EXPECT_EQ(testing::ReadBytes(run.SettingsPath()), settings);
    EXPECT_EQ(testing::ReadBytes(run.PlacementPath()), std::string(60, '\1'));
}

TEST_F(KelvraExit, ASavedDriverClosesWithoutAQuestion) {
    const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
    std::string name = file;
    ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
    EXPECT_TRUE(RunExit(s(), geometry));
    EXPECT_TRUE(run.ui.questions.empty());
}

}  // namespace
}  // namespace zeph
