#include "box-designer/state/filter_windows.h"

#include "common/numbers.h"
#include "data/project_record.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/state/main_window.h"

namespace zeph {

namespace {
// Sets a check box as the window's load does, without a user's click.
void SetSilently(CheckBoxState& box, bool ticked) {
    std::function<void()> click = std::move(box.Click);
    box.SetTicked(ticked);
    box.Click = std::move(click);
}

// A switch slot of the record; one that holds nothing is off.
bool SwitchedOn(const Progetto& project, int index) {
    const Variant& v = project.Valori[static_cast<std::size_t>(index)];
    return !v.isNull() && v.toDouble() != 0.0;
}

void FrameCaptions(ToolWindowFrame& frame, const LanguageText& text, int title) {
    frame.lblCaption.Caption = text(title);
    frame.lblAggiorna.Caption = text(201);
    frame.imgCloseToolTip = text(133);
}
}  // namespace

void ActiveFilterWindow::Show(const Progetto& project, GraphWindow& graphs, MainWindow& main) {
    if (!Loaded) {
        Loaded = true;
        LayoutOrder = 2;
        graphs.chkFlagFiltroAttivo.Enabled = true;
        // The switch shows the record's: clear at a load from the menu, as
        // the filter is off while the window is closed, ticked when the
        // filter is switched in before its window loads (an alignment).
        // Setting it is no user's click.
        SetSilently(chkEnabled, SwitchedOn(project, slot::FiltroAttivoAbilitato));
        // It opens on the record's values, which are in force: nothing in
        // it is pending, whatever was left typed or proposed when it last
        // closed.
        imgOk.Picture = imgOkBlue.Picture;
        ShowsProposal = false;
        ShowValues(project);
        txtFtf.Bold = true;
        txtQtf.Bold = true;
    }
    Visible = true;
    main.ShowWindow(ChildWindow::ActiveFilter);
}

bool ActiveFilterWindow::Waiting() const {
    if (ShowsProposal) return false;
    for (const TextBoxState* box : {&txtFtf, &txtQtf})
        if (!box->Written || ShowsTextNotTaken(*box)) return true;
    return false;
}

void ActiveFilterWindow::ShowValues(const Progetto& project) {
    WriteEnteredNumber(txtFtf, project.Valori[slot::Ft], kDecimals);
    WriteEnteredNumber(txtQtf, project.Valori[slot::Qt], kDecimals);
    SetSilently(chkInvert, project.Valori[slot::FiltroAttivoInvertito].toDouble() != 0.0);
}

void ActiveFilterWindow::Unload(GraphWindow& graphs, MainWindow& main) {
    if (!Loaded) return;
    Loaded = false;
    Visible = false;
    graphs.chkFlagFiltroAttivo.Enabled = false;
    main.UnloadWindow(ChildWindow::ActiveFilter);
}

void ActiveFilterWindow::InizializzaCaptions(const LanguageText& text) {
    FrameCaptions(frame, text, 88);
    chkInvertCaption = text(127);
}

void PassiveFilterWindow::Show(const Progetto& project, GraphWindow& graphs, MainWindow& main) {
    if (!Loaded) {
        Loaded = true;
        LayoutOrder = 3;
        graphs.chkFlagFiltroPassivo.Enabled = true;
        SetSilently(chkEnabled, SwitchedOn(project, slot::FiltroPassivoAbilitato));
        imgOk.Picture = imgOkBlue.Picture;
        ShowValues(project);
        txtC.Bold = true;
        txtL.Bold = true;
    }
    Visible = true;
    main.ShowWindow(ChildWindow::PassiveFilter);
}

bool PassiveFilterWindow::Waiting() const { return ShowsTextNotTaken(txtC) || ShowsTextNotTaken(txtL); }

void PassiveFilterWindow::ShowValues(const Progetto& project) {
    WriteEnteredNumber(txtC, project.Valori[slot::C], kDecimals);
    WriteEnteredNumber(txtL, project.Valori[slot::L], kDecimals);
}

void PassiveFilterWindow::Unload(GraphWindow& graphs, MainWindow& main) {
    if (!Loaded) return;
    Loaded = false;
    Visible = false;
    graphs.chkFlagFiltroPassivo.Enabled = false;
    main.UnloadWindow(ChildWindow::PassiveFilter);
}

void PassiveFilterWindow::InizializzaCaptions(const LanguageText& text) { FrameCaptions(frame, text, 89); }

bool PassiveFilterWindow::ComponentPresent(const std::string& text) { return ParseNumber(text) > 0.0f; }

}  // namespace zeph
