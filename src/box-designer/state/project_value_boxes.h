#pragma once
// The project window's value boxes as a value: the twenty numbered boxes of
// the current box type's panel (each box's text, the value written there and
// its decimals, what it stands for in the project, its colours and whether it
// is an input), the box being edited and the focused one, the alignment list
// and the absorbent list of chamber 1. The project window holds its value
// boxes as this (ProjectWindow derives from it); the models read and write
// them as numbers through the procedures' ValueBoxFields: the window's own
// outside an edit, a copy of them while an edit's candidate is solved,
// which the commit takes back (TakeValueBoxes).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/control_state.h"
#include "common/variant.h"

namespace zeph {

// The colours of a value box (blue-green-red).
struct BoxColours {
    std::int32_t Back = 0;
    std::int32_t Fore = 0;
    bool operator==(const BoxColours&) const = default;
};

class ProjectValueBoxes {
public:
    static constexpr int kFieldCount = 20;

    enum class DriveBox { None, Pg, Flm, Vg };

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

    ComboBoxState cmbAllineamento;   // "---", then the names of the box type's alignments
    ComboBoxState cmbAssorbente1;    // entry 1: chamber 1 is filled with absorbent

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
    // Moves the focus to box i when the window is shown.
    void FocusWhenShown(int field) {
        if (Visible) SetFocus(field);
    }
    // Paints box i as valid or invalid; an invalid box that is visible and
    // enabled takes the focus when it is the box the user is committing
    // (EditedByUser). A hidden box is left as it is.
    void EvidenziaCampo(int field, bool invalid);
    // The colours of box i (a box painted otherwise than white is marked).
    BoxColours Colours(int field) const;
    void SetColours(int field, BoxColours colours);
    // Every box not marked invalid shows its figure in red where `warning`
    // says so, in black elsewhere.
    void ShowWarnings(const std::array<bool, kFieldCount>& warning);
    // Whether box i is an input of the panel (bold), not a result.
    bool IsInput(int field) const { return txtValue.at(static_cast<std::size_t>(field)).Bold; }
    // True when the absorbent list of chamber 1 shows "filled".
    bool Chamber1Filled() const { return cmbAssorbente1.ListIndex() == 1; }

    // Whether value box i shows a text that is not the value in force (the
    // text SetValue wrote, ClearText left or Entered gave the record): typed,
    // pasted, deleted, stepped, or refused and left in the box.
    bool Waiting(int field) const;
    // Whether box i shows the value in force, also in another writing (the
    // same number typed again, "45" for "45.00").
    bool ShowsValueInForce(int field) const;
    // Box i shows the text of its value in force again, unmarked.
    void ShowTextInForce(int field);
    // Each waiting value box but `keep` shows the text of its value in
    // force again, and a mark it carries goes: its typing is taken back.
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

    // A copy for an edit's candidate to be solved on: it runs nothing of the
    // window's (no focus handler, no list handler), and notes which boxes
    // the models take and mark (Taken, Marked).
    ProjectValueBoxes CandidateCopy() const;
    using BoxMask = std::array<bool, kFieldCount>;
    // In a candidate's copy: the boxes whose texts the models took
    // (Entered), and those they left marked invalid.
    const BoxMask& Taken() const { return notes_.taken; }
    const BoxMask& Marked() const { return notes_.marked; }
    // The value boxes as `solved` left them: `solved` is a copy of these
    // boxes that an edit's candidate was solved on. Their texts, colours
    // and what each box stands for (written, taken, in force) are taken; the
    // layout (shown rows, bold inputs) is this window's. A box `kept` keeps
    // the text the user left in it and its mark, and still waits: it stands
    // for the value the candidate gave it.
    void TakeValueBoxes(const ProjectValueBoxes& solved, const BoxMask& kept);

protected:
    static void CheckField(int field);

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
    // What a candidate's solve did to the boxes (CandidateCopy).
    struct SolveNotes {
        bool on = false;
        BoxMask taken{};
        BoxMask marked{};
    };
    SolveNotes notes_;
};

}  // namespace zeph
