// The driver program's main window on screen: start-up, a driver opened and
// shown, scrolling, the help pane, the preferences and properties dialogs,
// the command line, saving, handing a driver back and closing.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QDialog>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QClipboard>
#include <fstream>
#include <map>
#include <tuple>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <complex>
#include <functional>
#include <gtest/gtest.h>

#include "driver-editor/widgets/kelvra_tabs.h"

#include <QTabWidget>
#include <set>

#include "platform/qt_ui_services.h"
#include "shared-windows/widgets/splash_window.h"
#include "support/choices_on_screen.h"
#include "support/language_file.h"
#include "support/modal_texts.h"
#include "support/text_fit.h"

#include "driver-editor/procedures/driver_curves_in_graph.h"
#include "driver-editor/procedures/kelvra_program_fixture.h"
#include "common/files.h"
#include "data/file_io.h"
#include "common/shell.h"
#include "common/numbers.h"
#include "driver-editor/widgets/curve_view_panel.h"
#include "driver-editor/widgets/kelvra_preferences_dialog.h"
#include "driver-editor/widgets/kelvra_main_form.h"
#include "driver-editor/widgets/kelvra_main_form_look.h"
#include "driver-editor/widgets/kelvra_main_form_fixture.h"
#include "shared-windows/widgets/custom_menu.h"
#include "driver-editor/widgets/driver_wizard_panel.h"
#include "driver-editor/widgets/value_popup_dialog.h"
#include "graph/widget/bode_graph_widget.h"
#include "graph/widget/graph_output.h"
#include "graph/widget/graph_preferences_dialog.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/number_typing_cases.h"
#include "driver-editor/state/parameter_panels.h"
#include "support/program_timer_count.h"
#include "support/widget_colours.h"
#include "support/scripted_shell.h"

using zeph::testing::KelvraMainFormTest;
using zeph::testing::TypeInto;
using zeph::testing::AnswerProperties;

namespace zeph {
namespace {

using testing::AnswerProperties;
using testing::EditorBox;

// A driver open and untouched wakes no window of the program.
TEST_F(KelvraMainFormTest, AnUntouchedDriverFiresNoTimerOfTheWindows) {
    LoadWoofer();
    form->show();
    QTest::qWait(300);
    zeph::testing::ProgramTimerCount timers;
    QTest::qWait(2500);
    EXPECT_TRUE(timers.fired.empty()) << timers.fired.size() << " timers, the first of " << timers.fired.front();
}

TEST_F(KelvraMainFormTest, StartUpShowsTheCaptionsMenusAndFirstTab) {
    EXPECT_TRUE(form->windowTitle().startsWith("Kelvra-Pc v2.0.0 Pro - "));
    EXPECT_EQ(form->Menu(0)->title().toStdString(), Text(1));
    EXPECT_EQ(form->Action("mnuFileCaricaAltoparlante")->text().toStdString(), Text(2) + "...");
    EXPECT_EQ(form->TabLabel(2)->text().toStdString(), Text(409));
    // English in use: its flag is off, the other one on.
    EXPECT_FALSE(form->Flag(0)->isEnabled());
    EXPECT_TRUE(form->Flag(1)->isEnabled());
    // Idle menus without a driver.
    EXPECT_TRUE(form->Action("mnuFileCaricaAltoparlante")->isEnabled());
    EXPECT_FALSE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());
    EXPECT_FALSE(form->Action("mnuFileProprieta")->isEnabled());
    EXPECT_FALSE(form->Action("mnuAltoparlanteModifica")->isEnabled());
    EXPECT_TRUE(form->Action("mnuAiuto")->shortcut() == QKeySequence(Qt::Key_F1));
    // The menu bar control: one button per menu, then the name plate and the
    // two flags from the right end of the last button.
    CustomMenu* bar = form->MenuBar();
    ASSERT_GE(bar->Buttons().size(), 3u);
    EXPECT_EQ(bar->Buttons()[1].caption.toStdString(), Text(16));
    const int origin = bar->ControlLeftOriginPixels();
    EXPECT_EQ(origin, bar->Buttons()[2].rect.right() + 1);
    EXPECT_NEAR(form->NamePlate()->geometry().center().x(), origin + kelvra_look::Px(240 + 3600 / 2), 2);
    EXPECT_GT(form->Flag(0)->x(), form->NamePlate()->geometry().right());
    EXPECT_GT(form->Flag(1)->x(), form->Flag(0)->geometry().right());
    EXPECT_EQ(form->OpenTabIndex(), 0);
    EXPECT_TRUE(form->TabPanel(0)->isVisibleTo(form.get()));
    EXPECT_FALSE(form->TabPanel(2)->isVisibleTo(form.get()));
    // The curves tab does not open before a driver is there.
    form->OpenTab(2);
    EXPECT_EQ(form->OpenTabIndex(), 0);
    // The graph's set-up: computed and imported curves named by the language.
    EXPECT_EQ(s().graph->CurveCaption(kelvra_curve::DriverSpl), Text(65));
    EXPECT_EQ(s().graph->Title(), Text(11));
}

// Help without a desktop program for the page shows it in the program's own
// viewer, whose title names the file; a second Help raises the same viewer.
TEST_F(KelvraMainFormTest, HelpWithoutADesktopShowsThePageInItsOwnViewer) {
    form->show();
    for (const int language : {0, 1}) {
        form->Flag(language)->click();
        form->Action("mnuAiuto")->trigger();
        auto* viewer = form->findChild<QDialog*>("frmHelpViewer");
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(viewer->isVisible());
        const std::string file =
            JoinPath(s().language->ProgramFolder(), language == 1 ? "help-it.html" : "help-en.html");
        EXPECT_TRUE(viewer->windowTitle().endsWith(QString::fromStdString(file))) << viewer->windowTitle().toStdString();
        auto* browser = viewer->findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        EXPECT_FALSE(browser->toPlainText().isEmpty());
        form->Action("mnuAiuto")->trigger();
        EXPECT_EQ(form->findChildren<QDialog*>("frmHelpViewer").size(), 1);
    }
}

TEST_F(KelvraMainFormTest, AnOpenedDriverIsShownEverywhere) {
    LoadWoofer();
    EXPECT_EQ(form->NamePlate()->text(), "W20");
    // Opening leaves Save as it was; the idle menus offer it once a driver is there.
    EXPECT_FALSE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());
    EXPECT_TRUE(form->Action("mnuFileProprieta")->isEnabled());
    EXPECT_TRUE(form->Action("mnuAltoparlanteModifica")->isEnabled());
    auto* fs = form->TabPanel(1)->findChild<QLineEdit*>("txtValue11");
    ASSERT_NE(fs, nullptr);
    EXPECT_EQ(ParseNumber(fs->text().toStdString()), 30.0f);
    // A click on a tab's label opens it as a click on its image does.
    QTest::mouseClick(form->TabLabel(2), Qt::LeftButton);
    EXPECT_EQ(form->OpenTabIndex(), 2);
    EXPECT_TRUE(form->TabPanel(2)->isVisibleTo(form.get()));
    EXPECT_FALSE(form->TabPanel(0)->isVisibleTo(form.get()));
    QTest::mouseClick(form->TabLabel(1), Qt::LeftButton);
    EXPECT_EQ(form->OpenTabIndex(), 1);
    EXPECT_TRUE(form->TabPanel(1)->isVisibleTo(form.get()));
}

