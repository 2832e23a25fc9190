// Shows the box designer's three tool windows in an MDI area over a computed
// vented box, for a look by eye: tool_windows_demo [english.lng]
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <fstream>
#include <map>
#include <string>

#include "common/settings_file.h"
#include "data/project_record.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/tool_windows.h"
#include "box-designer/widgets/tool_window_factory.h"

namespace {

// Puts child windows into a QMdiArea, with at most one sub-window for each ChildWindow value,
// tracked in windows_.
class DemoHost : public zeph::WindowHost {
public:
    // The session is held as a reference to a pointer and read at each ShowWindow, so the pointer
    // variable has to outlive the host.
    DemoHost(QMdiArea* area, zeph::ProjectSession*& session) : area_(area), session_(session) {}
    void ShowWindow(zeph::ChildWindow window) override {
        // The first request creates the window. If the factory returns null, nothing is recorded
        // and a later call tries again; later calls only show the stored sub-window.
        if (!windows_.count(window)) {
            QWidget* w = zeph::CreateChildWindow(window, *session_, nullptr);
            if (!w) return;
            QMdiSubWindow* sub = area_->addSubWindow(w);
            windows_[window] = sub;
        }
        windows_[window]->show();
    }
    void UnloadWindow(zeph::ChildWindow window) override {
        auto it = windows_.find(window);
        if (it == windows_.end()) return;
        QMdiSubWindow* sub = it->second;
        // The entry is erased first so IsLoaded reports false at once. deleteLater leaves the
        // actual deletion to the event loop, and unknown windows are ignored.
        windows_.erase(it);
        sub->hide();
        sub->deleteLater();
    }
    bool IsLoaded(zeph::ChildWindow window) const override { return windows_.count(window) != 0; }
    // Never shows a dialog: every request reports false.
    bool ShowDialog(zeph::ChildWindow) override { return false; }

private:
    QMdiArea* area_;
    zeph::ProjectSession*& session_;
    std::map<zeph::ChildWindow, QMdiSubWindow*> windows_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::map<int, std::string> texts;
    // Each line of the language file is read as "number,text". Lines without a comma are skipped,
    // trailing CR and quote characters are trimmed, and one leading quote is removed, so
    // `12,"Room"` followed by CR stores "Room" under 12.
    if (argc > 1) {
        std::ifstream in(argv[1]);
        std::string line;
        while (std::getline(in, line)) {
            const auto comma = line.find(',');
            if (comma == std::string::npos) continue;
            std::string text = line.substr(comma + 1);
            while (!text.empty() && (text.back() == '\r' || text.back() == '"')) text.pop_back();
            if (!text.empty() && text.front() == '"') text.erase(0, 1);
            texts[std::stoi(line.substr(0, comma))] = text;
        }
    }
    zeph::ProgramContext ctx;
    zeph::NullUiServices ui;
    ctx.Ui = &ui;
    // Numbers missing from the file show as "#" plus the number, for example "#57", so gaps stay
    // visible in the windows.
    ctx.LanguageString = [&texts](int n) { return texts.count(n) ? texts[n] : "#" + std::to_string(n); };
    zeph::SettingsArray environment{};
    for (const zeph::SettingDefault& d : zeph::TundoSettingDefaults())
        environment[static_cast<std::size_t>(d.index)] = d.value;
    // This overrides the default layout setting after the defaults loop, so it wins.
    environment[zeph::tundo_settings::ModoLayout] = zeph::Variant(2);
    zeph::ProjectSession session(ctx, environment);
    zeph::InstallProjectWindowHandlers(session);
    zeph::InizializzaProgetto(session.P(), ctx, environment, "01/01/2024");

    zeph::clsLoudspeaker woofer;
    woofer.SetParameter(zeph::parameter::Fs, zeph::Variant(30.0f));
    woofer.SetParameter(zeph::parameter::Re, zeph::Variant(6.0f));
    woofer.SetParameter(zeph::parameter::Vas, zeph::Variant(50.0f));
    woofer.SetParameter(zeph::parameter::Qts, zeph::Variant(0.4f));
    woofer.SetParameter(zeph::parameter::Qes, zeph::Variant(0.44f));
    woofer.SetParameter(zeph::parameter::Qms, zeph::Variant(4.4f));
    woofer.SetParameter(zeph::parameter::Spl, zeph::Variant(88.0f));
    woofer.SetParameter(zeph::parameter::D, zeph::Variant(200.0f));
    session.ProjectSpeaker = woofer.Copy();
    session.ConfiguredSpeaker = woofer.Copy();
    session.Slot(zeph::slot::TipoSistema) = zeph::Variant(1);
    session.Slot(zeph::slot::Vb) = zeph::Variant(50.0f);
    session.Slot(zeph::slot::Fb) = zeph::Variant(30.0f);
    // The speaker and the box slots are all set before the project is computed, so the tool
    // windows open over computed results.
    zeph::CalcolaProgetto(session, false);

    QMainWindow main;
    auto* area = new QMdiArea(&main);
    area->setBackground(QColor(120, 130, 150));
    main.setCentralWidget(area);
    main.resize(1000, 560);
    // The pointer lives in main's scope, which outlasts the host that refers to it.
    zeph::ProjectSession* sessionPointer = &session;
    DemoHost host(area, sessionPointer);
    session.mdiMainForm.Host = &host;
    // The host, the widget registration and the handlers are all in place before the Menu calls
    // below.
    zeph::RegisterToolWindowWidgets();
    zeph::InstallToolWindowHandlers(session);

    zeph::MenuProgettoFiltroPassivo(session);
    zeph::MenuProgettoFiltroAttivo(session);
    zeph::MenuProgettoAmbiente(session);
    session.frmFiltroPassivo.txtC.Text = "0";
    session.frmFiltroPassivo.txtL.Text = "2,5";
    session.frmFiltroPassivo.imgOk.Picture = zeph::kPictureOkRed;
    session.frmFiltroAttivo.chkEnabled.SetTicked(true);
    // Fields 0, 1, 2, 5, 6 and 7 are set to "4" and committed. Field 1 is then set to "0" and
    // committed again, so the second commit sees a zero in it.
    for (int i : {0, 1, 2, 5, 6, 7}) session.frmAmbiente.txtValue[static_cast<std::size_t>(i)].Text = "4";
    zeph::CommitRoom(session);
    session.frmAmbiente.txtValue[1].Text = "0";
    zeph::CommitRoom(session);
    main.show();
    // Place the filter windows side by side beside the room window.
    const auto subs = area->subWindowList();
    // x is reset to 460 on every pass. Each window other than the room window therefore moves to
    // (460, 16), and the active filter window is then moved on to (460, 240).
    int x = 460;
    for (QMdiSubWindow* sub : subs) {
        if (sub->widget()->objectName() == "frmAmbiente") continue;
        sub->move(x, 16);
        x = 460;
        if (sub->widget()->objectName() == "frmFiltroAttivo") sub->move(460, 240);
    }
    return app.exec();
}
