#include "box-designer/procedures/preferences_dialog.h"

#include <functional>

#include "common/drive_level_limits.h"
#include "common/number_entry.h"
#include "common/numbers.h"
#include "common/text_case.h"
#include "data/driver_value_limits.h"
#include "data/loudspeaker.h"
#include "data/project_slots.h"
#include "data/project_value_limits.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"

namespace zeph {

using namespace tundo_settings;

namespace {
// An item that holds no value shows as 0.
std::string Shown(const Variant& value, int decimals) {
    try {
        return FormatNumber(value, decimals);
    } catch (const std::invalid_argument&) {
        return FormatNumber(Variant(0.0f), decimals);
    }
}

// An item the user types shows as it was typed, with more decimals than
// `decimals` when it has them (150.7 W, not 151): the OK stores what the box
// shows, and must not round what was stored before.
std::string ShownAsTyped(const Variant& value, int decimals) {
    try {
        TextBoxState box;
        WriteEnteredNumber(box, value, decimals);
        return box.Text;
    } catch (const std::invalid_argument&) {
        return FormatNumber(Variant(0.0f), decimals);
    }
}
}  // namespace

PreferencesDialog::PreferencesDialog() {
    for (OptionState* option : {&optNessunaAzione, &optCaricaFile, &optCaricaUltimo, &optWizardAvvio})
        option->Click = [this, option] { OnOption(*option); };
    txtSpessoreCondotto.Enabled = false;
    optNessunaAzione.SetValue(true);
}

void PreferencesDialog::OnOption(OptionState& option) {
    for (OptionState* other : {&optNessunaAzione, &optCaricaFile, &optCaricaUltimo, &optWizardAvvio})
        if (other != &option) other->SetValue(false);
    // The question before the last project is stored belongs to that option.
    chkSaveConfirm.Enabled = &option == &optCaricaUltimo;
}

void PreferencesDialog::Select(OptionState& option) { option.SetValue(true); }

void PreferencesDialog::CaricaDati(const SettingsArray& env) {
    if (env[CaricaFileAvvio].toBool()) Select(optCaricaFile);
    if (env[CaricaUltimoProgetto].toBool()) Select(optCaricaUltimo);
    if (env[WizardAvvio].toBool()) Select(optWizardAvvio);
    if (!env[CaricaFileAvvio].toBool() && !env[CaricaUltimoProgetto].toBool() && !env[WizardAvvio].toBool())
        Select(optNessunaAzione);
    chkSaveConfirm.SetTicked(env[ConfermaSalvataggio].toBool());
    chkSaveConfirm.Enabled = optCaricaUltimo.Value();
    chkAggiornamento.SetTicked(UpdateCheckAvailable && env[Aggiornamento].toBool());
    chkAggiornamentoAutomatico.SetTicked(UpdateCheckAvailable && env[AggiornamentoAutomatico].toBool());
    chkAggiornamento.Enabled = chkAggiornamentoAutomatico.Enabled = UpdateCheckAvailable;
    chkCloud.SetTicked(env[Cloud].toBool());
    chkMostraSuggerimenti.SetTicked(env[MostraSuggerimenti].toBool());
    txtRa.Text = ShownAsTyped(env[RaPredefinito], 2);
    txtPg.Text = ShownAsTyped(env[PgPredefinito], 0);
    txtFlm.Text = ShownAsTyped(env[FlmPredefinito], 2);
    txtSpessoreCondotto.Text = Shown(env[SpessoreCondotto], 1);
}

void PreferencesDialog::SalvaDati(SettingsArray& env) const {
    env[CaricaFileAvvio] = Variant(optCaricaFile.Value());
    env[CaricaUltimoProgetto] = Variant(optCaricaUltimo.Value());
    env[WizardAvvio] = Variant(optWizardAvvio.Value());
    env[ConfermaSalvataggio] = Variant(chkSaveConfirm.Ticked());
    env[Cloud] = Variant(chkCloud.Ticked());
    if (UpdateCheckAvailable) {
        env[Aggiornamento] = Variant(chkAggiornamento.Ticked());
        env[AggiornamentoAutomatico] = Variant(chkAggiornamentoAutomatico.Ticked());
    }
    env[MostraSuggerimenti] = Variant(chkMostraSuggerimenti.Ticked());
    env[RaPredefinito] = Variant(ParseNumber(txtRa.Text));
    env[PgPredefinito] = Variant(ParseNumber(txtPg.Text));
    env[FlmPredefinito] = Variant(ParseNumber(txtFlm.Text));
    env[SpessoreCondotto] = Variant(ParseNumber(txtSpessoreCondotto.Text));
}

std::string PreferencesDialog::RefusedValue(const std::function<std::string(int)>& languageString,
                                            double driverRe) const {
    using namespace preferences_strings;
    // Each value as the project window's box takes it for a new project;
    // a power of 0 would give none.
    struct Rule {
        const TextBoxState& box;
        int name;
        std::function<int(float)> refusal;  // the message's string, 0 when taken
    };
    // Ra meets the limits the configuration window holds it to for the
    // driver loaded, so that a new project's value is one it takes.
    const ProjectValueLimits raLimits = AddedValueLimits(slot::Ra, driverRe);
    const auto resistance = [&](float v) {
        if (!(v >= 0)) return NotBelowZero;
        return driverRe > 0 && !raLimits.Within(v) ? UpToDriversLimit : 0;
    };
    const auto power = [](float v) {
        if (!(v > 0)) return AboveZero;
        return TypedProjectValueTaken(slot::Pg, v) ? 0 : AboveZeroUpTo;
    };
    const auto lowerLimit = [](float v) { return TypedProjectValueTaken(slot::Flm, v) ? 0 : AtLeast; };
    const Rule rules[] = {{txtRa, RaTip, resistance}, {txtPg, PgTip, power}, {txtFlm, FlmTip, lowerLimit}};
    for (const Rule& r : rules) {
        const std::optional<std::string> number =
            PastedNumberText(r.box.Text, LocaleDecimalSeparator(), SignRule::Leading);
        // Not a number: refused as a value below every limit.
        const float value = number ? ParseNumber(*number) : -1.0f;
        const int refusal = r.refusal(value);
        if (refusal == 0) continue;
        const std::string limit = refusal == AboveZeroUpTo      ? FormatNumber(Variant(kMaxPower), 0) + " W"
                                  : refusal == UpToDriversLimit ? LimitText(static_cast<float>(raLimits.high)) + " \u03A9"
                                                                : FormatNumber(Variant(kMinFlm), 0) + " Hz";
        return FillPlaces(languageString(refusal), {languageString(r.name), limit});
    }
    return std::string();
}

bool PreferencesDialog::Ok(ProjectSession& s) {
    const std::string refused =
        RefusedValue([&s](int n) { return s.LanguageString(n); }, s.ProjectSpeaker.ParameterSingle(parameter::Re));
    if (!refused.empty()) {
        s.ctx.Ui->ShowMessage(refused, MessageIcon::Exclamation);
        return false;
    }
    s.ctx.ErroreCalcolo = false;
    SalvaDati(s.Environment);
    AbilitaMenuProgetto(s);
    return true;
}

}  // namespace zeph