TEST_F(KelvraMainFormTest, ALowWindowScrollsTheInputPanel) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->resize(1100, 450);
    QScrollBar* bar = form->ScrollBar();
    ASSERT_TRUE(bar->isVisibleTo(form.get()));
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(form->InputPanel()->x(), kelvra_look::Px(255 + 120));
    bar->setValue(300);
    EXPECT_EQ(form->InputPanel()->y(), kelvra_look::Px(660 - 300));
    // Tall enough again: the bar hides and the panel keeps its place.
    form->resize(1100, 1000);
    EXPECT_FALSE(bar->isVisibleTo(form.get()));
    EXPECT_EQ(form->InputPanel()->y(), kelvra_look::Px(360));
    // The graph panel keeps its minimum width in a narrow window.
    form->resize(500, 600);
    EXPECT_EQ(form->GraphPanel()->width(), kelvra_look::Px(7000));
}

TEST_F(KelvraMainFormTest, HelpPaneExplainsTheFieldAndMovesTheButtons) {
    form->ShowTips();
    const int shownTop = form->OkButton()->y();
    form->ShowHelpFor(9);
    QTextEdit* pane = form->HelpPane();
    const std::string expected = Text(220);
    EXPECT_EQ(pane->document()->firstBlock().text().toStdString(), expected);
    QTextCursor cursor(pane->document());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    // A key typed in the pane changes nothing.
    const QString before = pane->toPlainText();
    QTest::keyClicks(pane, "xyz");
    EXPECT_EQ(pane->toPlainText(), before);
    form->ShowHelpFor(30);
    EXPECT_TRUE(pane->toPlainText().isEmpty());

    form->HideTips();
    EXPECT_LT(form->OkButton()->y(), shownTop);
    EXPECT_EQ(form->OkButton()->y(), form->CancelButton()->y());
    EXPECT_EQ(form->OkButton()->y(), form->CalculateButton()->y());
    form->ShowHelpFor(9);  // hidden: untouched
    EXPECT_TRUE(pane->toPlainText().isEmpty());
    form->ShowTips();
    EXPECT_EQ(form->OkButton()->y(), shownTop);
}

TEST_F(KelvraMainFormTest, PreferencesStoreTheItemsAndHideTheHelpPane) {
    s().settings->Environment[kelvra_settings::MostraSuggerimenti] = Variant(true);
    form->ShowTips();
    bool done = false;
    testing::WhenModalOf<KelvraPreferencesDialog>([&](KelvraPreferencesDialog& shown) {
        KelvraPreferencesDialog* dialog = &shown;
        EXPECT_TRUE(dialog->OpenDriver()->isChecked());
        EXPECT_TRUE(dialog->Tips()->isChecked());
        dialog->NoAction()->setChecked(true);
        dialog->Tips()->setChecked(false);
        dialog->Cloud()->setChecked(true);
        dialog->Confirm();
        done = true;
    });
    form->PreferenzeCommand();
    ASSERT_TRUE(done);
    const auto& env = s().settings->Environment;
    EXPECT_FALSE(env[kelvra_settings::CaricaFileAvvio].toBool());
    EXPECT_FALSE(env[kelvra_settings::WizardAvvio].toBool());
    EXPECT_TRUE(env[kelvra_settings::Cloud].toBool());
    EXPECT_FALSE(env[kelvra_settings::MostraSuggerimenti].toBool());
    EXPECT_FALSE(form->HelpPane()->isVisibleTo(form.get()));
}

TEST_F(KelvraMainFormTest, UpdateOptionsAreUntickedAndDisabledWithoutAnUpdateAddress) {
    for (const bool available : {false, true}) {
        SCOPED_TRACE(available ? "with an update address" : "without an update address");
        s().ctx.UpdateCheckAvailable = available;
        s().settings->Environment[kelvra_settings::Aggiornamento] = Variant(!available);
        bool done = false;
        testing::WhenModalOf<KelvraPreferencesDialog>([&](KelvraPreferencesDialog& shown) {
            KelvraPreferencesDialog* dialog = &shown;
            EXPECT_EQ(dialog->Update()->isEnabled(), available);
            EXPECT_EQ(dialog->AutomaticUpdate()->isEnabled(), available);
            EXPECT_FALSE(dialog->Update()->isChecked());
            dialog->Update()->setChecked(true);
            dialog->Confirm();
            done = true;
        });
        form->PreferenzeCommand();
        ASSERT_TRUE(done);
        EXPECT_TRUE(s().settings->Environment[kelvra_settings::Aggiornamento].toBool());
    }
}

