/*
 * Runs the state of the properties dialog. Load sets the captions and clears the boxes before the
 * owner loads its data. The OK and Cancel handlers close the dialog through the shared
 * ErroreCalcolo flag. Field changes clear invalid marks and keep track of the link in the notes.
 * The owner's SalvaDati signals a refused save by setting ErroreCalcolo, which is why cmdOk_Click
 * clears the flag first.
 */
#include "shared-windows/state/properties_dialog.h"

#include <cmath>

#include "common/dates.h"
#include "common/shell.h"
#include "common/text_case.h"
#include "shared-windows/state/properties_notes.h"

namespace zeph {

PropertiesDialog::PropertiesDialog(ProgramContext& ctx, PropertiesOwner& owner, PropertiesCaptions captions)
    : ctx_(ctx), owner_(owner), captions_(captions) {}

void PropertiesDialog::Load() {
    Caption = ctx_.LanguageString(captions_.window);
    lblNome.Caption = ctx_.LanguageString(captions_.name) + ":";
    lblAutore.Caption = ctx_.LanguageString(captions_.designer) + ":";
    lblData.Caption = ctx_.LanguageString(captions_.date) + ":";
    lblNote.Caption = ctx_.LanguageString(captions_.notes) + ":";
    OkCaption = ctx_.LanguageString(captions_.ok);
    CancelCaption = ctx_.LanguageString(captions_.cancel);
    // The boxes and notes are cleared before CaricaDati runs, so values from an earlier opening
    // never remain in a box the owner leaves unfilled.
    txtNomeProgetto = txtAutore = txtData = TextBoxState{};
    rtbNote.clear();
    FocusedField = -1;
    owner_.CaricaDati(*this);
    // The current link is read only after the owner has filled the notes, because it depends on
    // their text.
    LinkCorrente = FindLink(rtbNote).text;
    Closed = false;
    Confirmed = false;
}

void PropertiesDialog::cmdOk_Click() {
    // The flag is cleared first so that only an error raised inside SalvaDati keeps the dialog
    // open.
    ctx_.ErroreCalcolo = false;
    owner_.SalvaDati(*this);
    if (!ctx_.ErroreCalcolo) {
        Closed = true;
        Confirmed = true;
    }
}

void PropertiesDialog::cmdCancel_Click() {
    // Cancel leaves ErroreCalcolo set, the same flag a refused save sets.
    ctx_.ErroreCalcolo = true;
    Closed = true;
    Confirmed = false;
}

TextBoxState* PropertiesDialog::Box(Field field) {
    switch (field) {
    case Name: return &txtNomeProgetto;
    case Designer: return &txtAutore;
    case Date: return &txtData;
    default: return nullptr;
    }
}

void PropertiesDialog::FieldChanged(Field field) {
    if (field == Notes) {
        LinkCorrente = FindLink(rtbNote).text;
        return;
    }
    // Unless the captions set allBoxesClearMark, only the name box clears its mark on change. The
    // notes field has no box, and Box returns null for it.
    if (field != Name && !captions_.allBoxesClearMark) return;
    TextBoxState* box = Box(field);
    if (box && box->Enabled) EvidenziaCampo(*box, false);
}

std::string PropertiesDialog::LinkUnderPointer(int charactersBeforePoint) const {
    const std::string word = WordBeforePoint(rtbNote, charactersBeforePoint);
    // A word counts as a link only when it is not empty and equals the link FindLink reports in
    // the notes.
    return !word.empty() && word == FindLink(rtbNote).text ? word : std::string();
}

void PropertiesDialog::MarkInvalid(Field field) {
    TextBoxState* box = Box(field);
    // FocusedField changes only when EvidenziaCampo returns true.
    if (box && EvidenziaCampo(*box, true)) FocusedField = field;
}

void PropertiesDialog::RefuseDate(const std::string& example) {
    MarkInvalid(Date);
    ctx_.Ui->ShowMessage(LanguageTextOr(ctx_, captions_.notADate,
                                        "“%1”: “%2” is not a date. Write it as year-month-day, for example %3. "
                                        "Nothing was stored.",
                                        {ctx_.LanguageString(captions_.date), TrimBlanks(txtData.Text), example}),
                         MessageIcon::Exclamation);
}

// floor drops the fraction before formatting, so a serial of 45000.75 is formatted as 45000.
std::string FormatShortDate(double serial) { return FormatDateIso(std::floor(serial)); }

bool ReadShortDate(const std::string& text, double& serial) {
    const auto date = ParseDateText(text);
    // On text ParseDateText cannot read, serial is left unchanged and false is returned.
    if (!date) return false;
    serial = *date;
    return true;
}

}  // namespace zeph
