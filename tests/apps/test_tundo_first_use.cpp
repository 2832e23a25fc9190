// The box designer as a new user meets it: projects that cannot be computed,
// windows coming back after a restart, values typed into the boxes.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "apps/tundo_window_fixture.h"
#include "common/files.h"
#include "data/project_files.h"
#include "data/project_slots.h"

using namespace zeph;
using zeph::testing::RealWindows;
using zeph::testing::TundoWindow;

namespace {

std::string TestProject(const std::string& name) {
    return std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/" + name;
}

// A test project with some of its stored values changed.
struct ChangedProject {
    const char* name;
    const char* project;
    std::vector<std::pair<int, double>> values;
    friend void PrintTo(const ChangedProject& p, std::ostream* os) { *os << p.name; }
};

class FirstUse : public TundoWindow {
protected:
    // Writes `changed` into the home's documents folder and returns its path.
    std::string Write(const ChangedProject& changed) {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(TestProject(changed.project), bytes));
        ProjectFileData data = DecodeProjectFile(changed.project, bytes);
        for (const auto& [index, value] : changed.values)
            data.values[static_cast<std::size_t>(index)] = Variant(value);
        std::filesystem::create_directories(home / "Documents");
        const std::string path = home / (std::string("Documents/") + changed.name + ".tundo");
        EXPECT_TRUE(WriteFileAtomic(path, EncodeTundo(data)));
        return path;
    }
};

class UnsolvableProject : public FirstUse, public ::testing::WithParamInterface<ChangedProject> {};

// A project whose box cannot be computed opens with its error message shown
// once and is not marked changed; opening it again from
// the menu says it once more, not twice.
TEST_P(UnsolvableProject, OpensWithItsMessageShownOnce) {
    RealWindows real;
    const std::string path = Write(GetParam());
    Launch({"/s", path});
    ASSERT_EQ(ui.shown.size(), 1u) << ::testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ui.shown[0].icon, MessageIcon::Critical);
    EXPECT_FALSE(window->Project().Modificato);

    ui.openAnswers = {path};
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(ui.shown.size(), 2u) << ::testing::PrintToString(ui.ShownTexts());
    EXPECT_EQ(ui.shown[1].text, ui.shown[0].text);
}

INSTANTIATE_TEST_SUITE_P(
    Each, UnsolvableProject,
    ::testing::Values(ChangedProject{"symmetricNoVentedVolume", "symmetric.tundo", {{slot::VbSim, 0.0}}},
                      ChangedProject{"symmetricQBelowDriver", "symmetric.tundo",
                                     {{slot::QtcSim, 0.1}, {slot::CampoModificatoSim, 13}}},
                      ChangedProject{"symmetricNoChamber", "symmetric.tundo",
                                     {{slot::VcSim, 0.0}, {slot::CampoModificatoSim, 10}}},
                      ChangedProject{"sealedNoVolume", "sealed.tundo", {{slot::Vc, 0.0}}},
                      ChangedProject{"ventedNoVolume", "vented.tundo", {{slot::Vb, 0.0}}}),
    [](const ::testing::TestParamInfo<ChangedProject>& info) { return std::string(info.param.name); });

}  // namespace
