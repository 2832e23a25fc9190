/*
 * Moves two dialogs' contents between plain state and the data behind them: the preferences
 * between the settings items and the start option and check boxes, and the properties between the
 * driver and its name, author, date and notes boxes. Each CaricaDati fills the state and each
 * SalvaDati checks it and writes it back. KelvraDriverProperties wraps the properties pair for the
 * shared PropertiesDialog: it copies the boxes into a ProprietaState. A refused OK marks the bad
 * box and sets the session's ErroreCalcolo. A stored change marks the driver unsaved, and the
 * shown name is refreshed.
 */
#include "driver-editor/procedures/kelvra_dialogs.h"

#include "driver-editor/procedures/kelvra_program.h"

#include <cmath>

#include "common/dates.h"
#include "common/text_case.h"
#include "data/loudspeaker.h"
#include "driver-editor/state/kelvra_settings.h"

namespace zeph {

using namespace kelvra_settings;

PreferenzeState kelvra_preferences::CaricaDati(const std::array<Variant, kSettingsCount>& environment,
                                               bool updateCheckAvailable) {
    PreferenzeState s;
    s.updateCheckAvailable = updateCheckAvailable;
    const bool load = environment[CaricaFileAvvio].toBool();
    const bool wizard = environment[WizardAvvio].toBool();
    // The start-up tests the New item first.
    s.optNuovoAltoparlante = wizard;
    // Exactly one of the three start options is ticked: with both items true, only New is, and
    // with neither true, only no action is.
    s.optCaricaAltoparlante = load && !wizard;
    s.optNessunaAzione = !load && !wizard;
    // Without an update check both boxes come up unticked, whatever the items hold.
    s.chkAggiornamento = updateCheckAvailable && environment[Aggiornamento].toBool();
    s.chkAggiornamentoAutomatico = updateCheckAvailable && environment[AggiornamentoAutomatico].toBool();
    s.chkCloud = environment[Cloud].toBool();
    s.chkMostraSuggerimenti = environment[MostraSuggerimenti].toBool();
    return s;
}

bool kelvra_preferences::SalvaDati(const PreferenzeState& s, std::array<Variant, kSettingsCount>& environment) {
    // Both start items come from the options, so the no-action option writes false to both.
    environment[CaricaFileAvvio] = Variant(s.optCaricaAltoparlante);
    environment[WizardAvvio] = Variant(s.optNuovoAltoparlante);
    environment[Cloud] = Variant(s.chkCloud);
    if (s.updateCheckAvailable) {
        environment[Aggiornamento] = Variant(s.chkAggiornamento);
        environment[AggiornamentoAutomatico] = Variant(s.chkAggiornamentoAutomatico);
    }
    environment[MostraSuggerimenti] = Variant(s.chkMostraSuggerimenti);
    return s.chkMostraSuggerimenti;
}

// The floor drops any time-of-day fraction of the serial, so only the day is shown.
std::string ShortDateText(double serial) { return FormatDateIso(std::floor(serial)); }

namespace {

// The driver's date as a short date text; "" when it has none.
std::string DriverDateText(const clsLoudspeaker& driver) {
    const Variant date = driver.Parameter(parameter::Date);
    if (date.isEmpty() || date.isNull()) return {};
    // A stored date formats directly; text is trimmed and parsed, and text that does not parse
    // gives "", which CaricaDati replaces with today.
    if (date.dateIf()) return ShortDateText(date.toDate());
    const std::string text = TrimBlanks(date.toText());
    if (text.empty()) return {};
    const std::optional<double> parsed = ParseDateText(text);
    return parsed ? ShortDateText(*parsed) : std::string();
}

// The notes as the dialog shows them: a driver file keeps the description
// in a block of ten lines, so notes read back end in the line breaks of the
// block's empty lines; they are neither shown nor compared.
std::string NotesShown(const std::string& notes) {
    std::string shown = TrimBlanks(notes);
    // Strips any mix of trailing line breaks, spaces and tabs, e.g. "abc \r\n\r\n" becomes "abc".
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n' || shown.back() == ' ' ||
                              shown.back() == '\t'))
        shown.pop_back();
    return shown;
}

}  // namespace

