#include "driver-editor/procedures/driver_wizard.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "common/numbers.h"
#include "common/text_case.h"
#include "common/ui_services.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/value_entry.h"
#include "driver-editor/state/diameter_excursion_inputs.h"

namespace zeph {

namespace {

constexpr PanelSections kMeasuredRead{true, true, false, false, true};
constexpr PanelSections kConfirmRead{true, true, true, true, false};
constexpr PanelSections kConvertedShow{false, true, true, false, false};

// A number as the pop-up shows it: shortest form, the locale's separator.
std::string PopupText(float value) {
    std::string text = Variant(value).toText();
    std::replace(text.begin(), text.end(), '.', LocaleDecimalSeparator());
    return text;
}

}  // namespace

DriverWizard::DriverWizard(ProgramContext& ctx, DriverSlots driverSlots, EditorView& view, WizardHost& host)
    : ctx_(ctx), slots_(driverSlots), view_(view), host_(host) {
    Publish();
}

void DriverWizard::ShowTab(int tab) {
    look_.visibleTab = tab;
    ++look_.tabOpenings;
}

void DriverWizard::AbilitaOk(bool enabled) {
    look_.ok = enabled;
    Publish();
}

void DriverWizard::SetPanel(EditorPanel panel, bool enabled, bool highlighted) {
    look_.Panel(panel) = PanelLook{enabled, highlighted};
}

void DriverWizard::SetBoxes(std::initializer_list<int> fields, bool enabled) {
    for (int field : fields) view_.SetEnabled(field, enabled);
}

bool DriverWizard::Apply(const CheckOutcome& outcome) {
    for (int field : outcome.normalColours) view_.SetMark(field, FieldMark::Normal);
    // What is wrong is told first: the message box takes the focus from the
    // box, which would give a mark made before it its normal colours again.
    if (!outcome.passed && outcome.text.number > 0)
        ctx_.Ui->ShowMessage(LanguageTextOr(ctx_, outcome.text.number, outcome.text.english, outcome.text.values),
                             MessageIcon::Exclamation);
    if (!outcome.passed) {
        if (outcome.feedback == Feedback::Mark || outcome.feedback == Feedback::MarkAndFocus)
            view_.SetMark(outcome.field, FieldMark::Error);
        if (outcome.feedback == Feedback::Focus || outcome.feedback == Feedback::MarkAndFocus)
            view_.SetFocus(outcome.field);
    }
    ctx_.ErroreCalcolo = !outcome.passed;
    return outcome.passed;
}

namespace {

// Every box the derivation reads.
constexpr int kDerivationInputs[] = {parameter::D,   parameter::Re,  parameter::Fs,  parameter::Mms,
                                     parameter::Vas, parameter::Cms, parameter::Qts, parameter::Qes,
                                     parameter::Qms, parameter::Bxl, parameter::Spl};
// The number boxes a calculation and Ok store into the driver, each of which
// may show a value rounded to its decimals.
constexpr int kHeldBoxes[] = {parameter::D,   parameter::Xmx, parameter::Re,  parameter::Fs,  parameter::Mms,
                              parameter::Vas, parameter::Cms, parameter::Qts, parameter::Qes, parameter::Qms,
                              parameter::Bxl, parameter::Spl, parameter::Le,  parameter::Fa,  parameter::Qa,
                              parameter::Slope};

// A box's text that is a number and nothing else ("0.55", "-1,5").
bool IsPlainNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789.,-") == std::string::npos;
}

// The texts of the number boxes a calculation and Ok store.
std::map<int, std::string> BoxTexts(const ParameterFields& fields) {
    std::map<int, std::string> texts;
    for (int box : kHeldBoxes) texts[box] = fields.Text(box);
    return texts;
}

// Ok shows the accepted driver with each box's decimals: a box whose text
// before reads as the value the driver took shows it as typed again ("0.55",
// not "0.550"); a value that the coil conversion changed shows anew.
void KeepTextsOfValuesTaken(ParameterFields& fields, const clsLoudspeaker& driver,
                            const std::map<int, std::string>& before) {
    for (const auto& [box, text] : before) {
        if (IsPlainNumber(text) && fields.Text(box) != text && ParseNumber(text) == driver.ParameterSingle(box))
            fields.SetText(box, text);
    }
}

// Le, Qa and the slope as the driver holds them.
struct HeldLeResponse {
    float le, qa, slope;
};

HeldLeResponse Held(const clsLoudspeaker& driver) {
    return {driver.ParameterSingle(parameter::Le), driver.ParameterSingle(parameter::Qa),
            driver.ParameterSingle(parameter::Slope)};
}

// A calculation stores Le, Qa and the slope as their boxes show them. A value
// that Ok refuses (a slope of 4.5 kept from the driver's file, or typed on
// the next page before going back) is not stored: the driver keeps the three
// it held, and the page that shows them says why.
void KeepWhatOkRefuses(const ParameterFields& fields, clsLoudspeaker& driver, const HeldLeResponse& held) {
    if (CheckLeResponsePanels(fields).passed) return;
    driver.SetParameter(parameter::Le, held.le);
    driver.SetParameter(parameter::Qa, held.qa);
    driver.SetParameter(parameter::Slope, held.slope);
}

}  // namespace

