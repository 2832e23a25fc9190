/*
 * Loads, shows and unloads the state of the active and passive filter windows, and enables the
 * matching check box on the graph window while each one is loaded. The value boxes are filled only
 * on the first Show after a load. A later Show just makes the window visible again and keeps
 * whatever the boxes hold.
 */
#include "project-windows/filter_windows.h"

#include "common/numbers.h"
#include "data/project_record.h"
#include "main-window/graph_window.h"
#include "main-window/main_window.h"

namespace zeph {

namespace {
std::string Show(const Variant& value, int decimals) {
    return FormatNumber(value.isNull() ? Variant(0) : value, decimals);
}
}  // namespace

void ActiveFilterWindow::Show(const Progetto& project, GraphWindow& graphs, MainWindow&) {
    if (!Loaded) {
        Loaded = true;
        graphs.chkFlagFiltroAttivo.Enabled = true;
        txtFtf.Text = zeph::Show(project.Valori[slot::Ft], 1);
        txtQtf.Text = zeph::Show(project.Valori[slot::Qt], 2);
        txtFtf.Bold = true;
        txtQtf.Bold = true;
    }
    Visible = true;
}

void ActiveFilterWindow::Unload(GraphWindow& graphs, MainWindow&) {
    // Unloading a window that is not loaded does nothing, so the graph window's check box keeps
    // its state.
    if (!Loaded) return;
    Loaded = false;
    Visible = false;
    graphs.chkFlagFiltroAttivo.Enabled = false;
}

void PassiveFilterWindow::Show(const Progetto& project, GraphWindow& graphs, MainWindow&) {
    if (!Loaded) {
        Loaded = true;
        graphs.chkFlagFiltroPassivo.Enabled = true;
        txtC.Text = zeph::Show(project.Valori[slot::C], 1);
        txtL.Text = zeph::Show(project.Valori[slot::L], 1);
        txtC.Bold = true;
        txtL.Bold = true;
    }
    Visible = true;
}

void PassiveFilterWindow::Unload(GraphWindow& graphs, MainWindow&) {
    // As with the active filter, a second Unload leaves the graph window's passive box alone.
    if (!Loaded) return;
    Loaded = false;
    Visible = false;
    graphs.chkFlagFiltroPassivo.Enabled = false;
}

}  // namespace zeph
