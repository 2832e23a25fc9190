#pragma once
// The input wizard of the driver editor: the New, Measure and Modify modes
// over the current driver, the data-sheet page and the parameter page with
// their panels, the arrows and the Calcola, Ok and Annulla buttons, the lock
// images of the Le and response panels, and the Sd and Hb/Ht inputs.
//
// The main window owns the driver objects and the flags and hands them over in
// DriverSlots; it implements WizardHost for what lies outside the input panel
// (menus, the properties dialog, the graph, the program's exit).
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "common/program_context.h"
#include "driver-editor/state/field_checks.h"
#include "driver-editor/state/parameter_panels.h"
#include "driver-editor/procedures/thiele_small_calculator.h"
#include "driver-editor/state/wizard_view.h"

namespace zeph {

class clsLoudspeaker;

// The main window's driver state the wizard works on.
struct DriverSlots {
    clsLoudspeaker& Altoparlante;         // the current driver
    clsLoudspeaker& AltoparlanteBackup;   // copy taken when Modify starts
    bool& AltoparlantePresente;           // a driver is loaded or confirmed
    bool& AltoparlanteConfermato;         // the edited driver was accepted with Ok
};

// Menu items the editor sets when it gives the menus back.
struct MenuStates {
    bool file = true, driver = true;      // the two menus of the bar
    bool nuovo = true, apri = true, misura = true;
    bool proprieta = false, modifica = false;
    bool salva = false;
    bool operator==(const MenuStates&) const = default;
};

// What the wizard needs of the main window outside the input panel.
class WizardHost {
public:
    virtual ~WizardHost() = default;
    // The driver's properties dialog (name, author, date, notes), modal;
    // false when the user cancels.
    virtual bool ShowProperties() = 0;
    // The menu bar on or off (DisabilitaBarraMenu and back).
    virtual void SetMenuBarEnabled(bool enabled) = 0;
    // RipristinaMenu: the menu items as given, the graph enabled.
    virtual void SetMenus(const MenuStates& menus) = 0;
    // ImpostaMenu of the driver files: the menus for the present driver.
    virtual void ImpostaMenu() = 0;
    // The driver's name in the menu bar.
    virtual void SetDriverNameCaption(const std::string& name) = 0;
    virtual void ClearGraph() = 0;
    // AggiornaCurveAltoparlante: redraws the driver's curves.
    virtual void RedrawCurves() = 0;
    // The driver became another one (New, Measure): the joins made on the
    // curves tab for the previous driver are forgotten.
    virtual void ForgetJoins() {}
    // Ok with "/c" on the command line: the program ends, saving the driver back.
    virtual void CloseProgram() = 0;
    // New or Measure starts over a present driver, which the wizard keeps in
    // the backup: the host keeps what it shows of it (curves, file, flags).
    virtual void DriverSetAside() {}
    // Cancel brought the kept driver back: the host shows it as it was.
    virtual void DriverBroughtBack() {}
    // Ok accepted a new driver, or a modified one that differs from what it
    // was: it has changes that are not saved.
    virtual void DriverChanged() {}
    // Ok accepted a driver entered with New or Measure: it has no file yet.
    virtual void NewDriverAccepted() {}
    // The help pane is on (settings item 7): show the help of a field (-1: none).
    virtual bool HelpPaneOn() const { return false; }
    virtual void ShowFieldHelp(int field) { (void)field; }
};

enum class WizardMode { None, New, Measure, Modify };

// Language strings the wizard uses.
namespace wizard_text {
constexpr int Cancel = 14;
constexpr int Ok = 15;
constexpr int Parameters = 16;        // caption of the confirmation question
constexpr int CoilHeight = 19;        // Hb
constexpr int GapHeight = 20;         // Ht
constexpr int ConfirmDriver = 24;     // "accept the driver?"
constexpr int SingleCoil = 70;
constexpr int TwoCoils = 73;
constexpr int Parallel = 74;
constexpr int Series = 75;
constexpr int LockWarning = 169;
constexpr int UnlockLe = 170;
constexpr int UnlockResponse = 171;
constexpr int DiaphragmArea = 272;    // Sd caption
constexpr int Millimetres = 297;
}  // namespace wizard_text

// The value pop-up beside a box: one or two values, edited and handed back.
// A value whose text begins with "*" is shown read-only without the star.
struct PopupValue {
    bool isText = false;  // text values come back as the box text, numbers through ParseNumber
    std::string text;     // shown in the box
    float number = 0;     // the value handed back for a number: still this one
                          // when the box's text is still `text`
};
using ValuePopup = std::function<void(int besideField, const std::string& caption1, const std::string& caption2,
                                      PopupValue& value1, PopupValue* value2)>;

class DriverWizard {
public:
    DriverWizard(ProgramContext& ctx, DriverSlots driverSlots, EditorView& view, WizardHost& host);