DriverWizard::Calculation DriverWizard::RunCalculation(bool derive, const std::optional<CalcLead>& lead) {
    // A modified driver whose boxes still show what it held is stored as it
    // is: worked out again from the rounded boxes its values would move (Qes
    // 0.499 from Qts 0.444 and Qms 4.000 of a driver with Qes 0.500), and a
    // maker's own Qts, Qes and Qms, which need not agree to the last digit,
    // would be replaced.
    // One that lacks a value the calculation works out (Bl 0 in its file)
    // has it worked out; one whose own Q values and Bl disagree is asked
    // about first, as typed values are.
    const bool asStarted = derive && !lead && mode_ == WizardMode::Modify && DerivationInputsAsStarted();
    if (asStarted && !SettleHeldQualityValues()) return Calculation::NoneChosen;
    const bool untouched = asStarted && DerivationInputsAsStarted() && !LacksWorkedOutValue();
    const HeldLeResponse held = Held(slots_.Altoparlante);
    NoteUserChanges();
    NoteTypedValues();
    if (derive && !untouched && !SettleHeldValues()) return Calculation::NoneChosen;
    CalcResult result =
        CalcolaParametri(view_, slots_.Altoparlante, derive && !untouched, lead ? *lead : Lead());
    if (result.disagreement) {
        // Nothing was written: the typed values stay until the user says
        // which to keep.
        if (!SettleDisagreement(*result.disagreement)) return Calculation::NoneChosen;
        return RunCalculation(derive, lead);
    }
    KeepWhatOkRefuses(view_, slots_.Altoparlante, held);
    if (derive && result.ok()) {
        Derived(result);
        NoteCalculated();
    }
    if (ReportCalculation(ctx_, result, derive, flagMisura() ? nullptr : &view_)) host_.RedrawCurves();
    if (result.ok()) return Calculation::Done;
    CalculationFailed();
    return Calculation::Failed;
}

void DriverWizard::CalculationFailed() {
    // The boxes hold values no driver can be made of (Qts equal to Qms):
    // Ok would store them with the values they failed to give left at 0.
    look_.ok = false;
    Publish();
}

namespace {

// The boxes a calculation works the driver out from, or stores, and that Ok
// takes from the pages: the parameter page's and the measurement panel's.
constexpr int kCalculatedBoxes[] = {parameter::D,   parameter::Xmx, parameter::Re,  parameter::Fs,     parameter::Mms,
                                    parameter::Vas, parameter::Cms, parameter::Qts, parameter::Qes,    parameter::Qms,
                                    parameter::Bxl, parameter::Spl, parameter::Zo,  kFieldZ12,         parameter::F1,
                                    parameter::F2,  parameter::MaTest, parameter::FMa};

}  // namespace

void DriverWizard::NoteCalculated() {
    std::map<int, std::string> texts;
    for (int box : kCalculatedBoxes) texts[box] = view_.Text(box);
    calculatedTexts_ = std::move(texts);
}