// A driver file keeps its description in a block of ten lines, and a driver
// without one came back with nine line breaks as its notes: the properties
// dialog showed them as a blank box scrolled to its foot, and a note typed
// there was saved after nine empty lines. The dialog shows the notes without
// the breaks after them; Ok on them untouched changes nothing.
TEST_F(KelvraMainFormTest, TheNotesOfAReopenedDriverShowNoBlankLinesAndATypedNoteLeadsThem) {
    LoadWoofer();
    std::string file = run.root.path() + "/docs/noted.spk";
    ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    form->Refresh();
    const std::string stored = s().Altoparlante.Parameter(parameter::Notes).toText();
    // The file's block of empty description lines is no notes.
    ASSERT_EQ(stored, "");

    // Untouched.
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        EXPECT_EQ(dialog.NotesBox()->toPlainText().toStdString(), "");
        dialog.cmdOk_Click();
    });
    form->ProprietaCommand();
    EXPECT_EQ(s().Altoparlante.Parameter(parameter::Notes).toText(), stored);
    EXPECT_TRUE(s().AltoparlanteSalvato);

    // Typed where the box puts the cursor.
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        dialog.NotesBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dialog.NotesBox(), "Paper cone");
        QTest::keyClick(dialog.NotesBox(), Qt::Key_Return);
        QTest::keyClicks(dialog.NotesBox(), "foam surround");
        dialog.cmdOk_Click();
    });
    form->ProprietaCommand();
    ASSERT_TRUE(SalvaAltoparlante(s(), file, true));
    LoadWoofer();
    ASSERT_TRUE(CaricaAltoparlante(s(), file, true));
    const std::string notes = s().Altoparlante.Parameter(parameter::Notes).toText();
    EXPECT_EQ(notes, "Paper cone\r\nfoam surround");
}

TEST_F(KelvraMainFormTest, PropertiesRefuseABlankNameAndStoreAChangedOne) {
    LoadWoofer();
    s().settings->Environment[kelvra_settings::AutorePredefinito] = Variant("R. Author");
    bool seen = false;
    AnswerProperties([&](PropertiesDialogWidget& dialog) {
        EXPECT_EQ(dialog.NameBox()->text(), "W20");
        EXPECT_EQ(dialog.windowTitle().toStdString(), Text(410));
        // A driver without an author shows the default author.
        EXPECT_EQ(dialog.DesignerBox()->text(), "R. Author");
        TypeInto(dialog.NameBox(), "  ");
        dialog.cmdOk_Click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(s().ctx.ErroreCalcolo);
        EXPECT_EQ(s().Altoparlante.Name(), "W20");
        EXPECT_TRUE(s().AltoparlanteSalvato);
        TypeInto(dialog.NameBox(), " W22 ");
        dialog.cmdOk_Click();
    }, &seen);
    form->ProprietaCommand();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(s().Altoparlante.Name(), "W22");
    EXPECT_EQ(s().Altoparlante.Parameter(kAuthorParameter).toText(), "R. Author");
    EXPECT_EQ(form->NamePlate()->text(), "W22");
    // The first tab's name box shows it too.
    EXPECT_EQ(EditorBox(*form, parameter::Name)->text().toStdString(), "W22");
    EXPECT_FALSE(s().AltoparlanteSalvato);
    // The changed driver can be saved from the menu.
    EXPECT_TRUE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());

    // Cancel stores nothing and tells the caller through the shared flag.
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "Other");
        dialog.cmdCancel_Click();
    });
    EXPECT_FALSE(ShowDriverProperties(s(), form.get()));
    EXPECT_TRUE(s().ctx.ErroreCalcolo);
    EXPECT_EQ(s().Altoparlante.Name(), "W22");
}

TEST_F(KelvraMainFormTest, NotesOpenOnlyWebAndMailLinks) {
    LoadWoofer();
    testing::ScriptedShell shell;
    const std::pair<const char*, const char*> cases[] = {
        {"Data: https://example.org/w20 path /etc/passwd", "https://example.org/w20"},
        {"path /etc/passwd file:///bin/sh mail mailto:a@b.c", "mailto:a@b.c"},
        {"path /etc/passwd file:///bin/sh", nullptr},
    };
    for (const auto& [notes, link] : cases) {
        s().Altoparlante.SetParameter(parameter::Notes, Variant(notes));
        shell.files.clear();
        shell.urls.clear();
        AnswerProperties([&](PropertiesDialogWidget& dialog) {
            dialog.SetShell(&shell);
            dialog.NotesDoubleClicked();
            dialog.cmdCancel_Click();
        });
        ShowDriverProperties(s(), form.get(), &shell);
        if (link) {
            EXPECT_EQ(shell.urls, std::vector<std::string>{link}) << notes;
        } else {
            EXPECT_TRUE(shell.urls.empty()) << notes;
        }
        EXPECT_TRUE(shell.files.empty()) << notes;
    }
}

TEST_F(KelvraMainFormTest, OpenedDriverIsHandedBackWithOkAfterTheReturnSwitch) {
    s().commandLine.OpzioneRestituisci = true;
    form->PrepareStartUp();
    EXPECT_EQ(form->OpenTabIndex(), 1);
    LoadWoofer();
    ASSERT_TRUE(form->OkButton()->isEnabled());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->OkButton()->click();
    EXPECT_FALSE(form->isVisible());
    // Without "/c" an opened driver leaves Ok off.
}

TEST_F(KelvraMainFormTest, ClosingWithAnUnsavedDriverCanBeCancelled) {
    LoadWoofer();
    s().AltoparlanteSalvato = false;
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    run.ui.threeWay.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(FileExists(run.SettingsPath()));
    run.ui.threeWay.push_back(MessageAnswer::No);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(FileExists(run.SettingsPath()));
    EXPECT_TRUE(FileExists(run.PlacementPath()));
}

