// Runs GoogleTest window tests inside a QApplication. Without a display the
// offscreen platform is used, so the tests run the same on a headless machine.
//
// Every text is laid out in one known sans face, so that a text found to fit
// here fits on any machine that has that face, whatever other fonts are
// installed: DejaVu Sans (Debian's default) unless ZEPH_TEST_FONT names
// another (the text-fit tests run again in Liberation Sans and Noto Sans). Fontconfig is
// given a configuration that keeps the system's font folders but offers only
// that family, so every family a window asks for ("Arial", "MS Sans Serif",
// "Sans Serif") falls back to it.
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "platform/application_style.h"
#include "support/temp_folder.h"

namespace {

std::string FontConfiguration(const std::string& family) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
           "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
           "  <selectfont>\n"
           "    <rejectfont><pattern></pattern></rejectfont>\n"
           "    <acceptfont><pattern><patelt name=\"family\"><string>" +
           family +
           "</string></patelt></pattern></acceptfont>\n"
           "  </selectfont>\n</fontconfig>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* asked = std::getenv("ZEPH_TEST_FONT");
    const std::string family = asked && *asked ? asked : "DejaVu Sans";
    const zeph::testing::TempFolder fonts("zeph-test-fonts");
    setenv("FONTCONFIG_FILE", fonts.Write("fonts.conf", FontConfiguration(family)).c_str(), 1);
    QApplication app(argc, argv);
    const QString shown = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    if (shown != QString::fromStdString(family)) {
        std::fprintf(stderr, "The window tests need the font \"%s\" (scripts/install-deps.sh installs it); found \"%s\".\n",
                     family.c_str(), shown.toStdString().c_str());
        return 1;
    }
    // The style the programs use.
    zeph::UseApplicationStyle();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