bool DriverWizard::CalculatedAsShown() const {
    return calculatedTexts_ && std::all_of(std::begin(kCalculatedBoxes), std::end(kCalculatedBoxes), [this](int box) {
               auto it = calculatedTexts_->find(box);
               return it != calculatedTexts_->end() && it->second == view_.Text(box);
           });
}

bool DriverWizard::CalculateBeforeOk() {
    // A value typed after the calculation (after Back and Forward, the
    // parameter page is open again with Ok lit) is no value the calculation
    // gave: a Qms typed equal to Qts would be taken with the Qes worked out
    // before. The driver Ok takes is one the calculation gives, or none.
    if (!Apply(CheckParameterPanel(view_, flagMisura()))) {
        CalculationFailed();
        return false;
    }
    if (flagMisura()) {
        if (!CalculateFromMeasurement()) {
            CalculationFailed();
            return false;
        }
    } else if (RunCalculation(true) != Calculation::Done) {
        return false;
    }
    return CalculatedAsShown();
}

bool DriverWizard::SettleDisagreement(const Disagreement& disagreement) {
    const int answer = AskWhichToKeep(ctx_, disagreement);
    if (answer < 0) {
        ctx_.ErroreCalcolo = true;
        return false;
    }
    for (int box : disagreement.Replaced(static_cast<std::size_t>(answer))) {
        typed_.erase(box);
        view_.SetText(box, "");
    }
    // The derivation starts where the answer did: its figures were worked
    // out from what it keeps, and a value derived before (Qes 0.380, still
    // in its box beside a Bl kept at 10) would start it elsewhere.
    answerBasis_ = disagreement.options[static_cast<std::size_t>(answer)].basis;
    return true;
}

bool DriverWizard::SettleHeldValues() {
    if (mode_ != WizardMode::Modify) return true;
    HeldValues shown;
    for (const auto& [box, value] : held_)
        if (!typed_.count(box)) shown.emplace(box, value);
    const std::optional<Disagreement> disagreement = HeldMassDisagreement(view_, shown);
    if (!disagreement) return true;
    // The answer empties the boxes it lets go of: the derivation fills them
    // from what was kept.
    if (!SettleDisagreement(*disagreement)) return false;
    NoteUserChanges();
    return true;
}

void DriverWizard::NoteTypedValues() {
    for (int box : kSheetParameters) {
        auto it = derivedTexts_.find(box);
        const std::string before = it == derivedTexts_.end() ? std::string() : it->second;
        if (view_.Text(box) == before) continue;
        if (ReadField(view_, box) > 0.0f) typed_.insert(box);
        else typed_.erase(box);
    }
}

void DriverWizard::ShowDerived() {
    for (int box : kSheetParameters) {
        auto start = startTexts_.find(box);
        const bool filled = start == startTexts_.end() || start->second != view_.Text(box) || derived_.count(box);
        if (!typed_.count(box) && !view_.Text(box).empty() && filled) derived_.insert(box);
        else derived_.erase(box);
        view_.SetDerived(box, derived_.count(box) > 0);
    }
}

namespace {

// The lead of a derivation that starts from an answer's values: its moving
// mass, volume or compliance, and its Q values, Bl or sensitivity.
void StartFromAnswer(CalcLead& lead, const SheetBasis& basis) {
    std::vector<int> quality;
    for (int box : basis) {
        if (std::find(std::begin(kMassParameters), std::end(kMassParameters), box) != std::end(kMassParameters))
            lead.mass = box;
        else
            quality.push_back(box);
    }
    if (!quality.empty()) lead.quality = quality;
}

}  // namespace

