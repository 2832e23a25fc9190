#include "box-designer/procedures/active_filter_switch.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/numbers.h"
#include "common/program_context.h"
#include "common/ui_services.h"
#include "data/project_record.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/written_values.h"

namespace zeph {

namespace {

// A band-pass box has no active filter: it is not switched on.
constexpr int kNoActiveFilterForBandPassString = 263;
constexpr int kSymmetricBandPass = 2, kDoubleReflexBandPass = 3;

// A slot as the active filter's boxes show it; a slot that holds nothing
// shows 0.
std::string FilterText(const ProjectSession& s, int index) {
    const Variant& value = s.Slot(index);
    return FormatNumber(value.isNull() ? Variant(0) : value, ActiveFilterWindow::kDecimals);
}

// The slot of the shown box type's alignment, -1 for none.
int AlignmentSlot(const ProjectSession& s) {
    const int type = s.SlotInteger(slot::TipoSistema);
    return type >= 0 && type <= 3 ? slot::AllineamentoChiusa + type : -1;
}

// The filter switched on again over the design whose alignment switching it
// off left: switching it off and on changed nothing, and the alignment comes
// back, in the record and in the list, without being applied again.
void TakeBackAlignmentLeft(ProjectSession& s) {
    const std::optional<ProjectValues> left = std::exchange(s.DesignLeftByActiveFilterOff, std::nullopt);
    const int alignmentSlot = AlignmentSlot(s);
    if (!left || alignmentSlot < 0 || s.SlotInteger(alignmentSlot) != 0 || !SameDesign(s.P().Valori, *left)) return;
    s.Slot(alignmentSlot) = (*left)[static_cast<std::size_t>(alignmentSlot)];
    ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
    s.frmProgetto.cmbAllineamento.SetListIndex(s.SlotInteger(alignmentSlot));
}

}  // namespace

void MostraFiltroAttivo(ProjectSession& s) {
    s.frmFiltroAttivo.Show(s.P(), s.frmGrafici, s.mdiMainForm);
    s.mdiMainForm.mnuProgettoFiltroAttivo.Checked = true;
    s.mdiMainForm.ApplicaLayout(s.LayoutMode(), false);
}

void ChiudiFiltroAttivo(ProjectSession& s) {
    AbilitaFiltroAttivo(s, false, false, false);
    s.Response().CurveVisible(response_curve::ActiveFilterGain, false);
    s.Response().CurveEnabled(response_curve::ActiveFilterGain, false);
    CloseActiveFilterWindow(s);
}

void CloseActiveFilterWindow(ProjectSession& s) {
    CloseFilterWindow(s, s.frmFiltroAttivo, s.frmGrafici.chkFlagFiltroAttivo, s.mdiMainForm.mnuProgettoFiltroAttivo);
}

void ShowActiveFilterSwitchedIn(ProjectSession& s) {
    ActiveFilterWindow& w = s.frmFiltroAttivo;
    MostraFiltroAttivo(s);
    WriteEnteredNumber(w.txtFtf, s.Slot(slot::Ft), ActiveFilterWindow::kDecimals);
    WriteEnteredNumber(w.txtQtf, s.Slot(slot::Qt), ActiveFilterWindow::kDecimals);
    // The boxes show the filter stored: nothing in them is pending.
    w.imgOk.Picture = w.imgOkBlue.Picture;
    MostraFiltroAttivo(s);
    ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
    w.chkEnabled.SetTicked(true);
    s.frmGrafici.chkFlagFiltroAttivo.SetTicked(true);
}

bool ActiveFilterRefusedForBox(ProjectSession& s) {
    const int type = s.SlotInteger(slot::TipoSistema);
    if (type != kSymmetricBandPass && type != kDoubleReflexBandPass) return false;
    s.ctx.Ui->ShowMessage(s.LanguageString(kNoActiveFilterForBandPassString), MessageIcon::Information);
    return true;
}

void AbilitaFiltroAttivo(ProjectSession& s, bool enabled, bool fromWindowBox, bool fromGraphBox) {
    const ProjectValues before = s.P().Valori;
    if (!s.StoreSwitch(slot::FiltroAttivoAbilitato, enabled, s.frmFiltroAttivo.chkEnabled, fromWindowBox,
                       s.frmGrafici.chkFlagFiltroAttivo, fromGraphBox))
        return;
    ActiveFilterWindow& w = s.frmFiltroAttivo;
    // Values typed or proposed and not taken stay pending (Waiting,
    // ShowsProposal): the switch puts the stored filter in or out, not what
    // the boxes show.
    w.imgOk.Picture = enabled ? w.imgOkBlue.Picture : w.imgOkGreyed.Picture;
    // Switching the filter off leaves the alignment that asked for it; the
    // design it was is kept, to take it back when the filter comes on again.
    const int alignmentSlot = AlignmentSlot(s);
    if (!enabled) {
        s.DesignLeftByActiveFilterOff.reset();
        if (alignmentSlot >= 0 && s.SlotInteger(alignmentSlot) > 0) s.DesignLeftByActiveFilterOff = before;
        s.frmProgetto.cmbAllineamento.SetListIndex(0);
    }
    FollowActiveFilterSwitch(s, enabled);
    if (enabled) TakeBackAlignmentLeft(s);
}

void ProposeActiveFilter(ProjectSession& s) {
    ActiveFilterWindow& w = s.frmFiltroAttivo;
    // A project that holds a filter shows it as stored: a proposal in its
    // place would read as the filter in force while another one is.
    if (ActiveFilterStored(s)) return;
    const Variant& type = s.Slot(slot::TipoSistema);
    const int boxType = type.isNull() ? -1 : type.toInteger();
    // The invert box shows the proposal's inversion; setting it is no
    // user's click, and the commit takes it with the values.
    const auto showInverted = [&w](bool inverted) {
        std::function<void()> click = std::move(w.chkInvert.Click);
        w.chkInvert.SetTicked(inverted);
        w.chkInvert.Click = std::move(click);
    };
    if (boxType == 0) {
        const bool filled = s.SlotInteger(slot::GraficoChiusa) != 0;
        WriteText(w.txtFtf, FilterText(s, filled ? slot::FcPiena : slot::Fc));
        WriteText(w.txtQtf, FilterText(s, filled ? slot::QtcPiena : slot::Qtc));
        // The inverted filter has the sealed box's own corner and Q.
        showInverted(true);
    } else if (boxType >= 1 && boxType <= 3) {
        WriteText(w.txtFtf, FilterText(s, slot::F3dB));
        WriteText(w.txtQtf, FormatNumber(Variant(0.707), ActiveFilterWindow::kDecimals));
        showInverted(false);
    } else {
        return;
    }
    // A proposal is no filter of the project yet, whatever the box type: it
    // waits, marked, until the user takes it.
    w.ShowsProposal = true;
}

}  // namespace zeph
