// A value the two programs share is captioned with one unit in both: the
// force factor read "Bxl (Tm)" in the driver editor and "Bxl (Wb/m)" in the
// box designer, and its help named the unit apart too.
#include <QLabel>
#include <gtest/gtest.h>
#include <string>

#include "box-designer/state/configuration_window.h"
#include "common/language_support.h"
#include "data/loudspeaker.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"

namespace zeph {
namespace {

using testing::KelvraMainFormTest;

TEST_F(KelvraMainFormTest, TheForceFactorHasOneUnitInBothPrograms) {
    const auto* editorLabel = form->findChild<QLabel*>("LblSigla20");
    ASSERT_NE(editorLabel, nullptr);
    std::string designerLabel;
    for (const ConfigurationRow& row : kConfigurationRows)
        if (row.parameter == parameter::Bxl) designerLabel = row.label;
    EXPECT_EQ(editorLabel->text().toStdString(), designerLabel);
    EXPECT_NE(designerLabel.find(SpeakerParameterUnit(parameter::Bxl)), std::string::npos) << designerLabel;

    // The help of the value (string 230 in both programs) names that unit.
    for (const char* program : {"Tundo5", "Kelvra2"}) {
        for (const char* language : {"english.lng", "italiano.lng"}) {
            const std::string path = std::string(ZEPH_SOURCE_DIR) + "/resources/" + program + "/" + language;
            const std::string help = LanguageSupport::ReadLanguageFile(path, false).at(230);
            EXPECT_NE(help.find(std::string("(") + std::string(SpeakerParameterUnit(parameter::Bxl)) + ")"),
                      std::string::npos)
                << path << ": " << help;
        }
    }
}

}  // namespace
}  // namespace zeph
