// A project that cannot be computed, or a value refused: one message for
// each failure, and what the window shows afterwards is what the project
// stores. Each case is a path a user took through the real main window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "apps/user_at_the_window.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/project_session_fixture.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/configuration_window_widget.h"
#include "common/files.h"
#include "common/numbers.h"
#include "data/project_files.h"
#include "data/loudspeaker.h"
#include "data/project_record.h"
#include "support/scripted_shell.h"

using namespace zeph;
using zeph::testing::LetTheEventsRun;
using zeph::testing::ProbeProject;
using zeph::testing::ReadBytes;
using zeph::testing::ShownProject;
using zeph::testing::StartWith;
using zeph::testing::UserAtTheWindow;

namespace {

// Value boxes of the symmetric panel.
constexpr int kVbSim = 0, kF3dB = 7, kQtcSim = 13;
// Value boxes of the vented panel.
constexpr int kVbVented = 0, kQlVented = 3;

class RefusedAndPending : public UserAtTheWindow {
protected:
    // The probe's `sample` with `change` made to its values, as the file
    // `name` in the home.
    template <typename Change>
    std::string SampleWith(const char* sample, const char* name, Change change) {
        return ProjectWith(sample, name, [&change](ProjectFileData& data) { change(data.values); });
    }
    // The same with `change` made to the whole project, its driver too.
    template <typename Change>
    std::string ProjectWith(const char* sample, const char* name, Change change) {
        ProjectFileData data = DecodeTundo(ReadBytes(ProbeProject(sample)));
        change(data);
        const std::string path = home / name;
        EXPECT_TRUE(WriteFileAtomic(path, EncodeTundo(data)));
        return path;
    }
};

// A project whose box cannot be computed says so once when it opens.
TEST_F(RefusedAndPending, AProjectThatCannotBeComputedSaysSoOnceWhenOpened) {
    Start();
    const std::string file = SampleWith("symmetric-bandpass.tundo", "changed.tundo",
                                        [](ProjectValues& v) { v[slot::VbSim] = Variant(0); });
    const std::size_t before = desktop.shown.size();
    Open(file);
    EXPECT_EQ(desktop.shown.size(), before + 1) << ::testing::PrintToString(desktop.ShownTexts());
    EXPECT_EQ(Shown(kF3dB), "") << "no results";
}

// An added resistance or mass that leaves the configured driver none of its
// own (a total Re or Mms of 0 or below is no driver), though within the
// share of the driver's own value the window takes, is refused whole at
// Enter with words naming it: its box stays marked and waiting, the Update
// image red, and the project, its configured driver, results and curves
// stay as they were.
TEST_F(RefusedAndPending, AnAddedValueThatLeavesNoDriverIsRefusedNamingIt) {
    struct Case {
        const char* name;
        const char* sample;
        float re;  // the driver's own Re; 0 as the sample holds it
        int arrangement;
        bool mass;  // Ma, else Ra
        const char* typed;
        const char* words;
    };
    const Case cases[] = {
        {"two drivers side by side, Ra -50", "vented-box.tundo", 5.6f, 1, false, "-50", "Ra above -5.6 Ω and up to 56 Ω"},
        {"a single driver of Re 6, Ra -7", "sealed-box.tundo", 6, 0, false, "-7", "Ra above -6 Ω and up to 60 Ω"},
        {"the vented sample, Ma -40", "vented-box.tundo", 0, 0, true, "-40", "Ma is added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value refused waits in its box and would stop the next open.
        Start();
        Open(ProjectWith(c.sample, "added.tundo", [&c](ProjectFileData& data) {
            if (c.re > 0) data.parameters[parameter::Re] = Variant(c.re);
            data.values[slot::Configurazione] = Variant(c.arrangement);
            data.values[slot::Bobine] = Variant(0);
        }));
        ASSERT_EQ(S().SlotInteger(slot::Configurazione), c.arrangement);
        ASSERT_NE(Configuration(), nullptr);
        const int added = c.mass ? slot::Ma : slot::Ra;
        const int own = c.mass ? parameter::Mms : parameter::Re;
        // Within the share the window took, at or below minus the driver's own.
        const float typed = ParseNumber(c.typed), driver = S().ProjectSpeaker.ParameterSingle(own);
        ASSERT_LE(typed, -driver);
        ASSERT_GE(typed, -(c.mass ? 3 : 10) * driver);
        const float stored = S().SlotSingle(added);
        const float total = S().ConfiguredSpeaker.ParameterSingle(own);
        ASSERT_GT(total, 0);
        const ShownProject before = OnScreen();
        const std::string saved = AsSavedNow();
        const std::size_t messages = desktop.shown.size();
        QLineEdit* box = c.mass ? Configuration()->MaBox() : Configuration()->RaBox();
        TypeOver(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        LetTheEventsRun();
        ASSERT_EQ(desktop.shown.size(), messages + 1) << ::testing::PrintToString(desktop.ShownTexts());
        EXPECT_NE(desktop.shown.back().text.find(c.words), std::string::npos) << desktop.shown.back().text;
        EXPECT_EQ(S().SlotSingle(added), stored);
        EXPECT_EQ(S().ConfiguredSpeaker.ParameterSingle(own), total);
        EXPECT_EQ(FirstDifference(before, OnScreen()), "");
        EXPECT_EQ(AsSavedNow(), saved) << "a save would write another project";
        EXPECT_TRUE(S().frmConfigurazione.OkPending()) << "the Update image turned blue";
        EXPECT_EQ(box->text().toStdString(), c.typed) << "the typing was lost";
        Finish();
    }
}

// A value refused leaves its text in the box, and stops another driver
// with a word: the driver comes into the project the windows show. Once the
// typing is taken back (Esc), the driver computes the project as it is
// stored and shows it.
TEST_F(RefusedAndPending, AnotherDriverAfterARefusalComputesTheStoredProject) {
    Start();
    Open(ProbeProject("symmetric-bandpass.tundo"));
    const std::string name = S().ProjectSpeaker.Name();
    const std::size_t before = desktop.shown.size();
    Type(kVbSim, "0");
    ASSERT_GT(desktop.shown.size(), before) << "the vented volume 0 is refused";
    const std::size_t refused = desktop.shown.size();
    desktop.files.push_back(DriverFile());
    Command(MenuCommand::LoadDriver);
    EXPECT_EQ(desktop.shown.size(), refused + 1) << "the load does not stop with a word";
    EXPECT_EQ(S().ProjectSpeaker.Name(), name) << "the driver was loaded";
    EXPECT_EQ(Shown(kVbSim), "0") << "the box lost what was typed";
    Key(kVbSim, Qt::Key_Escape);
    Command(MenuCommand::LoadDriver);
    EXPECT_NE(S().ProjectSpeaker.Name(), name) << "the driver was not loaded";
    EXPECT_EQ(ParseNumber(Shown(kVbSim)), S().SlotSingle(slot::VbSim)) << "the box shows the stored volume";
    EXPECT_NE(Shown(kQtcSim), "") << "and the results of the stored project for the new driver";
    EXPECT_EQ(ProbeDisagreement(), "");
}

// A total Q at or below the driver's is refused with its message: the
// project keeps the Q it had, and no clamped value stands in for the one
// typed, also after another driver (loaded once the typing is taken back).
TEST_F(RefusedAndPending, ATotalQBelowTheDriversIsRefusedNotClamped) {
    Start();
    Open(ProbeProject("symmetric-bandpass.tundo"));
    const float before = S().SlotSingle(slot::QtcSim);
    const std::size_t messages = desktop.shown.size();
    Type(kQtcSim, "0.10");
    EXPECT_EQ(desktop.shown.size(), messages + 1) << ::testing::PrintToString(desktop.ShownTexts());
    EXPECT_EQ(S().SlotSingle(slot::QtcSim), before);
    Key(kQtcSim, Qt::Key_Escape);
    desktop.files.push_back(DriverFile());
    Command(MenuCommand::LoadDriver);
    EXPECT_EQ(Shown(kQtcSim), FormatNumber(Variant(S().SlotSingle(slot::QtcSim)), 2)) << "shown as stored";
    EXPECT_EQ(ProbeDisagreement(), "");
}

// The same project from a .pgt file: one message too.
TEST_F(RefusedAndPending, APgtProjectThatCannotBeComputedSaysSoOnce) {
    Start();
    ProjectFileData data = DecodeTundo(ReadBytes(ProbeProject("symmetric-bandpass.tundo")));
    data.values[slot::VbSim] = Variant(0);
    data.values[slot::Vg] = Variant(TensioneDaPotenza(data.values[slot::Pg].toSingle()));
    const std::string file = home / "changed.pgt";
    ASSERT_TRUE(WriteFileAtomic(file, EncodePgt(data)));
    const std::size_t before = desktop.shown.size();
    Open(file);
    EXPECT_EQ(desktop.shown.size(), before + 1) << ::testing::PrintToString(desktop.ShownTexts());
}

// A vented box that cannot be computed yet (no volume: a new project's, or
// one saved so): a valid leakage Q typed into it is the project's, saved at
// exit and shown at the next start, though the box still shows no results.
TEST_F(RefusedAndPending, AValidValueTypedIntoABoxThatCannotBeComputedIsKept) {
    const std::function<void()> starts[] = {
        [&] {
            Open(SampleWith("vented-box.tundo", "vented.tundo",
                            [](ProjectValues& v) { v[slot::Vb] = Variant(0); }));
        },
        [&] {
            NewProjectWithDriverFile(DriverFile());
            PickBoxType(1);
        }};
    Start({"/s"}, StartWith::LastProject, false);
    const char* const names[] = {"a project saved with no volume", "a new project"};
    for (std::size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE(names[i]);
        starts[i]();
        ASSERT_EQ(S().SlotInteger(slot::TipoSistema), 1);
        ASSERT_EQ(S().SlotSingle(slot::Vb), 0.0f);
        ASSERT_NE(S().SlotSingle(slot::Ql), 10.0f);
        Type(kQlVented, "10");
        EXPECT_EQ(S().SlotSingle(slot::Ql), 10.0f) << "the typed value is stored";
        EXPECT_EQ(S().SlotSingle(slot::Vb), 0.0f) << "nothing else changes";
        EXPECT_EQ(ProbeDisagreement(), "");
        Restart();
        EXPECT_EQ(ParseNumber(Shown(kQlVented)), 10.0f) << "after exit and restart";
        EXPECT_EQ(S().SlotSingle(slot::Ql), 10.0f);
        EXPECT_EQ(ParseNumber(Shown(kVbVented)), 0.0f);
    }
}

// The same in the double-reflex box: with a chamber saved without its
// volume, a valid leakage Q typed into the other chamber is stored and
// kept through exit and restart.
TEST_F(RefusedAndPending, AValidValueTypedIntoADoubleReflexBoxThatCannotBeComputedIsKept) {
    constexpr int kQl2 = 13, kVb1 = 0;
    Start({"/s"}, StartWith::LastProject, false);
    Open(SampleWith("double-reflex.tundo", "dr.tundo", [](ProjectValues& v) { v[slot::Vb1] = Variant(0); }));
    ASSERT_EQ(S().SlotInteger(slot::TipoSistema), 3);
    ASSERT_NE(S().SlotSingle(slot::Ql2), 12.0f);
    const std::size_t before = desktop.shown.size();
    Type(kQl2, "12");
    EXPECT_EQ(desktop.shown.size(), before + 1) << "the missing volume is named";
    EXPECT_EQ(S().SlotSingle(slot::Ql2), 12.0f) << "the typed value is stored";
    EXPECT_EQ(S().SlotSingle(slot::Vb1), 0.0f) << "nothing else changes";
    EXPECT_EQ(ProbeDisagreement(), "");
    Restart();
    EXPECT_EQ(ParseNumber(Shown(kQl2)), 12.0f) << "after exit and restart";
    EXPECT_EQ(ParseNumber(Shown(kVb1)), 0.0f);
}

// A power or lower limit entered before the box has a value of its own is
// the project's all the same: it is kept, and the box waits for its value.
TEST_F(RefusedAndPending, ADriveLevelEnteredBeforeTheBoxHasAValueIsKept) {
    struct Case {
        const char* name;
        bool flm;
        const char* typed;
        int slot;
    };
    const Case cases[] = {{"Pg", false, "70", slot::Pg}, {"Flm", true, "30", slot::Flm}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        NewProjectWithDriverFile(DriverFile());
        ASSERT_EQ(S().noResults, NoResults::WaitingForValues);
        QLineEdit* box = c.flm ? ProjectWidget().LowerLimitBox() : ProjectWidget().PowerBox();
        const std::size_t before = desktop.shown.size();
        TypeOver(box, c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        LetTheEventsRun();
        EXPECT_EQ(desktop.shown.size(), before) << ::testing::PrintToString(desktop.ShownTexts());
        EXPECT_EQ(S().SlotSingle(c.slot), ParseNumber(c.typed));
        EXPECT_EQ(ParseNumber(box->text().toStdString()), ParseNumber(c.typed));
        EXPECT_EQ(S().frmProgetto.OkPicture(), kOkBluePicture) << "the value was taken";
        EXPECT_EQ(S().noResults, NoResults::WaitingForValues);
        Finish();
    }
}

}  // namespace

namespace {

// A project whose file holds a driver without a value every box is worked
// out from (no force factor, no moving mass), which Load driver refuses:
// the file opens with that driver and its values, the box shows no results,
// and one message names the values missing in place of the models'
// failures (the sealed box said its volume of 40 was not above 0). Saved,
// it opens again the same.
TEST_F(RefusedAndPending, AProjectWhoseDriverCannotGiveABoxOpensNamingWhatIsMissing) {
    const struct {
        int parameter;
        const char* named;
    } drivers[] = {{parameter::Bxl, "Bl"}, {parameter::Mms, "Mms"}};
    Start();
    const struct {
        const char* sample;
        int firstBox;  // the slot of the panel's first value box
    } projects[] = {{"sealed-box.tundo", slot::Vc},
                    {"vented-box.tundo", slot::Vb},
                    {"symmetric-bandpass.tundo", slot::VbSim},
                    {"double-reflex.tundo", slot::Vb1}};
    for (const auto& [sample, firstBox] : projects) {
        for (const auto& d : drivers) {
            const std::string step = std::string(sample) + ", no " + d.named;
            ProjectFileData data = DecodeTundo(ReadBytes(ProbeProject(sample)));
            data.parameters[static_cast<std::size_t>(d.parameter)] = Variant(0.0f);
            const std::string path = home / (std::string("incomplete-") + sample);
            ASSERT_TRUE(WriteFileAtomic(path, EncodeTundo(data)));
            desktop.shown.clear();
            Open(path);
            const std::string name = data.parameters[parameter::Name].toText();
            ASSERT_EQ(desktop.ShownTexts().size(), 1u) << step << ::testing::PrintToString(desktop.ShownTexts());
            const std::string said = desktop.ShownTexts()[0];
            EXPECT_TRUE(said.starts_with("No box can be computed with the driver " + name + " in this project"))
                << step << ": " << said;
            EXPECT_NE(said.find("missing or 0: " + std::string(d.named) + "."), std::string::npos) << step << ": " << said;
            EXPECT_EQ(S().files.ProjectFile, path) << step;
            EXPECT_EQ(S().ProjectSpeaker.Name(), name) << step;
            EXPECT_TRUE(S().ShowsNoResults()) << step;
            EXPECT_EQ(Shown(0), FormatNumber(data.values[static_cast<std::size_t>(firstBox)], 2)) << step;
            EXPECT_FALSE(Modificato(S())) << step;
            // What a save writes opens again as it was, with the same word.
            const std::string saved = AsSavedNow();
            Save(path);
            desktop.shown.clear();
            Open(path);
            EXPECT_EQ(desktop.ShownTexts(), std::vector<std::string>{said}) << step;
            EXPECT_EQ(AsSavedNow(), saved) << step;
        }
    }
}

// The driver handed to the driver program and given back without a force
// factor or a moving mass is refused by name, as Load driver refuses it:
// the project keeps its driver and shows what it showed.
TEST_F(RefusedAndPending, ADriverGivenBackWithoutAValueEveryBoxNeedsIsRefusedByName) {
    Start();
    Open(ProbeProject("vented-box.tundo"));
    zeph::testing::ScriptedShell shell;
    S().driverHandOff.shell = &shell;
    const std::string program = home / "Kelvra2";
    ASSERT_TRUE(WriteFileAtomic(program, "#!/bin/sh\n"));
    S().driverHandOff.driverProgramCandidates = {program};
    ASSERT_NE(Configuration(), nullptr);
    for (const auto& [zeroed, named] : {std::pair{parameter::Bxl, "Bl"}, std::pair{parameter::Mms, "Mms"}}) {
        SCOPED_TRACE(named);
        shell.whileRunning = [&, zeroed = zeroed](const std::string& file) {
            if (file == "/h") return;
            clsLoudspeaker edited;
            std::string name = file;
            ASSERT_TRUE(edited.Load(S().ctx, name, true));
            edited.SetParameter(zeroed, Variant(0.0f));
            ASSERT_TRUE(edited.Save(S().ctx, name, true));
        };
        const clsLoudspeaker driver = S().ProjectSpeaker.Copy();
        const std::string before = AsSavedNow();
        const ShownProject shown = OnScreen();
        desktop.shown.clear();
        DoubleClick(Configuration()->DriverPicture());
        ASSERT_FALSE(shell.runs.empty()) << "the driver program did not start";
        ASSERT_EQ(desktop.ShownTexts().size(), 1u) << ::testing::PrintToString(desktop.ShownTexts());
        const std::string said = desktop.ShownTexts()[0];
        EXPECT_TRUE(said.starts_with("The driver " + driver.Name() + " cannot be used")) << said;
        EXPECT_NE(said.find("missing or 0: " + std::string(named) + "."), std::string::npos) << said;
        EXPECT_TRUE(S().ProjectSpeaker.SameParameters(driver));
        EXPECT_EQ(AsSavedNow(), before);
        EXPECT_EQ(zeph::testing::FirstDifference(shown, OnScreen()), "");
    }
}

}  // namespace
