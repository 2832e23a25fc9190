// Shows the graph window over a computed project and writes a picture of it:
//   graph_window_shot OUT.png PROJECT.tundo [LANGUAGE_FOLDER] [floating]
// With "floating" the floating layout is set up first and a picture of the
// whole desktop (graph window and floating impedance window) is written.
#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <string>

#include "common/language_support.h"
#include "common/program_context.h"
#include "common/settings_file.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"
#include "support/widget_desktop.h"

using namespace zeph;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Both the output path and the project are required; exit code 2 marks a usage error, apart
    // from the 1 that a failed write returns at the end.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png PROJECT.tundo [LANGUAGE_FOLDER] [floating]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    std::string project = argv[2];
    // Without a third argument the language folder is a relative path, so the tool then has to be
    // started from the folder that holds resources.
    const std::string languages = argc > 3 ? argv[3] : std::string("resources/Tundo5");
    // "floating" is looked for only as the fourth argument, so a language folder has to come
    // before it.
    const bool floating = argc > 4 && std::string(argv[4]) == "floating";

    ProgramContext ctx;
    LanguageSupport language(ctx, languages, LanguageFileRules::BoxDesigner(), [] { return std::string("english"); });
    language.Initialize();
    language.SetLanguage("english.lng");
    ctx.LanguageString = [&language](int n) { return language.LanguageString(n); };
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession session(ctx, environment);
    InstallProjectWindowHandlers(session);
    RegisterGraphWindowWidgets();
    zeph::testing::WidgetDesktop desktop(session, QSize(1150, 720));
    desktop.area.setStyleSheet("background: #6b6b6b");
    desktop.made = [](QWidget& w) { w.setStyleSheet(""); };
    // The session's main form and its layout both get the desktop as host, so the windows the
    // session opens land in that desktop area.
    session.mdiMainForm.Host = &desktop;
    session.modLayout.SetHost(&desktop);
    desktop.area.show();

    // The graphs window is shown before the project opens. Its pointer is read back after the open
    // and used without a check, so it has to exist by then.
    desktop.ShowWindow(ChildWindow::Graphs);
    OpenProject(session, project, true);
    // A project that does not open cleanly only causes a warning, and the picture is still taken.
    if (ctx.ErroreCalcolo) std::fprintf(stderr, "the project did not open cleanly\n");
    QWidget* graphs = desktop.Window(ChildWindow::Graphs);
    // With x = 465 and width 680 the right edge is at 1145, and with y = 4 and height 712 the
    // bottom is at 716, so the window sits inside the 1150 x 720 desktop.
    graphs->setGeometry(465, 4, 680, 712);
    if (floating) session.mdiMainForm.ApplicaLayout(2, false);

    // The 600 ms delay lets the event loop lay out and paint before the grab. The lambda captures
    // locals by reference, and these live until app.exec returns.
    QTimer::singleShot(600, [&] {
        QWidget* target = floating ? &desktop.area : graphs;
        const bool ok = target->grab().save(QString::fromStdString(out));
        std::fprintf(stderr, ok ? "wrote %s\n" : "could not write %s\n", out.c_str());
        // The save result becomes the exit code that app.exec returns: 0 when the file was
        // written, 1 when it was not.
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
