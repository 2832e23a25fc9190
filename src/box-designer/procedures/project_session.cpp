/*
 * Procedures that tie the project session to its windows. The constructor connects the model
 * session to the graph window's response and impedance graphs, the project window's value fields
 * and its update box. StoreSwitch keeps a switch slot and its two check boxes in step. Other
 * members test the "/c" project and look up registered programs. The free functions refresh the
 * configuration window, the alignment list and the project menus from the record.
 */
#include "box-designer/procedures/project_session.h"

#include "common/control_state.h"
#include "common/files.h"
#include "common/program_registry.h"

namespace zeph {

namespace {
// The caption of the configuration window's single-driver column.
constexpr int kSingleDriverCaptionString = 36;

// A count mismatch between a solved candidate's fields and the window's boxes fails the build
// instead of misaligning values.
static_assert(CandidateSolution::kFieldCount == ProjectWindow::kFieldCount);

}  // namespace

void ShowDrivers(ProjectSession& s, const clsLoudspeaker& configured) {
    // The project's driver is shown under the single-driver caption, then the configured speaker,
    // then the added Ma and Ra.
    s.frmConfigurazione.CaricaValoriAltoparlante(s.ProjectSpeaker, s.P(), s.LanguageString(kSingleDriverCaptionString));
    s.frmConfigurazione.CaricaValoriConfigurazione(configured, s.P());
    s.frmConfigurazione.CaricaMaRa(s.P());
}

ProjectSession::ProjectSession(ProgramContext& context, SettingsArray& environment)
    : ModelSession(context, environment) {
    Connect(frmGrafici.Response(), frmGrafici.Impedance(), frmProgettoFields, frmGrafici.chkAggiornaGrafici);
}

bool ProjectSession::StoreSwitch(int switchSlot, bool on, CheckBoxState& windowBox, bool fromWindowBox,
                                 CheckBoxState& graphBox, bool fromGraphBox) {
    // A slot that already holds `on` is left alone, and nothing is reported as changed.
    if (SlotBool(switchSlot) == on) return false;
    Slot(switchSlot) = Variant(on);
    // The box the click came from already shows the new state, so only the other box is ticked.
    if (!fromWindowBox) windowBox.SetTicked(on);
    if (!fromGraphBox) graphBox.SetTicked(on);
    return true;
}

bool ProjectSession::HoldsCommandLineProject() const {
    // All four conditions must hold. The file's existence is checked last, so the disk is touched
    // only when the others pass.
    return commandLine.OpzioneRestituisci && !commandLine.FileLineaComandi.empty() && !CommandLineFileUnread &&
           FileExists(commandLine.FileLineaComandi);
}

std::string ProjectSession::ProgramPath(const std::string& productName) const {
    const ProgramRegistry* registry = driverHandOff.registry;
    // With no registry the path is "".
    if (!registry) return {};
    return registry->ProgrammiEseguibili(registry->TrovaProgramma(productName));
}

void ProjectSession::FillAlignmentList(int boxType) {
    ComboBoxState& list = frmProgetto.cmbAllineamento;
    list.Clear();
    // "---" sits at index 0, so alignment i (numbered from 1) lands at index i. For example, a
    // count of 3 gives indices 0 to 3.
    list.AddItem("---");
    const int count = Allineamenti.NumeroAllineamenti(boxType);
    for (int i = 1; i <= count; ++i) list.AddItem(Allineamenti.NomiAllineamenti(boxType, i));
}

void AggiornaConfigurazione(ProjectSession& s) {
    // The slot's value is used directly as the list index.
    s.frmConfigurazione.cmbConfigurazione.SetListIndex(s.SlotInteger(slot::Configurazione));
    // Any nonzero coil slot selects the option.
    s.frmConfigurazione.SelectCoilOption(s.SlotInteger(slot::Bobine) != 0);
    ShowDrivers(s, s.ConfiguredSpeaker);
}

void AbilitaMenuProgetto(ProjectSession& s) {
    const bool open = s.P().Aperto != 0;
    MainWindow& m = s.mdiMainForm;
    for (MenuItemState* item : {&m.mnuFileStampaProgetto, &m.mnuFileSalvaProgetto, &m.mnuFileProprieta,
                                &m.mnuGraficoCancellaCurve, &m.mnuGraficoCopia, &m.mnuGraficoProprieta,
                                &m.mnuGraficoSalva, &m.mnuProgettoFiltroAttivo, &m.mnuProgettoFiltroPassivo,
                                &m.mnuProgettoAmbiente}) {
        // Every listed item takes the same flag, so a closed record disables all ten at once.
        item->Enabled = open;
    }
    // The graph window's room box opens and closes the room window.
    s.frmGrafici.chkFlagAmbiente.Enabled = open;
    s.frmGrafici.lblFlagAmbiente.Enabled = open;
}

}  // namespace zeph