CalcLead DriverWizard::Lead() const {
    auto typed = [this](int box) {
        auto it = derivedTexts_.find(box);
        const std::string before = it == derivedTexts_.end() ? std::string() : it->second;
        return view_.Text(box) != before && ReadField(view_, box) > 0.0f;
    };
    CalcLead lead = lastLead_;
    for (int box : kMassParameters) {
        if (typed(box)) {
            lead.mass = box;
            break;
        }
    }
    std::vector<int> quality;
    for (int box : kQualityParameters)
        if (typed(box)) quality.push_back(box);
    if (!quality.empty()) lead.quality = quality;
    lead.typed.assign(typed_.begin(), typed_.end());
    if (answerBasis_) StartFromAnswer(lead, *answerBasis_);
    if (mode_ == WizardMode::Modify) {
        KeepWhatStands(lead);
        lead.held = held_;
        lead.volumeDiameter = volumeDiameter_;
    }
    return lead;
}

namespace {

bool Shows(const ParameterFields& fields, const HeldValues& held, int box) {
    return ReadHeld(fields, held, box) > 0.0f;
}

// Of Mms, Vas and Cms, one given and another not: the group is worked out.
bool LacksMassValue(const ParameterFields& fields, const HeldValues& held) {
    auto shows = [&](int box) { return Shows(fields, held, box); };
    return std::any_of(std::begin(kMassParameters), std::end(kMassParameters), shows) &&
           !std::all_of(std::begin(kMassParameters), std::end(kMassParameters), shows);
}

// Bl (with a moving mass) or the sensitivity not given.
bool LacksBlOrSensitivity(const ParameterFields& fields, const HeldValues& held) {
    return (Shows(fields, held, parameter::Mms) && !Shows(fields, held, parameter::Bxl)) ||
           !Shows(fields, held, parameter::Spl);
}

}  // namespace

bool DriverWizard::LacksWorkedOutValue() const {
    return LacksMassValue(view_, held_) || LacksBlOrSensitivity(view_, held_);
}

void DriverWizard::KeepWhatStands(CalcLead& lead) const {
    auto asStarted = [this](std::initializer_list<int> boxes) {
        return std::none_of(boxes.begin(), boxes.end(), [this](int box) { return userChanged_.count(box) > 0; });
    };
    const bool massAsStarted = asStarted({parameter::Mms, parameter::Vas, parameter::Cms});
    if (!massAsStarted || !asStarted({parameter::Fs})) {
        lead.massKept = MassKept::None;
    } else {
        lead.massKept = asStarted({parameter::D}) ? MassKept::All : MassKept::Compliance;
    }
    // What the driver lacks is worked out from what it holds.
    if (LacksMassValue(view_, held_)) lead.massKept = MassKept::None;
    if (!asStarted({parameter::Qts, parameter::Qes, parameter::Qms, parameter::Bxl, parameter::Spl})) {
        lead.qualityKept = QualityKept::None;
    } else if (!massAsStarted || !asStarted({parameter::Fs, parameter::Re})) {
        lead.qualityKept = QualityKept::QValues;
    } else {
        lead.qualityKept = asStarted({parameter::D}) ? QualityKept::All : QualityKept::QValuesAndBl;
    }
    // Bl from Qes where it lacks, the sensitivity from Bl.
    if (lead.qualityKept == QualityKept::All && LacksBlOrSensitivity(view_, held_))
        lead.qualityKept = QualityKept::QValuesAndBl;
}

void DriverWizard::NoteUserChanges() {
    for (int box : kDerivationInputs) {
        auto it = programTexts_.find(box);
        if (it == programTexts_.end() || it->second != view_.Text(box)) userChanged_.insert(box);
    }
}

void DriverWizard::Derived(const CalcResult& result) {
    volumeDiameter_ = ReadHeld(view_, held_, parameter::D);
    for (int box : kMassParameters) derivedTexts_[box] = view_.Text(box);
    for (int box : kQualityParameters) derivedTexts_[box] = view_.Text(box);
    for (int box : kDerivationInputs) programTexts_[box] = view_.Text(box);
    lastLead_ = result.used;
    answerBasis_.reset();
    ShowDerived();
}

