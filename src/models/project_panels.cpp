/*
 * Drives the project window's value panel for the four box types and wires the handlers of the
 * type list and the room check boxes. Each type has a static layout that maps each value box to a
 * session slot and marks it as an input (shown bold), a result or hidden. MostraPannello resets
 * every box, applies the layout, and fills the values and the absorbent and alignment lists.
 * BoxTypeListChanged stores the chosen type and rebuilds the panel with AggiornamentoInCorso
 * raised, a flag the room handlers check so that changes made by the rebuild do not re-enter them.
 * The remaining functions load and show the project windows and copy the project name and flags
 * into the graph window.
 */
#include "models/project_panels.h"

#include <vector>

#include "data/loudspeaker.h"
#include "data/project_record.h"
#include "main-window/graph_window.h"
#include "models/room_switch.h"
#include "models/session.h"
#include "models/simulation_driver.h"

namespace zeph {

namespace {

// Input rows are shown bold, result rows plain, and hidden rows not at all.
enum class RowKind { Input, Result, Hidden };

// A row of a panel: the value box, the slot it shows (kSplRow: the level of
// the configured driver) and its kind.
constexpr int kSplRow = -1;
struct PanelRow {
    int row;
    int slot;
    RowKind kind;
};

// colourReset lists the rows whose highlight is cleared whenever the panel is shown.
struct PanelLayout {
    std::vector<PanelRow> rows;
    std::vector<int> colourReset;
};

// Precondition: type is 0 to 3, for sealed, vented, symmetric and double reflex, and is used
// directly as an index. MostraPannello returns before calling this with any other value.
const PanelLayout& Layout(int type) {
    using K = RowKind;
    static const PanelLayout sealed{
        {{0, slot::Vc, K::Input},           {1, slot::VolumeLordo1, K::Hidden}, {2, slot::Fc, K::Input},
         {3, slot::Qtc, K::Input},          {4, slot::Qec, K::Result},          {5, slot::Qmc, K::Result},
         {6, kSplRow, K::Result},           {7, slot::F3dB, K::Result},         {8, slot::FXMax, K::Result},
         {9, slot::XMax, K::Result},        {10, slot::VcPiena, K::Result},     {11, slot::VolumeLordo2, K::Hidden},
         {12, slot::FcPiena, K::Result},    {13, slot::QtcPiena, K::Result},    {14, slot::QecPiena, K::Result},
         {15, slot::QmcPiena, K::Result},   {16, kSplRow, K::Result},           {17, slot::F3dBPiena, K::Result},
         {18, slot::FXMaxPiena, K::Result}, {19, slot::XMaxPiena, K::Result}},
        {0, 2, 3}};
    static const PanelLayout vented{
        {{0, slot::Vb, K::Input},
         {1, slot::VolumeLordo1, K::Hidden},
         {2, slot::Fb, K::Input},
         {3, slot::Ql, K::Input},
         {4, slot::Dt, K::Input},
         {5, slot::Lt, K::Result},
         {6, kSplRow, K::Result},
         {7, slot::F3dB, K::Result},
         {8, slot::FXMax, K::Result},
         {9, slot::XMax, K::Result}},
        {0, 2, 3, 4}};
    // Row 16 is not listed here or in doubleReflex, so that box stays hidden and empty for these
    // two types.
    static const PanelLayout symmetric{
        {{0, slot::VbSim, K::Input},   {1, slot::VolumeLordo1, K::Hidden}, {2, slot::FbSim, K::Input},
         {3, slot::QlSim, K::Input},   {4, slot::DtSim, K::Input},         {5, slot::LtSim, K::Result},
         {6, kSplRow, K::Result},      {7, slot::F3dB, K::Result},         {8, slot::FXMax, K::Result},
         {9, slot::XMax, K::Result},   {10, slot::VcSim, K::Input},        {11, slot::VolumeLordo2, K::Hidden},
         {12, slot::FcSim, K::Input},  {13, slot::QtcSim, K::Input},       {14, slot::AlfaSim, K::Input},
         {15, slot::QSim, K::Input},   {17, slot::F3dBu, K::Result}},
        {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 17}};
    // Here the volume rows 1 and 11 are results shown to the user, whereas the other layouts hide
    // them.
    static const PanelLayout doubleReflex{
        {{0, slot::Vb1, K::Input},    {1, slot::VolumeLordo1, K::Result}, {2, slot::Fb1, K::Input},
         {3, slot::Ql1, K::Input},    {4, slot::Dt1, K::Input},           {5, slot::Lt1, K::Result},
         {6, kSplRow, K::Result},     {7, slot::F3dB, K::Result},         {8, slot::FXMax, K::Result},
         {9, slot::XMax, K::Result},  {10, slot::Vb2, K::Input},          {11, slot::VolumeLordo2, K::Result},
         {12, slot::Fb2, K::Input},   {13, slot::Ql2, K::Input},          {14, slot::Dt2, K::Input},
         {15, slot::Lt2, K::Result},  {17, slot::F3dBu, K::Result}},
        {0, 2, 3, 4, 10, 12, 13, 14}};
    static const PanelLayout* const layouts[] = {&sealed, &vented, &symmetric, &doubleReflex};
    return *layouts[type];
}

// Absorbent-list texts: no absorbent, with absorbent, full of absorbent.
constexpr int kNoAbsorbentString = 154;
constexpr int kWithAbsorbentString = 155;
constexpr int kFullAbsorbentString = 156;

// The list gets two items: index 0 is no absorbent and index 1 the given text. The list is shown
// and enabled here because the default branch of MostraPannello hides it.
void FillAbsorbentList(ProjectSession& s, ComboBoxState& list, int second) {
    list.Clear();
    list.AddItem(s.LanguageString(kNoAbsorbentString));
    list.AddItem(s.LanguageString(second));
    list.Visible = true;
    list.Enabled = true;
}

// An absorbent slot that holds nothing reads as 0.
int AbsorbentChoice(const ProjectSession& s, int index) { return s.SlotInteger(index); }

// The other option is cleared before this one is set, so the two are never both set in between.
void SelectOption(OptionState& on, OptionState& off) {
    off.SetValue(false);
    on.SetValue(true);
}

}  // namespace

// The handlers capture the session by reference, so the session must outlive the states that hold
// them. The type list is filled before its handler is attached. The graph window's room box is
// ignored during a panel update, and the room window's box is also ignored while a project is
// loading.
void InstallProjectWindowHandlers(ProjectSession& s) {
    RiempiListaTipi(s);
    s.frmProgetto.cmbFunzionamento.Click = [&s] { BoxTypeListChanged(s); };
    s.frmGrafici.chkFlagAmbiente.Click = [&s] {
        if (s.AggiornamentoInCorso) return;
        AbilitaAmbiente(s, s.frmGrafici.chkFlagAmbiente.Ticked(), false, true);
    };
    s.frmAmbiente.chkEnabled.Click = [&s] {
        if (s.CaricamentoProgetto || s.AggiornamentoInCorso) return;
        AbilitaAmbiente(s, s.frmAmbiente.chkEnabled.Ticked(), true, false);
    };
}

void RiempiListaTipi(ProjectSession& s) {
    ComboBoxState& list = s.frmProgetto.cmbFunzionamento;
    list.Clear();
    for (int n : kBoxTypeNameStrings) list.AddItem(s.LanguageString(n));
}

void BoxTypeListChanged(ProjectSession& s) {
    const int type = s.frmProgetto.cmbFunzionamento.ListIndex();
    // The type is stored before the busy flag is raised and the panel is rebuilt.
    s.Slot(slot::TipoSistema) = Variant(type);
    // While busy is in scope, AggiornamentoInCorso is true, so room check-box handlers fired by
    // the rebuild return early.
    ScopedFlag<bool> busy(s.AggiornamentoInCorso, true);
    MostraPannello(s, type);
}

void MostraPannello(ProjectSession& s, int type) {
    // Any type outside 0 to 3 leaves the panel as it is.
    if (type < 0 || type > 3) return;
    ProjectWindow& w = s.frmProgetto;
    const PanelLayout& layout = Layout(type);

    // Every row hidden, enabled, black, plain and empty.
    for (TextBoxState& box : w.txtValue) {
        box.Visible = false;
        box.Enabled = true;
        box.ForeColor = kColorBlack;
        box.Bold = false;
        box.Text.clear();
    }
    for (const PanelRow& r : layout.rows) {
        TextBoxState& box = w.txtValue[static_cast<std::size_t>(r.row)];
        // Only rows listed in the layout can become visible. Hidden rows stay invisible but still
        // receive their value below.
        box.Visible = r.kind != RowKind::Hidden;
        box.Bold = r.kind == RowKind::Input;
    }
    for (int row : layout.colourReset) w.EvidenziaCampo(row, false);

    // A vented box whose Ql slot reads 0 gets 5 before the values are shown, so the panel does not
    // show a zero Ql.
    if (type == 1 && s.SlotNumber(slot::Ql) == 0) s.Slot(slot::Ql) = Variant(5.0f);
    const Variant spl = s.ConfiguredSpeaker.Parameter(sp::Spl);
    // Rows marked kSplRow show the configured driver's SPL parameter, and every other row shows
    // its session slot; every row passes 2 as the last argument.
    for (const PanelRow& r : layout.rows) w.SetValue(r.row, r.slot == kSplRow ? spl : s.Slot(r.slot), 2);

    s.RiempiListaAllineamenti(type);
    w.cmbAllineamento.Enabled = true;
    w.lblAllineamento.Enabled = true;

    switch (type) {
        case 2: {
            // The symmetric type keeps both absorbent slots equal. A slot reading 0 is rewritten
            // as the integer 0, then the second slot takes the first's value if they differ.
            for (int index : {slot::AssorbenteSim1, slot::AssorbenteSim2})
                if (s.SlotNumber(index) == 0) s.Slot(index) = Variant(0);
            if (s.SlotNumber(slot::AssorbenteSim1) != s.SlotNumber(slot::AssorbenteSim2))
                s.Slot(slot::AssorbenteSim2) = s.Slot(slot::AssorbenteSim1);
            FillAbsorbentList(s, w.cmbAssorbente1, kWithAbsorbentString);
            // The symmetric box's second list offers "full of absorbent" instead of "with
            // absorbent".
            FillAbsorbentList(s, w.cmbAssorbente2, kFullAbsorbentString);
            w.cmbAssorbente1.SetListIndex(AbsorbentChoice(s, slot::AssorbenteSim1));
            w.cmbAssorbente2.SetListIndex(AbsorbentChoice(s, slot::AssorbenteSim2));
            break;
        }
        case 3:
            FillAbsorbentList(s, w.cmbAssorbente1, kWithAbsorbentString);
            FillAbsorbentList(s, w.cmbAssorbente2, kWithAbsorbentString);
            // Double reflex reads each chamber's absorbent from its own slot and does not force
            // the two to match.
            w.cmbAssorbente1.SetListIndex(AbsorbentChoice(s, slot::AssorbenteDR1));
            w.cmbAssorbente2.SetListIndex(AbsorbentChoice(s, slot::AssorbenteDR2));
            break;
        default:
            // Sealed and vented boxes have no absorbent lists, so both lists are emptied and
            // hidden.
            for (ComboBoxState* list : {&w.cmbAssorbente1, &w.cmbAssorbente2}) {
                list->Clear();
                list->Visible = false;
            }
            break;
    }

    // The four types' alignment slots are consecutive from AllineamentoChiusa; for example, type 2
    // reads AllineamentoChiusa + 2.
    w.cmbAllineamento.SetListIndex(s.SlotInteger(slot::AllineamentoChiusa + type));
    w.SetFocus(0);

    const bool sealed = type == 0;
    w.optVuota.Visible = sealed;
    w.optPiena.Visible = sealed;
    if (sealed) {
        // A GraficoChiusa of 0 selects the empty-box option; any other value selects the full-box
        // option.
        if (s.SlotNumber(slot::GraficoChiusa) == 0) SelectOption(w.optVuota, w.optPiena);
        else SelectOption(w.optPiena, w.optVuota);
    }
}

void CaricaFinestraProgetto(ProjectSession& s) {
    ProjectWindow& w = s.frmProgetto;
    // Loading runs once; any later call returns without touching the window.
    if (w.Loaded) return;
    w.Loaded = true;
    // The type and alignment lists wait for the project opener or the driver
    // loader to choose a type.
    w.cmbFunzionamento.Enabled = false;
    w.cmbAllineamento.Enabled = false;
    w.lblAllineamento.Enabled = false;
    // Preference values are loaded only when no project is being loaded; in both cases the window
    // then shows the project values.
    if (!s.CaricamentoProgetto) CaricaValoriPreferenze(s.P(), s.Environment);
    w.RefreshProjectValues(s.P());
}

void MostraFinestreProgetto(ProjectSession& s, bool calcola) {
    // The project window is loaded only while it is hidden, and CaricaFinestraProgetto also
    // returns early once the window is loaded.
    if (!s.frmProgetto.Visible) {
        CaricaFinestraProgetto(s);
        s.frmProgetto.Visible = true;
    }
    if (!s.frmConfigurazione.Visible) {
        s.frmConfigurazione.Loaded = true;
        s.frmConfigurazione.Visible = true;
    }
    // The layout is applied after the project and configuration windows are visible and before the
    // graph window is shown; the calculation runs last, and only when calcola is set.
    s.mdiMainForm.ApplicaLayout(static_cast<int>(s.Setting(tundo_settings::ModoLayout)), true);
    s.frmGrafici.Visible = true;
    if (calcola) CalcolaProgetto(s, false);
}

void SettaTitoliGrafici(ProjectSession& s) {
    // A null project name becomes empty, which gives print titles of " - " followed by the graph
    // title.
    const std::string name = s.Slot(slot::NomeProgetto).isNull() ? std::string() : s.Slot(slot::NomeProgetto).toText();
    const std::string response = s.LanguageString(kResponseTitleString);
    const std::string impedance = s.LanguageString(kImpedanceTitleString);
    s.Response().Title(response);
    s.Response().PrintTitle(name + " - " + response);
    s.Impedance().Title(impedance);
    s.Impedance().PrintTitle(name + " - " + impedance);
    s.mdiMainForm.lblNomeProgetto.Caption = name;
    // Every title update also re-ticks the graph window's flag boxes from the session's enable
    // slots.
    SettaCheckBoxGrafici(s);
}

void SettaCheckBoxGrafici(ProjectSession& s) {
    s.frmGrafici.chkFlagFiltroAttivo.SetTicked(s.SlotBool(slot::FiltroAttivoAbilitato));
    s.frmGrafici.chkFlagFiltroPassivo.SetTicked(s.SlotBool(slot::FiltroPassivoAbilitato));
    s.frmGrafici.chkFlagAmbiente.SetTicked(s.SlotBool(slot::AmbienteAbilitato));
}

}  // namespace zeph
