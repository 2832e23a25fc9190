// The help pages shipped with both programs: each one, in each language, is
// a page worth opening (it explains the words the program shows, in that
// language, as the help window renders them), and F1 in each program shows
// the page of the language in use.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/kelvra_home.h"
#include "apps/tundo_window_fixture.h"
#include "box-designer/widgets/project_window_widget.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "common/language_support.h"
#include "driver-editor/widgets/kelvra_main_window.h"
#include "shared-windows/widgets/help_viewer.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace zeph::testing {
namespace {

// Below this a page names the menus and little else.
constexpr std::uintmax_t kLeastPageBytes = 8 * 1024;

struct HelpPageCase {
    const char* program;   // its folder under resources/
    const char* language;  // the language file
    const char* page;
    // Words the page must explain as the program writes them: symbols and
    // figures, then the numbers of the language strings the windows show.
    std::vector<std::string> words;
    std::vector<int> languageStrings;
};

// Tundo5: the boxes and results of every box type, the presets, the
// model's assumptions (filled box, maximum level's reference, excursion
// without the coil's inductance, the grid of F-3dB) and the graphs' ranges.
const std::vector<std::string> kTundoSymbols = {
    "Vc", "Fc", "Qtc", "Qec", "Qmc", "Vb", "Fb", "Ql", "Dt", "Lt", "F-3dB", "F-3dBu", "FXMax", "XMax",
    "Vb1", "Fb1", "Ql1", "Vb2", "Fb2", "Ql2", "Ra", "Ma", "Pg", "Vg", "Flm", "Xmx", "Le", "dB SPL",
    "QB3 n.1", "QB3 n.4", "n.4", "200 Hz", "2 kHz", "20 Hz", "6 dB", "1000 W"};
// The box types, the two columns of the sealed box, the curves of the
// response graph, the configuration window's lists and every item of the
// Preferences window.
const std::vector<int> kTundoStrings = {148, 149, 150, 151, 80,  81,  135, 136, 43,  44,  101, 111, 112, 113,
                                        154, 156, 70,  71,  72,  73,  74,  75,  76,  42,  53,  249, 55,  250, 157,
                                        54,  7,   61,  60,  78,  88,  89};
// Kelvra2: every value of the data-sheet and measurement pages, the
// commands and pages a user goes through (importing parameters from text
// among them), and the Preferences.
const std::vector<std::string> kKelvraSymbols = {"D",   "Sd",  "Xmax", "Re", "Fs", "Mms", "Vas", "Cms",
                                                 "Qts", "Qes", "Qms",  "Bxl", "Spl", "Le", "FLe", "Zo",
                                                 "Z12", "F1",  "F2",   "Ma", "FMa", "Zn", "Dn"};
const std::vector<int> kKelvraStrings = {4,  8,  7,   465, 21, 37, 409, 15,  14, 3,
                                         54, 265, 264, 266, 127, 51, 249, 40, 41, 60, 53, 61};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const HelpPageCase kPages[] = {
    {"Tundo5", "english.lng", "help-en.html",
     Joined(kTundoSymbols, {"full space", "half space", "inductance", "1.667", "2.83", "filled with absorbent"}),
     kTundoStrings},
    {"Tundo5", "italiano.lng", "help-it.html",
     Joined(kTundoSymbols, {"spazio pieno", "semispazio", "induttanza", "1,667", "2,83", "piena di assorbente"}),
     kTundoStrings},
    {"Kelvra2", "english.lng", "help-en.html",
     Joined(kKelvraSymbols, {"Calculate keeps every value you typed; when they disagree it names them and asks "
                             "which to keep",
                             "2.83", "half space"}),
     kKelvraStrings},
    {"Kelvra2", "italiano.lng", "help-it.html",
     Joined(kKelvraSymbols, {"Calcola mantiene ogni valore che hai inserito; quando non sono coerenti li nomina e "
                             "chiede quale tenere",
                             "2,83", "semispazio"}),
     kKelvraStrings},
};

// The page as the program's own help window renders it: its text, and
// the window's title.
struct RenderedPage {
    QString text;
    QString title;
};

RenderedPage Render(const std::string& folder, const std::string& language) {
    QWidget parent;
    QWidget* viewer = ShowHelpPage(nullptr, folder, language, &parent);
    if (!viewer) return {};
    auto* browser = viewer->findChild<QTextBrowser*>();
    if (!browser) return {};
    return {browser->toPlainText(), viewer->windowTitle()};
}

TEST(HelpPages, EachPageExplainsTheProgramsWordsInItsLanguage) {
    for (const HelpPageCase& c : kPages) {
        SCOPED_TRACE(std::string(c.program) + "/" + c.page);
        const std::string folder = std::string(ZEPH_SOURCE_DIR) + "/resources/" + c.program;
        const std::string file = folder + "/" + c.page;
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_GE(std::filesystem::file_size(file), kLeastPageBytes);

        const RenderedPage page = Render(folder, c.language);
        ASSERT_FALSE(page.text.isEmpty());
        // The markup is read, not shown: no tag reaches the text.
        EXPECT_FALSE(page.text.contains('<')) << page.text.toStdString();
        EXPECT_TRUE(page.title.startsWith(QString::fromStdString(c.program))) << page.title.toStdString();

        std::vector<std::string> words = c.words;
        const std::vector<std::string> texts =
            LanguageSupport::ReadLanguageFile(folder + "/" + c.language, false);
        for (int n : c.languageStrings) {
            ASSERT_LT(static_cast<std::size_t>(n), texts.size());
            ASSERT_FALSE(texts[static_cast<std::size_t>(n)].empty()) << n;
            words.push_back(texts[static_cast<std::size_t>(n)]);
        }
        // Tundo5's page names every alignment the list offers, in the
        // list's language.
        if (std::string(c.program) == "Tundo5") {
            AlignmentTables tables;
            CaricaAllineamenti(tables, folder, c.language);
            for (int type = 0; type < 4; ++type)
                for (int row = 1; row <= tables.NumeroAllineamenti(type); ++row)
                    words.push_back(tables.NomiAllineamenti(type, row));
        }
        for (const std::string& word : words)
            EXPECT_TRUE(page.text.contains(QString::fromStdString(word))) << "missing: " << word;
    }
}

// The help window the desktop would not open for the page: its title names
// the page of the language in use.
void ExpectHelpShows(QWidget& window, const std::string& page) {
    auto* viewer = window.findChild<QDialog*>("frmHelpViewer");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->windowTitle().endsWith(QString::fromStdString("/" + page))) << viewer->windowTitle().toStdString();
    auto* browser = viewer->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->source().toLocalFile().endsWith(QString::fromStdString("/" + page)));
}