    // "/c" on the command line: Ok ends the program.
    bool OpzioneRestituisci = false;

    // ---- Menu commands -------------------------------------------------------
    void Nuovo();      // New
    void Misura();     // Measure
    void Modifica();   // Modify

    // ---- Buttons and arrows ------------------------------------------------------
    void Calcola();    // cmdCalcola
    void Ok();         // cmdOk
    void Annulla();    // cmdAnnulla
    void Forward();    // imgForward
    void Back();       // imgBack
    // The user chose a type in the type list.
    void TypeChosen(int index);
    // imgLockUnlock(index): 0 the Le panel, 1 the response panel.
    void LockClicked(int index);
    // The Sd and Hb/Ht buttons: open the value pop-up through `popup`.
    void InputSd(const ValuePopup& popup);
    void InputHbHt(const ValuePopup& popup);

    // ---- Boxes --------------------------------------------------------------
    // Enter in a box: the Le, Qa, Fa and slope boxes complete the parameters
    // once Le, Qa and the slope pass the checks Calcola gives them.
    void EnterPressed(int field);
    // +/- images and arrow keys in a steppable box.
    void Step(int field, int direction);
    // One notch of the mouse wheel over a steppable box (the sign of
    // `rotation` gives the direction): a step, whose refusal is told once
    // for a run of refused notches, not once a notch.
    void WheelStep(int field, int rotation);
    // Focus entry of a box (IndiceCampoAttivo, help).
    void FieldFocused(int field);
    // Focus entry of the type list (true) or the coil list: help.
    void ListFocused(bool typeList);
    // Focus exit of a box: normal colours.
    void FieldLeft(int field);
    int IndiceCampoAttivo() const { return lastFocused_; }

    // ---- For the driver files -----------------------------------------------
    // After a driver is opened: all sections shown, the tabs reset, the lock
    // images greyed.
    void DriverLoaded();
    // ResettaTab.
    void ResettaTab();
    // AbilitaOk / DisabilitaOk: after a driver is opened with "/c" the Ok
    // button hands it back.
    void AbilitaOk(bool enabled);

    // ---- State ------------------------------------------------------------------
    WizardMode Mode() const { return mode_; }
    bool flagNuovo() const { return mode_ == WizardMode::New || mode_ == WizardMode::Measure; }
    bool flagMisura() const { return mode_ == WizardMode::Measure; }
    bool flagModifica() const { return mode_ == WizardMode::Modify; }
    const WizardLook& Look() const { return look_; }
    // An edit is open on its pages: its properties were confirmed and what
    // the user types there is not accepted yet. Cancelled in the properties
    // dialog, an edit holds nothing typed, though Annulla stays offered.
    bool EntryOpen() const {
        return look_.annulla &&
               (look_.Panel(EditorPanel::TabSpecs).enabled || look_.Panel(EditorPanel::TabParams).enabled);
    }

private:
    void Publish() { view_.ShowLook(look_); }
    void ShowTab(int tab);
    void SetPanel(EditorPanel panel, bool enabled, bool highlighted);
    void SetBoxes(std::initializer_list<int> fields, bool enabled);
    bool Apply(const CheckOutcome& outcome);
    // What became of a calculation.
    enum class Calculation {
        Done,
        // The derivation failed: told, nothing stored, every box as it was,
        // and Ok disabled until a calculation succeeds.
        Failed,
        // Typed values disagreed and the user chose none to keep: nothing
        // was derived or stored.
        NoneChosen,
    };
    // A calculation through the calculator, its error report and the redraw.
    // The derivation starts from `lead`, else from the values the user
    // typed (Lead).
    Calculation RunCalculation(bool derive, const std::optional<CalcLead>& lead = std::nullopt);
    // After a failed derivation: Ok off.
    void CalculationFailed();
    // The measurement panel's Calcola: the driver worked out from the
    // measurement, then completed. False when a check or the calculation
    // failed, or typed values disagree and none was chosen.
    bool CalculateFromMeasurement();
    // After a calculation that succeeded: the texts it left in the boxes
    // the driver takes from the pages (NoteCalculated). Whether every such
    // box still shows them.
    void NoteCalculated();
    bool CalculatedAsShown() const;
    // Ok over boxes edited since the last calculation, or with none yet: the
    // page's checks and the calculation first, as Calcola runs them. False,
    // and Ok off, when they fail; false when typed values disagree and none
    // was chosen.
    bool CalculateBeforeOk();
    // Typed values disagree: asks which to keep. The values not kept are
    // no longer typed, and their boxes are emptied for the derivation to
    // fill. False when the user cancels.
    bool SettleDisagreement(const Disagreement& disagreement);
    // Modify: the driver's own Mms, Vas and Cms that its boxes still show
    // and that disagree are asked about before a derivation reads one of
    // them, as typed values are. False when the user cancels.
    bool SettleHeldValues();
    // Modify, nothing changed yet: the driver's own Qts, Qes, Qms and Bl
    // that its boxes show and that disagree at their own digits (Bl 10
    // beside Qts 0.33 and Qes 0.38) are asked about before Calculate takes
    // them. False when the user cancels.
    bool SettleHeldQualityValues();
    // Before a calculation: the boxes of Mms, Vas, Cms and the Q group the
    // user typed over since the last derivation hold typed values (an
    // emptied one no longer does).
    void NoteTypedValues();
    // After a derivation: the boxes it filled are shown as derived.
    void ShowDerived();
    // A driver loaded, an edit begun or cancelled: no box holds a typed or
    // a derived value.
    void ForgetTypedValues();
    // What the next derivation starts from: the boxes of Mms, Vas, Cms and
    // of the Q group whose text changed since the last derivation (or since
    // the edit began), else what the last derivation started from.
    CalcLead Lead() const;
    // Modify: what the derivation leaves as its boxes show it, the user
    // having changed neither it nor anything it follows from (an Fs or Re
    // corrected leaves the driver's Qts, Qes and Qms as they were).
    void KeepWhatStands(CalcLead& lead) const;
    // Before a calculation: the boxes the derivation reads whose text is no
    // longer what the edit's start or the last derivation put there.
    void NoteUserChanges();
    // After a derivation: its texts and what it started from are kept.
    void Derived(const CalcResult& result);
    // At the start of an edit: the boxes as they stand, nothing derived yet.
    void ForgetDerivation();
    // Modify: the boxes the derivation reads still show what they showed
    // when the edit began.
    bool DerivationInputsAsStarted() const;
    // The boxes lack a value the derivation works out: one of Mms, Vas and
    // Cms beside another, Bl beside a moving mass, or the sensitivity.
    bool LacksWorkedOutValue() const;
    // Ok in Modify: the driver takes back the values that its boxes still
    // show as it held them; `areaBefore` is its area before the boxes were
    // read, which goes with a diameter kept so.
    void KeepHeldValues(clsLoudspeaker& driver, float areaBefore) const;

