#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/shell.h"
#include "platform/desktop_shell.h"
#include "platform/text_edit_link_target.h"
#include "support/temp_folder.h"

using namespace zeph;

namespace {

// Each test gets its own temporary folder; SetUp copies its path into dir_ so scripts and output
// files can be built from it.
class RunAndWait : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = temp_.path();
    }
    zeph::testing::TempFolder temp_{"zeph-run"};
    std::string dir_;
    DesktopShell shell;
};

TEST_F(RunAndWait, ReportsTheExitCode) {
    // /bin/sh runs `exit 3`, so the child's own exit status must come back as exitCode.
    RunResult r = ShellAndWait(shell, "/bin/sh", {"-c", "exit 3"});
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 3);
}

TEST_F(RunAndWait, AProgramThatCannotStartIsToldApart) {
    // The program does not exist inside the fresh temporary folder, so starting fails; started is
    // false, finished is false, and error holds a reason.
    RunResult r = ShellAndWait(shell, dir_ + "/no such program", {"/s"});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(r.error.empty());
    // An empty program name must also count as not started, not as a run that failed.
    EXPECT_FALSE(ShellAndWait(shell, "", {}).started);
}

TEST_F(RunAndWait, ArgumentsArriveExactlyAsGiven) {
    // A program whose path holds a blank, given an argument with a quote and a
    // blank: nothing is split, quoted or run through a shell.
    const std::string program = dir_ + "/my tools/echo arg";
    std::filesystem::create_directories(dir_ + "/my tools");
    {
        std::ofstream script(program);
        // The script writes its first argument, a bar, and its argument count into the file named
        // by its second argument, so two whole arguments give "…|2".
        script << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > \"$2\"\n";
    }
    // owner_all adds the execute bit that the kernel needs to run the script through its #! line.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // Quotes, a semicolon and a $(…) substitution: if a shell ever parsed the argument, touch
    // would create the file "pwned".
    const std::string argument = "say \"hi\" there; $(touch " + dir_ + "/pwned)";
    const std::string out = dir_ + "/out file.txt";
    RunResult r = ShellAndWait(shell, program, {argument, out});
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, argument + "|2");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/pwned"));
}

// The timer fires every 20 ms during a 0.3 s sleep; at least 3 ticks can only be counted if the
// event loop keeps turning while ShellAndWait waits.
TEST_F(RunAndWait, TheCallersEventsRunWhileItWaits) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    RunResult r = ShellAndWait(shell, "/bin/sh", {"-c", "sleep 0.3"});
    EXPECT_TRUE(r.finished);
    EXPECT_GE(ticks, 3);
}

TEST_F(RunAndWait, APositiveTimeOutEndsTheWait) {
    QElapsedTimer clock;
    clock.start();
    // With a time-out of 1, a 3-second sleep must be abandoned well under 2.5 s, with started set,
    // timedOut set and finished not set.
    RunResult r = ShellAndWait(shell, "/bin/sh", {"-c", "sleep 3"}, 1);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.finished);
    EXPECT_LT(clock.elapsed(), 2500);
}

// Receives what the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL passed to open is stored in order, so the test can check what would have been
    // opened.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(OpenThroughTheDesktop, LinksAndFilesReachTheOpener) {
    UrlCatcher catcher;
    // Routing these schemes to the catcher makes QDesktopServices call open instead of a real
    // browser or mail program.
    for (const char* scheme : {"https", "http", "mailto", "file"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    DesktopShell shell;
    EXPECT_TRUE(ApriDocumento(shell, "https://zeph.example/a b"));
    EXPECT_TRUE(ApriDocumento(shell, "mailto:me@zeph.example"));
    EXPECT_TRUE(ApriDocumento(shell, "/tmp/help page.html"));
    // A javascript: URL and a relative file path are refused and never reach the catcher, which is
    // why exactly 3 URLs are expected.
    EXPECT_FALSE(shell.OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(shell.OpenLocalFile("relative.html"));
    // The handlers are removed before the ASSERT below, because a failed ASSERT returns at once
    // and would otherwise leave the catcher installed.
    for (const char* scheme : {"https", "http", "mailto", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    ASSERT_EQ(catcher.urls.size(), 3);
    EXPECT_EQ(catcher.urls[0].scheme(), "https");
    EXPECT_EQ(catcher.urls[1].scheme(), "mailto");
    EXPECT_EQ(catcher.urls[2].toLocalFile(), "/tmp/help page.html");
}

// The desktop's opener may take a file and then find no program for it (no
// browser installed): it ends failing, and the caller hears of it, to show
// the file another way. An opener that succeeds reports nothing.
TEST(OpenThroughTheDesktop, AnOpenerThatFindsNoProgramIsHeardOf) {
    // A fake xdg-open in a temporary folder is put first on PATH; it exits with 3 on the first
    // pass and 0 on the second.
    zeph::testing::TempFolder bin("zeph-opener");
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    for (const int exitCode : {3, 0}) {
        SCOPED_TRACE(exitCode);
        const std::string script = bin.Write("xdg-open", "#!/bin/sh\nexit " + std::to_string(exitCode) + "\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", (bin.path() + ":" + savedPath).c_str(), 1);
        DesktopShell shell;
        int failures = 0;
        shell.OpenLocalFileOr("/tmp/help page.html", [&failures] { ++failures; });
        // The callback must not run during the call itself, only after the opener process has
        // ended.
        EXPECT_EQ(failures, 0);  // told when the opener has ended, not before
        QElapsedTimer waited;
        waited.start();
        // A failure may arrive within 10 s; when the opener succeeds, the loop still waits 1.5 s,
        // so a wrong failure report has time to show up.
        while (failures == 0 && waited.elapsed() < (exitCode == 0 ? 1500 : 10000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(failures, exitCode == 0 ? 0 : 1);
        // PATH is restored on each pass, so the next pass and later tests do not find the fake
        // opener.
        setenv("PATH", savedPath.c_str(), 1);
    }
}

TEST(HighlightLinkInTextEdit, ColoursAndUnderlinesTheLink) {
    QTextEdit edit;
    edit.setPlainText(QString::fromUtf8("Note perché\nhttps://zeph.example/p then more"));
    TextEditLinkTarget target(&edit);
    EXPECT_EQ(EvidenziaLink(target), "https://zeph.example/p");
    QTextCursor c(edit.document());
    const int linkStart = 12;  // characters, the accented letter counting once
    c.setPosition(linkStart + 1);
    EXPECT_TRUE(c.charFormat().fontUnderline());
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
    c.setPosition(linkStart - 1);
    EXPECT_FALSE(c.charFormat().fontUnderline());
    // The link has 22 characters (12 to 34). charFormat reads the character just before the
    // cursor, so position 36 reads "t" of "then" and 11 reads the accented letter.
    c.setPosition(linkStart + 24);
    EXPECT_FALSE(c.charFormat().fontUnderline());
    // After highlighting, the caret is left at the start of the link with nothing selected.
    EXPECT_EQ(edit.textCursor().position(), linkStart);
    EXPECT_FALSE(edit.textCursor().hasSelection());
}

}  // namespace

#include "test_desktop_shell.moc"