// Closing the window while a driver is being entered or modified, before
// Ok, asks first: the typed values were dropped without a word, also with
// the hand-back switch, where the box designer then got nothing back. No
// keeps the window and what was typed.
TEST(KelvraClosing, WhileADriverIsEnteredItAsksBeforeTheTypedValuesAreLost) {
    struct Case {
        const char* command;
        bool handBack;
    };
    for (const Case c : {Case{"mnuAltoparlanteNuovo", false}, Case{"mnuAltoparlanteModifica", false},
                         Case{"mnuAltoparlanteModifica", true}}) {
        SCOPED_TRACE(std::string(c.command) + (c.handBack ? " /c" : ""));
        testing::KelvraRun fresh;
        ASSERT_TRUE(fresh.Start());
        std::string file = fresh.WriteDriver(fresh.root.path() + "/docs/W20.spk");
        fresh.session->commandLine.OpzioneRestituisci = c.handBack;
        if (c.handBack) fresh.session->commandLine.FileLineaComandi = file;
        KelvraMainForm window(*fresh.session, nullptr);
        window.PrepareStartUp();
        std::string name = file;
        ASSERT_TRUE(CaricaAltoparlante(*fresh.session, name, true));
        window.Refresh();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        AnswerProperties([](PropertiesDialogWidget& dialog) {
            TypeInto(dialog.NameBox(), "W21");
            dialog.cmdOk_Click();
        });
        window.Action(c.command)->trigger();
        ASSERT_TRUE(window.CancelButton()->isEnabled());
        TypeInto(EditorBox(window, parameter::Dn), "210");
        const std::string before = testing::ReadBytes(file);

        fresh.ui.questions.clear();
        fresh.ui.answers = {false};
        EXPECT_FALSE(window.close());
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(fresh.ui.asked.size(), 1u);
        EXPECT_EQ(EditorBox(window, parameter::Dn)->text(), "210");
        EXPECT_TRUE(window.CancelButton()->isEnabled());

        fresh.ui.answers = {true};
        fresh.ui.threeWay = {MessageAnswer::No};
        EXPECT_TRUE(window.close());
        EXPECT_EQ(testing::ReadBytes(file), before) << "nothing confirmed, nothing handed back";
    }
}

void ModifyFs(KelvraMainForm& form, KelvraSession& s, const char* fs);
float StoredFs(const std::string& file);

// Driver > New driver, Cancel in its properties dialog, then File > Exit
// asked to lose what was typed, when nothing was. The window closes as if
// the command had not been given: a driver on screen with unsaved changes
// is asked about as ever, and saved as it was, also after a second command
// cancelled the same way (which set aside the emptied driver in its place).
TEST(KelvraClosing, AnEntryCancelledInItsPropertiesHoldsNothingToLose) {
    for (const bool driverShown : {false, true}) {
        SCOPED_TRACE(driverShown ? "over a changed driver" : "no driver");
        testing::KelvraRun fresh;
        ASSERT_TRUE(fresh.Start());
        KelvraMainForm window(*fresh.session, nullptr);
        window.PrepareStartUp();
        const std::string file = fresh.WriteDriver(fresh.root.path() + "/docs/W20.spk");
        if (driverShown) {
            std::string name = file;
            ASSERT_TRUE(CaricaAltoparlante(*fresh.session, name, true));
            fresh.session->Altoparlante.SetParameter(parameter::Fs, Variant(33.0f));
            MarkDriverChanged(*fresh.session);
            window.Refresh();
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // No to saving before New: the driver is dropped only once a new
        // one is accepted.
        fresh.ui.threeWay = {MessageAnswer::No, MessageAnswer::Yes};
        for (const char* command : {"mnuAltoparlanteNuovo", "mnuAltoparlanteMisura"}) {
            SCOPED_TRACE(command);
            bool shown = false;
            AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdCancel_Click(); }, &shown);
            window.Action(command)->trigger();
            ASSERT_TRUE(shown);
            ASSERT_TRUE(window.CancelButton()->isEnabled());
        }
        fresh.ui.answers = {false};
        const std::string saved = fresh.root.path() + "/docs/W20b.spk";
        fresh.ui.saveAnswers = {saved};
        window.Action("mnuFileEsce")->trigger();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(fresh.ui.asked.empty()) << fresh.ui.asked.front();
        EXPECT_EQ(fresh.ui.askedThreeWay.size(), driverShown ? 2u : 0u);
        if (driverShown) {
            EXPECT_NE(fresh.ui.askedThreeWay[1].find("\"W20\""), std::string::npos) << fresh.ui.askedThreeWay[1];
            EXPECT_NEAR(StoredFs(saved), 33.0f, 1e-4);
        }
    }
}

// Closing over a Modify whose values were calculated, and dropping them as
// asked: the driver saved, or handed back to the box designer, is the one
// accepted before. Calcola had stored the dropped Fs into it, and Yes to the
// save question, or to handing it back, wrote that half-modified driver.
TEST(KelvraClosing, DroppedValuesAreNeitherSavedNorHandedBack) {
    for (const bool handBack : {false, true}) {
        SCOPED_TRACE(handBack ? "/c" : "without /c");
        testing::KelvraRun fresh;
        ASSERT_TRUE(fresh.Start());
        std::string file = fresh.WriteDriver(fresh.root.path() + "/docs/W20.spk");
        KelvraMainForm window(*fresh.session, nullptr);
        window.PrepareStartUp();
        std::string name = file;
        ASSERT_TRUE(CaricaAltoparlante(*fresh.session, name, true));
        window.Refresh();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // An accepted change, not saved yet.
        ModifyFs(window, *fresh.session, "36");
        // The driver came from the box designer, which takes it back at the end.
        fresh.session->commandLine.OpzioneRestituisci = handBack;
        if (handBack) fresh.session->commandLine.FileLineaComandi = file;

        AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
        window.Action("mnuAltoparlanteModifica")->trigger();
        window.ForwardArrow()->click();
        TypeInto(EditorBox(window, parameter::Fs), "40");
        window.CalculateButton()->click();
        ASSERT_FALSE(fresh.session->ctx.ErroreCalcolo);
        ASSERT_TRUE(window.CancelButton()->isEnabled());

        fresh.ui.answers = {true};                      // drop what was typed
        fresh.ui.threeWay = {MessageAnswer::Yes};       // save it, or give it back
        fresh.ui.saveAnswers = {file};
        EXPECT_TRUE(window.close());
        EXPECT_NEAR(StoredFs(file), 36.0f, 1e-4);
    }
}

