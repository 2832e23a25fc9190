// DriverWizard, continued: the start of each mode (New, Measure, Modify)
// and the pages it shows, the menus it takes and gives back, the state
// after a driver is opened.
#include "driver-editor/procedures/driver_wizard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/variant.h"
#include "data/loudspeaker.h"
#include "driver-editor/state/parameter_panels.h"

namespace zeph {

namespace {

constexpr PanelSections kLeResponse{false, false, true, true, false};

// Boxes of the data-sheet page.
constexpr int kSpecBoxes[] = {1, 2, 3, 4, 5, 6, 37, 38, 39, 43, 44, 49};

}  // namespace

// ---- Mode start ------------------------------------------------------------------

void DriverWizard::Nuovo() { StartEmpty(WizardMode::New); }

void DriverWizard::Misura() { StartEmpty(WizardMode::Measure); }

void DriverWizard::StartEmpty(WizardMode mode) {
    mode_ = mode;
    backupTaken_ = false;
    // The driver on screen is kept until the new one is accepted: Cancel
    // brings it back with its curves. One set aside by a New or Measure
    // whose properties were cancelled is still the one to bring back, not
    // the emptied driver that command left.
    if (!setAside_ && slots_.AltoparlantePresente) {
        setAside_ = true;
        slots_.AltoparlanteBackup = slots_.Altoparlante.Copy();
        host_.DriverSetAside();
    }
    AzzeraAltoparlante();
    ForgetMeasurements();
    CaricaParametri(view_, slots_.Altoparlante, kLeResponse);
    // A new driver takes the FLe default of the type the list shows, as when
    // the user chooses that type.
    if (view_.TypeIndex() >= 0) ApplyTypeRule(view_, slots_.Altoparlante, TypeChange::ByUser);
    IniziaInserimento();
}

void DriverWizard::Modifica() {
    setAside_ = false;
    backupTaken_ = slots_.AltoparlantePresente;
    if (backupTaken_) slots_.AltoparlanteBackup = slots_.Altoparlante.Copy();
    mode_ = WizardMode::Modify;
    IniziaInserimento();
}

void DriverWizard::AzzeraAltoparlante() {
    for (int i = 0; i <= slots_.Altoparlante.ParameterCount(); ++i)
        if (view_.HasField(i)) view_.SetText(i, "");
    view_.SetText(kFieldZ12, "");  // worked out from Re and Zo, which are now empty
    clsLoudspeaker& d = slots_.Altoparlante;
    d.SetParameter(parameter::Le, 0.0f);
    d.SetParameter(parameter::Fa, 99999.0f);
    d.SetParameter(parameter::Qa, 0.707f);
    d.SetParameter(parameter::Slope, 0.0f);
    d.SetParameter(parameter::FLe, 1.0f);
    d.SetParameter(parameter::Name, std::string());
    // The area, the shape of a non-round diaphragm and the impedance at FLe
    // were the shown driver's: the new one takes its area from its own
    // diameter when its panel is read, and its ZFLe from its own Re and Le.
    d.SetParameter(parameter::Sd, 0.0f);
    d.SetParameter(parameter::Width, 0.0f);
    d.SetParameter(parameter::ZFLe, 0.0f);
    host_.SetDriverNameCaption("");
    host_.ClearGraph();
    slots_.AltoparlantePresente = false;
}

void DriverWizard::ForgetMeasurements() {
    // The measured curves, their flag and the join frequencies belong to the
    // driver that was shown: a new driver starts as its bare model, or it
    // would draw the other driver's measurements.
    clsLoudspeaker& d = slots_.Altoparlante;
    d.ClearCurves();
    d.SetParameter(parameter::CurvesPresent, Variant(0.0f));
    d.SetParameter(parameter::FJoinResponse, Variant(0.0f));
    d.SetParameter(parameter::FJoinImpedance, Variant(0.0f));
    host_.ForgetJoins();
}

void DriverWizard::IniziaInserimento() {
    ForgetDerivation();
    look_.ok = false;
    look_.annulla = true;
    Publish();
    if (!host_.ShowProperties()) {
        ctx_.ErroreCalcolo = false;
        return;
    }
    DisabilitaPagine();
    DisabilitaMenu();
    look_.forward = true;
    AbilitaSpecifiche();
}

// ---- Pages -------------------------------------------------------------------------

void DriverWizard::AbilitaSpecifiche() {
    ShowTab(0);
    SetPanel(EditorPanel::TabSpecs, true, false);
    SetPanel(EditorPanel::Specifiche, true, true);
    Publish();
    for (int field : kSpecBoxes) view_.SetEnabled(field, true);
    view_.SetTypeListEnabled(true);
    CaricaBobine(true);
    if (view_.TypeIndex() < 0) {
        view_.SetTypeIndex(0);
        ApplyTypeRule(view_, slots_.Altoparlante, TypeChange::ByProgram);
    }
    if (view_.TypeIndex() == kTypeWoofer) view_.SetCoilListEnabled(true);
    if (slots_.AltoparlantePresente) {
        view_.SetTypeListEnabled(false);
        view_.SetCoilListEnabled(false);
    }
    look_.calcola = false;
    Publish();
    view_.SetText(parameter::Name, slots_.Altoparlante.Name());
    view_.SetFocus(parameter::Name);
}

void DriverWizard::CaricaBobine(bool threeItems) {
    view_.FillCoilList(threeItems ? CoilList::ThreeItems : CoilList::SingleCoilOnly);
}

void DriverWizard::AbilitaParametri() {
    DisabilitaPagine();
    look_.calcola = true;
    DisabilitaMenu();
    GreyLocks();
    ShowTab(1);
    const bool measure = flagMisura();
    SetPanel(EditorPanel::TabParams, true, false);
    SetPanel(EditorPanel::Parametri, true, true);
    look_.inputButtonsHighlighted = true;
    if (!measure) {
        SetPanel(EditorPanel::Mms, true, true);
        SetPanel(EditorPanel::Qt, true, true);
    }
    Publish();
    SetBoxes({parameter::D, parameter::Xmx, parameter::Re, parameter::Fs}, true);
    if (!measure) {
        SetBoxes(
            {parameter::Mms, parameter::Vas, parameter::Cms, parameter::Qts, parameter::Qms, parameter::Qes,
             parameter::Bxl, parameter::Spl, kFieldFle, parameter::Le, parameter::Fa, parameter::Qa, parameter::Slope},
            true);
    }
    view_.SetFocus(parameter::D);
}

void DriverWizard::AbilitaMisura() {
    SetPanel(EditorPanel::Parametri, false, false);
    SetPanel(EditorPanel::Misura, true, true);
    look_.inputButtonsHighlighted = false;
    Publish();
    SetBoxes({parameter::Zo, parameter::F1, parameter::F2, parameter::MaTest, parameter::FMa, kFieldZ12}, true);
    view_.SetFocus(parameter::Zo);
}

void DriverWizard::AbilitaLeRisposta() {
    DisabilitaPagine();
    DisabilitaMenu();
    ShowTab(1);
    SetPanel(EditorPanel::TabParams, true, false);
    SetPanel(EditorPanel::Le, true, true);
    SetPanel(EditorPanel::Risposta, true, true);
    // The lock images are usable while the driver holds measured curves: the
    // user may then keep Le and the roll-off out of the calculation.
    const bool usable = slots_.Altoparlante.CurvesPresent();
    for (auto& lock : look_.locks) lock = LockLook{usable, usable ? LockPicture::Unlocked : LockPicture::Greyed};
    Publish();
    SetBoxes({kFieldFle, parameter::Le, parameter::Fa, parameter::Qa, parameter::Slope}, true);
    view_.SetFocus(parameter::Le);
}

void DriverWizard::DisabilitaPagine() {
    for (EditorPanel p : {EditorPanel::Specifiche, EditorPanel::Parametri, EditorPanel::Mms, EditorPanel::Qt,
                          EditorPanel::Le, EditorPanel::Risposta, EditorPanel::Misura})
        SetPanel(p, false, false);
    look_.inputButtonsHighlighted = false;
    Publish();
    for (int i = 0; i <= slots_.Altoparlante.ParameterCount(); ++i)
        if (view_.HasField(i)) view_.SetEnabled(i, false);
    view_.SetEnabled(kFieldZ12, false);
    view_.ClearHelp();
    view_.SetTypeListEnabled(false);
    view_.SetCoilListEnabled(false);
}

void DriverWizard::RipristinaColoriCampi() {
    for (int i = 0; i <= slots_.Altoparlante.ParameterCount(); ++i)
        if (view_.HasField(i)) view_.SetMark(i, FieldMark::Normal);
}

void DriverWizard::DisabilitaMenu() {
    host_.SetMenuBarEnabled(false);
    look_.tabEnabled = {false, false, false};
    Publish();
}

void DriverWizard::RipristinaMenu() {
    look_.ok = false;
    look_.calcola = false;
    Publish();
    MenuStates menus;
    menus.proprieta = menus.modifica = slots_.AltoparlantePresente;
    menus.salva = slots_.AltoparlantePresente && slots_.AltoparlanteConfermato;
    host_.SetMenuBarEnabled(true);
    host_.SetMenus(menus);
}

void DriverWizard::ResettaTab() {
    const bool present = slots_.AltoparlantePresente;
    look_.tabEnabled = {true, present, present};
    SetPanel(EditorPanel::TabSpecs, false, false);
    SetPanel(EditorPanel::TabParams, false, false);
    // The curves tab stays usable whenever a driver is present.
    SetPanel(EditorPanel::TabCurves, present, false);
    Publish();
}

void DriverWizard::GreyLocks() {
    for (auto& lock : look_.locks) lock = LockLook{false, LockPicture::Greyed};
}

void DriverWizard::ForgetTypedValues() {
    typed_.clear();
    derived_.clear();
    for (int box : kSheetParameters) view_.SetDerived(box, false);
}

void DriverWizard::DriverLoaded() {
    ForgetTypedValues();
    CaricaParametri(view_, slots_.Altoparlante, PanelSections::All());
    GreyLocks();
    ResettaTab();
}

namespace {

// A driver's own value as the check of typed values reads it: at the digits
// of its shortest form, at most its box's ("0.33" for its 0.33 shown as
// 0.330, "0.393" for its 0.3925): a maker's figures need not agree to the
// last digit.
std::string OwnDigits(float value, int box) {
    std::string text = Variant(value).toText();
    const std::size_t point = text.find('.');
    if (point != std::string::npos && static_cast<int>(text.size() - point - 1) > DerivedDecimals(box))
        return FormatSingle(value, DerivedDecimals(box));
    std::replace(text.begin(), text.end(), '.', LocaleDecimalSeparator());
    return text;
}

}  // namespace

bool DriverWizard::SettleHeldQualityValues() {
    if (mode_ != WizardMode::Modify) return true;
    // The driver's own Qts, Qes, Qms and Bl (with a moving mass) that its
    // boxes still show, checked as typed values are.
    FieldTexts own;
    own.SetTypeIndex(view_.TypeIndex());
    for (int box : {parameter::D, parameter::Re, parameter::Fs}) own.SetText(box, view_.Text(box));
    for (int box : kSheetParameters) own.SetText(box, view_.Text(box));
    CalcLead lead;
    const bool withMass = ReadHeld(view_, held_, parameter::Mms) > 0.0f;
    for (int box : {parameter::Qts, parameter::Qes, parameter::Qms, parameter::Bxl}) {
        auto it = held_.find(box);
        if (it == held_.end() || it->second.text != view_.Text(box) || !(it->second.value > 0.0f)) continue;
        if (box == parameter::Bxl && !withMass) continue;
        own.SetText(box, OwnDigits(it->second.value, box));
        lead.typed.push_back(box);
    }
    if (lead.typed.size() < 3) return true;
    clsLoudspeaker scratch;
    const std::optional<Disagreement> disagreement = CalcolaParametri(own, scratch, true, lead).disagreement;
    if (!disagreement) return true;
    if (!SettleDisagreement(*disagreement)) return false;
    NoteUserChanges();
    return true;
}

}  // namespace zeph
