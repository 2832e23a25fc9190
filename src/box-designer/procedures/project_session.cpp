#include "box-designer/procedures/project_session.h"

#include "common/control_state.h"
#include "common/files.h"
#include "common/program_registry.h"

namespace zeph {

namespace {
// The caption of the configuration window's single-driver column.
constexpr int kSingleDriverCaptionString = 36;

static_assert(ProjectWindowDoor::kFieldCount == ProjectWindow::kFieldCount);

TextBoxState& Box(ProjectWindow& w, int field) { return w.txtValue.at(static_cast<std::size_t>(field)); }

// The configuration window shows the project's driver, `configured` and the
// added Ra and Ma.
void ShowDrivers(ProjectSession& s, const clsLoudspeaker& configured) {
    s.frmConfigurazione.CaricaValoriAltoparlante(s.ProjectSpeaker, s.P(), s.LanguageString(kSingleDriverCaptionString));
    s.frmConfigurazione.CaricaValoriConfigurazione(configured, s.P());
    s.frmConfigurazione.CaricaMaRa(s.P());
}
}  // namespace

float ProjectWindowsDoor::Value(int field) const { return s_.frmProgetto.Value(field); }
Variant ProjectWindowsDoor::Entered(int field, const Variant& stored) { return s_.frmProgetto.Entered(field, stored); }
void ProjectWindowsDoor::SetValue(int field, const Variant& value, int decimals) {
    s_.frmProgetto.SetValue(field, value, decimals);
}
void ProjectWindowsDoor::ClearText(int field) { s_.frmProgetto.ClearText(field); }
void ProjectWindowsDoor::EvidenziaCampo(int field, bool invalid) { s_.frmProgetto.EvidenziaCampo(field, invalid); }
BoxColours ProjectWindowsDoor::Colours(int field) const {
    const TextBoxState& box = Box(s_.frmProgetto, field);
    return {box.BackColor, box.ForeColor};
}
void ProjectWindowsDoor::SetColours(int field, BoxColours colours) {
    TextBoxState& box = Box(s_.frmProgetto, field);
    box.BackColor = colours.Back;
    box.ForeColor = colours.Fore;
}
bool ProjectWindowsDoor::IsInput(int field) const { return Box(s_.frmProgetto, field).Bold; }
int ProjectWindowsDoor::EditedByUser() const { return s_.frmProgetto.EditedByUser; }
void ProjectWindowsDoor::FocusWhenShown(int field) {
    if (s_.frmProgetto.Visible) s_.frmProgetto.SetFocus(field);
}
bool ProjectWindowsDoor::TypingPending() const { return s_.frmProgetto.TypedSinceRefusal(); }
int ProjectWindowsDoor::AlignmentEntry() const { return s_.frmProgetto.cmbAllineamento.ListIndex(); }
void ProjectWindowsDoor::ChooseAlignmentEntry(int entry) { s_.frmProgetto.cmbAllineamento.SetListIndex(entry); }
bool ProjectWindowsDoor::Chamber1Filled() const { return s_.frmProgetto.Chamber1Filled(); }
bool ProjectWindowsDoor::ClearsKeptCurves() const { return s_.frmGrafici.chkAggiornaGrafici.Value() > 0; }
void ProjectWindowsDoor::EnableProjectMenus() { AbilitaMenuProgetto(s_); }
void ProjectWindowsDoor::ShowConfiguration(const clsLoudspeaker& configured) { ShowDrivers(s_, configured); }
void ProjectWindowsDoor::SetAlignmentFilter(bool withFilter, float ft, float qt) {
    if (alignmentFilter) alignmentFilter(withFilter, ft, qt);
}
void ProjectWindowsDoor::CloseActiveFilter() {
    if (closeActiveFilter) closeActiveFilter();
}
void ProjectWindowsDoor::SwitchOffActiveFilter() {
    // The flag is already clear, so the boxes' own handlers find nothing to do.
    s_.frmFiltroAttivo.chkEnabled.SetTicked(false);
    s_.frmGrafici.chkFlagFiltroAttivo.SetTicked(false);
    s_.frmFiltroAttivo.imgOk.Picture = s_.frmFiltroAttivo.imgOkGreyed.Picture;
    CloseActiveFilter();
}
void ProjectWindowsDoor::ClosePassiveFilter() {
    if (closePassiveFilter) closePassiveFilter();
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
