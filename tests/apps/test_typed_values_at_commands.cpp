// The exit that keeps the last project asks the save question of a changed
// project the user chose not to keep, in the real main window.
#include <gtest/gtest.h>

#include <string>

#include "apps/user_at_the_window.h"
#include "common/files.h"
#include "common/numbers.h"
#include "data/project_files.h"
#include "data/project_record.h"
#include "support/file_bytes.h"

using namespace zeph;
using zeph::testing::ProbeProject;
using zeph::testing::ReadBytes;
using zeph::testing::StartWith;
using zeph::testing::UserAtTheWindow;

namespace {

constexpr int kVb = 0;  // the vented panel's volume box

class TypedValuesAtCommands : public UserAtTheWindow {
protected:
    // The value of a slot in a project file.
    static Variant SavedSlot(const std::string& file, int index) {
        return DecodeTundo(ReadBytes(file)).values[static_cast<std::size_t>(index)];
    }
};

// With the last project kept and "ask first" on, No to keeping a changed
// project asks the ordinary save question: Yes saves it into its own file,
// No leaves without it, Cancel calls the exit off. An unchanged project
// ends with no further question.
TEST_F(TypedValuesAtCommands, NoToKeepingAChangedProjectAsksTheSaveQuestion) {
    struct Case {
        const char* name;
        bool changed;
        MessageAnswer answer;
        bool ends;
        bool saved;
    };
    const Case cases[] = {{"changed, Yes", true, MessageAnswer::Yes, true, true},
                          {"changed, No", true, MessageAnswer::No, true, false},
                          {"unchanged", false, MessageAnswer::Cancel, true, false},
                          {"changed, Cancel", true, MessageAnswer::Cancel, false, false}};
    const std::string own = home / "own.tundo";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileAtomic(own, ReadBytes(ProbeProject("vented-box.tundo"))));
        const std::string before = ReadBytes(own);
        Start({"/s"}, StartWith::LastProject, true);
        Open(own);
        ASSERT_NE(S().P().Aperto, 0);
        if (c.changed) Type(kVb, "55");
        ASSERT_EQ(S().Modificato, c.changed);
        const std::string keep = S().LanguageString(kStoreLastProjectString);
        const std::size_t threeWay = desktop.askedThreeWay.size();
        const std::size_t asked = desktop.asked.size();
        desktop.answers = {false};
        desktop.threeWay = {c.answer};
        desktop.saveAnswers = {own};
        EXPECT_EQ(Exit(), c.ends);
        // First whether to keep it (the save may then ask to replace the file).
        ASSERT_GT(desktop.asked.size(), asked);
        EXPECT_EQ(desktop.asked[asked], keep);
        EXPECT_EQ(desktop.askedThreeWay.size(), threeWay + (c.changed ? 1 : 0));
        if (c.saved) {
            EXPECT_EQ(SavedSlot(own, slot::Vb).toSingle(), 55.0f);
        } else {
            EXPECT_EQ(ReadBytes(own), before);
        }
        if (!c.ends && window) {
            EXPECT_EQ(ParseNumber(Shown(kVb)), 55.0f) << "the changes are still there";
            EXPECT_TRUE(S().Modificato);
        }
        desktop.saveAnswers.clear();
        Finish();
    }
}

}  // namespace