// Started by the box designer on its hand-off file, the user opens another
// driver file and gives that driver back with Ok: it goes into the hand-off
// file, after the question. It counted as unchanged since its own file was
// opened, so nothing was asked or written, and the box designer kept its
// driver without a word.
TEST(KelvraClosing, AnotherDriverOpenedIsHandedBackInPlaceOfTheOneGiven) {
    testing::KelvraRun fresh;
    ASSERT_TRUE(fresh.Start());
    const std::string handOff = fresh.WriteDriver(fresh.root.path() + "/handoff/TempSpeaker.spk", "W20");
    const std::string other = fresh.root.path() + "/docs/W30.spk";
    {
        clsLoudspeaker d;
        testing::SetKelvraWoofer(d, "W30");
        d.SetParameter(parameter::Vas, Variant(40.0f));
        ProgramContext ctx;
        std::string target = other;
        ASSERT_TRUE(d.Save(ctx, target, true));
    }
    fresh.session->commandLine.OpzioneRestituisci = true;
    fresh.session->commandLine.FileLineaComandi = handOff;
    KelvraMainForm window(*fresh.session, nullptr);
    window.PrepareStartUp();
    window.RunStartAction();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(fresh.session->Altoparlante.Name(), "W20");

    fresh.ui.openAnswers = {other};
    window.Action("mnuFileCaricaAltoparlante")->trigger();
    ASSERT_EQ(fresh.session->Altoparlante.Name(), "W30");
    ASSERT_TRUE(window.OkButton()->isEnabled());
    fresh.ui.threeWay = {MessageAnswer::Yes};
    window.OkButton()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(fresh.ui.threeWay.empty()) << "the hand-back question was asked";
    clsLoudspeaker back;
    ProgramContext ctx;
    std::string name = handOff;
    ASSERT_TRUE(back.Load(ctx, name, true));
    EXPECT_EQ(back.Name(), "W30");
}

// A driver file named on the command line that cannot be opened (none of
// that name, or a folder with a driver's extension) is said so, naming it,
// and the program starts as without it; the start went on in silence.
TEST_F(KelvraMainFormTest, AnUnopenableCommandLineFileIsSaidSo) {
    const std::string missing = run.root.path() + "/docs/w\xC3\xA8 20.spk";
    const std::string folder = run.root.path() + "/docs/drivers.spk";
    std::filesystem::create_directories(folder);
    for (const auto& [named, reason] : {std::pair{missing, ENOENT}, std::pair{folder, EISDIR}}) {
        SCOPED_TRACE(named);
        run.ui.shown.clear();
        s().commandLine.FileLineaComandi = named;
        form->RunStartAction();
        EXPECT_FALSE(s().AltoparlantePresente);
        ASSERT_EQ(run.ui.shown.size(), 1u);
        EXPECT_EQ(run.ui.shown[0].icon, MessageIcon::Critical);
        EXPECT_NE(run.ui.shown[0].text.find("File: " + named), std::string::npos) << run.ui.shown[0].text;
        EXPECT_NE(run.ui.shown[0].text.find(std::strerror(reason)), std::string::npos) << run.ui.shown[0].text;
    }
}

