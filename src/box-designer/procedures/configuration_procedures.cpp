#include "box-designer/procedures/configuration_procedures.h"

#include "common/numbers.h"
#include "common/program_context.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/typed_value_refused.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

namespace {

// Shows the project's arrangement in the list without running its handler.
void ShowArrangementQuietly(ProjectSession& s) {
    ConfigurationWindow& w = s.frmConfigurazione;
    ScopedFlag<bool> loading(w.Loading, true);
    w.cmbConfigurazione.SetListIndex(s.SlotInteger(slot::Configurazione));
}

}  // namespace

void InstallConfigurationWindowHandlers(ProjectSession& s) {
    ConfigurationWindow& w = s.frmConfigurazione;
    w.cmbConfigurazione.Click = [&s] { ConfigurationListChanged(s); };
    w.optParallelo.Click = [&s] { CoilOptionClicked(s, false); };
    w.optSerie.Click = [&s] { CoilOptionClicked(s, true); };
}

void LoadConfigurationWindow(ProjectSession& s) {
    ConfigurationWindow& w = s.frmConfigurazione;
    w.LayoutOrder = 1;
    w.Loaded = true;
    InstallConfigurationWindowHandlers(s);
    {
        ScopedFlag<bool> loading(w.Loading, true);
        w.InizializzaCaptions(s.ctx.LanguageString);
    }
    // The window keeps its values while it is closed; a project already open
    // shows its arrangement again, and so does one being opened: its record
    // is in place before its windows are shown.
    if (s.P().Aperto != 0 || s.CaricamentoProgetto) ShowArrangementQuietly(s);
    w.NotifyChanged();
}

void UnloadConfigurationWindow(ProjectSession& s) {
    ConfigurationWindow& w = s.frmConfigurazione;
    w.Loaded = false;
    w.Visible = false;
    w.StateChanged = nullptr;
}

void ConfigurationLanguageChanged(ProjectSession& s) {
    ConfigurationWindow& w = s.frmConfigurazione;
    if (!w.Loaded) return;
    w.InizializzaCaptions(s.ctx.LanguageString);
    if (s.P().Aperto != 0) ShowArrangementQuietly(s);
    w.NotifyChanged();
}

void ConfigurationOk(ProjectSession& s) {
    if (s.CaricamentoProgetto || s.AggiornamentoInCorso) return;
    ConfigurationWindow& w = s.frmConfigurazione;
    UnchangedProjectGuard unchanged(s);
    // Both boxes are read again; neither is tested against a range here.
    s.Slot(slot::Ra) = Variant(BoxNumber(w.txtRa));
    s.Slot(slot::Ma) = Variant(BoxNumber(w.txtMa));
    // The values are taken: the image shows so before the computations,
    // which may stop on a message.
    AggiornaConfigurazione(s);
    const clsLoudspeaker configuredBefore = s.ConfiguredSpeaker.Copy();
    CalcolaConfigurazione(s, s.ConfiguredSpeaker);
    NoteConfiguredDriverChange(s, configuredBefore);
    ComputeForChangedDriver(s);
    s.ctx.ErroreCalcolo = false;
    w.SetOkPending(false);
    // The box was recomputed with the new driver: the project window shows
    // itself committed too.
    s.frmProgetto.ShowCommitted();
    w.NotifyChanged();
}

void ConfigurationListChanged(ProjectSession& s) {
    ConfigurationWindow& w = s.frmConfigurazione;
    if (w.Loading || s.CaricamentoProgetto || s.AggiornamentoInCorso) return;
    const int k = w.cmbConfigurazione.ListIndex();
    // An empty list (nothing selected) names no arrangement: nothing is stored.
    if (k < 0 || k > 3) return;
    UnchangedProjectGuard unchanged(s);
    if (k > 0) {
        w.EnableCoilOptions(true);
        if (!w.optParallelo.Value() && !w.optSerie.Value()) {
            // Chosen by code: the option's handler must not run the OK too.
            ScopedFlag<bool> quiet(w.Loading, true);
            w.SelectCoilOption(false);
        }
    } else {
        w.EnableCoilOptions(false);
        w.SelectCoilOption(false);
    }
    s.Slot(slot::Configurazione) = Variant(k);
    s.Slot(slot::Bobine) = Variant(w.optSerie.Value() ? 1 : 0);
    ConfigurationOk(s);
}