ProprietaState kelvra_properties::CaricaDati(const clsLoudspeaker& driver, const std::string& defaultAuthor, double today) {
    ProprietaState s;
    s.txtNomeProgetto = driver.Name();
    s.txtAutore = driver.Parameter(kAuthorParameter).toText();
    if (s.txtAutore.empty()) s.txtAutore = defaultAuthor;
    s.txtData = DriverDateText(driver);
    if (s.txtData.empty()) s.txtData = ShortDateText(today);
    s.rtbNote = NotesShown(driver.Parameter(parameter::Notes).toText());
    return s;
}

bool kelvra_properties::SalvaDati(ProprietaState& s, clsLoudspeaker& driver, bool& changed) {
    changed = false;
    const std::string name = TrimBlanks(s.txtNomeProgetto);
    if (name.empty()) {
        s.nameMarked = true;
        s.focusOnName = true;
        return false;
    }
    // Both checks run before any write, so a refused OK leaves the driver untouched; the name is
    // checked first, so when both are wrong only the name is marked.
    const std::optional<double> date = ParseDateText(TrimBlanks(s.txtData));
    if (!date) {
        // The box keeps what was typed, for the user to correct.
        s.dateMarked = true;
        return false;
    }

    if (name != driver.Name()) {
        driver.SetName(name);
        changed = true;
    }
    const std::string author = TrimBlanks(s.txtAutore);
    if (author != driver.Parameter(kAuthorParameter).toText()) {
        driver.SetParameter(kAuthorParameter, Variant(author));
        changed = true;
    }
    // Comparing short date texts means the same day with another time, or another written form, is
    // no change.
    if (ShortDateText(*date) != DriverDateText(driver)) {
        driver.SetParameter(parameter::Date, Variant::FromDate(std::floor(*date)));
        changed = true;
    }
    const std::string notes = NotesShown(s.rtbNote);
    // Both sides go through NotesShown, so trailing blank lines alone never count as a change.
    if (notes != NotesShown(driver.Parameter(parameter::Notes).toText())) {
        driver.SetParameter(parameter::Notes, Variant(notes));
        changed = true;
    }
    return true;
}

void KelvraDriverProperties::CaricaDati(PropertiesDialog& d) {
    // Without a settings file the default author is empty, so an empty author stays empty.
    const std::string author =
        session_.settings ? session_.settings->Environment[kelvra_settings::AutorePredefinito].toText() : std::string();
    const ProprietaState state = kelvra_properties::CaricaDati(session_.Altoparlante, author, today_);
    d.txtNomeProgetto.Text = state.txtNomeProgetto;
    d.txtAutore.Text = state.txtAutore;
    d.txtData.Text = state.txtData;
    d.rtbNote = state.rtbNote;
}

void KelvraDriverProperties::SalvaDati(PropertiesDialog& d) {
    ProprietaState state;
    state.txtNomeProgetto = d.txtNomeProgetto.Text;
    state.txtAutore = d.txtAutore.Text;
    state.txtData = d.txtData.Text;
    state.rtbNote = d.rtbNote;
    bool changed = false;
    if (!kelvra_properties::SalvaDati(state, session_.Altoparlante, changed)) {
        if (state.nameMarked) d.MarkInvalid(PropertiesDialog::Name);
        // The refused date box is offered today's short date text.
        if (state.dateMarked) d.RefuseDate(ShortDateText(today_));
        session_.ctx.ErroreCalcolo = true;
        return;
    }
    // An unsaved change must be savable from the menu.
    if (changed) MarkDriverChanged(session_);
    // The name is shown again even when nothing changed, since the name box may hold untrimmed
    // text.
    ShowDriverName(session_);
}

}  // namespace zeph
