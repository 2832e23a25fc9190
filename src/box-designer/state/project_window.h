#pragma once
// The logic of the project window as the models see it: the twenty numbered
// value boxes of the current box type's panel, the box-type, alignment and
// absorbent lists, the sealed box's empty/filled options and the drive-level
// boxes. The models read and write the boxes by number. The panel's
// captions, step buttons and headings, the OK image, the focus frame and the
// window's own state (the remembered box, the alignment in progress) live
// here too, so that the widget only shows them.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/control_state.h"
#include "common/variant.h"
#include "box-designer/state/project_panel_layout.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

struct Progetto;

// The two pictures of the OK image.
inline constexpr const char* kOkBluePicture = "imgOkBlue";  // the window is committed
inline constexpr const char* kOkRedPicture = "imgOkRed";    // an edit is pending

// The rectangle drawn around the focused input box or the alignment list, in
// twips of the window.
struct FocusFrame {
    bool Visible = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::int32_t Colour = kBoxDesignerBlue;
};

class ProjectWindow {
public:
    static constexpr int kFieldCount = 20;
    // Every value box carries this tag: a box reading exactly 0 is not
    // stepped down.
    static constexpr const char* kValueBoxTag = "+";

    enum class DriveBox { None, Pg, Flm, Vg };

    // Captions, step buttons, vent buttons and the empty/filled label start
    // hidden: the panel builders show them.
    ProjectWindow();

    bool Loaded = false;
    bool Visible = false;

    // txtValue(i): box i holds the value of panel row i.
    std::array<TextBoxState, kFieldCount> txtValue;
    // Index of the value box that holds the focus; -1 when none does.
    int FocusedField = -1;
    // The drive-level box that holds the focus (FocusedField is then -1).
    DriveBox FocusedDriveBox = DriveBox::None;
    // Runs when a value box takes the focus, by the user or by code (the
    // window's procedures install it).
    std::function<void(int field)> GotFocus;
    // True while the wheel steps a box: a box the models mark red keeps its
    // mark but does not take the focus, so the turn goes on in the box under
    // the pointer.
    bool HoldFocus = false;
    // The box whose value the user is committing (Enter, an arrow, a step
    // button); -1 none. A box the models mark red takes the focus only when
    // it is this one: the user's own edit was refused. Any other mark is
    // painted and leaves the focus where the user is.
    int EditedByUser = -1;

    // The panel rows: caption, caption font ("" the window's own), step
    // buttons; and the vent-program buttons beside rows 5 and 15.
    std::array<LabelState, kFieldCount> LblVar;
    std::array<std::string, kFieldCount> LblVarFont;
    // Row `field`'s caption as the window draws it: in the symbol font an
    // "a" is the Greek alpha. The screen and the printed report show this.
    std::string ShownCaption(int field) const;
    std::array<ImageState, kFieldCount> imgPlus;
    std::array<ImageState, kFieldCount> imgMinus;
    std::array<ImageState, 2> imgCallVent;  // beside row 5 and row 15
    std::string CallVentTip;
    ImageState& CallVent(int row) { return imgCallVent[row == 15 ? 1 : 0]; }

    // Captions and headings.
    LabelState lblCaption;   // the window's caption
    LabelState lblAggiorna;  // beside the OK image
    LabelState lblCaptionSistema;  // heading of the drive-level boxes
    LabelState lblCaption1Progetto;
    LabelState lblCaption2Progetto;
    LabelState lblAssorbente;
    std::string CaptionVuota, TipVuota, CaptionPiena, TipPiena;
    std::string TipPg, TipFlm, TipVg;

    // The OK image's picture: red while a box of the window waits (Waiting,
    // DriveLevelWaiting), blue otherwise. It shows the state, it holds none.
    std::string OkPicture() const { return AnyWaiting() ? kOkRedPicture : kOkBluePicture; }
    // The box type whose picture imgSistema shows; -1 none.
    int SystemPicture = -1;
    FocusFrame Shape1;

    // Index of the value box that last had the focus; -1 after an alignment
    // choice of the vented or double-reflex type (the wheel then waits for a
    // box to take the focus).
    int CampoSelezionato = 0;
    // True while an alignment choice is applied: a box taking the focus
    // draws no frame.
    bool AllineamentoInCorso = false;

    ComboBoxState cmbFunzionamento;  // box type: sealed, vented, symmetric band-pass
    ComboBoxState cmbAllineamento;   // "---", then the names of the box type's alignments
    LabelState lblAllineamento;
    ComboBoxState cmbAssorbente1;    // entry 1: chamber 1 is filled with absorbent
    ComboBoxState cmbAssorbente2;
    OptionState optPiena;            // sealed box: the filled column is drawn
    OptionState optVuota;            // sealed box: the empty column is drawn

    TextBoxState txtPg;  // amplifier power, W
    // The characters txtPg takes: its largest power, 1000 W, with room for
    // two decimals below it ("999.99").
    static constexpr int kPgCharacters = 6;
    TextBoxState txtFlm; // lower limit of the excursion search, Hz
    TextBoxState txtVg;  // generator voltage, V (a result)
    // The drive-level boxes' captions, the same in every language.
    static constexpr const char* kFlmLabel = "Flm (Hz):";
    static constexpr const char* kPgLabel = "Pg (W):";
    static constexpr const char* kVgLabel = "Vg (V):";

