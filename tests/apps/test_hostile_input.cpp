// The box designer against hostile input from outside the program: a paste of
// a megabyte into the notes, a settings file with values beyond every range,
// a damaged driver file, an update server that takes the connection and
// never answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "box-designer/procedures/project_open.h"
#include "apps/tundo_window_fixture.h"
#include "common/files.h"
#include "common/free_text.h"
#include "common/settings_items_table.h"
#include "data/project_files.h"
#include "data/project_record.h"
#include "shared-windows/state/properties_notes.h"
#include "shared-windows/widgets/properties_dialog_widget.h"
#include "support/file_bytes.h"
#include "support/silent_server.h"

using namespace zeph;
using zeph::testing::RealWindows;
using zeph::testing::TundoWindow;

namespace {

// Runs `inside` once the modal dialog that `open` shows is up, and returns
// how long the dialog took to come up, in milliseconds.
qint64 WithModalDialog(const std::function<void()>& open, const std::function<void(PropertiesDialogWidget&)>& inside) {
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QTimer::singleShot(0, [&] {
        shownAfter = clock.elapsed();
        auto* dialog = qobject_cast<PropertiesDialogWidget*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no properties dialog";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        inside(*dialog);
    });
    clock.start();
    open();
    return shownAfter;
}

// The processor time the calling thread has taken so far, in milliseconds:
// what the window's own thread spends, whatever else the machine runs.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A megabyte pasted into the notes box of the project properties (F7), as
// one line with no blank and as words, is cut to the most a note holds with
// a message; the paste and the keys after it take a moment, not minutes, and
// the stored note opens the dialog at once.
TEST_F(TundoWindow, AMegabytePasteIntoTheNotesIsCutAndTheWindowAnswers) {
    RealWindows real;
    LaunchWithProject("sealed.tundo");
    QString oneLine, words;
    while (oneLine.size() < (1 << 20)) oneLine += "Woofer8sealed20litres;";
    while (words.size() < (1 << 20)) words += "sealed box of twenty litres ";
    for (const QString& pasted : {oneLine, words}) {
        ui.shown.clear();
        qint64 pasteMs = -1;
        double pasteWorkMs = -1;
        QString held;
        WithModalDialog([&] { QTest::keyClick(window.get(), Qt::Key_F7); },
                        [&](PropertiesDialogWidget& dialog) {
                            QTextEdit* notes = dialog.NotesBox();
                            notes->setFocus(Qt::MouseFocusReason);
                            notes->selectAll();
                            QApplication::clipboard()->setText(pasted);
                            QElapsedTimer clock;
                            clock.start();
                            const double workBefore = ThreadMilliseconds();
                            QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
                            QTest::keyClick(notes, Qt::Key_Backspace);
                            QTest::keyClick(notes, Qt::Key_Z);
                            QApplication::processEvents();
                            pasteMs = clock.elapsed();
                            pasteWorkMs = ThreadMilliseconds() - workBefore;
                            held = notes->toPlainText();
                            dialog.OkButton()->click();
                        });
        // The window's thread works less than a second on the paste and the
        // keys after it (a few hundred milliseconds in a sanitized build);
        // the time on the clock, which a loaded machine stretches, is only
        // guarded against minutes.
        EXPECT_GE(pasteWorkMs, 0);
        EXPECT_LT(pasteWorkMs, 1000) << pasteWorkMs << " ms of work";
        EXPECT_GE(pasteMs, 0);
        EXPECT_LT(pasteMs, 60000) << pasteMs << " ms";
        RecordProperty("paste_work_ms", static_cast<int>(pasteWorkMs));
        RecordProperty("paste_ms", static_cast<int>(pasteMs));
        EXPECT_EQ(held.size(), static_cast<qsizetype>(kMaxFreeTextCharacters));
        EXPECT_EQ(held, pasted.left(held.size() - 1) + "z");
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].text.find(std::to_string(kMaxFreeTextCharacters)), std::string::npos)
            << ui.shown[0].text;