    void StartEmpty(WizardMode mode);
    void AzzeraAltoparlante();
    // New and Measure: the stored curves, their flag and the join frequencies cleared.
    void ForgetMeasurements();
    void IniziaInserimento();
    void AbilitaSpecifiche();
    void AbilitaParametri();
    void AbilitaMisura();
    void AbilitaLeRisposta();
    void DisabilitaPagine();
    void RipristinaColoriCampi();
    void RipristinaMenu();
    void DisabilitaMenu();
    void ConfermaInserimento();
    void CaricaBobine(bool threeItems);
    void GreyLocks();

    ProgramContext& ctx_;
    DriverSlots slots_;
    EditorView& view_;
    WizardHost& host_;
    WizardLook look_;
    WizardMode mode_ = WizardMode::None;
    bool backupTaken_ = false;
    // New or Measure set a present driver aside in the backup.
    bool setAside_ = false;
    int lastFocused_ = -1;
    // The box whose last wheel notch was refused, and the text it left
    // there; told once, the refusal is not told again while the wheel keeps
    // turning over that box.
    struct WheelRefusal {
        int field;
        std::string text;
    };
    std::optional<WheelRefusal> wheelRefusal_;
    float hb_ = 0, ht_ = 0;
    // The texts of the derived boxes after the last derivation, and what it
    // started from.
    std::map<int, std::string> derivedTexts_;
    CalcLead lastLead_;
    // The values the answer to a disagreement keeps: the next derivation
    // starts from them.
    std::optional<SheetBasis> answerBasis_;
    // The texts of the boxes the derivation reads when the edit began.
    std::map<int, std::string> startTexts_;
    // Modify: the driver's own values of the boxes that showed them when
    // the edit began, with the texts they showed.
    HeldValues held_;
    // The diameter the Vas box's volume goes with: as the edit began, then
    // as the last derivation read it.
    float volumeDiameter_ = 0.0f;
    // Their texts as the start or the last derivation left them, and those
    // the user has changed since the edit began.
    std::map<int, std::string> programTexts_;
    std::set<int> userChanged_;
    // The boxes of Mms, Vas, Cms and the Q group that hold a value the user
    // typed in this edit, and those that show a derived value.
    std::set<int> typed_;
    std::set<int> derived_;
    // The texts of the boxes the driver takes from the pages as the last
    // calculation that succeeded in this edit left them; none before one.
    std::optional<std::map<int, std::string>> calculatedTexts_;
};

}  // namespace zeph