void DriverWizard::ForgetDerivation() {
    // Modify: the values the driver holds, where its boxes show them.
    held_.clear();
    if (mode_ == WizardMode::Modify && slots_.AltoparlantePresente) {
        FieldTexts shown;
        ShowParameters(shown, slots_.Altoparlante, std::vector<int>(std::begin(kHeldBoxes), std::end(kHeldBoxes)));
        for (int box : kHeldBoxes) {
            // Shown with the box's decimals, or as typed when the driver was
            // accepted ("0.55" for its 0.55).
            const float value = slots_.Altoparlante.ParameterSingle(box);
            const std::string& text = view_.Text(box);
            if (text == shown.Text(box) || (IsPlainNumber(text) && ParseNumber(text) == value))
                held_[box] = HeldValue{text, value};
        }
    }
    startTexts_.clear();
    for (int box : kDerivationInputs) startTexts_[box] = view_.Text(box);
    ForgetTypedValues();
    Derived(CalcResult{});
    userChanged_.clear();
    // Nothing of this edit is calculated yet.
    calculatedTexts_.reset();
}

void DriverWizard::KeepHeldValues(clsLoudspeaker& driver, float areaBefore) const {
    for (const auto& [box, held] : held_) {
        if (view_.Text(box) != held.text) continue;
        driver.SetParameter(box, held.value);
        // The area went with the diameter the driver kept.
        if (box == parameter::D) driver.SetParameter(parameter::Sd, areaBefore);
    }
}

bool DriverWizard::DerivationInputsAsStarted() const {
    return std::all_of(std::begin(kDerivationInputs), std::end(kDerivationInputs), [this](int box) {
        auto it = startTexts_.find(box);
        return it != startTexts_.end() && it->second == view_.Text(box);
    });
}

// ---- Arrows ----------------------------------------------------------------------

void DriverWizard::Forward() {
    if (!look_.forward || !look_.Panel(EditorPanel::TabSpecs).enabled) return;
    if (!Apply(CheckSpecificationsPage(view_, slots_.Altoparlante))) return;
    look_.back = true;
    look_.forward = false;
    AbilitaParametri();
}

void DriverWizard::Back() {
    if (!look_.back) return;
    if (look_.Panel(EditorPanel::TabParams).enabled) {
        look_.back = false;
        look_.forward = true;
        // The page opens again as the user left it: opening it rebuilds the
        // coil list on the single coil, and Ok would then store the driver
        // without the two coils chosen there.
        const int coils = view_.CoilIndex();
        AbilitaSpecifiche();
        if (coils > 0) view_.SetCoilIndex(coils);
    } else if (look_.Panel(EditorPanel::TabCurves).enabled) {
        look_.forward = false;
        ShowTab(1);
        Publish();
    }
}

void DriverWizard::TypeChosen(int index) {
    view_.SetTypeIndex(index);
    ApplyTypeRule(view_, slots_.Altoparlante, TypeChange::ByUser);
}

// ---- Buttons ---------------------------------------------------------------------

bool DriverWizard::CalculateFromMeasurement() {
    if (!Apply(CheckMeasurementPanel(view_))) return false;
    clsLoudspeaker& driver = slots_.Altoparlante;
    LeggiParametri(view_, driver, kMeasuredRead);
    if (!driver.ComputesParameters(true)) {
        ShowFileError(ctx_, 11, "");
        ctx_.ErroreCalcolo = true;
        CalculationFailed();
        return false;
    }
    // Showing the derived driver rebuilds the coil list from the stored
    // flag; the coils chosen on the data-sheet page stay chosen, so
    // that Ok converts the driver as the user asked.
    const int coils = view_.CoilIndex();
    CaricaParametri(view_, driver, kMeasuredRead);
    if (coils > 0) {
        CaricaBobine(true);
        view_.SetCoilIndex(coils);
    }
    // The measurement gives the moving mass (from the added mass) and
    // Qms and Qes (from the impedance peak): the others follow from
    // them. Qes worked out again from the 3-decimal Qts and Qms boxes
    // would lose a digit (0.499 for a measured 0.500).
    return RunCalculation(true, CalcLead{parameter::Mms, {parameter::Qes, parameter::Qms}}) == Calculation::Done;
}

