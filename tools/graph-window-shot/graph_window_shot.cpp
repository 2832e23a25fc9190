// Shows the graph window over a computed project and writes a picture of it:
//   graph_window_shot OUT.png PROJECT.tundo [LANGUAGE_FOLDER] [floating]
// With "floating" the floating layout is set up first and a picture of the
// whole desktop (graph window and floating impedance window) is written.
#include <QApplication>
#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/language_support.h"
#include "common/program_context.h"
#include "common/settings_file.h"
#include "box-designer/state/layout_manager.h"
#include "box-designer/widgets/child_windows.h"
#include "box-designer/widgets/graph_window_widget.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"

namespace {

using namespace zeph;

class Desktop : public WindowHost, public LayoutHost {
public:
    explicit Desktop(ProjectSession& s) : s_(s) {
        area.resize(1150, 720);
        area.setStyleSheet("background: #6b6b6b");
    }
    QWidget area;
    double Tpp() const { return 1440.0 / area.logicalDpiX(); }
    QWidget* Window(ChildWindow id) const {
        for (const auto& [w, widget] : windows_) {
            if (w == id) return widget;
        }
        return nullptr;
    }
    void ShowWindow(ChildWindow id) override {
        QWidget* w = Window(id);
        if (!w) {
            w = CreateChildWindow(id, s_, &area);
            if (!w) return;
            w->setStyleSheet("");
            windows_.push_back({id, w});
        }
        w->show();
    }
    void UnloadWindow(ChildWindow id) override {
        for (auto it = windows_.begin(); it != windows_.end(); ++it) {
            if (it->first == id) {
                delete it->second.data();
                windows_.erase(it);
                return;
            }
        }
    }
    bool IsLoaded(ChildWindow id) const override { return Window(id) != nullptr; }
    bool ShowDialog(ChildWindow) override { return false; }
    double ClientWidth() const override { return area.width() * Tpp(); }
    double ClientHeight() const override { return area.height() * Tpp(); }
    std::vector<LayoutWindow> LoadedWindows() const override {
        std::vector<LayoutWindow> out;
        for (const auto& [id, w] : windows_) {
            const QRect g = w->geometry();
            out.push_back({id, {g.x() * Tpp(), g.y() * Tpp(), g.width() * Tpp(), g.height() * Tpp()}, true,
                           w->isVisible()});
        }
        return out;
    }
    void Move(ChildWindow id, double l, double t) override { Window(id)->move(qRound(l / Tpp()), qRound(t / Tpp())); }
    void Move(ChildWindow id, double l, double t, double w, double h) override {
        Window(id)->setGeometry(qRound(l / Tpp()), qRound(t / Tpp()), qRound(w / Tpp()), qRound(h / Tpp()));
    }
    void ZOrder(ChildWindow id, bool front) override {
        if (front) Window(id)->raise();
        else Window(id)->lower();
    }

private:
    ProjectSession& s_;
    std::vector<std::pair<ChildWindow, QPointer<QWidget>>> windows_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png PROJECT.tundo [LANGUAGE_FOLDER] [floating]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    std::string project = argv[2];
    const std::string languages = argc > 3 ? argv[3] : std::string("resources/Tundo5");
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
    Desktop desktop(session);
    session.mdiMainForm.Host = &desktop;
    session.modLayout.SetHost(&desktop);
    desktop.area.show();

    desktop.ShowWindow(ChildWindow::Graphs);
    OpenProject(session, project, true);
    if (ctx.ErroreCalcolo) std::fprintf(stderr, "the project did not open cleanly\n");
    QWidget* graphs = desktop.Window(ChildWindow::Graphs);
    graphs->setGeometry(465, 4, 680, 712);
    if (floating) session.mdiMainForm.ApplicaLayout(2, false);

    QTimer::singleShot(600, [&] {
        QWidget* target = floating ? &desktop.area : graphs;
        const bool ok = target->grab().save(QString::fromStdString(out));
        std::fprintf(stderr, ok ? "wrote %s\n" : "could not write %s\n", out.c_str());
        app.exit(ok ? 0 : 1);
    });
    return app.exec();
}
