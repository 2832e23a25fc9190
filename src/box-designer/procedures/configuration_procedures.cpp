#include "box-designer/procedures/configuration_procedures.h"

#include "common/number_entry.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "data/driver_value_limits.h"
#include "data/loudspeaker.h"
#include "data/project_value_limits.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/edit_transaction.h"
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
    CommitEdit(s, EditStart::Configuration);
    s.ctx.ErroreCalcolo = false;
    s.frmConfigurazione.NotifyChanged();
}

void ChooseArrangement(ProjectSession& s, int entry) {
    ConfigurationWindow& w = s.frmConfigurazione;
    // What waits is taken first, as for the box type and the alignment; a
    // value refused keeps the arrangement the list had.
    if (entry != w.cmbConfigurazione.ListIndex() && !CommitEdit(s, EditStart::Command)) {
        w.NotifyChanged();
        return;
    }
    // The arrangement chosen is the project's: Esc after a later typing keeps it.
    MakeChange(s, slot::Configurazione, [&w, entry] { w.cmbConfigurazione.SetListIndex(entry); });
}

void ChooseCoils(ProjectSession& s, bool series) {
    ConfigurationWindow& w = s.frmConfigurazione;
    const OptionState& option = series ? w.optSerie : w.optParallelo;
    if (!option.Enabled || option.Value()) return;
    if (!CommitEdit(s, EditStart::Command)) {
        w.NotifyChanged();
        return;
    }
    MakeChange(s, slot::Bobine, [&w, series] { w.SelectCoilOption(series); });
}

void ConfigurationListChanged(ProjectSession& s) {
    ConfigurationWindow& w = s.frmConfigurazione;
    if (w.Loading || s.CaricamentoProgetto || s.AggiornamentoInCorso) return;
    const int k = w.cmbConfigurazione.ListIndex();
    // An empty list (nothing selected) names no arrangement: nothing is stored.
    if (k < 0 || k > 3) return;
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
    s.Slot(slot::Bobine) = Variant(series ? 1 : 0);
    ConfigurationOk(s);
}

void AddedValueEdited(ProjectSession& s) { s.frmConfigurazione.NotifyChanged(); }

bool ConfirmAddedValue(ProjectSession& s, ConfigurationWindow::Field field) {
    (void)field;
    if (s.CaricamentoProgetto || s.AggiornamentoInCorso) return false;
    const bool taken = CommitEdit(s, EditStart::Configuration, true);
    s.ctx.ErroreCalcolo = false;
    s.frmConfigurazione.NotifyChanged();
    return taken;
}

std::string AddedValueRangeRefusal(const ProjectSession& s, ConfigurationWindow::Field field) {
    const ConfigurationWindow& w = s.frmConfigurazione;
    const bool ra = field == ConfigurationWindow::Field::Ra;
    const int added = ra ? slot::Ra : slot::Ma;
    const ProjectValueLimits limits =
        AddedValueLimits(added, s.ProjectSpeaker.ParameterSingle(AddedValueShareOf(added)->parameter));
    if (limits.Within(BoxNumber(ra ? w.txtRa : w.txtMa))) return {};
    // The bounds as a single shows them, as the project file's check says them.
    return RangeMessage(LimitText(static_cast<float>(limits.low)), LimitText(static_cast<float>(limits.high)),
                        ra ? "ohm" : "g");
}

}  // namespace zeph
