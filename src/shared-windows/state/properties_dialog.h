#pragma once
// The properties dialog (frmProprietà) that both programs show: a name, a
// designer, a date and free notes, with OK and Cancel. The box designer
// edits the project's properties with it, the driver editor the driver's;
// each program gives its own captions and its own filling and storing of
// the fields (PropertiesOwner). The dialog reports to its caller through
// the shared failure flag: ErroreCalcolo is false after a stored OK and true
// after Cancel or an OK that the owner refused.
//
// The notes box holds plain text; the link that a double-click opens is the
// first web or mail link of the notes (LinkCorrente).
//
// A program uses it by writing a PropertiesOwner over its own data and
// showing PropertiesDialogWidget (shared-windows/widgets) with its
// captions; the driver editor links zeph_shared_windows_widgets, which
// brings nothing of the box designer's windows or models:
//     DriverProperties owner(...);   // CaricaDati / SalvaDati on the driver
//     PropertiesDialogWidget dialog(ctx, owner, PropertiesCaptions::DriverEditor(), mainWindow);
//     dialog.exec();                 // then ctx.ErroreCalcolo: true = cancelled
#include <string>

#include "common/control_state.h"
#include "common/program_context.h"

namespace zeph {

// Language strings of the dialog's captions, which belong to each program.
struct PropertiesCaptions {
    int window = 205;
    int name = 17;      // followed by ":"
    int designer = 168; // followed by ":"
    int date = 217;     // followed by ":"
    int notes = 244;    // followed by ":"
    int ok = 15;
    int cancel = 14;
    // True: editing the designer or the date box also restores its colours
    // (the box designer); false: only the name box does (the driver editor).
    bool allBoxesClearMark = true;
    // True: the first link of the notes is shown blue and underlined when
    // the dialog loads (the box designer); the driver editor marks none.
    bool markLink = true;
    // Language string of the refusal of a double quote, which the program's
    // file cannot hold (the driver editor); 0: the boxes take one.
    int quoteRefusal = 0;
    // Language string of the refusal of a date box that holds no date:
    // "%1" the date's label, "%2" the text typed, "%3" a date as example.
    int notADate = 447;

    static PropertiesCaptions BoxDesigner() { return {}; }
    static PropertiesCaptions DriverEditor() { return {410, 17, 168, 257, 245, 15, 14, false, false, 195, 448}; }
};

// What a box whose file holds no double quote says when one is typed.
inline constexpr const char* kQuoteRefusal =
    "The file cannot keep a double quotation mark: use an apostrophe instead.";

class PropertiesDialog;

// The program's side of the dialog.
class PropertiesOwner {
public:
    virtual ~PropertiesOwner() = default;
    // CaricaDati: fills the four fields when the dialog loads.
    virtual void CaricaDati(PropertiesDialog& dialog) = 0;
    // SalvaDati: checks and stores the fields on OK. A refusal marks the
    // field (MarkInvalid), sets ErroreCalcolo and stores nothing.
    virtual void SalvaDati(PropertiesDialog& dialog) = 0;
};

class PropertiesDialog {
public:
    enum Field { Name = 0, Designer = 1, Date = 2, Notes = 3 };

    PropertiesDialog(ProgramContext& ctx, PropertiesOwner& owner,
                     PropertiesCaptions captions = PropertiesCaptions::BoxDesigner());

    // Captions from the language strings, then the owner's CaricaDati, then
    // the link of the notes.
    void Load();
    // OK: clears ErroreCalcolo, lets the owner store; the dialog closes
    // unless the owner refused.
    void cmdOk_Click();
    // Cancel: ErroreCalcolo set, nothing stored, the dialog closes.
    void cmdCancel_Click();
    // A user edit of a box: its normal colours come back (the name box
    // always; the designer and date boxes when the program's rule says so).
    // The notes' link is looked up again after an edit of the notes.
    void FieldChanged(Field field);
    // The word under the pointer in the notes (see WordBeforePoint): the
    // link when it is the notes' link, else "".
    std::string LinkUnderPointer(int charactersBeforePoint) const;

    // Paints a box red with white text and gives it the focus.
    void MarkInvalid(Field field);
    // The date box holds no date: it keeps what was typed, is marked, and a
    // message names the text and shows `example` (today) in the form a date
    // takes.
    void RefuseDate(const std::string& example);

    TextBoxState txtNomeProgetto;  // the name
    TextBoxState txtAutore;        // the designer
    TextBoxState txtData;          // the date, as a short date
    std::string rtbNote;           // the notes, plain text
    LabelState lblNome, lblAutore, lblData, lblNote;
    std::string Caption, OkCaption, CancelCaption;
    // The first link of the notes, opened by a double-click; "" when none.
    std::string LinkCorrente;
    // The box that holds the focus (-1 none).
    int FocusedField = -1;
    // True once OK stored or Cancel was pressed: the widget closes.
    bool Closed = false;
    bool Confirmed = false;

    ProgramContext& Context() { return ctx_; }
    const PropertiesCaptions& Captions() const { return captions_; }

private:
    TextBoxState* Box(Field field);

    ProgramContext& ctx_;
    PropertiesOwner& owner_;
    PropertiesCaptions captions_;
};

// The short date form the programs show: year-month-day. A serial date's
// time of day is not shown.
std::string FormatShortDate(double serial);
// A short date text read back; nothing when the text is not a valid date.
bool ReadShortDate(const std::string& text, double& serial);

}  // namespace zeph