void DriverWizard::Calcola() {
    wheelRefusal_.reset();
    if (!look_.calcola) return;
    if (look_.Panel(EditorPanel::Misura).enabled) {
        if (!CalculateFromMeasurement()) return;  // the measurement panel stays open
        AbilitaLeRisposta();
        look_.ok = true;
    } else if (look_.Panel(EditorPanel::Parametri).enabled) {
        CheckOutcome outcome = CheckParameterPanel(view_, flagMisura());
        // Le, Qa and the slope are typed on the page this Calcola opens and
        // cannot be reached from here. A value of theirs that its check
        // refuses (a driver opened or modified with a slope of 4.5) held this
        // page shut without a word: their page opens, showing it refused.
        const bool laterPage = !outcome.passed && !flagMisura() &&
                               (outcome.field == parameter::Le || outcome.field == parameter::Qa ||
                                outcome.field == parameter::Slope);
        if (laterPage) {
            outcome.passed = true;
            outcome.feedback = Feedback::None;
            outcome.text = {};  // told once that page is open
        }
        if (!Apply(outcome)) return;
        if (flagMisura()) {
            AbilitaMisura();
            CalcolaZn(view_);
            CalcolaDn(view_);
        } else {
            const bool okBefore = look_.ok;
            look_.ok = true;
            const Calculation calculation = RunCalculation(true);
            if (calculation == Calculation::NoneChosen) {
                // The typed values disagree and none was chosen: the page
                // stays, showing them as typed.
                look_.ok = okBefore;
                Publish();
                return;
            }
            // A failed derivation keeps the page open with every value as
            // typed, for the user to correct; Ok stays off.
            if (calculation == Calculation::Failed) return;
            AbilitaLeRisposta();
            CalcolaZn(view_);
            CalcolaDn(view_);
            if (laterPage) Apply(CheckLeResponsePanels(view_));
        }
        look_.ok = true;
    } else if (look_.Panel(EditorPanel::Le).enabled && look_.Panel(EditorPanel::Risposta).enabled) {
        if (!Apply(CheckLeResponsePanels(view_))) return;
        look_.ok = true;
        if (RunCalculation(true) == Calculation::Failed) return;
    } else {
        // A locked panel keeps its values out of the derivation, not out of
        // the driver: they are stored, and Ok refuses what Calcola refuses.
        if (!Apply(CheckLeResponsePanels(view_))) return;
        RunCalculation(false);
        look_.ok = true;
    }
    Publish();
}

void DriverWizard::Ok() {
    wheelRefusal_.reset();
    if (!look_.ok) return;
    ctx_.ErroreCalcolo = false;
    bool changed = false;
    if (mode_ != WizardMode::None) {
        // The accepted driver takes Le, Qa and the slope as their boxes show
        // them: Ok refuses what Calcola refuses.
        if (!Apply(CheckLeResponsePanels(view_))) return;
        if (!CalculatedAsShown() && !CalculateBeforeOk()) return;
        ConfermaInserimento();
        if (ctx_.ErroreCalcolo) return;
        changed = true;
        if (mode_ == WizardMode::Modify && backupTaken_)
            changed = !slots_.Altoparlante.SameParameters(slots_.AltoparlanteBackup);
    }
    setAside_ = false;
    slots_.AltoparlantePresente = true;
    if (flagNuovo()) host_.NewDriverAccepted();
    if (changed) host_.DriverChanged();
    DisabilitaPagine();
    RipristinaMenu();
    look_.ok = false;
    look_.back = false;
    look_.forward = false;
    // Accepted, the edit is over: there is nothing left to cancel.
    look_.annulla = false;
    // The accepted driver is present: its parameter tab and the curves tab open.
    ResettaTab();
    if (OpzioneRestituisci) host_.CloseProgram();
}

