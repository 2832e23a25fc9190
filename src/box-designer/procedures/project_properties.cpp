/*
 * Moves the project's name, designer, date and notes between the session's record slots and the
 * properties dialog. CaricaDati fills the dialog's boxes, putting in the settings' default
 * designer and today's date when the record gives none. SalvaDati checks the name and then the
 * date, and stops with ErroreCalcolo set at the first refusal. Only when both pass does it write
 * the four slots and show the new name on the main window's label and in both graphs' print
 * titles.
 */
#include "box-designer/procedures/project_properties.h"

#include "common/dates.h"
#include "common/text_case.h"
#include "data/project_record.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"
#include "shared-windows/state/properties_notes.h"

namespace zeph {

void ProjectProperties::CaricaDati(PropertiesDialog& d) {
    d.txtNomeProgetto.Text = s_.Slot(slot::NomeProgetto).toText();
    d.txtAutore.Text = s_.Slot(slot::Autore).toText();
    if (d.txtAutore.Text.empty()) d.txtAutore.Text = s_.Environment.at(setting::AutorePredefinito).toText();
    const Variant& date = s_.Slot(slot::Data);
    double serial = 0;
    // The slot may hold a date value or text. Text that reads as a short date is shown
    // reformatted, and anything else leaves the box empty, which the next step turns into today.
    if (const DateValue* v = date.dateIf())
        d.txtData.Text = FormatShortDate(v->serial);
    else if (ReadShortDate(date.toText(), serial))
        d.txtData.Text = FormatShortDate(serial);
    else
        d.txtData.Text.clear();
    if (d.txtData.Text.empty()) d.txtData.Text = FormatShortDate(Now());
    d.rtbNote = NotesPlainText(s_.Slot(slot::Note).toText());
}

void ProjectProperties::SalvaDati(PropertiesDialog& d) {
    ProgramContext& ctx = s_.ctx;
    const std::string name = TrimBlanks(d.txtNomeProgetto.Text);
    if (name.empty()) {
        d.MarkInvalid(PropertiesDialog::Name);
        ctx.ErroreCalcolo = true;
        return;
    }
    double date = 0;
    if (!ReadShortDate(d.txtData.Text, date)) {
        // The box keeps what was typed, for the user to correct.
        d.RefuseDate(FormatShortDate(Now()));
        ctx.ErroreCalcolo = true;
        return;
    }
    // The slots are written only after both checks pass, so a refused name or date leaves the
    // record untouched.
    s_.Slot(slot::NomeProgetto) = Variant(name);
    s_.Slot(slot::Autore) = Variant(TrimBlanks(d.txtAutore.Text));
    s_.Slot(slot::Data) = Variant::FromDate(date);
    // Notes whose text was not edited keep their stored rich text, with
    // whatever formatting another writer gave them.
    const std::string stored = s_.Slot(slot::Note).toText();
    const std::string notes = TrimBlanks(d.rtbNote);
    // The notes are written again as rich text when their trimmed plain text changed or the stored
    // notes are not rich text. For example, stored rich notes reading "abc" with "abc " in the box
    // compare equal, so the stored formatting stays.
    if (notes != TrimBlanks(NotesPlainText(stored)) || !IsRichText(stored))
        s_.Slot(slot::Note) = Variant(NotesRichText(notes));
    else
        s_.Slot(slot::Note) = Variant(TrimBlanks(stored));

    s_.mdiMainForm.lblNomeProgetto.Caption = name;
    // Graph 0 takes the response title and graph 1 the impedance title, each after the project
    // name.
    s_.frmGrafici.BodeGraph1(0).PrintTitle(name + " - " + ctx.LanguageString(kResponseTitleString));
    s_.frmGrafici.BodeGraph1(1).PrintTitle(name + " - " + ctx.LanguageString(kImpedanceTitleString));
}

}  // namespace zeph