        // The stored note: what the box held, and the next F7 opens at once.
        const std::string stored = window->Project().Slot(slot::Note).toText();
        EXPECT_EQ(QString::fromStdString(NotesPlainText(stored)), held.trimmed());
        ui.shown.clear();
        QString shown;
        const qint64 openMs = WithModalDialog([&] { QTest::keyClick(window.get(), Qt::Key_F7); },
                                              [&](PropertiesDialogWidget& dialog) {
                                                  shown = dialog.NotesBox()->toPlainText();
                                                  dialog.CancelButton()->click();
                                              });
        EXPECT_GE(openMs, 0);
        EXPECT_LT(openMs, 3000) << openMs << " ms";
        RecordProperty("reopen_ms", static_cast<int>(openMs));
        EXPECT_EQ(shown, held.trimmed());
        EXPECT_TRUE(ui.shown.empty());
    }
}

// Line 9 of Tundo.env (the window layout) beyond the 32-bit range reached an
// unchecked cast to int wherever a window re-laid the others; every settings
// item is now read through its rule, so the layout takes its default with the
// plain message, and the windows lay out under the sanitizers without a
// report.
TEST_F(TundoWindow, ALayoutSettingBeyondItsRangeTakesItsDefault) {
    std::filesystem::create_directories(DataFolder());
    WriteFileAtomic(DataFolder() + "/Tundo.env",
                    zeph::testing::DefaultsFileWith(TundoSettingDefaults(),
                                                    {{tundo_settings::ModoLayout, "-2147483649"},
                                                     {tundo_settings::CaricaUltimoProgetto, "#FALSE#"}}));
    LaunchWithProject("sealed.tundo");
    EXPECT_EQ(window->Project().LayoutMode(), tundo_settings::kVerticalLayout);
    EXPECT_EQ(session.settings->Environment[tundo_settings::ModoLayout], Variant(tundo_settings::kVerticalLayout));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("Tundo.env"), std::string::npos) << ui.shown[0].text;
    EXPECT_NE(ui.shown[0].text.find("damaged"), std::string::npos) << ui.shown[0].text;
    EXPECT_NE(ui.shown[0].text.find("Line 9"), std::string::npos) << ui.shown[0].text;
    // Each tool window re-lays the others as it opens and as it closes.
    OpenEveryToolWindow();
    window->RunCommand(MenuCommand::Room);
    window->RunCommand(MenuCommand::ActiveFilter);
    window->RunCommand(MenuCommand::PassiveFilter);
    window->RunCommand(MenuCommand::Exit);
    // The file is written back with the default in its place.
    const std::string written = zeph::testing::ReadBytes(DataFolder() + "/Tundo.env");
    std::size_t line9 = 0;
    for (int i = 0; i < tundo_settings::ModoLayout; ++i) line9 = written.find("\r\n", line9) + 2;
    EXPECT_EQ(written.substr(line9, 3), "3\r\n");
}

