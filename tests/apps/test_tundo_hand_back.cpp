// "/c": the program that started the box designer with a project file takes
// the project back from that file at exit. A file that cannot be written
// then must not cost the user the project.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCheckBox>
#include <QTest>
#include <string>

#include "apps/user_at_the_window.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "data/project_files.h"
#include "data/project_record.h"

using namespace zeph;
using zeph::testing::ProbeProject;
using zeph::testing::ReadBytes;
using zeph::testing::StartWith;
using zeph::testing::UserAtTheWindow;

namespace {

class HandBack : public UserAtTheWindow {
protected:
    // Starts with "/c" on a copy of a vented project whose active filter is
    // on, and switches the filter off in the graph window: a change that
    // only the exit hands back.
    void StartHandedAndChange() {
        Start({file, "/s", "/c"}, StartWith::Nothing, false);
        ASSERT_TRUE(S().SlotBool(slot::FiltroAttivoAbilitato));
        auto* graphs = dynamic_cast<GraphWindowWidget*>(window->Host().Widget(ChildWindow::Graphs));
        ASSERT_NE(graphs, nullptr);
        QTest::mouseClick(graphs->ActiveFilterFlag(), Qt::LeftButton);
        zeph::testing::LetTheEventsRun();
        ASSERT_FALSE(S().SlotBool(slot::FiltroAttivoAbilitato));
    }
    bool HandedFilterOn() {
        return DecodeTundo(ReadBytes(file)).values[slot::FiltroAttivoAbilitato].toDouble() != 0.0;
    }
    bool AskedAboutTheFile() {
        for (const std::string& q : desktop.asked)
            if (q.find(file) != std::string::npos) return true;
        return false;
    }
    void SetUp() override {
        Start();
        Open(ProbeProject("vented-box.tundo"));
        PickAlignment(6);  // B6, with its active filter
        file = home / "handed.tundo";
        Save(file);
        ASSERT_TRUE(Exit());
    }

    std::string file;
};

// The file error is shown, and the program stays open with the project
// unless the user chooses to leave without handing it back; once the file
// can be written again, the exit hands the project back.
TEST_F(HandBack, AFileThatCannotBeWrittenBackKeepsTheProgramOpenUntilTheUserLeaves) {
    const struct {
        bool stayOpen;
    } answers[] = {{true}, {false}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.stayOpen ? "kept open" : "left without it");
        StartHandedAndChange();
        const std::string before = ReadBytes(file);
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        desktop.asked.clear();
        desktop.shown.clear();
        desktop.answers = {answer.stayOpen};
        const bool left = Exit();
        ::chmod(file.c_str(), 0644);
        EXPECT_EQ(ReadBytes(file), before) << "the file stays as it was";
        EXPECT_TRUE(AskedAboutTheFile());
        ASSERT_FALSE(desktop.shown.empty()) << "the file error is shown";
        EXPECT_NE(desktop.shown.back().text.find("handed.tundo"), std::string::npos);
        EXPECT_EQ(left, !answer.stayOpen);
        if (left) continue;
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(S().SlotBool(slot::FiltroAttivoAbilitato)) << "the project is as the user left it";
        EXPECT_FALSE(S().mdiMainForm.UscitaInCorso);
        desktop.asked.clear();
        ASSERT_TRUE(Exit());
        EXPECT_FALSE(AskedAboutTheFile());
        EXPECT_FALSE(HandedFilterOn()) << "handed back once the file can be written";
        // The next round starts from the handed file with its filter on.
        Start();
        Open(file);
        PickAlignment(6);
        Save(file);
        ASSERT_TRUE(Exit());
    }
}

// The "/c" file is the project's own file: a commit that writes it leaves
// the project saved, with no mark in the title, and a change that only the
// exit hands back is marked until then. Either way Exit asks nothing, as the
// exit writes the project into the file, and the file holds the project.
TEST_F(HandBack, TheMarkAndTheExitTellWhatTheFileHolds) {
    const struct {
        const char* name;
        bool writesTheFile;
    } cases[] = {{"Vb 70 and Enter", true}, {"the active filter switched off in the graph window", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.writesTheFile) {
            Start({file, "/s", "/c"}, StartWith::Nothing, false);
            Type(0, "70");
            EXPECT_EQ(DecodeTundo(ReadBytes(file)).values[slot::Vb].toSingle(), 70.0f) << "the commit wrote nothing";
        } else {
            StartHandedAndChange();
        }
        const bool marked = !c.writesTheFile;
        EXPECT_EQ(Modificato(S()), marked);
        EXPECT_EQ(window->isWindowModified(), marked);
        const std::size_t questions = desktop.askedThreeWay.size();
        desktop.threeWay = {MessageAnswer::No};
        ASSERT_TRUE(Exit());
        desktop.threeWay.clear();
        EXPECT_EQ(desktop.askedThreeWay.size(), questions) << "Exit asked about a project the file holds";
        if (c.writesTheFile) EXPECT_EQ(DecodeTundo(ReadBytes(file)).values[slot::Vb].toSingle(), 70.0f);
        else EXPECT_FALSE(HandedFilterOn());
        // The next round starts from the handed file as it was made.
        Start();
        Open(ProbeProject("vented-box.tundo"));
        PickAlignment(6);
        Save(file);
        ASSERT_TRUE(Exit());
    }
}

}  // namespace
