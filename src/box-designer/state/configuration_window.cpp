#include "box-designer/state/configuration_window.h"

#include <cmath>
#include <utility>

#include "common/numbers.h"
#include "common/program_context.h"
#include "data/loudspeaker.h"
#include "data/project_record.h"

namespace zeph {

namespace {
std::string Show(const Variant& value, int decimals) {
    return FormatNumber(value.isNull() ? Variant(0) : value, decimals);
}

// The decimals both columns show.
constexpr int kShownDecimals = 2;

// Whether a configured value differs from the driver's as both are shown:
// values nearer than half a unit of the last decimal shown differ only in
// which way their rounding went (89.6549 and 89.6551 show 89.65 and 89.66)
// and count as the same.
bool DiffersAsShown(double configured, double driver, const std::string& configuredText,
                    const std::string& driverText) {
    if (configuredText == driverText) return false;
    return !(std::fabs(configured - driver) < 0.5 * std::pow(10.0, -kShownDecimals));
}

double NumberOf(const Variant& value) { return value.isNull() ? 0.0 : value.toDouble(); }
}  // namespace

AddedValueKey ClassifyAddedValueKey(int keyAscii) {
    if (keyAscii >= '0' && keyAscii <= '9') return AddedValueKey::Pass;
    switch (keyAscii) {
        case ',':
        case '.':  // types the decimal separator as "," does
        case '-':
        case 8:   // Backspace
        case 3:   // Ctrl+C
        case 24:  // Ctrl+X
            return AddedValueKey::Pass;
        case 22:  // Ctrl+V
            return AddedValueKey::Paste;
        case 13:
            return AddedValueKey::Enter;
        default:
            return AddedValueKey::Swallow;
    }
}

std::string PasteText(const std::string& clipboardText) { return FormatNumber(ParseNumber(clipboardText), 2); }

ConfigurationWindow::ConfigurationWindow() {
    for (int i = 0; i < 4; ++i) cmbConfigurazione.AddItem(std::string());
    // The coil wiring waits for an arrangement of two drivers or coils, and
    // the edit button for a driver.
    EnableCoilOptions(false);
    imgSpeakerButton.Enabled = false;
    imgSpeakerButton.Picture = kConfigPictureGrayButton;
    txtRa.Bold = true;
    txtMa.Bold = true;
}

void ConfigurationWindow::SelectCoilOption(bool series) {
    if (series) {
        optParallelo.SetValue(false);
        optSerie.SetValue(true);
    } else {
        optSerie.SetValue(false);
        optParallelo.SetValue(true);
    }
}

void ConfigurationWindow::EnableCoilOptions(bool enabled) {
    optSerie.Enabled = enabled;
    optParallelo.Enabled = enabled;
    lblBobine.Enabled = enabled;
}

void ConfigurationWindow::CaricaValoriAltoparlante(const clsLoudspeaker& projectSpeaker, const Progetto& project,
                                                   const std::string& caption) {
    lblCaption.Caption = projectSpeaker.Parameter(parameter::Name).toText();
    // The list's label: the same text, colon and all, as the captions give it.
    lblConfigurazione.Caption = caption + ":";
    for (int i = 9; i <= 22; ++i) {
        if (i == 13) continue;
        txtValue[static_cast<std::size_t>(i)].Text = Show(projectSpeaker.Parameter(i), kShownDecimals);
        driverValues_[static_cast<std::size_t>(i)] = NumberOf(projectSpeaker.Parameter(i));
    }
    // The options show the record's coil wiring: usable with two drivers or
    // two coils, switched off (parallel, disabled first, so that no handler
    // takes the choice as the user's) with one of each.
    const int configurazione = project.Valori[slot::Configurazione].toInteger();
    EnableCoilOptions(configurazione > 0);
    SelectCoilOption(configurazione > 0 && project.Valori[slot::Bobine].toInteger() == 1);
    cmbConfigurazione.SetListIndex(configurazione);
    NotifyChanged();
}

void ConfigurationWindow::CaricaValoriConfigurazione(const clsLoudspeaker& configuredSpeaker,
                                                     const Progetto& project) {
    for (int i = 9; i <= 22; ++i) {
        if (i == 13) continue;
        TextBoxState& box = txtConfigValue[static_cast<std::size_t>(i)];
        box.Text = Show(configuredSpeaker.Parameter(i), kShownDecimals);
        const bool differs = DiffersAsShown(NumberOf(configuredSpeaker.Parameter(i)),
                                            driverValues_[static_cast<std::size_t>(i)], box.Text,
                                            txtValue[static_cast<std::size_t>(i)].Text);
        box.ForeColor = differs ? kBoxDesignerBlue : kColorBlack;
        if (ParseNumber(box.Text) <= 0) box.ForeColor = kColorDarkRed;
    }
    ConfigurationPicture =
        project.Valori[slot::Bobine].toInteger() + 2 * project.Valori[slot::Configurazione].toInteger();
    // The record's values, in force as shown.
    for (auto [box, index] : {std::pair{&txtRa, slot::Ra}, std::pair{&txtMa, slot::Ma}}) {
        WriteText(*box, project.Valori[index].toText());
        TakeTypedNumber(*box, project.Valori[index].toSingle());
    }
    NotifyChanged();
}

bool ConfigurationWindow::OkPending() const { return ShowsTextNotTaken(txtRa) || ShowsTextNotTaken(txtMa); }

void ConfigurationWindow::CaricaMaRa(const Progetto& project) {
    WriteNumber(txtRa, project.Valori[slot::Ra], 2);
    WriteNumber(txtMa, project.Valori[slot::Ma], 2);
    // Both boxes show the project's values: no typed value waits any more.
    NotifyChanged();
}

void ConfigurationWindow::ShowNoDriver(const Progetto& project) {
    lblCaption.Caption.clear();
    // No arrangement is shown without a driver to arrange; clearing the
    // list is no user's choice.
    {
        ScopedFlag<bool> loading(Loading, true);
        cmbConfigurazione.SetListIndex(-1);
    }
    for (const ConfigurationRow& row : kConfigurationRows) {
        txtValue[static_cast<std::size_t>(row.parameter)] = TextBoxState{};
        txtConfigValue[static_cast<std::size_t>(row.parameter)] = TextBoxState{};
    }
    CaricaMaRa(project);
}

void ConfigurationWindow::InizializzaCaptions(const std::function<std::string(int)>& languageString) {
    lblAggiorna.Caption = languageString(config_text::Aggiorna);
    lblCaptionParametri.Caption = languageString(config_text::Parametri);
    lblCaptionConfigurazione1.Caption = languageString(config_text::Configurazione);
    lblCaptionSistema.Caption = languageString(config_text::Sistema);
    for (const ConfigurationRow& row : kConfigurationRows) {
        ParameterToolTip[static_cast<std::size_t>(row.parameter)] =
            languageString(config_text::TooltipBase + row.parameter);
    }
    ToolTipMa = languageString(config_text::TooltipMa);
    ToolTipRa = languageString(config_text::TooltipRa);
    lblConfigurazione.Caption = languageString(config_text::Configurazione) + ":";
    cmbConfigurazione.Clear();
    for (int k = 0; k < 4; ++k) cmbConfigurazione.AddItem(languageString(config_text::FirstArrangement + k));
    lblBobine.Caption = languageString(config_text::Bobine);
    CaptionParallelo = languageString(config_text::Parallelo);
    CaptionSerie = languageString(config_text::Serie);
    NotifyChanged();
}

}  // namespace zeph
