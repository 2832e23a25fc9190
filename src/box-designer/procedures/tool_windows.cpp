#include "box-designer/procedures/tool_windows.h"

#include <array>
#include <string>
#include <functional>
#include <utility>

#include "common/number_entry.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "common/settings_file.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/active_filter_switch.h"
#include "box-designer/procedures/passive_filter_switch.h"
#include "box-designer/models/room_gain.h"
#include "box-designer/procedures/room_switch.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/graph_window_procedures.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/edit_transaction.h"
#include "box-designer/procedures/tool_window_edit.h"
#include "box-designer/procedures/preferences_dialog.h"
#include "box-designer/procedures/typed_value_refused.h"
#include "data/driver_value_limits.h"
#include "data/project_value_limits.h"

namespace zeph {

namespace {

// After the user's typing what the boxes show is typed, no proposal: it
// waits, and the OK image shows it (ToolWindowEdit::ShowsPending).
void SetLook(ProjectSession& s, ToolWindow window, OkLook look) {
    if (look == OkLook::Red) ToolEdit(window).SetShowsProposal(s, false);
}

// What the box a tool window's commit refused for its range takes, "" when
// none was refused for its range (the models' refusals say their own words).
std::string RangeRefusalText(ProjectSession& s, ToolWindow window) {
    const ToolWindowEdit& tool = ToolEdit(window);
    const int box = tool.Frame(s).RefusedBox;
    if (box < 0 || box >= tool.BoxCount()) return {};
    const int slot = tool.BoxSlot(box);
    const auto limits = TypedLimitsOfProjectValue(slot);
    if (!limits) return {};
    // The unit the box's value is given in, as its caption names it.
    const std::string caption = ProjectValueCaption(slot);
    const std::size_t open = caption.find('('), close = caption.rfind(')');
    const std::string unit = open != std::string::npos && close > open ? caption.substr(open + 1, close - open - 1) : "";
    if (limits->high < kLargestProjectValue) return RangeMessage(LimitText(limits->low), LimitText(limits->high), unit);
    if (limits->lowTaken) return MinimumMessage(LimitText(limits->low), unit);
    return LanguageTextOr(s.ctx, preferences_strings::AboveZero,
                          "\u201C%1\u201D: the value must be a number greater than 0. Nothing was stored.",
                          {BoxName(tool.BoxLabel(s, box))});
}

// The active filter window's own tick, which switches the filter.
void ActiveFilterBoxClicked(ProjectSession& s) {
    ActiveFilterWindow& w = s.frmFiltroAttivo;
    const bool on = w.chkEnabled.Ticked();
    // The box set to follow a switch made elsewhere (the graph window's
    // flag, an alignment) takes nothing.
    if (s.SlotBool(slot::FiltroAttivoAbilitato) == on) return;
    if (on && ActiveFilterRefusedForBox(s)) {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        w.chkEnabled.SetTicked(false);
        return;
    }
    CommitWaitingAlignment(s);
    // The window's own tick takes what the window shows when it is not
    // stored yet (values typed or proposed, marked pending): the filter
    // switched in is the one shown. A refused value leaves it off.
    // Otherwise it switches the stored filter, as the graph window's
    // flag does.
    if (on && (ToolEdit(ToolWindow::ActiveFilter).ShowsPending(s) || !ActiveFilterStored(s)) &&
        !CommitEdit(s, EditStart::ActiveFilter)) {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        w.chkEnabled.SetTicked(false);
        return;
    }
    AbilitaFiltroAttivo(s, on, true, false);
}

}  // namespace

void InstallToolWindowHandlers(ProjectSession& s) {
    s.mdiMainForm.ToolWindowMenuHandler = [&s](ChildWindow window) {
        switch (window) {
            case ChildWindow::PassiveFilter: MenuProgettoFiltroPassivo(s); break;
            case ChildWindow::ActiveFilter: MenuProgettoFiltroAttivo(s); break;
            case ChildWindow::Room: MenuProgettoAmbiente(s); break;
            default: break;
        }
    };
    s.frmFiltroPassivo.chkEnabled.Click = [&s] {
        if (s.CaricamentoProgetto || s.AggiornamentoInCorso) return;
        BringToFront(s, ToolWindow::PassiveFilter);
        // The switch thrown is the project's: Esc after a later typing keeps it.
        MakeChange(s, slot::FiltroPassivoAbilitato, [&s] {
            CommitWaitingAlignment(s);
            AbilitaFiltroPassivo(s, s.frmFiltroPassivo.chkEnabled.Ticked(), true, false);
            CommitPassiveFilter(s);
        });
    };
    s.frmFiltroAttivo.chkEnabled.Click = [&s] {
        if (s.CaricamentoProgetto || s.AggiornamentoInCorso) return;
        BringToFront(s, ToolWindow::ActiveFilter);
        MakeChange(s, slot::FiltroAttivoAbilitato, [&s] { ActiveFilterBoxClicked(s); });
    };
    // The inversion is stored even while a project is being opened, when the
    // commit itself does nothing.
    s.frmFiltroAttivo.chkInvert.Click = [&s] {
        s.Slot(slot::FiltroAttivoInvertito) = Variant(s.frmFiltroAttivo.chkInvert.Ticked());
        CommitActiveFilter(s);
    };
    s.frmAmbiente.chkEnabled.Click = [&s] {
        if (s.CaricamentoProgetto || s.AggiornamentoInCorso) return;
        BringToFront(s, ToolWindow::Room);
        MakeChange(s, slot::AmbienteAbilitato,
                   [&s] { AbilitaAmbiente(s, s.frmAmbiente.chkEnabled.Ticked(), true, false); });
    };
    // The same switches in the graph window's boxes.
    s.frmGrafici.chkFlagFiltroAttivo.Click = [&s] {
        MakeChange(s, slot::FiltroAttivoAbilitato, [&s] { ActiveFilterFlagClicked(s); });
    };
    s.frmGrafici.chkFlagFiltroPassivo.Click = [&s] {
        if (s.AggiornamentoInCorso) return;
        MakeChange(s, slot::FiltroPassivoAbilitato, [&s] {
            CommitWaitingAlignment(s);
            AbilitaFiltroPassivo(s, s.frmGrafici.chkFlagFiltroPassivo.Ticked(), false, true);
        });
    };
    // The room box opens the room window with the room switched on, and
    // switches it off and closes the window. Set to follow a switch made
    // elsewhere (the room window's own box), it does neither.
    s.frmGrafici.chkFlagAmbiente.Click = [&s] {
        if (s.AggiornamentoInCorso) return;
        const bool on = s.frmGrafici.chkFlagAmbiente.Ticked();
        if (s.SlotBool(slot::AmbienteAbilitato) == on) return;
        MakeChange(s, slot::AmbienteAbilitato, [&s, on] {
            if (on && !s.frmAmbiente.Loaded) MostraAmbiente(s);
            AbilitaAmbiente(s, on, false, true);
            if (!on && s.frmAmbiente.Loaded) ChiudiAmbiente(s);
        });
    };
}

// ---- Project menu -----------------------------------------------------------------

void MenuProgettoFiltroPassivo(ProjectSession& s) {
    if (s.frmFiltroPassivo.Loaded) ChiudiFiltroPassivo(s);
    else ApriFiltroPassivo(s);
}

void MenuProgettoFiltroAttivo(ProjectSession& s) {
    if (s.frmFiltroAttivo.Loaded) {
        ChiudiFiltroAttivo(s);
        return;
    }
    MostraFiltroAttivo(s);
    ProposeActiveFilter(s);
}

void MenuProgettoAmbiente(ProjectSession& s) {
    if (s.frmAmbiente.Loaded) ChiudiAmbiente(s);
    else MostraAmbiente(s);
}

void SetToolWindowCaptions(ProjectSession& s) {
    const LanguageText text = [&s](int n) { return s.LanguageString(n); };
    if (s.frmFiltroPassivo.Loaded) s.frmFiltroPassivo.InizializzaCaptions(text);
    if (s.frmFiltroAttivo.Loaded) s.frmFiltroAttivo.InizializzaCaptions(text);
    if (s.frmAmbiente.Loaded) s.frmAmbiente.InizializzaCaptions(text);
}

// ---- Commits --------------------------------------------------------------------

bool CommitPassiveFilter(ProjectSession& s) { return CommitEdit(s, EditStart::PassiveFilter, true); }
bool CommitActiveFilter(ProjectSession& s) { return CommitEdit(s, EditStart::ActiveFilter, true); }
bool CommitRoom(ProjectSession& s) { return CommitEdit(s, EditStart::Room, true); }

bool ToolWindowCommit(ProjectSession& s, ToolWindow window) { return CommitEdit(s, ToolEdit(window).Start(), true); }

void RevertActiveFilter(ProjectSession& s) {
    // Esc takes back the window's own typing, a value its Enter refused
    // too: the boxes show the filter in force again (or the proposal, as the
    // window opens), unmarked, and the project is the last commit's, as after
    // Esc in the project window.
    ToolEdit(ToolWindow::ActiveFilter).Drop(s);
    OtherWindowsKeepTheirTexts others(s);
    RestoreUndoCopy(s);
}

// ---- Value entry ------------------------------------------------------------------

bool ScorriValore(ProjectSession& s, ToolWindow window, int box, int direction) {
    const ToolWindowEdit& tool = ToolEdit(window);
    if (box < 0 || box >= tool.BoxCount()) return false;
    TextBoxState& text = tool.Box(s, box);
    const bool room = window == ToolWindow::Room;
    const auto stepped = SteppedText(text.Text, direction, room ? RoomWindow::Tag(box) : "",
                                     room ? kRoomWindowSteps : kFilterWindowSteps);
    if (!stepped) return false;
    text.Text = *stepped;
    return true;
}

ToolKeyOutcome ToolWindowKeyPress(ProjectSession& s, ToolWindow window, int box, char32_t key) {
    (void)box;
    ToolKeyOutcome rule{FilterToolWindowKey(window, key), {}};
    SetLook(s, window, rule.look);
    // A refused Enter took nothing: what the boxes show still waits, and the
    // box marked says what it takes.
    if (rule.action == KeyAction::Enter && !ToolWindowCommit(s, window)) rule.refusal = RangeRefusalText(s, window);
    if (rule.restoreUndo) RevertActiveFilter(s);
    return rule;
}

void ToolWindowTextEdited(ProjectSession& s, ToolWindow window) { SetLook(s, window, OkLook::Red); }

void ToolWindowKeyDown(ProjectSession& s, ToolWindow window, int box, int keyCode) {
    const ToolWindowEdit& tool = ToolEdit(window);
    if (box < 0 || box >= tool.BoxCount()) return;
    if (window == ToolWindow::Room && !RoomWindow::Editable(box)) return;
    const ToolArrowRule rule = ToolWindowArrowKey(window, keyCode, ParseNumber(tool.Box(s, box).Text));
    if (rule.direction == 0) return;
    ScorriValore(s, window, box, rule.direction);
    if (rule.red) SetLook(s, window, OkLook::Red);
    if (rule.commit) ToolWindowCommit(s, window);
}

void ToolWindowPlusMinus(ProjectSession& s, ToolWindow window, int box, int direction) {
    ScorriValore(s, window, box, direction);
    ToolWindowCommit(s, window);
}

void ToolWindowWheel(ProjectSession& s, ToolWindow window, int box, int rotation) {
    if (box < 0) return;
    if (window == ToolWindow::Room && box != s.frmAmbiente.RememberedBox) return;
    ScorriValore(s, window, box, rotation);
    ToolWindowCommit(s, window);
}

void ToolWindowBoxFocus(ProjectSession& s, ToolWindow window, int box) {
    if (window == ToolWindow::Room && box >= 0 && box < RoomWindow::kFieldCount) s.frmAmbiente.RememberedBox = box;
}

// ---- Frame -------------------------------------------------------------------------

void BringToFront(ProjectSession& s, ToolWindow window) {
    if (window != ToolWindow::Room && s.LayoutMode() == tundo_settings::kFloatingLayout) return;
    ++ToolEdit(window).Frame(s).FrontRequests;
}

bool ToolWindowCanDrag(const ProjectSession& s, ToolWindow window) {
    return window == ToolWindow::Room || s.LayoutMode() == tundo_settings::kFloatingLayout;
}

void ToolWindowClose(ProjectSession& s, ToolWindow window) {
    switch (window) {
        case ToolWindow::PassiveFilter: ChiudiFiltroPassivo(s); return;
        case ToolWindow::ActiveFilter: ChiudiFiltroAttivo(s); return;
        case ToolWindow::Room: ChiudiAmbiente(s); return;
    }
}

}  // namespace zeph
