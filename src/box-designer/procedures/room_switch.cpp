#include "box-designer/procedures/room_switch.h"

#include "box-designer/models/room_gain.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {

void MostraAmbiente(ProjectSession& s) {
    s.frmAmbiente.Show(s.P(), s.frmGrafici, s.mdiMainForm);
    s.mdiMainForm.mnuProgettoAmbiente.Checked = true;
    s.mdiMainForm.ApplicaLayout(s.LayoutMode(), false);
}

void ChiudiAmbiente(ProjectSession& s) {
    AbilitaAmbiente(s, false, false, false);
    s.frmAmbiente.Unload(s.frmGrafici, s.mdiMainForm);
    s.mdiMainForm.mnuProgettoAmbiente.Checked = false;
    s.Response().CurveVisible(response_curve::RoomGain, false);
    s.Response().CurveEnabled(response_curve::RoomGain, false);
    s.mdiMainForm.ApplicaLayout(s.LayoutMode(), false);
}

void AbilitaAmbiente(ProjectSession& s, bool on, bool fromRoomWindow, bool fromGraphWindow) {
    if (s.SlotBool(slot::AmbienteAbilitato) == on) return;
    s.Slot(slot::AmbienteAbilitato) = Variant(on);
    if (!fromRoomWindow) s.frmAmbiente.chkEnabled.SetTicked(on);
    if (!fromGraphWindow) s.frmGrafici.chkFlagAmbiente.SetTicked(on);
    // Values typed and not taken stay pending (RoomWindow::Waiting): the
    // switch puts the stored room in or out, not what the boxes show.
    s.frmAmbiente.imgOk.Picture = kPictureOkBlue;
    // The gain switched in is that of the project's room as it stands, not
    // whatever the curve held since the room was last worked out.
    if (on) ComputeRoomOfProject(s);
    AggiornaCurvaAmbiente(s, on);
    RoomChangedInBox(s);
    AggiornaGrafici(s);
}

}  // namespace zeph