// A damaged driver or project file chosen with Load driver or Open is
// refused with the file error naming where it went wrong, and the project
// keeps its driver, its file and what it shows: a .crw frequency single
// precision cannot hold (it was taken as infinite, passed for a rising one,
// and the box went blank), and a .pbs or .pbp file of no bytes or of NUL
// bytes, what a power cut can leave; a measured level or impedance no
// measurement holds, a table frequency that repeats, and a code no version
// writes (a box type, an alignment row beyond the window's own list), which
// opened a project without its box.
TEST_F(TundoWindow, ADamagedDriverOrProjectFileIsRefusedAndTheProjectStays) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    ProjectSession& s = window->Project();
    const clsLoudspeaker driverBefore = s.ProjectSpeaker.Copy();
    const ProjectValues valuesBefore = s.P().Valori;
    const ProjectFileState filesBefore = s.files;
    const std::string block = "6,30,4,0.4,0.02,0.0002,0,0,0.004,60,0.013\r\n";
    const std::string noRecord = "Item 1: fewer records than the format needs.";
    const std::string tundo = zeph::testing::ReadBytes(zeph::testing::TestProject("vented.tundo"));
    const std::string pgt = zeph::testing::ReadBytes(std::string(ZEPH_SOURCE_DIR) + "/fuzz/corpus/pgt/seed-0");
    using zeph::testing::WithLine;
    const struct {
        const char* name;
        MenuCommand command;
        std::string content, where;
    } cases[] = {
        {"loud.crw", MenuCommand::LoadDriver, "\"M\"\r\n10,80,0,8,0\r\n20,1e30,0,8,0\r\n30,80,0,8,0\r\n" + block,
         "Line 3: a level from -1000 to 1000 dB was expected."},
        {"repeated.crw", MenuCommand::LoadDriver,
         "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n20,80,0,8,0\r\n30,80,0,8,0\r\n" + block,
         "Line 4: a frequency above the one before it was expected."},
        {"box-type-7.pgt", MenuCommand::Open, WithLine(pgt, 3, "8,\"\""),
         "Line 3: TipoSistema as a whole number from 0 to 4 was expected."},
        {"box-type-9.tundo", MenuCommand::Open, WithLine(tundo, slot::TipoSistema + 2, "9"),
         "Line 11: TipoSistema as a whole number from -1 to 3 was expected."},
        {"alignment-999.tundo", MenuCommand::Open, WithLine(tundo, slot::AllineamentoReflex + 2, "999"),
         "Line 134: AllineamentoReflex as a whole number from -1 to "},
        {"huge.crw", MenuCommand::LoadDriver,
         "\"M\"\r\n10,80,0,8,0\r\n20,80,0,8,0\r\n1e39,80,0,8,0\r\n30,80,0,8,0\r\n" + block,
         "Line 4: a number within the range of the value was expected."},
        {"empty.pbs", MenuCommand::LoadDriver, "", noRecord},
        {"nul.pbs", MenuCommand::LoadDriver, std::string(65536, '\0'), noRecord},
        {"empty.pbp", MenuCommand::Open, "", noRecord},
        {"nul.pbp", MenuCommand::Open, std::string(65536, '\0'), noRecord},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = home / c.name;
        ASSERT_TRUE(WriteFileAtomic(path, c.content));
        ui.shown.clear();
        ui.openAnswers = {path};
        window->RunCommand(c.command);
        QCoreApplication::processEvents();
        ASSERT_EQ(ui.shown.size(), 1u) << ::testing::PrintToString(ui.ShownTexts());
        EXPECT_EQ(ui.shown[0].text.rfind("File: " + path + " - ", 0), 0u) << ui.shown[0].text;
        EXPECT_NE(ui.shown[0].text.find("\n" + c.where), std::string::npos) << ui.shown[0].text;
        EXPECT_TRUE(s.ProjectSpeaker.SameParameters(driverBefore));
        EXPECT_EQ(s.files.SpeakerFile, filesBefore.SpeakerFile);
        EXPECT_EQ(s.files.ProjectFile, filesBefore.ProjectFile);
        EXPECT_TRUE(s.P().Valori == valuesBefore);
        EXPECT_FALSE(Modificato(s));
    }
}

// With an update folder built in and a server that takes the connection and
// never answers, the exit does not wait for the network: the transfer is
// aborted and the program is gone at once (it waited out libcurl's ten
// seconds before).
TEST_F(TundoWindow, ExitDoesNotWaitForASilentUpdateServer) {
    zeph::testing::SilentServer server;
    env.updateServerAddress = server.Address() + "/tundo";
    ASSERT_TRUE(RunStartupBeforeWindows(session, env, {"/s"}));
    session.settings->Environment[tundo_settings::CaricaUltimoProgetto] = Variant(false);
    session.settings->Environment[tundo_settings::Aggiornamento] = Variant(true);
    window = std::make_unique<MainWindowWidget>(session, env);
    QSignalSpy finished(window.get(), &MainWindowWidget::startupFinished);
    window->Start(nullptr);  // the program's own fetcher
    if (!window->StartupFinished()) {
        ASSERT_TRUE(finished.wait(10000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Spoken(); }, 10000));

    const auto start = std::chrono::steady_clock::now();
    window->RunCommand(MenuCommand::Exit);
    window.reset();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Alone the exit takes a few hundred milliseconds in a sanitized build
    // (the transfer's clean-up); the bound leaves room for a loaded machine
    // and still fails the ten seconds of a wait for the network.
    EXPECT_LT(ms, 3000) << ms << " ms";
    RecordProperty("exit_ms", static_cast<int>(ms));
    EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