void DriverWizard::ConfermaInserimento() {
    if (!ctx_.Ui->AskYesNo(ctx_.LanguageString(wizard_text::ConfirmDriver), MessageIcon::None)) {
        ctx_.ErroreCalcolo = true;
        return;
    }
    ctx_.ErroreCalcolo = false;
    slots_.AltoparlanteConfermato = true;
    clsLoudspeaker& driver = slots_.Altoparlante;
    // Modify of a present driver cannot change its coils (the coil list is
    // disabled on the single-coil item): the driver keeps the coil flag it had
    // when Modify started, and its values, which were converted when it was
    // made, are not converted again.
    const bool keepCoils = mode_ == WizardMode::Modify && backupTaken_;
    // The curves on screen were drawn from the driver as it stands now. A
    // value typed since the last calculation (a slope, Fa or Le left without
    // Enter, or one whose check refused the calculation), the angle box and
    // the coil conversion reach the driver only here: the accepted driver is
    // then drawn again, as it shows when its file is opened again.
    const clsLoudspeaker drawn = driver.Copy();
    LeggiParametri(view_, driver, kConfirmRead);
    // A value the box still shows as the driver held it stays as it was,
    // not rounded to the box's decimals.
    if (mode_ == WizardMode::Modify) KeepHeldValues(driver, drawn.ParameterSingle(parameter::Sd));
    // The accepted driver takes the angle its box shows, and its off-axis
    // curve is drawn there.
    StoreOffAxisAngle(view_, driver);
    if (keepCoils) {
        driver.SetParameter(parameter::DoubleCoil, slots_.AltoparlanteBackup.Parameter(parameter::DoubleCoil));
    } else {
        driver.ComputersDoubleCoilParameters(std::max(view_.CoilIndex(), 0));
    }
    const std::map<int, std::string> shown = BoxTexts(view_);
    CaricaParametri(view_, driver, kConvertedShow);
    KeepTextsOfValuesTaken(view_, driver, shown);
    if (!driver.SameParameters(drawn)) host_.RedrawCurves();
    RipristinaMenu();
    ResettaTab();
}

void DriverWizard::Annulla() {
    if (!look_.annulla) return;
    DisabilitaPagine();
    RipristinaColoriCampi();
    ForgetTypedValues();
    if (!flagNuovo()) {
        if (backupTaken_) {
            slots_.AltoparlantePresente = true;
            slots_.Altoparlante = slots_.AltoparlanteBackup.Copy();
            CaricaParametri(view_, slots_.Altoparlante, PanelSections::All());
            host_.RedrawCurves();
        }
    } else if (setAside_) {
        // The driver that New or Measure started over comes back as it was.
        setAside_ = false;
        slots_.AltoparlantePresente = true;
        slots_.Altoparlante = slots_.AltoparlanteBackup.Copy();
        CaricaParametri(view_, slots_.Altoparlante, PanelSections::All());
        host_.DriverBroughtBack();
    } else {
        AzzeraAltoparlante();
    }
    // The menus follow the driver now restored, as they stood before the
    // command: those of a driver brought back, or of none.
    RipristinaMenu();
    host_.SetDriverNameCaption(TrimBlanks(slots_.Altoparlante.Name()));
    ResettaTab();
    ctx_.ErroreCalcolo = true;
    host_.ImpostaMenu();
    look_.annulla = false;
    look_.ok = false;
    Publish();
}

// ---- Locks -------------------------------------------------------------------------

void DriverWizard::LockClicked(int index) {
    if (index < 0 || index > 1 || !look_.locks[index].enabled) return;
    const EditorPanel panel = index == 0 ? EditorPanel::Le : EditorPanel::Risposta;
    if (!look_.Panel(panel).enabled) {
        ctx_.Ui->ShowMessage(ctx_.LanguageString(wizard_text::LockWarning) + "\r\n" +
                                 ctx_.LanguageString(index == 0 ? wizard_text::UnlockLe : wizard_text::UnlockResponse),
                             MessageIcon::Critical);
        SetPanel(panel, true, true);
        look_.locks[index].picture = LockPicture::Unlocked;
    } else {
        SetPanel(panel, false, false);
        look_.locks[index].picture = LockPicture::Locked;
    }
    Publish();
}

// ---- Value pop-up inputs ------------------------------------------------------------

void DriverWizard::InputSd(const ValuePopup& popup) {
    const float sd = slots_.Altoparlante.ParameterSingle(parameter::Sd);
    // Shown rounded as the boxes show their values.
    const std::string shown = FormatSingle(sd, kAreaDecimals);
    PopupValue area{false, shown, sd};
    popup(parameter::D, ctx_.LanguageString(wizard_text::DiaphragmArea), "", area, nullptr);
    // Ok on the area as shown enters nothing: the diameter the user typed
    // since the driver's area was last set stays.
    if (area.text == shown) return;
    ApplyAreaInput(view_, slots_.Altoparlante, area.number);
}