TEST_F(KelvraMainFormTest, ShortcutsWorkFromAnyFocusAndNeverPastTheEditor) {
    LoadWoofer();
    form->show();
    int opens = 0, saves = 0;
    QObject::connect(form->Action("mnuFileCaricaAltoparlante"), &QAction::triggered, [&] { ++opens; });
    QObject::connect(form->Action("mnuFileSalvaAltoparlante"), &QAction::triggered, [&] { ++saves; });
    s().help.AiutoPresente = true;
    ImpostaMenu(s());
    form->Refresh();
    auto press = [&](QWidget* focus, int key, Qt::KeyboardModifiers modifiers) {
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        focus->setFocus();
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), key, modifiers);
    };
    // Idle: from the angle box, the curves tab and the help pane alike.
    const std::vector<QWidget*> focuses{form->AngleBox(), form->HelpPane(), form->CurvesPanel()->LevelBox()};
    for (QWidget* focus : focuses) {
        SCOPED_TRACE(focus->objectName().toStdString());
        const int before = saves;
        press(focus, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(saves, before + 1);
    }
    // In the editor the File and Driver menus are off, and so are their
    // shortcuts: Ctrl+O cannot open another driver under the edit.
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form->Action("mnuAltoparlanteModifica")->trigger();
    form->ForwardArrow()->click();
    opens = saves = 0;
    press(EditorBox(*form, parameter::Fs), Qt::Key_O, Qt::ControlModifier);
    press(EditorBox(*form, parameter::Fs), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(s().Altoparlante.Name(), "W20");
    // Help stays at hand.
    EXPECT_TRUE(form->Action("mnuAiuto")->isEnabled());
    // Back from the editor, the shortcuts are back.
    form->CancelButton()->click();
    press(form->AngleBox(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opens, 1);
}

TEST(KelvraRoundedWindow, CornersOfTheGivenSidesAreCut) {
    QWidget splash;
    splash.resize(400, 200);
    ArrotondaAngoli(&splash, 240, true, true, true, true);
    QRegion mask = splash.mask();
    EXPECT_FALSE(mask.contains(QPoint(1, 1)));
    EXPECT_FALSE(mask.contains(QPoint(398, 198)));
    EXPECT_TRUE(mask.contains(QPoint(200, 100)));
    EXPECT_TRUE(mask.contains(QPoint(200, 1)));
    // Top given as false: the top corners stay square.
    ArrotondaAngoli(&splash, 240, false, true, true, true);
    mask = splash.mask();
    EXPECT_TRUE(mask.contains(QPoint(1, 1)));
    EXPECT_FALSE(mask.contains(QPoint(1, 198)));
}

// The curve of a driver with Fs 30 Hz, Re 6, Qms 2, Qes 0.5, as a .zma file.
std::string WooferImpedanceFile(testing::KelvraRun& run) {
    std::string zma;
    for (double f = 10; f < 20000; f *= std::pow(2.0, 1.0 / 24)) {
        const double x = f / 30 - 30 / f;
        const double z = std::abs(std::complex<double>(6) + 24.0 / std::complex<double>(1, 2 * x));
        zma += FormatSingle(static_cast<float>(f), 3, '.') + " " + FormatSingle(static_cast<float>(z), 4, '.') + " 0\r\n";
    }
    return run.root.Write("driver.zma", zma);
}

// Modify of the open driver, Fs changed to `fs` on the parameters tab, then
// Calcola and Ok (accepted).
void ModifyFs(KelvraMainForm& form, KelvraSession& s, const char* fs) {
    AnswerProperties([](PropertiesDialogWidget& dialog) { dialog.cmdOk_Click(); });
    form.Action("mnuAltoparlanteModifica")->trigger();
    form.ForwardArrow()->click();
    ASSERT_EQ(form.OpenTabIndex(), 1);
    // The file lacks Xmax and Vas, which the check wants.
    EditorBox(form, parameter::Xmx)->setText("5");
    EditorBox(form, parameter::Vas)->setText("40");
    EditorBox(form, parameter::Fs)->setText(fs);
    form.CalculateButton()->click();
    ASSERT_FALSE(s.ctx.ErroreCalcolo);
    form.OkButton()->click();
    ASSERT_FALSE(s.ctx.ErroreCalcolo);
}

float StoredFs(const std::string& file) {
    clsLoudspeaker d;
    ProgramContext ctx;
    std::string name = file;
    EXPECT_TRUE(d.Load(ctx, name, true));
    return d.ParameterSingle(parameter::Fs);
}

// Modify, a changed value and Ok: the driver has unsaved changes, so Exit
// asks, naming the driver, and Yes saves it into its file.
TEST_F(KelvraMainFormTest, ModifyAndOkMarkTheDriverChangedSoExitAsksAndYesSaves) {
    const std::string file = LoadWoofer();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    ModifyFs(*form, s(), "36");
    EXPECT_FALSE(s().AltoparlanteSalvato);
    EXPECT_TRUE(form->Action("mnuFileSalvaAltoparlante")->isEnabled());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    run.ui.questions.clear();
    run.ui.threeWay = {MessageAnswer::Yes};
    run.ui.saveAnswers = {file};
    form->Action("mnuFileEsce")->trigger();
    EXPECT_FALSE(form->isVisible());
    ASSERT_FALSE(run.ui.questions.empty());
    EXPECT_NE(run.ui.questions[0].find("\"W20\""), std::string::npos) << run.ui.questions[0];
    EXPECT_NEAR(StoredFs(file), 36.0f, 1e-4);
}

// A save over the driver's file that another program changed since it was
// opened asks first, naming the file, whether to replace it or keep it;
// kept, nothing is written and the driver stays unsaved; replaced, the
// file holds the driver, and the next save over it asks nothing.
TEST_F(KelvraMainFormTest, ASaveOverAFileChangedSinceItWasOpenedAsksFirst) {
    const std::string woofer = LoadWoofer();
    ModifyFs(*form, s(), "36");
    const std::string other = run.WriteDriver(run.root.path() + "/docs/other.spk", "Other");
    const std::string changed = testing::ReadBytes(other);
    ASSERT_TRUE(WriteFileAtomic(woofer, changed));
    // On the program's own box, Return (the usual second Return of a save)
    // and Esc keep the file; Return replaced it, dropping the other change.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        testing::ChoicesOnScreen screen(run.ui, form.get());
        ScopedFlag<UiServices*> route(s().ctx.Ui, &screen);
        testing::PressInChoiceQuestion(key);
        run.ui.saveAnswers = {woofer};
        form->Action("mnuFileSalvaAltoparlante")->trigger();
        ASSERT_EQ(screen.asked.size(), 1u);
        EXPECT_EQ(testing::ReadBytes(woofer), changed);
        EXPECT_FALSE(s().AltoparlanteSalvato);
    }
    for (const int choice : {-1, 0}) {
        SCOPED_TRACE(choice);
        run.ui.askedChoice.clear();
        run.ui.saveAnswers = {woofer};
        run.ui.choices = {choice};
        form->Action("mnuFileSalvaAltoparlante")->trigger();
        ASSERT_EQ(run.ui.askedChoice.size(), 1u);
        EXPECT_NE(run.ui.askedChoice[0].text.find(woofer), std::string::npos) << run.ui.askedChoice[0].text;
        EXPECT_NE(run.ui.askedChoice[0].text.find("changed by another program"), std::string::npos);
        EXPECT_EQ(run.ui.askedChoice[0].choices, std::vector<std::string>{Text(474)});
        EXPECT_EQ(run.ui.askedChoice[0].cancel, Text(475));
        EXPECT_EQ(testing::ReadBytes(woofer) == changed, choice == -1);
        EXPECT_EQ(s().AltoparlanteSalvato, choice == 0);
    }
    ModifyFs(*form, s(), "38");
    run.ui.askedChoice.clear();
    run.ui.saveAnswers = {woofer};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    EXPECT_TRUE(run.ui.askedChoice.empty());
    EXPECT_NEAR(StoredFs(woofer), 38.0f, 1e-4);
}

// Modify with nothing changed, then Ok: nothing to save, no question.
TEST_F(KelvraMainFormTest, ModifyAndOkWithoutAChangeLeaveTheDriverSaved) {
    LoadWoofer();
    ModifyFs(*form, s(), "30");
    // Xmax and Vas were filled in: the driver changed after all.
    EXPECT_FALSE(s().AltoparlanteSalvato);
    s().AltoparlanteSalvato = true;
    ModifyFs(*form, s(), "30");
    EXPECT_TRUE(s().AltoparlanteSalvato);
}

// New, Measure, Open and Parameters from the impedance start over a driver
// with unsaved changes (here, an imported impedance curve): each asks
// first. Cancel, or Yes with a cancelled save, leaves the driver and its
// curves on screen; No goes on.
TEST_F(KelvraMainFormTest, EveryCommandThatDropsAChangedDriverAsksFirst) {
    LoadWoofer();
    run.ui.openAnswers = {WooferImpedanceFile(run)};
    form->CurvesPanel()->ImportImpedance();
    ASSERT_FALSE(s().AltoparlanteSalvato) << "an imported curve is a change";
    const float imported = s().graph->Curves(kelvra_curve::ImportedImpedance, 200);
    ASSERT_TRUE(s().graph->CurveEnabled(kelvra_curve::ImportedImpedance));
    for (const char* command : {"mnuAltoparlanteNuovo", "mnuAltoparlanteMisura", "mnuFileCaricaAltoparlante",
                                "mnuCalcolaParametriDaImpedenza"}) {
        for (MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Yes}) {
            SCOPED_TRACE(std::string(command) + (answer == MessageAnswer::Yes ? " yes, save cancelled" : " cancel"));
            run.ui.questions.clear();
            run.ui.threeWay = {answer};
            run.ui.saveAnswers.clear();  // the save dialog is cancelled
            run.ui.openAnswers.clear();
            const std::size_t saves = run.ui.SaveDialogs().size();
            form->Action(command)->trigger();
            ASSERT_EQ(run.ui.questions.size(), 1u);
            EXPECT_NE(run.ui.questions[0].find("\"W20\""), std::string::npos);
            EXPECT_EQ(run.ui.SaveDialogs().size(), saves + (answer == MessageAnswer::Yes ? 1 : 0));
            EXPECT_TRUE(s().AltoparlantePresente);
            EXPECT_TRUE(s().menu.File) << "no editor started";
            EXPECT_EQ(form->NamePlate()->text(), "W20");
            EXPECT_TRUE(s().graph->CurveEnabled(kelvra_curve::ImportedImpedance));
            EXPECT_FLOAT_EQ(s().graph->Curves(kelvra_curve::ImportedImpedance, 200), imported);
            EXPECT_FALSE(s().curves->ImportedImpedancePoints().empty());
            EXPECT_FALSE(s().AltoparlanteSalvato);
        }
    }
    // No: the measurement starts from the impedance curve.
    run.ui.threeWay = {MessageAnswer::No};
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "Measured");
        dialog.cmdOk_Click();
    });
    form->Action("mnuCalcolaParametriDaImpedenza")->trigger();
    EXPECT_FALSE(s().menu.File) << "the measurement wizard runs";
    EXPECT_NEAR(ParseNumber(form->Editor().Box(parameter::Fs)->text().toStdString()), 30.0f, 0.3f);

    // Cancel there: the driver that was open comes back with its imported
    // curve and its unsaved change.
    form->CancelButton()->click();
    EXPECT_TRUE(s().menu.File);
    EXPECT_TRUE(s().AltoparlantePresente);
    EXPECT_EQ(form->NamePlate()->text(), "W20");
    EXPECT_NEAR(s().Altoparlante.ParameterSingle(parameter::Fs), 30.0f, 1e-4);
    EXPECT_TRUE(s().graph->CurveEnabled(kelvra_curve::ImportedImpedance));
    EXPECT_FLOAT_EQ(s().graph->Curves(kelvra_curve::ImportedImpedance, 200), imported);
    EXPECT_FALSE(s().curves->ImportedImpedancePoints().empty());
    EXPECT_FALSE(s().AltoparlanteSalvato);
}

