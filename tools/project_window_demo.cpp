// Shows the project window over a session with a project opened, for a look
// by eye: project_window_demo PROJECT.tundo [--type N] [--alignment N]
// [--focus N] [--save OUT.png]. The language is English from the resources
// folder, the alignment tables are the shipped ones, and "Horlex" counts as
// registered so that the vent buttons show. With --save the window's picture
// is written once it is shown and the program ends.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "common/files.h"
#include "common/language_support.h"
#include "common/private_temp_folder.h"
#include "common/program_registry.h"
#include "common/settings_file.h"
#include "data/project_record.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"
#include "platform/qt_ui_services.h"
#include "box-designer/procedures/project_window_procedures.h"
#include "box-designer/widgets/project_window_widget.h"

using namespace zeph;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::string project, save;
    int type = -1, alignment = -1, focus = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--type" && i + 1 < argc) type = std::atoi(argv[++i]);
        else if (a == "--alignment" && i + 1 < argc) alignment = std::atoi(argv[++i]);
        else if (a == "--focus" && i + 1 < argc) focus = std::atoi(argv[++i]);
        else if (a == "--save" && i + 1 < argc) save = argv[++i];
        else project = a;
    }
    const std::string resources = std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5";

    ProgramContext ctx;
    ctx.Title = "Tundo5";
    QtUiServices ui(nullptr, ctx.Title);
    ctx.Ui = &ui;
    LanguageSupport language(ctx, resources);
    language.Initialize();
    language.SetLanguage("english.lng");
    ctx.LanguageString = [&language](int n) { return language.LanguageString(n); };
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;

    ProjectSession session(ctx, environment);
    InstallProjectWindowHandlers(session);
    InizializzaProgetto(session.P(), ctx, environment);
    CaricaAllineamenti(session.Allineamenti, resources, "english.lng");
    // A registry that holds the vent program, so that its buttons show.
    PrivateTempFolder home;
    ProgramRegistry registry;
    if (home.Create("project-window-demo-")) {
        ProgramIdentity id{"Tundo", "Boxes", "/opt/tundo/Tundo5", home.Path() + "/data", home.Path() + "/documents"};
        std::filesystem::create_directories(home.Path() + "/data/Zeph");
        WriteFileAtomic(home.Path() + "/data/Zeph/paths.set",
                        ProgramRegistry::Format({{"Horlex", "/opt/horlex/Horlex", "", "", ""}}));
        registry.CaricaPercorsi(ctx, id);
        session.driverHandOff.registry = &registry;
    }
    InstallProjectWindowProcedures(session);
    LoadProjectWindow(session);
    if (!project.empty()) OpenProject(session, project, true);
    if (type >= 0) session.frmProgetto.cmbFunzionamento.SetListIndex(type);
    if (alignment >= 0) session.frmProgetto.cmbAllineamento.SetListIndex(alignment);
    if (focus >= 0) session.frmProgetto.SetFocus(focus);

    ProjectWindowWidget window(session);
    window.setWindowTitle("Project window");
    window.show();
    if (!save.empty()) {
        QTimer::singleShot(500, &window, [&] {
            window.Sync();
            if (!window.grab().save(QString::fromStdString(save))) std::cerr << "could not save " << save << "\n";
            app.quit();
        });
    }
    const int code = app.exec();
    if (!home.Path().empty()) std::filesystem::remove_all(home.Path());
    return code;
}
