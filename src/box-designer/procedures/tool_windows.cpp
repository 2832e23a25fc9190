#include "box-designer/procedures/tool_windows.h"

#include <array>
#include <functional>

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
#include "box-designer/procedures/typed_value_refused.h"

namespace zeph {

namespace {

ToolWindowFrame& Frame(ProjectSession& s, ToolWindow window) {
    switch (window) {
        case ToolWindow::PassiveFilter: return s.frmFiltroPassivo.frame;
        case ToolWindow::ActiveFilter: return s.frmFiltroAttivo.frame;
        case ToolWindow::Room: break;
    }
    return s.frmAmbiente.frame;
}

ImageState& OkImage(ProjectSession& s, ToolWindow window) {
    switch (window) {
        case ToolWindow::PassiveFilter: return s.frmFiltroPassivo.imgOk;
        case ToolWindow::ActiveFilter: return s.frmFiltroAttivo.imgOk;
        case ToolWindow::Room: break;
    }
    return s.frmAmbiente.imgOk;
}

// Red after the user's typing: what the boxes show is typed, no proposal.
void SetLook(ProjectSession& s, ToolWindow window, OkLook look) {
    if (look == OkLook::Red) {
        OkImage(s, window).Picture = kPictureOkRed;
        if (window == ToolWindow::ActiveFilter) s.frmFiltroAttivo.ShowsProposal = false;
    } else if (look == OkLook::Blue) {
        OkImage(s, window).Picture = kPictureOkBlue;
    }
}

// Paints the box red with white text; the window gives it the focus.
void MarkInvalid(ProjectSession& s, ToolWindow window, int box) {
    Frame(s, window).MarkRefused(ToolWindowBox(s, window, box), box);
}

bool Loaded(const ProjectSession& s, ToolWindow window) {
    switch (window) {
        case ToolWindow::PassiveFilter: return s.frmFiltroPassivo.Loaded;
        case ToolWindow::ActiveFilter: return s.frmFiltroAttivo.Loaded;
        case ToolWindow::Room: break;
    }
    return s.frmAmbiente.Loaded;
}

// The commit of the window, told when it refuses a value: the message names
// the value the window marks.
bool CommitOrTell(ProjectSession& s, ToolWindow window) {
    Frame(s, window).RefusedBox = -1;
    if (ToolWindowCommit(s, window)) return true;
    const int box = Frame(s, window).RefusedBox;
    if (box >= 0) {
        TellTypedValueRefused(s, ToolWindowBox(s, window, box).Text, ToolWindowBoxLabel(s, window, box),
                              Frame(s, window).lblCaption.Caption);
    }
    return false;
}

void MarkAllValid(ProjectSession& s, ToolWindow window) {
    for (int i = 0; i < ToolWindowBoxCount(window); ++i) EvidenziaCampo(ToolWindowBox(s, window, i), false);
}

// A successful commit: the undo copy is the project as it now stands.
void TakeUndoCopy(ProjectSession& s) {
    s.Modificato = true;
    s.records.ProgettoPrecedente = s.records.ProgettoCorrente;
}

// A slot as the active filter's boxes show it; a slot that holds nothing
// shows 0.
std::string FilterText(const ProjectSession& s, int index) {
    const Variant& value = s.Slot(index);
    return FormatNumber(value.isNull() ? Variant(0) : value, ActiveFilterWindow::kDecimals);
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
        CommitWaitingAlignment(s);
        AbilitaFiltroPassivo(s, s.frmFiltroPassivo.chkEnabled.Ticked(), true, false);
        CommitPassiveFilter(s);
    };
    s.frmFiltroAttivo.chkEnabled.Click = [&s] {
        if (s.CaricamentoProgetto || s.AggiornamentoInCorso) return;
        BringToFront(s, ToolWindow::ActiveFilter);
        ActiveFilterWindow& w = s.frmFiltroAttivo;
        const bool on = w.chkEnabled.Ticked();
        // The box set to follow a switch made elsewhere (the graph window's
        // flag, an alignment) takes nothing.
        if (s.SlotBool(slot::FiltroAttivoAbilitato) == on) return;
        CommitWaitingAlignment(s);
        // The window's own tick takes what the window shows when it is not
        // stored yet (values typed or proposed, marked pending): the filter
        // switched in is the one shown. A refused value leaves it off.
        // Otherwise it switches the stored filter, as the graph window's
        // flag does.
        if (on && (w.imgOk.Picture == w.imgOkRed.Picture || !ActiveFilterStored(s)) &&
            !CommitOrTell(s, ToolWindow::ActiveFilter)) {
            ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
            w.chkEnabled.SetTicked(false);
            return;
        }
        AbilitaFiltroAttivo(s, on, true, false);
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
        AbilitaAmbiente(s, s.frmAmbiente.chkEnabled.Ticked(), true, false);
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

void ProposeActiveFilter(ProjectSession& s) {
    ActiveFilterWindow& w = s.frmFiltroAttivo;
    // A project that holds a filter shows it as stored: a proposal in its
    // place would read as the filter in force while another one is.
    if (ActiveFilterStored(s)) return;
    const Variant& type = s.Slot(slot::TipoSistema);
    const int boxType = type.isNull() ? -1 : type.toInteger();
    if (boxType == 0) {
        const bool filled = s.SlotInteger(slot::GraficoChiusa) != 0;
        WriteText(w.txtFtf, FilterText(s, filled ? slot::FcPiena : slot::Fc));
        WriteText(w.txtQtf, FilterText(s, filled ? slot::QtcPiena : slot::Qtc));
        // The inverted filter has the sealed box's own corner and Q; ticking
        // the box commits them.
        w.chkInvert.SetTicked(true);
    } else if (boxType >= 1 && boxType <= 3) {
        WriteText(w.txtFtf, FilterText(s, slot::F3dB));
        WriteText(w.txtQtf, FormatNumber(Variant(0.707), ActiveFilterWindow::kDecimals));
        w.chkInvert.SetTicked(false);
    } else {
        return;
    }
    // A proposal the invert box did not commit is no filter of the project
    // yet: it waits, marked, until the user takes it.
    if (!ActiveFilterStored(s)) {
        w.imgOk.Picture = w.imgOkRed.Picture;
        w.ShowsProposal = true;
    }
}

void SetToolWindowCaptions(ProjectSession& s) {
    const LanguageText text = [&s](int n) { return s.LanguageString(n); };
    if (s.frmFiltroPassivo.Loaded) s.frmFiltroPassivo.InizializzaCaptions(text);
    if (s.frmFiltroAttivo.Loaded) s.frmFiltroAttivo.InizializzaCaptions(text);
    if (s.frmAmbiente.Loaded) s.frmAmbiente.InizializzaCaptions(text);
}

// ---- Commits --------------------------------------------------------------------

namespace {

// A filter window's value box: the slot that stores its number and the
// range that number must be in.
struct FilterBox {
    const TextBoxState& box;
    int slot;
    bool (*inRange)(float);
};

// Takes a filter window's two values, unless a project is loading: the
// first out of range is marked and nothing is taken. Otherwise the OK image
// turns blue, the marks go, the values are stored, an alignment waiting for
// them is committed, `compute` works the filter out, the graphs follow and
// the undo copy is taken.
bool TakeFilterValues(ProjectSession& s, ToolWindow window, FilterWindowControls& w,
                      const std::array<FilterBox, 2>& boxes, const std::function<void(ProjectSession&)>& compute) {
    if (s.CaricamentoProgetto) return false;
    DisabilitaUndo(s);
    const std::array<float, 2> values = {BoxNumber(boxes[0].box), BoxNumber(boxes[1].box)};
    for (std::size_t box = 0; box < 2; ++box) {
        if (!boxes[box].inRange(values[box])) {
            MarkInvalid(s, window, static_cast<int>(box));
            return false;
        }
    }
    w.imgOk.Picture = w.imgOkBlue.Picture;
    MarkAllValid(s, window);
    for (std::size_t box = 0; box < 2; ++box) s.Slot(boxes[box].slot) = Variant(values[box]);
    CommitWaitingAlignment(s);
    compute(s);
    AggiornaGrafici(s);
    TakeUndoCopy(s);
    return true;
}

}  // namespace

bool CommitPassiveFilter(ProjectSession& s) {
    PassiveFilterWindow& w = s.frmFiltroPassivo;
    return TakeFilterValues(s, ToolWindow::PassiveFilter, w,
                            {{{w.txtC, slot::C, [](float c) { return !(c < 0.0f || c >= 10000.0f); }},
                              {w.txtL, slot::L, [](float l) { return !(l < 0.0f || l >= 200.0f); }}}},
                            CalcolaCurveFiltroPassivo);
}

bool CommitActiveFilter(ProjectSession& s) {
    ActiveFilterWindow& w = s.frmFiltroAttivo;
    // Qt is compared as read, in single precision, with 0.1 in double: a
    // typed 0.1 lies just above it and is accepted.
    return TakeFilterValues(
        s, ToolWindow::ActiveFilter, w,
        {{{w.txtFtf, slot::Ft, [](float ft) { return !(ft <= 0.0f || ft >= 3000.0f); }},
          {w.txtQtf, slot::Qt, [](float qt) { return !(static_cast<double>(qt) <= 0.1 || qt >= 20.0f); }}}},
        [](ProjectSession& session) {
            CalcolaFiltroAttivo(session);
            ActiveFilterChangedInBox(session);
        });
}

bool CommitRoom(ProjectSession& s) {
    if (s.CaricamentoProgetto) return false;
    DisabilitaUndo(s);
    RoomWindow& w = s.frmAmbiente;
    auto value = [&w](int box) { return BoxNumber(w.txtValue[static_cast<std::size_t>(box)]); };
    for (int box = 0; box < RoomWindow::kFieldCount; ++box) {
        if (!RoomWindow::Accepts(box, value(box))) {
            MarkInvalid(s, ToolWindow::Room, box);
            return false;
        }
    }
    // A value the commit accepts no longer shows as rejected.
    w.imgOk.Picture = w.imgOkBlue.Picture;
    MarkAllValid(s, ToolWindow::Room);
    for (int box = 0; box < RoomWindow::kFieldCount; ++box)
        s.Slot(RoomWindow::kFieldSlots[static_cast<std::size_t>(box)]) = Variant(value(box));
    CalcolaAmbiente(s);
    {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        w.VisualizzaValori(s.P());
    }
    RoomChangedInBox(s);
    AggiornaGrafici(s);
    TakeUndoCopy(s);
    return true;
}

bool ToolWindowTypingPending(const ProjectSession& s, ToolWindow window) {
    if (!Loaded(s, window)) return false;
    switch (window) {
        case ToolWindow::PassiveFilter: return s.frmFiltroPassivo.imgOk.Picture == kPictureOkRed;
        case ToolWindow::ActiveFilter:
            return s.frmFiltroAttivo.imgOk.Picture == kPictureOkRed && !s.frmFiltroAttivo.ShowsProposal;
        case ToolWindow::Room: break;
    }
    return s.frmAmbiente.imgOk.Picture == kPictureOkRed;
}

bool TakeToolWindowEdit(ProjectSession& s, ToolWindow window) {
    return !ToolWindowTypingPending(s, window) || CommitOrTell(s, window);
}

bool ToolWindowCommit(ProjectSession& s, ToolWindow window) {
    UnchangedProjectGuard unchanged(s);
    switch (window) {
        case ToolWindow::PassiveFilter: return CommitPassiveFilter(s);
        case ToolWindow::ActiveFilter: return CommitActiveFilter(s);
        case ToolWindow::Room: break;
    }
    return CommitRoom(s);
}

void RevertActiveFilter(ProjectSession& s) {
    // The window's boxes keep the text that was typed, and its OK image its
    // look: Esc here takes back the project, not the typing.
    ActiveFilterWindow& w = s.frmFiltroAttivo;
    const TextBoxState ft = w.txtFtf, qt = w.txtQtf;
    const std::string look = w.imgOk.Picture;
    UnchangedProjectGuard unchanged(s, true);
    const Progetto undo = s.records.ProgettoPrecedente;
    RestoreProjectAndSwitches(s, undo);
    w.txtFtf = ft;
    w.txtQtf = qt;
    w.imgOk.Picture = look;
}

// ---- Value entry ------------------------------------------------------------------

std::string ToolWindowBoxLabel(const ProjectSession& s, ToolWindow window, int box) {
    const std::size_t i = static_cast<std::size_t>(box);
    switch (window) {
        case ToolWindow::PassiveFilter: return PassiveFilterWindow::kBoxLabels[i];
        case ToolWindow::ActiveFilter: return ActiveFilterWindow::kBoxLabels[i];
        case ToolWindow::Room: break;
    }
    return s.frmAmbiente.LblSigla.at(i).Caption;
}

int ToolWindowBoxCount(ToolWindow window) { return window == ToolWindow::Room ? RoomWindow::kFieldCount : 2; }

TextBoxState& ToolWindowBox(ProjectSession& s, ToolWindow window, int box) {
    switch (window) {
        case ToolWindow::PassiveFilter: return s.frmFiltroPassivo.Box(box);
        case ToolWindow::ActiveFilter: return s.frmFiltroAttivo.Box(box);
        case ToolWindow::Room: break;
    }
    return s.frmAmbiente.txtValue.at(static_cast<std::size_t>(box));
}

bool ScorriValore(ProjectSession& s, ToolWindow window, int box, int direction) {
    if (box < 0 || box >= ToolWindowBoxCount(window)) return false;
    TextBoxState& text = ToolWindowBox(s, window, box);
    const bool room = window == ToolWindow::Room;
    const auto stepped = SteppedText(text.Text, direction, room ? RoomWindow::Tag(box) : "",
                                     room ? kRoomWindowSteps : kFilterWindowSteps);
    if (!stepped) return false;
    text.Text = *stepped;
    return true;
}

ToolKeyRule ToolWindowKeyPress(ProjectSession& s, ToolWindow window, int box, char32_t key) {
    (void)box;
    const ToolKeyRule rule = FilterToolWindowKey(window, key);
    const std::string lookBefore = OkImage(s, window).Picture;
    SetLook(s, window, rule.look);
    // A refused Enter took nothing: what the boxes show is still pending.
    if (rule.action == KeyAction::Enter && !ToolWindowCommit(s, window)) OkImage(s, window).Picture = lookBefore;
    if (rule.restoreUndo) RevertActiveFilter(s);
    return rule;
}

void ToolWindowTextEdited(ProjectSession& s, ToolWindow window) { SetLook(s, window, OkLook::Red); }

void ToolWindowKeyDown(ProjectSession& s, ToolWindow window, int box, int keyCode) {
    if (box < 0 || box >= ToolWindowBoxCount(window)) return;
    if (window == ToolWindow::Room && !RoomWindow::Editable(box)) return;
    const ToolArrowRule rule = ToolWindowArrowKey(window, keyCode, ParseNumber(ToolWindowBox(s, window, box).Text));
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
    ++Frame(s, window).FrontRequests;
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
