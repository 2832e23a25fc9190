/*
 * Fills the configuration window's state from a project record and two loudspeaker objects: first
 * the caption and the single-driver column, then the configured column coloured against it, then
 * Ra and Ma. CaricaValoriConfigurazione compares its texts with those CaricaValoriAltoparlante
 * wrote into txtValue, so its colours only mean something after that call. Null values show as 0.
 */
#include "project-windows/configuration_window.h"

#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "data/project_record.h"

namespace zeph {

namespace {
std::string Show(const Variant& value, int decimals) {
    return FormatNumber(value.isNull() ? Variant(0) : value, decimals);
}
}  // namespace

ConfigurationWindow::ConfigurationWindow() {
    // Four empty entries give the list indexes 0 to 3 that CaricaValoriAltoparlante may select.
    for (int i = 0; i < 4; ++i) cmbConfigurazione.AddItem(std::string());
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

void ConfigurationWindow::CaricaValoriAltoparlante(const clsLoudspeaker& projectSpeaker, const Progetto& project,
                                                   const std::string& caption) {
    lblCaption.Caption = projectSpeaker.Parameter(sp::Name).toText();
    lblConfigurazione.Caption = caption;
    for (int i = 9; i <= 22; ++i) {
        if (i == 13) continue;
        txtValue[static_cast<std::size_t>(i)].Text = Show(projectSpeaker.Parameter(i), 2);
    }
    const int configurazione = project.Valori[slot::Configurazione].toInteger();
    // Only an arrangement above 0 enables the coil options; with 0, their Enabled state stays as
    // it was. A Bobine value of 1 selects series, and any other value selects parallel.
    if (configurazione > 0) {
        optSerie.Enabled = true;
        optParallelo.Enabled = true;
        lblBobine.Enabled = true;
        SelectCoilOption(project.Valori[slot::Bobine].toInteger() == 1);
    }
    cmbConfigurazione.SetListIndex(configurazione);
}

void ConfigurationWindow::CaricaValoriConfigurazione(const clsLoudspeaker& configuredSpeaker,
                                                     const Progetto& project) {
    for (int i = 9; i <= 22; ++i) {
        if (i == 13) continue;
        TextBoxState& box = txtConfigValue[static_cast<std::size_t>(i)];
        box.Text = Show(configuredSpeaker.Parameter(i), 2);
        // The comparison is between the two-decimal texts, so values that differ only past the
        // second decimal stay black. A value that parses to 0 or less is then turned dark red,
        // over the blue.
        box.ForeColor = box.Text != txtValue[static_cast<std::size_t>(i)].Text ? kColorMenuBar : kColorBlack;
        if (ParseNumber(box.Text) <= 0) box.ForeColor = kColorDarkRed;
    }
    // For example, Bobine 1 and Configurazione 2 give picture 1 + 2 * 2 = 5.
    ConfigurationPicture =
        project.Valori[slot::Bobine].toInteger() + 2 * project.Valori[slot::Configurazione].toInteger();
    // Unlike CaricaMaRa, these lines copy the record's own text without rounding it to two
    // decimals.
    txtRa.Text = project.Valori[slot::Ra].toText();
    txtMa.Text = project.Valori[slot::Ma].toText();
}

void ConfigurationWindow::CaricaMaRa(const Progetto& project) {
    txtRa.Text = Show(project.Valori[slot::Ra], 2);
    txtMa.Text = Show(project.Valori[slot::Ma], 2);
}

}  // namespace zeph