    // The text of box i, and its number: the value SetValue wrote while the
    // box still shows the text written for it (so a stored value keeps its
    // full precision until the user types another), else ParseNumber of
    // the text.
    const std::string& Text(int field) const;
    float Value(int field) const;
    // The value box i gives the record when it is committed: `stored`
    // itself, kind and precision kept, while the box shows the text SetValue
    // wrote for that value (a box the user did not change); else the number
    // Value reads. The model stores what this gives, so the box's text is
    // then the project's (TakenText).
    Variant Entered(int field, const Variant& stored);
    // Whether box i still shows the text SetValue wrote: the user did not
    // change it.
    bool ShowsWrittenText(int field) const;
    void SetText(int field, std::string text);
    // The text of box i as it stands for the project: the text the window
    // wrote last while the user's typing has changed it and no model has
    // stored it (typed and not committed, or refused before it was stored);
    // else the text the box shows.
    const std::string& TakenText(int field) const;
    // Empties box i: it stands for no value written before.
    void ClearText(int field);
    // Writes a value with FormatNumber and the given decimals (a null value
    // as 0). A box that still shows the text this wrote for the same number,
    // decimals and separator is left as it is.
    void SetValue(int field, const Variant& value, int decimals = 2);

    // Moves the focus to box i (-1: away from the value boxes) and runs
    // GotFocus for a box.
    void SetFocus(int field);
    void SetFocus(DriveBox box);
    // Paints box i as valid or invalid; an invalid box that is visible and
    // enabled takes the focus when it is the box the user is committing
    // (EditedByUser). A hidden box is left as it is.
    void EvidenziaCampo(int field, bool invalid);
    // True when the absorbent list of chamber 1 shows "filled".
    bool Chamber1Filled() const { return cmbAssorbente1.ListIndex() == 1; }

    // Pg with no decimals into txtPg, Flm and Vg with two into txtFlm and
    // txtVg; txtPg and txtFlm black on white and bold.
    void RefreshProjectValues(const Progetto& project);
    // Whether value box i shows a text that is not the value in force (the
    // text SetValue wrote, ClearText left or Entered gave the record): typed,
    // pasted, deleted, stepped, or refused and left in the box.
    bool Waiting(int field) const;
    // Whether txtPg or txtFlm holds a value typed and not yet taken (or
    // refused), which the project does not hold.
    bool DriveLevelWaiting() const;
    // Whether any value or drive-level box waits.
    bool AnyWaiting() const;
    // Each waiting value box but `keep` shows the text of its value in
    // force again, and a mark it carries goes: its typing is taken back.
    // The drive-level boxes are left as they are.
    void DropWaitingTexts(int keep = -1);
    using TextsInForce = std::array<std::string, kFieldCount>;
    // The waiting texts of a refused edit are noted: a box still showing the
    // text refused was not typed since (TypedSinceRefusal).
    void NoteRefused();
    // Whether an edit was refused since the value boxes last took a
    // solution (its marks may still show).
    bool RefusedSinceTaken() const { return refusedSinceTaken_; }
    // Whether a value box waits with a text no edit has refused yet.
    bool TypedSinceRefusal() const;
    // The value boxes as `solved` left them: `solved` is a copy of this
    // window that an edit's candidate was solved on. Their texts, colours
    // and what each box stands for (written, taken, in force) are taken; the
    // layout (shown rows, bold inputs, captions) is this window's. A box
    // `kept` keeps the text the user left in it and its mark, and still
    // waits: it stands for the value the candidate gave it.
    using BoxMask = std::array<bool, kFieldCount>;
    void TakeValueBoxes(const ProjectWindow& solved, const BoxMask& kept);

    // Rows hidden and emptied, boxes enabled, black and plain, step and
    // vent buttons hidden.
    void PulisciCampi();
    // Lays a panel out: headings, captions and fonts, shown rows, the colour
    // reset, bold inputs with their step buttons, and the vent buttons when
    // `ventProgram` (the vent program is registered). Values are not written.
    void ApplyPanelLayout(const PanelLayout& layout, const std::function<std::string(int)>& languageString,
                          bool ventProgram);
    // The panel's headings, row captions and caption fonts alone; values,
    // colours, shown rows and the focus stay as they are.
    void ApplyPanelCaptions(const PanelLayout& layout, const std::function<std::string(int)>& languageString);
    // Black text in every value box on a white background (a box painted
    // red keeps its white text).
    void RipristinaColoriCampi();

    // The focus frame around value box i, or around the alignment list.
    void FrameValueBox(int field);
    void FrameAlignmentList();

    // The step rule: box `index` moves one step up (direction 1) or down
    // (-1), by 0.01 below 1, 0.1 below 10, 1 below 100, 10 below 1000, else
    // 100, and is rewritten with two decimals; a box reading exactly 0 is not
    // stepped down. An empty box, or another direction, is left alone.
    // Nothing is stored or computed.
    void ScrollTextValue(int index, int direction);

private:
    // What SetValue last wrote into each box, and from what.
    struct WrittenValue {
        bool valid = false;
        std::uint32_t numberBits = 0;
        int decimals = 0;
        char separator = 0;
        std::string text;
    };
    std::array<WrittenValue, kFieldCount> written_{};
    // The text Value last read from each box, and its number.
    struct ReadValue {
        bool valid = false;
        std::string text;
        float number = 0;
    };
    mutable std::array<ReadValue, kFieldCount> read_{};
    // The text of each box that Entered last gave the record.
    std::array<std::optional<std::string>, kFieldCount> taken_{};
    // The text of each box that stands for the value in force: the text
    // SetValue wrote (its written_ text, kept there and not copied on every
    // write), or the one Entered gave the record or ClearText left.
    struct TextInForce {
        bool written = false;
        std::string text;
    };
    std::array<TextInForce, kFieldCount> inForce_{};
    const std::string& InForce(std::size_t k) const { return inForce_[k].written ? written_[k].text : inForce_[k].text; }
    // The text the last refused edit left in each box.
    TextsInForce refused_{};
    bool refusedSinceTaken_ = false;
};

}  // namespace zeph
