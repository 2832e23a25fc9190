// What the driver program's commands do is what they say they did: the
// preferences confirmed after a start on a driver file are kept, a join
// shows the level and delay it used, a save shows the driver's new name,
// the pasted-text dialog says what OK does with the text, a file the
// command line does not open is said so, and the input panel scrolls under
// the menu strip by steps a user can use.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/text_case.h"
#include "driver-editor/state/kelvra_settings.h"
#include "driver-editor/widgets/curve_view_panel.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"
#include "driver-editor/widgets/kelvra_main_form_look.h"
#include "driver-editor/widgets/kelvra_preferences_dialog.h"
#include "driver-editor/widgets/paste_parameters_dialog.h"
#include "graph/model/bode_graph.h"
#include "shared-windows/widgets/custom_menu.h"

namespace zeph {
namespace {

using testing::AnswerProperties;
using testing::EditorBox;
using testing::KelvraMainFormTest;
using testing::KelvraRun;
using testing::TypeInto;
using testing::WhenModalOf;
using testing::WithLocaleSeparator;

// The settings file as the next start reads it.
std::array<Variant, kSettingsCount> StoredSettings(const KelvraRun& run) {
    SettingsFile stored(run.SettingsPath(), KelvraSettingDefaults());
    ProgramContext ctx;
    stored.CaricaEnvironment(ctx);
    return stored.Environment;
}

// Started on a driver file, the program stores no settings at exit; the
// preferences the user confirmed with OK were dropped with them. They are
// kept now, with or without "/c", and still nothing else: not the language
// switched to, not the window's place. Cancel keeps nothing.
TEST(KelvraPreferences, ConfirmedWithOkAreKeptAfterAStartOnADriverFile) {
    struct Case {
        const char* name;
        bool handBack;
        bool confirm;
    };
    const Case cases[] = {{"driver file", false, true}, {"driver file and /c", true, true},
                          {"driver file, Cancel", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KelvraRun run;
        const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
        std::vector<std::string> arguments = {"/s", file};
        if (c.handBack) arguments.push_back("/c");
        ASSERT_TRUE(run.Start(arguments));
        KelvraMainForm form(*run.session, nullptr);
        SaveSettingsAtStartUp(*run.session);
        form.PrepareStartUp();
        form.RunStartAction();
        ASSERT_TRUE(run.session->AltoparlantePresente);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.Flag(1)->click();
        ASSERT_FALSE(StoredSettings(run)[kelvra_settings::WizardAvvio].toBool());

        bool seen = false;
        WhenModalOf<KelvraPreferencesDialog>([&seen, &c](KelvraPreferencesDialog& dialog) {
            seen = true;
            dialog.NewDriver()->click();
            dialog.findChild<QPushButton*>(c.confirm ? "cmdOk" : "cmdCancel")->click();
        });
        form.Action("mnuFilePreferenze")->trigger();
        ASSERT_TRUE(seen);
        EXPECT_TRUE(form.close());

        const std::array<Variant, kSettingsCount> stored = StoredSettings(run);
        EXPECT_EQ(stored[kelvra_settings::WizardAvvio].toBool(), c.confirm);
        EXPECT_EQ(stored[kelvra_settings::FileLingua].toText(), "english.lng") << "the language is not stored";
        EXPECT_FALSE(FileExists(run.PlacementPath())) << "nor the window's place";
        EXPECT_TRUE(run.ui.said.empty()) << ::testing::PrintToString(run.ui.said);
    }
}

// A response imported into the curves tab, its panel at hand.
CurveViewPanel& ImportAResponse(KelvraRun& run, KelvraMainForm& form) {
    std::string text;
    for (int i = 100; i <= 400; i += 5)
        text += std::to_string(GridFrequency(i)) + " " + std::to_string(70 + 0.05 * i) + " " +
                std::to_string(-0.3 * i) + "\n";
    run.ui.openAnswers = {run.root.Write("measured.frd", text)};
    form.Action("mnuImportaRisposta")->trigger();
    form.OpenTab(2);
    return *form.CurvesPanel();
}

// The join takes the imported curves as they stand: the level and delay
// applied last, with Enter or a step, since the import (which starts them
// at 0). A level or delay typed and never applied took no part in it, yet
// the boxes, greyed by the join, kept showing it as if it had.
TEST_F(KelvraMainFormTest, AJoinShowsTheLevelAndDelayItUsed) {
    LoadWoofer();
    form->show();
    const BodeGraph& graph = *s().graph;
    auto expectShown = [&](CurveViewPanel& panel, const std::string& level, const std::string& delay) {
        EXPECT_FALSE(panel.DelayBox()->isEnabled());
        EXPECT_EQ(panel.LevelBox()->text().toStdString(), WithLocaleSeparator(level));
        EXPECT_EQ(panel.DelayBox()->text().toStdString(), WithLocaleSeparator(delay));
        EXPECT_NEAR(ParseNumber(panel.DelayBox()->text().toStdString()) / 1000.0,
                    graph.DelayReference(kelvra_curve::ImportedSplPhase), 1e-7);
        EXPECT_NEAR(ParseNumber(panel.LevelBox()->text().toStdString()),
                    graph.ValueReference(kelvra_curve::ImportedSpl), 1e-5);
        EXPECT_EQ(panel.DistanceLabel()->text().toStdString(),
                  FormatSingle(ParseNumber(panel.DelayBox()->text().toStdString()) * 344.0f, 2));
    };
    {
        SCOPED_TRACE("nothing applied");
        CurveViewPanel& panel = ImportAResponse(run, *form);
        panel.GraphClicked(250);
        TypeInto(panel.LevelBox(), "3");
        TypeInto(panel.DelayBox(), "1.5");
        QTest::mouseClick(panel.ResponseJoinButton(), Qt::LeftButton);
        expectShown(panel, "0.00", "0.00");
    }
    {
        SCOPED_TRACE("applied with Enter, then typed over");
        CurveViewPanel& panel = ImportAResponse(run, *form);
        TypeInto(panel.LevelBox(), WithLocaleSeparator("-2.5").c_str());
        QTest::keyClick(panel.LevelBox(), Qt::Key_Return);
        TypeInto(panel.DelayBox(), WithLocaleSeparator("0.5").c_str());
        QTest::keyClick(panel.DelayBox(), Qt::Key_Return);
        TypeInto(panel.LevelBox(), "7");
        TypeInto(panel.DelayBox(), "3");
        TypeInto(panel.ResponseJoinBox(), "500");
        QTest::mouseClick(panel.ResponseJoinButton(), Qt::LeftButton);
        expectShown(panel, "-2.5", "0.5");
    }
    {
        SCOPED_TRACE("a step applies");
        CurveViewPanel& panel = ImportAResponse(run, *form);
        panel.StepDelay(+1);
        const std::string stepped = panel.DelayBox()->text().toStdString();
        TypeInto(panel.DelayBox(), "9");
        TypeInto(panel.ResponseJoinBox(), "500");
        QTest::mouseClick(panel.ResponseJoinButton(), Qt::LeftButton);
        expectShown(panel, "0.00", stepped);
    }
}

// Save under another name renames the driver after its file: the name
// plate followed, the first tab's name box went on showing the old name.
TEST_F(KelvraMainFormTest, SaveUnderANewNameShowsItInTheNameBox) {
    LoadWoofer();
    ImpostaMenu(s());
    form->Refresh();
    ASSERT_EQ(EditorBox(*form, parameter::Name)->text(), "W20");
    run.ui.saveAnswers = {run.root.path() + "/docs/W20 Pro.spk"};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_TRUE(FileExists(run.root.path() + "/docs/W20 Pro.spk"));
    EXPECT_EQ(form->NamePlate()->text(), "W20 Pro");
    EXPECT_EQ(EditorBox(*form, parameter::Name)->text(), "W20 Pro");
    // Modify starts from what the box shows.
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        EXPECT_EQ(dialog.NameBox()->text(), "W20 Pro");
        dialog.cmdOk_Click();
    });
    form->Action("mnuAltoparlanteModifica")->trigger();
    EXPECT_EQ(EditorBox(*form, parameter::Name)->text(), "W20 Pro");
    form->CancelButton()->click();
}

// "Import parameters from text" rewrites what is pasted and gives nothing to
// the driver; the dialog said neither, so a user pressed OK and looked for
// the values in the driver's boxes.
TEST_F(KelvraMainFormTest, ThePastedTextDialogSaysWhatOkDoes) {
    for (int flag : {0, 1}) {
        form->Flag(flag)->click();
        SCOPED_TRACE(s().language->CurrentLanguage());
        std::string said;
        WhenModalOf<PasteParametersDialog>([&said](PasteParametersDialog& dialog) {
            if (auto* explanation = dialog.findChild<QLabel*>("lblSpiegazione"))
                if (explanation->isVisible()) said = explanation->text().toStdString();
            dialog.reject();
        });
        form->Action("mnuImportaParametriDaTesto")->trigger();
        EXPECT_FALSE(said.empty());
        EXPECT_EQ(said, Text(480));
        EXPECT_NE(said.find("Fs-35"), std::string::npos) << said;
    }
}

// A driver file that the command line does not open (a .crw, which only
// the open dialog reads, or a file of no driver at all) was passed over in
// silence, and the open dialog came up as if nothing had been named. It is
// said, in the language in use, before the dialog; a file the command line
// opens is opened without a word.
TEST(KelvraCommandLine, AFileItDoesNotOpenIsSaidBeforeTheOpenDialog) {
    struct Case {
        const char* file;
        const char* language;
        bool said;
    };
    const Case cases[] = {{"W20.crw", "english", true},
                          {"W20.crw", "italiano", true},
                          {"notes.txt", "english", true},
                          {"W20.spk", "english", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.language);
        KelvraRun run;
        run.systemLanguage = c.language;
        const std::string file = run.WriteDriver(run.root.path() + "/docs/W20.spk");
        const std::string named = run.root.path() + "/docs/" + c.file;
        if (named != file) std::filesystem::copy_file(file, named);
        ASSERT_TRUE(run.Start({"/s", named}));
        KelvraMainForm form(*run.session, nullptr);
        form.PrepareStartUp();
        std::vector<std::size_t> dialogsBefore;
        run.ui.whileShown = [&](const std::string&) { dialogsBefore.push_back(run.ui.fileDialogs.size()); };
        form.RunStartAction();
        if (!c.said) {
            EXPECT_TRUE(run.ui.said.empty()) << ::testing::PrintToString(run.ui.said);
            EXPECT_TRUE(run.session->AltoparlantePresente);
            continue;
        }
        ASSERT_EQ(run.ui.shown.size(), 1u) << ::testing::PrintToString(run.ui.said);
        auto text = [&](int n) { return run.session->language->LanguageString(n); };
        ASSERT_FALSE(text(kNotOpenedFromCommandLineString).empty());
        const std::string expected =
            FillPlaces(text(kNotOpenedFromCommandLineString),
                       {".spk, .pbs, .mis, .speaker", text(1) + " \xE2\x80\xBA " + text(2)}) +
            "\rFile: " + named;
        EXPECT_EQ(run.ui.shown[0].text, expected);
        EXPECT_EQ(dialogsBefore, std::vector<std::size_t>{0}) << "said before the open dialog";
        EXPECT_EQ(run.ui.fileDialogs.size(), 1u) << "the start action goes on";
        EXPECT_FALSE(run.session->AltoparlantePresente);
    }
}

// Where the part `part` (an arrow, the groove beside the slider) lies on `bar`.
QRect PartOf(QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

// On a 1024 x 600 screen the input panel scrolls. Scrolled, it slid over the
// menu strip and covered the menus and the driver's name; its arrows moved
// it a fifteenth of a pixel a click and a click beside the slider seven
// pixels. The strip stays on top, an arrow moves the panel by a row of its
// boxes and a click beside the slider by most of what the bar shows.
TEST_F(KelvraMainFormTest, AtTheSmallScreenThePanelScrollsUnderTheMenuStripByUsefulSteps) {
    LoadWoofer();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (const QSize size : {QSize(1024, 560), QSize(1024, 420)}) {
        SCOPED_TRACE(size.height());
        form->resize(size);
        QScrollBar* bar = form->ScrollBar();
        ASSERT_TRUE(bar->isVisible());
        bar->setValue(0);
        const int row = EditorBox(*form, parameter::Fs)->height();
        const int restTop = form->InputPanel()->y();
        const QRect arrow = PartOf(bar, QStyle::SC_ScrollBarAddLine);
        ASSERT_FALSE(arrow.isEmpty());
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
        EXPECT_GE(restTop - form->InputPanel()->y(), std::min(row, kelvra_look::Px(bar->maximum())));
        bar->setValue(0);
        const QRect page = PartOf(bar, QStyle::SC_ScrollBarAddPage);
        if (page.height() > 2) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, page.center());
            EXPECT_GE(restTop - form->InputPanel()->y(),
                      std::min(bar->height() / 2, kelvra_look::Px(bar->maximum())));
        }
        // Scrolled to the end, the strip is still the menus' and the name's.
        bar->setValue(bar->maximum());
        QWidget* strip = form->MenuBar()->parentWidget();
        ASSERT_LT(form->InputPanel()->y(), strip->height());
        for (int y = 1; y < strip->height(); y += 4) {
            QWidget* at = form->childAt(form->InputPanel()->x() + 40, y);
            EXPECT_TRUE(at == strip || strip->isAncestorOf(at)) << y << " " << (at ? at->objectName().toStdString() : "");
        }
        QWidget* name = form->childAt(form->NamePlate()->mapTo(form.get(), form->NamePlate()->rect().center()));
        EXPECT_TRUE(name == strip || strip->isAncestorOf(name));
    }
}

}  // namespace
}  // namespace zeph