void CoilOptionClicked(ProjectSession& s, bool series) {
    ConfigurationWindow& w = s.frmConfigurazione;
    const OptionState& option = series ? w.optSerie : w.optParallelo;
    if (w.Loading || !option.Enabled) return;
    UnchangedProjectGuard unchanged(s);
    s.Slot(slot::Bobine) = Variant(series ? 1 : 0);
    ConfigurationOk(s);
}

void AddedValueEdited(ProjectSession& s) {
    s.frmConfigurazione.SetOkPending(true);
    s.frmConfigurazione.NotifyChanged();
}

namespace {

TextBoxState& AddedValueBox(ConfigurationWindow& w, ConfigurationWindow::Field field) {
    return field == ConfigurationWindow::Field::Ra ? w.txtRa : w.txtMa;
}

// A value outside +-10 Re (Ra) or +-3 Mms (Ma) of the driver as loaded is
// marked red and asked to take the focus: false.
bool AddedValueInRange(ProjectSession& s, ConfigurationWindow::Field field) {
    ConfigurationWindow& w = s.frmConfigurazione;
    const bool ra = field == ConfigurationWindow::Field::Ra;
    TextBoxState& box = AddedValueBox(w, field);
    // The limits come from the driver as loaded.
    const double limit = ra ? 10.0 * s.ProjectSpeaker.ParameterSingle(parameter::Re)
                            : 3.0 * s.ProjectSpeaker.ParameterSingle(parameter::Mms);
    const float v = ParseNumber(box.Text);
    if (v >= -limit && v <= limit) return true;
    if (EvidenziaCampo(box, true)) w.FocusRequest = field;
    return false;
}

// A negative value is accepted and stays red as a warning.
void MarkNegativeAddedValue(ConfigurationWindow& w, ConfigurationWindow::Field field) {
    TextBoxState& box = AddedValueBox(w, field);
    if (EvidenziaCampo(box, ParseNumber(box.Text) < 0)) w.FocusRequest = field;
}

}  // namespace

bool ConfirmAddedValue(ProjectSession& s, ConfigurationWindow::Field field) {
    ConfigurationWindow& w = s.frmConfigurazione;
    if (!AddedValueInRange(s, field)) {
        w.NotifyChanged();
        return false;
    }
    MarkNegativeAddedValue(w, field);
    UnchangedProjectGuard unchanged(s);
    s.Slot(field == ConfigurationWindow::Field::Ra ? slot::Ra : slot::Ma) =
        Variant(ParseNumber(AddedValueBox(w, field).Text));
    ConfigurationOk(s);
    w.NotifyChanged();
    return true;
}

bool ConfigurationTypingPending(const ProjectSession& s) {
    return s.frmConfigurazione.Loaded && s.frmConfigurazione.OkPending();
}

bool TakeConfigurationEdit(ProjectSession& s) {
    if (!ConfigurationTypingPending(s)) return true;
    ConfigurationWindow& w = s.frmConfigurazione;
    using Field = ConfigurationWindow::Field;
    for (const Field field : {Field::Ra, Field::Ma}) {
        if (AddedValueInRange(s, field)) continue;
        w.NotifyChanged();
        TellTypedValueRefused(s, AddedValueBox(w, field).Text, field == Field::Ra ? kLabelRa : kLabelMa,
                              s.LanguageString(config_text::Configurazione));
        return false;
    }
    for (const Field field : {Field::Ra, Field::Ma}) MarkNegativeAddedValue(w, field);
    // The OK reads both boxes and takes them.
    ConfigurationOk(s);
    w.NotifyChanged();
    return true;
}

}  // namespace zeph