TEST_F(TundoWindow, F1ShowsTheHelpPageOfTheLanguageInUse) {
    Launch();
    window->show();
    QTest::keyClick(window.get(), Qt::Key_F1);
    ExpectHelpShows(*window, "help-en.html");
    window->Flag(1)->click();
    QTest::keyClick(window.get(), Qt::Key_F1);
    ExpectHelpShows(*window, "help-it.html");
    EXPECT_EQ(window->findChildren<QDialog*>("frmHelpViewer").size(), 1);
}

// The tip of the Flm box says what the help says Flm is: the lowest
// frequency of the largest-excursion search. The graphs start where they
// start whatever Flm is.
TEST_F(TundoWindow, TheFlmTipTellsWhatFlmLimits) {
    RealWindows real;
    LaunchWithProject("vented.tundo");
    struct Language {
        int flag;
        const char* searched;
        const char* graphs;
    };
    for (const Language& l : {Language{0, "excursion", "graph"}, Language{1, "escursione", "grafic"}}) {
        window->Flag(l.flag)->click();
        auto* project = dynamic_cast<ProjectWindowWidget*>(window->Host().Widget(ChildWindow::Project));
        ASSERT_NE(project, nullptr);
        const std::string tip = project->LowerLimitBox()->toolTip().toStdString();
        EXPECT_NE(tip.find(l.searched), std::string::npos) << tip;
        EXPECT_EQ(tip.find(l.graphs), std::string::npos) << tip;
    }
}

TEST(KelvraHelp, F1ShowsTheHelpPageOfTheLanguageInUse) {
    TempFolder home;
    ScriptedUi ui;
    KelvraMainWindow window;
    window.Session().ctx.Ui = &ui;
    const KelvraStartupEnvironment env = KelvraEnvironmentInHome(home.path());
    ASSERT_TRUE(window.StartUp(env, {"/s"}));
    window.Start(env, "");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    ExpectHelpShows(window, "help-en.html");
    window.Flag(1)->click();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    ExpectHelpShows(window, "help-it.html");
}

}  // namespace
}  // namespace zeph::testing
