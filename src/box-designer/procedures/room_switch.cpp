#include "box-designer/procedures/room_switch.h"

#include "common/ui_services.h"

#include "box-designer/models/room_gain.h"
#include "box-designer/models/simulation_driver.h"
#include "box-designer/procedures/project_session.h"

namespace zeph {

namespace {

// The word for a room switched on that the room window would refuse.
constexpr int kRoomWithoutSizesString = 449;

// A room the window would refuse (the sizes of a project that has none are
// 0) is not switched in: its gain would be a flat line, and a save would
// keep a room "on" that the window cannot take. The two boxes stay clear,
// the window opens with the first value it needs marked and given the
// focus, and a word says what the room needs.
void AskForTheRoom(ProjectSession& s, int box) {
    // The gain curve holds no room worked out before: this one gives none.
    ComputeRoomOfProject(s);
    {
        ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
        s.frmAmbiente.chkEnabled.SetTicked(false);
        s.frmGrafici.chkFlagAmbiente.SetTicked(false);
    }
    if (!s.frmAmbiente.Loaded) MostraAmbiente(s);
    RoomWindow& w = s.frmAmbiente;
    ++w.frame.FrontRequests;
    w.frame.MarkRefused(w.txtValue.at(static_cast<std::size_t>(box)), box);
    s.ctx.Ui->ShowMessage(s.LanguageString(kRoomWithoutSizesString), MessageIcon::Exclamation);
}

}  // namespace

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
    if (const int refused = RoomWindow::FirstRefusedInRecord(s.P()); on && refused >= 0) {
        AskForTheRoom(s, refused);
        return;
    }
    s.StoreSwitch(slot::AmbienteAbilitato, on, s.frmAmbiente.chkEnabled, fromRoomWindow, s.frmGrafici.chkFlagAmbiente,
                  fromGraphWindow);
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