// "/c": the driver came from the box designer. After a change, the exit
// asks one plain question; Yes writes the driver into the hand-off file
// without a file dialog or a replace question, No leaves the file as it
// came, Cancel keeps the program open.
TEST_F(KelvraMainFormTest, TheHandBackAsksOnePlainQuestion) {
    for (MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        form.reset();
        const std::string handOff = run.WriteDriver(run.root.path() + "/tmp/zeph-handoff/TempSpeaker.spk");
        ASSERT_TRUE(run.Start({handOff, "/s", "/c"}));
        form = std::make_unique<KelvraMainForm>(s(), nullptr);
        form->PrepareStartUp();
        std::string name = handOff;
        ASSERT_TRUE(CaricaAltoparlante(s(), name, true));
        form->Refresh();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Ok after "/c" closes the window, which asks.
        run.ui.questions.clear();
        run.ui.fileDialogs.clear();
        run.ui.threeWay = {answer};
        ModifyFs(*form, s(), "36");
        const std::string giveBack = Text(kGiveBackString);
        ASSERT_FALSE(giveBack.empty());
        ASSERT_EQ(std::count(run.ui.questions.begin(), run.ui.questions.end(), giveBack), 1);
        EXPECT_EQ(run.ui.questions.back(), giveBack) << "no replace question follows";
        EXPECT_TRUE(run.ui.SaveDialogs().empty()) << "no file dialog";
        EXPECT_EQ(form->isVisible(), answer == MessageAnswer::Cancel);
        EXPECT_NEAR(StoredFs(handOff), answer == MessageAnswer::Yes ? 36.0f : 30.0f, 1e-4);
        if (answer == MessageAnswer::Cancel) {
            // File > Save still saves a copy where the user chooses.
            const std::string copy = run.root.path() + "/docs/Copy.spk";
            run.ui.saveAnswers = {copy};
            form->Action("mnuFileSalvaAltoparlante")->trigger();
            EXPECT_NEAR(StoredFs(copy), 36.0f, 1e-4);
            EXPECT_NEAR(StoredFs(handOff), 30.0f, 1e-4);
            // The copy saved, the driver still goes back.
            run.ui.threeWay = {MessageAnswer::Yes};
            form->Action("mnuFileEsce")->trigger();
            EXPECT_FALSE(form->isVisible());
            EXPECT_NEAR(StoredFs(handOff), 36.0f, 1e-4);
        }
    }
}

std::string StoredName(const std::string& file) {
    clsLoudspeaker d;
    ProgramContext ctx;
    std::string name = file;
    EXPECT_TRUE(d.Load(ctx, name, true));
    return d.Name();
}

// A driver named with a decimal point ("6.5") is saved under its name and
// keeps the whole name; saved under another name, the file holds the name
// the window then shows, so the driver opens again as it was shown.
TEST_F(KelvraMainFormTest, ASavedDriverKeepsItsWholeNameAndItsFileHoldsTheNameShown) {
    LoadWoofer();
    AnswerProperties([](PropertiesDialogWidget& dialog) {
        TypeInto(dialog.NameBox(), "Woofer 6.5 pro");
        dialog.cmdOk_Click();
    });
    form->Action("mnuFileProprieta")->trigger();
    ASSERT_EQ(form->NamePlate()->text(), "Woofer 6.5 pro");
    const std::string folder = run.root.path() + "/docs/";
    const std::string own = folder + "Woofer 6.5 pro.spk";
    run.ui.saveAnswers = {own};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    EXPECT_EQ(form->NamePlate()->text().toStdString(), "Woofer 6.5 pro");
    EXPECT_EQ(s().Altoparlante.Name(), "Woofer 6.5 pro");
    EXPECT_EQ(StoredName(own), "Woofer 6.5 pro");

    const std::string other = folder + "Joined 8.2.spk";
    run.ui.saveAnswers = {other};
    form->Action("mnuFileSalvaAltoparlante")->trigger();
    ASSERT_TRUE(s().AltoparlanteSalvato);
    EXPECT_EQ(form->NamePlate()->text().toStdString(), "Joined 8.2");
    EXPECT_EQ(StoredName(other), "Joined 8.2");
    EXPECT_EQ(StoredName(own), "Woofer 6.5 pro");
    run.ui.openAnswers = {other};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    EXPECT_EQ(s().SpeakerFile, other);
    EXPECT_EQ(form->NamePlate()->text().toStdString(), "Joined 8.2");
}

