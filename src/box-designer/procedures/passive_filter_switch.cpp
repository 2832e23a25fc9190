#include "box-designer/procedures/passive_filter_switch.h"

#include "box-designer/models/curve_totals.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {

void ApriFiltroPassivo(ProjectSession& s) {
    s.frmFiltroPassivo.Show(s.P(), s.frmGrafici, s.mdiMainForm);
    s.mdiMainForm.mnuProgettoFiltroPassivo.Checked = true;
    s.mdiMainForm.ApplicaLayout(s.LayoutMode(), false);
}

void ChiudiFiltroPassivo(ProjectSession& s) {
    // Switching off clears the window's switch, whose click commits the
    // boxes: what they show is what the project holds, not a value typed and
    // left uncommitted in a window that is closing.
    if (s.frmFiltroPassivo.Loaded) s.frmFiltroPassivo.ShowValues(s.P());
    AbilitaFiltroPassivo(s, false, false, false);
    ClosePassiveFilterWindow(s);
}

void ClosePassiveFilterWindow(ProjectSession& s) {
    PassiveFilterWindow& w = s.frmFiltroPassivo;
    if (w.Loaded) w.ShowValues(s.P());
    CloseFilterWindow(s, w, s.frmGrafici.chkFlagFiltroPassivo, s.mdiMainForm.mnuProgettoFiltroPassivo);
}

void AbilitaFiltroPassivo(ProjectSession& s, bool on, bool fromWindowBox, bool fromGraphBox) {
    if (!s.StoreSwitch(slot::FiltroPassivoAbilitato, on, s.frmFiltroPassivo.chkEnabled, fromWindowBox,
                       s.frmGrafici.chkFlagFiltroPassivo, fromGraphBox))
        return;
    PassiveFilterWindow& w = s.frmFiltroPassivo;
    // Values typed and not taken stay pending (PassiveFilterWindow::Waiting):
    // the switch puts the stored filter in or out, and a value its commit
    // refuses stays untaken.
    w.imgOk.Picture = on ? w.imgOkBlue.Picture : w.imgOkGreyed.Picture;
    ImpostaCurvaFiltroPassivo(s);
    AggiornaGrafici(s);
}

}  // namespace zeph