void DriverWizard::InputHbHt(const ValuePopup& popup) {
    const std::string unit = " (" + ctx_.LanguageString(wizard_text::Millimetres) + "):";
    PopupValue hb{false, hb_ > 0 ? PopupText(hb_) : "", hb_};
    PopupValue ht{false, ht_ > 0 ? PopupText(ht_) : "", ht_};
    popup(parameter::Xmx, ctx_.LanguageString(wizard_text::CoilHeight) + unit,
          ctx_.LanguageString(wizard_text::GapHeight) + unit, hb, &ht);
    if (ApplyHeightsInput(view_, hb.number, ht.number)) {
        hb_ = hb.number;
        ht_ = ht.number;
    }
}

// ---- Boxes -------------------------------------------------------------------------

void DriverWizard::EnterPressed(int field) {
    wheelRefusal_.reset();
    if (!EnterCompletes(field)) return;
    // Enter stores Le, Qa and the slope as Calcola does, and refuses what
    // Calcola refuses.
    if (!Apply(CheckLeResponsePanels(view_))) return;
    RunCalculation(true);
}

void DriverWizard::Step(int field, int direction) {
    wheelRefusal_.reset();
    const bool derives = StepDerives(lastFocused_);
    // A step in the Le, Qa, Fa or slope box stores them as Enter does, and
    // refuses what Enter and Ok refuse: the box keeps the stepped value,
    // marked, and the driver the one it had. A step elsewhere stores them
    // only as Ok would take them.
    if (derives && !SettleHeldValues()) return;
    const HeldLeResponse held = Held(slots_.Altoparlante);
    auto accept = [this, field] { return !EnterCompletes(field) || Apply(CheckLeResponsePanels(view_)); };
    std::optional<CalcResult> result = ScorriValore(view_, slots_.Altoparlante, field, direction, lastFocused_,
                                                    [this] {
                                                        NoteUserChanges();
                                                        NoteTypedValues();
                                                        return Lead();
                                                    },
                                                    accept);
    if (!result) return;
    if (result->disagreement) {
        // The stepped value disagrees with other typed values: nothing was
        // derived or stored; once the user chose, the calculation runs on
        // what was kept.
        if (SettleDisagreement(*result->disagreement)) RunCalculation(derives);
        return;
    }
    KeepWhatOkRefuses(view_, slots_.Altoparlante, held);
    if (derives && result->ok()) {
        Derived(*result);
        NoteCalculated();
    }
    if (ReportCalculation(ctx_, *result, derives, flagMisura() ? nullptr : &view_)) host_.RedrawCurves();
    if (!result->ok()) CalculationFailed();
}

void DriverWizard::WheelStep(int field, int rotation) {
    // A message box of a refused notch takes the focus for a moment, and
    // gives it back to the box: the run of notches goes on.
    const bool told = wheelRefusal_ && wheelRefusal_->field == field && wheelRefusal_->text == view_.Text(field);
    CountingUiServices said(*ctx_.Ui, told);
    {
        ScopedFlag<UiServices*> route(ctx_.Ui, &said);
        Step(field, rotation < 0 ? -1 : +1);
    }
    if (said.shown > 0) wheelRefusal_ = WheelRefusal{field, view_.Text(field)};
}

void DriverWizard::FieldFocused(int field) {
    if (wheelRefusal_ && wheelRefusal_->field != field) wheelRefusal_.reset();
    lastFocused_ = field;
    if (host_.HelpPaneOn()) host_.ShowFieldHelp(field);
}

void DriverWizard::ListFocused(bool typeList) {
    if (host_.HelpPaneOn()) host_.ShowFieldHelp(typeList ? 0 : -1);
}

void DriverWizard::FieldLeft(int field) { view_.SetMark(field, FieldMark::Normal); }

}  // namespace zeph