// A driver file that cannot be read shows its message and changes nothing:
// the driver on screen keeps its file, the next Save proposes that file, not
// the broken one, and neither file is touched.
TEST_F(KelvraMainFormTest, ABrokenDriverFileLeavesTheDriverOnScreenWithItsOwnFile) {
    const std::string good = LoadWoofer();
    const std::string goodBytes = testing::ReadBytes(good);
    const std::string broken = run.root.path() + "/docs/Broken.spk";
    {
        std::ofstream out(broken, std::ios::binary);
        out << "\"3.0\",\"Broken\"\r\n167,28,5.6\r\n";
    }
    const std::string brokenBytes = testing::ReadBytes(broken);
    run.ui.shown.clear();
    run.ui.openAnswers = {broken};
    form->Action("mnuFileCaricaAltoparlante")->trigger();
    ASSERT_EQ(run.ui.shown.size(), 1u);
    EXPECT_NE(run.ui.shown[0].text.find(broken), std::string::npos) << run.ui.shown[0].text;
    EXPECT_EQ(form->NamePlate()->text().toStdString(), "W20");
    EXPECT_EQ(s().SpeakerFile, good);
    EXPECT_TRUE(s().AltoparlanteSalvato);
    run.ui.saveAnswers.clear();  // the save dialog is cancelled
    form->SalvaAltoparlante();
    ASSERT_FALSE(run.ui.SaveDialogs().empty());
    EXPECT_EQ(run.ui.SaveDialogs().back().proposed, good);
    EXPECT_EQ(testing::ReadBytes(good), goodBytes);
    EXPECT_EQ(testing::ReadBytes(broken), brokenBytes);
}


// A damaged Italian language file (cut inside a text, or, read without a
// fault before, empty or cut at the end of a line, which blanked every
// caption): a click on the Italian flag says why the language stays, in the
// language in force, at every click, and changes nothing: the flags, the
// captions, the stored language and the help page stay. On an Italian
// system the start reads the file and tells it plainly, naming it (it showed
// the program's error report, naming the routine and file of an earlier
// step); on an English one the file is first read at the first click, which
// says the same.
using testing::LanguageFileDamage;
class KelvraDamagedLanguageFile
    : public ::testing::TestWithParam<std::tuple<const char*, LanguageFileDamage>> {};

TEST_P(KelvraDamagedLanguageFile, TheItalianFlagSaysWhyAndChangesNothing) {
    const auto [systemLanguage, damage] = GetParam();
    const bool readAtStart = systemLanguage == std::string("italiano");
    testing::KelvraRun run;
    testing::TempFolder program;
    for (const auto& entry : std::filesystem::directory_iterator(run.env.programFolder))
        std::filesystem::copy_file(entry.path(), program / entry.path().filename().string());
    run.env.programFolder = program.path();
    run.systemLanguage = systemLanguage;
    const std::string whole = testing::ReadBytes(program / "italiano.lng");
    testing::WriteBytes(program / "italiano.lng", testing::DamagedLanguageFile(whole, damage, 470));
    ASSERT_TRUE(run.Start());
    KelvraSession& s = *run.session;
    KelvraMainForm form(s, nullptr);
    form.PrepareStartUp();
    ASSERT_EQ(s.language->CurrentLanguage(), "english.lng");
    const auto toldAbout = [&run] {
        return std::count_if(run.ui.said.begin(), run.ui.said.end(),
                             [](const std::string& text) { return text.find("italiano.lng") != std::string::npos; });
    };
    ASSERT_EQ(toldAbout(), readAtStart ? 1 : 0);
    EXPECT_TRUE(run.ui.asked.empty());
    if (readAtStart) {
        std::string plain = s.language->LanguageString(LanguageFileRules::DriverEditor().readErrorString);
        ASSERT_NE(plain.find("%1"), std::string::npos);
        EXPECT_EQ(run.ui.ShownTexts(), std::vector<std::string>{plain.replace(plain.find("%1"), 2, "italiano.lng")});
    }
    const std::string caption = form.Action("mnuFileCaricaAltoparlante")->text().toStdString();
    ASSERT_FALSE(caption.empty());
    const std::string help = s.help.FileAiuto;
    std::string why = s.language->LanguageString(kLanguageNotChangedString);
    ASSERT_NE(why.find("%1"), std::string::npos);
    why.replace(why.find("%1"), 2, "italiano.lng");
    for (int click = 1; click <= 2; ++click) {
        SCOPED_TRACE(click);
        ASSERT_TRUE(form.Flag(1)->isEnabled());
        QTest::mouseClick(form.Flag(1), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(toldAbout(), (readAtStart ? 1 : 0) + click);
        EXPECT_EQ(run.ui.said.back(), why);
        EXPECT_EQ(s.language->CurrentLanguage(), "english.lng");
        EXPECT_EQ(s.LanguageIndex, 0);
        EXPECT_EQ(s.settings->Environment[kelvra_settings::FileLingua], Variant("english.lng"));
        EXPECT_EQ(form.Action("mnuFileCaricaAltoparlante")->text().toStdString(), caption);
        EXPECT_EQ(s.help.FileAiuto, help);
        EXPECT_FALSE(form.Flag(0)->isEnabled());
        EXPECT_TRUE(form.Flag(1)->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(EachSystemLanguage, KelvraDamagedLanguageFile,
                         ::testing::Combine(::testing::Values("italiano", "english"),
                                            ::testing::Values(LanguageFileDamage::CutInsideAText,
                                                              LanguageFileDamage::Empty,
                                                              LanguageFileDamage::CutAtALineEnd)));

}  // namespace
}  // namespace zeph
