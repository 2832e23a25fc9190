#include "box-designer/procedures/project_session.h"

#include "common/control_state.h"
#include "common/files.h"
#include "common/program_registry.h"

namespace zeph {

namespace {
// The caption of the configuration window's single-driver column.
constexpr int kSingleDriverCaptionString = 36;

static_assert(ProjectWindowDoor::kFieldCount == ProjectWindow::kFieldCount);

}  // namespace

void ShowDrivers(ProjectSession& s, const clsLoudspeaker& configured) {
    s.frmConfigurazione.CaricaValoriAltoparlante(s.ProjectSpeaker, s.P(), s.LanguageString(kSingleDriverCaptionString));
    s.frmConfigurazione.CaricaValoriConfigurazione(configured, s.P());
    s.frmConfigurazione.CaricaMaRa(s.P());
}

ProjectWindowsDoor::ProjectWindowsDoor(ProjectSession& s) : s_(s), w_(s.frmProgetto) {}

float ProjectWindowsDoor::Value(int field) const { return w_.Value(field); }
Variant ProjectWindowsDoor::Entered(int field, const Variant& stored) { return w_.Entered(field, stored); }
void ProjectWindowsDoor::SetValue(int field, const Variant& value, int decimals) { w_.SetValue(field, value, decimals); }
void ProjectWindowsDoor::ClearText(int field) { w_.ClearText(field); }
void ProjectWindowsDoor::EvidenziaCampo(int field, bool invalid) { w_.EvidenziaCampo(field, invalid); }
BoxColours ProjectWindowsDoor::Colours(int field) const {
    const TextBoxState& box = w_.txtValue.at(static_cast<std::size_t>(field));
    return {box.BackColor, box.ForeColor};
}
void ProjectWindowsDoor::SetColours(int field, BoxColours colours) {
    TextBoxState& box = w_.txtValue.at(static_cast<std::size_t>(field));
    box.BackColor = colours.Back;
    box.ForeColor = colours.Fore;
}
bool ProjectWindowsDoor::IsInput(int field) const { return w_.txtValue.at(static_cast<std::size_t>(field)).Bold; }
int ProjectWindowsDoor::EditedByUser() const { return w_.EditedByUser; }
void ProjectWindowsDoor::FocusWhenShown(int field) {
    if (w_.Visible) w_.SetFocus(field);
}
bool ProjectWindowsDoor::TypingPending() const { return w_.TypedSinceRefusal(); }
int ProjectWindowsDoor::AlignmentEntry() const { return w_.cmbAllineamento.ListIndex(); }
void ProjectWindowsDoor::ChooseAlignmentEntry(int entry) { w_.cmbAllineamento.SetListIndex(entry); }
bool ProjectWindowsDoor::Chamber1Filled() const { return w_.Chamber1Filled(); }
bool ProjectWindowsDoor::ClearsKeptCurves() const { return s_.frmGrafici.chkAggiornaGrafici.Value() > 0; }

CandidateBoxes::CandidateBoxes(const ProjectWindow& window) : boxes(window) {
    // The copy runs nothing of the windows': no focus moves, no list handler.
    boxes.GotFocus = nullptr;
    for (ComboBoxState* list :
         {&boxes.cmbFunzionamento, &boxes.cmbAllineamento, &boxes.cmbAssorbente1, &boxes.cmbAssorbente2})
        list->Click = nullptr;
}

CandidateWindowsDoor::CandidateWindowsDoor(ProjectSession& s, BoxSolution& solution)
    : CandidateBoxes(s.frmProgetto), ProjectWindowsDoor(s, boxes), solution_(solution) {}

void CandidateWindowsDoor::SetEditedByUser(int field) { boxes.EditedByUser = field; }

Variant CandidateWindowsDoor::Entered(int field, const Variant& stored) {
    solution_.Take(field);
    return ProjectWindowsDoor::Entered(field, stored);
}
void CandidateWindowsDoor::EvidenziaCampo(int field, bool invalid) {
    solution_.Mark(field, invalid);
    ProjectWindowsDoor::EvidenziaCampo(field, invalid);
}
void CandidateWindowsDoor::SetColours(int field, BoxColours colours) {
    solution_.SetColours(field, colours);
    ProjectWindowsDoor::SetColours(field, colours);
}
void CandidateWindowsDoor::ChooseAlignmentEntry(int entry) {
    ProjectWindowsDoor::ChooseAlignmentEntry(entry);
    solution_.alignmentEntry = boxes.cmbAllineamento.ListIndex();
    solution_.alignmentHandlerHeld = s_.AggiornamentoInCorso;
}

ProjectSession::ProjectSession(ProgramContext& context, SettingsArray& environment)
    : ModelSession(context, environment) {
    Connect(frmGrafici.Response(), frmGrafici.Impedance(), windowsDoor);
}

bool ProjectSession::StoreSwitch(int switchSlot, bool on, CheckBoxState& windowBox, bool fromWindowBox,
                                 CheckBoxState& graphBox, bool fromGraphBox) {
    if (SlotBool(switchSlot) == on) return false;
    Slot(switchSlot) = Variant(on);
    if (!fromWindowBox) windowBox.SetTicked(on);
    if (!fromGraphBox) graphBox.SetTicked(on);
    return true;
}

bool ProjectSession::HoldsCommandLineProject() const {
    return commandLine.OpzioneRestituisci && !commandLine.FileLineaComandi.empty() && !CommandLineFileUnread &&
           FileExists(commandLine.FileLineaComandi);
}

std::string ProjectSession::ProgramPath(const std::string& productName) const {
    const ProgramRegistry* registry = driverHandOff.registry;
    if (!registry) return {};
    return registry->ProgrammiEseguibili(registry->TrovaProgramma(productName));
}

void ProjectSession::FillAlignmentList(int boxType) {
    ComboBoxState& list = frmProgetto.cmbAllineamento;
    list.Clear();
    list.AddItem("---");
    const int count = Allineamenti.NumeroAllineamenti(boxType);
    for (int i = 1; i <= count; ++i) list.AddItem(Allineamenti.NomiAllineamenti(boxType, i));
}

void AggiornaConfigurazione(ProjectSession& s) {
    s.frmConfigurazione.cmbConfigurazione.SetListIndex(s.SlotInteger(slot::Configurazione));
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
        item->Enabled = open;
    }
    // The graph window's room box opens and closes the room window.
    s.frmGrafici.chkFlagAmbiente.Enabled = open;
    s.frmGrafici.lblFlagAmbiente.Enabled = open;
}

}  // namespace zeph
