/*
 * Tracks several texts for each of the twenty value boxes: the text shown, what SetValue last
 * wrote, what Value last parsed, what Entered last gave the record, and which text is in force.
 * Comparing the shown text against these tells whether the user has typed (Waiting). It also lets
 * a stored number keep its full precision until the text changes, and lets typing be taken back.
 * An edit's candidate is solved on a CandidateCopy, which notes the boxes it takes and marks.
 * TakeValueBoxes then copies the results into the boxes the copy came from. CheckField rejects a
 * field outside 0 to kFieldCount - 1 with std::out_of_range.
 */
#include "box-designer/state/project_value_boxes.h"

#include <bit>
#include <stdexcept>

#include "common/numbers.h"
#include "common/value_entry.h"

namespace zeph {

void ProjectValueBoxes::CheckField(int field) {
    if (field < 0 || field >= kFieldCount) throw std::out_of_range("value box index out of range");
}

const std::string& ProjectValueBoxes::Text(int field) const {
    CheckField(field);
    return txtValue[static_cast<std::size_t>(field)].Text;
}

// While the box still shows the text SetValue wrote, this returns the exact float written. For
// example, 3.14159 written with 2 decimals reads back as 3.14159, not 3.14. Otherwise it parses
// the text and caches the result in the mutable read_, so repeated reads of unchanged text skip
// ParseNumber.
float ProjectValueBoxes::Value(int field) const {
    const std::string& text = Text(field);
    const WrittenValue& written = written_[static_cast<std::size_t>(field)];
    if (written.valid && written.text == text) return std::bit_cast<float>(written.numberBits);
    ReadValue& last = read_[static_cast<std::size_t>(field)];
    if (!last.valid || last.text != text) {
        last.number = ParseNumber(text);
        last.text = text;
        last.valid = true;
    }
    return last.number;
}

// Makes the shown text both the taken text and the in-force text (with written set to false), so
// afterwards the box does not wait. The stored Variant is returned only when the written text is
// unchanged and stored formats to the same float bits. Example: stored 2.5 with the box showing
// its written "2.50" returns stored; if the user typed "2.5", it returns Variant(2.5f) instead.
Variant ProjectValueBoxes::Entered(int field, const Variant& stored) {
    const std::string& text = Text(field);
    // Only a candidate copy has notes switched on.
    if (notes_.on) notes_.taken[static_cast<std::size_t>(field)] = true;
    taken_[static_cast<std::size_t>(field)] = text;
    inForce_[static_cast<std::size_t>(field)] = {false, text};
    const WrittenValue& written = written_[static_cast<std::size_t>(field)];
    if (written.valid && written.text == text && stored.isNumeric() &&
        std::bit_cast<std::uint32_t>(FormattedNumber(stored)) == written.numberBits) {
        return stored;
    }
    return Variant(Value(field));
}

// written_ and inForce_ are copied for every box, kept or not. A kept box therefore takes the
// candidate's in-force text while keeping the user's shown text, so it still waits. Visibility,
// Bold and focus are left untouched.
void ProjectValueBoxes::TakeValueBoxes(const ProjectValueBoxes& solved, const BoxMask& kept) {
    refusedSinceTaken_ = false;
    for (std::size_t k = 0; k < txtValue.size(); ++k) {
        written_[k] = solved.written_[k];
        inForce_[k] = solved.inForce_[k];
        if (kept[k]) continue;
        txtValue[k].Text = solved.txtValue[k].Text;
        txtValue[k].BackColor = solved.txtValue[k].BackColor;
        txtValue[k].ForeColor = solved.txtValue[k].ForeColor;
        read_[k] = solved.read_[k];
        taken_[k] = solved.taken_[k];
        refused_[k] = solved.refused_[k];
    }
}

bool ProjectValueBoxes::ShowsWrittenText(int field) const {
    const WrittenValue& written = written_[static_cast<std::size_t>(field)];
    return written.valid && written.text == Text(field);
}

void ProjectValueBoxes::SetText(int field, std::string text) {
    CheckField(field);
    txtValue[static_cast<std::size_t>(field)].Text = std::move(text);
}

// Falls back to the written text only when the user typed over a written value and Entered has not
// taken it. Example: written "10.00", typed "12" and not committed gives "10.00"; once Entered
// takes "12", the result is "12".
const std::string& ProjectValueBoxes::TakenText(int field) const {
    const std::string& text = Text(field);
    const auto k = static_cast<std::size_t>(field);
    const WrittenValue& written = written_[k];
    if (!written.valid || written.text == text || taken_[k] == text) return text;
    return written.text;
}

// Resets written, taken and in-force together, so the empty text becomes the in-force text and the
// box does not wait.
void ProjectValueBoxes::ClearText(int field) {
    CheckField(field);
    const auto k = static_cast<std::size_t>(field);
    txtValue[k].Text.clear();
    written_[k] = {};
    taken_[k].reset();
    inForce_[k] = {};
}

void ProjectValueBoxes::SetValue(int field, const Variant& value, int decimals) {
    CheckField(field);
    const auto k = static_cast<std::size_t>(field);
    // A null value shows as 0, as in Show.
    const float number = value.isNull() ? 0.0f : FormattedNumber(value);
    const auto numberBits = std::bit_cast<std::uint32_t>(number);
    const char separator = LocaleDecimalSeparator();
    WrittenValue& last = written_[k];
    std::string& text = txtValue[k].Text;
    // The box stands for its written text: the one it shows unchanged below,
    // or the one written now.
    inForce_[k].written = true;
    // The rewrite is skipped only when the number bits, decimals, separator and shown text all
    // match; a box the user retyped is written again.
    if (last.valid && last.numberBits == numberBits && last.decimals == decimals && last.separator == separator &&
        text == last.text) {
        return;
    }
    last.text = FormatSingle(number, decimals, separator);
    last.numberBits = numberBits;
    last.decimals = decimals;
    last.separator = separator;
    last.valid = true;
    text = last.text;
}

// Only an index at or above kFieldCount throws. Any negative index becomes -1 and returns without
// running GotFocus or clearing FocusedDriveBox. While HoldFocus is set, the whole call does
// nothing.
void ProjectValueBoxes::SetFocus(int field) {
    if (field >= kFieldCount) throw std::out_of_range("value box index out of range");
    if (HoldFocus) return;
    FocusedField = field < 0 ? -1 : field;
    if (FocusedField < 0) return;
    FocusedDriveBox = DriveBox::None;
    if (GotFocus) GotFocus(FocusedField);
}

// Focusing a drive box clears the value-box focus; None leaves FocusedField as it is.
void ProjectValueBoxes::SetFocus(DriveBox box) {
    FocusedDriveBox = box;
    if (box != DriveBox::None) FocusedField = -1;
}

// The box takes the focus only when the free EvidenziaCampo returns true and the field is
// EditedByUser. A mark placed on any other box leaves the focus where the user is.
void ProjectValueBoxes::EvidenziaCampo(int field, bool invalid) {
    CheckField(field);
    if (notes_.on) notes_.marked[static_cast<std::size_t>(field)] = invalid;
    if (zeph::EvidenziaCampo(txtValue[static_cast<std::size_t>(field)], invalid) && field == EditedByUser)
        SetFocus(field);
}

bool ProjectValueBoxes::Waiting(int field) const {
    return Text(field) != InForce(static_cast<std::size_t>(field));
}

bool ProjectValueBoxes::ShowsValueInForce(int field) const {
    if (!Waiting(field)) return true;
    const std::string& inForce = InForce(static_cast<std::size_t>(field));
    // An empty in-force text never matches. Otherwise the two texts are compared as parsed
    // numbers, so "45" and "45.00" agree.
    return !inForce.empty() && ParseNumber(Text(field)) == ParseNumber(inForce);
}

void ProjectValueBoxes::ShowTextInForce(int field) {
    CheckField(field);
    if (!Waiting(field)) return;
    const auto k = static_cast<std::size_t>(field);
    TextBoxState& box = txtValue[k];
    const WrittenValue& written = written_[k];
    if (inForce_[k].written && written.valid && written.separator != LocaleDecimalSeparator()) {
        // Written under the other decimal separator: shown again as it is
        // written now.
        SetValue(field, Variant(std::bit_cast<float>(written.numberBits)), written.decimals);
    } else {
        box.Text = InForce(k);
    }
    // Only a box painted other than white is unmarked.
    if (box.BackColor != kColorWhite) zeph::EvidenziaCampo(box, false);
}

// Unlike ShowTextInForce, this restores the in-force text directly, even when it was written under
// another decimal separator.
void ProjectValueBoxes::DropWaitingTexts(int keep) {
    for (int i = 0; i < kFieldCount; ++i) {
        if (i == keep || !Waiting(i)) continue;
        TextBoxState& box = txtValue[static_cast<std::size_t>(i)];
        box.Text = InForce(static_cast<std::size_t>(i));
        if (box.BackColor != kColorWhite) zeph::EvidenziaCampo(box, false);
    }
}

// Snapshots the text of every box, not just the waiting ones. TypedSinceRefusal then treats a
// waiting box as typed only if its text differs from this snapshot.
void ProjectValueBoxes::NoteRefused() {
    refusedSinceTaken_ = true;
    for (std::size_t k = 0; k < txtValue.size(); ++k) refused_[k] = txtValue[k].Text;
}

bool ProjectValueBoxes::TypedSinceRefusal() const {
    for (int i = 0; i < kFieldCount; ++i)
        if (Waiting(i) && Text(i) != refused_[static_cast<std::size_t>(i)]) return true;
    return false;
}

BoxColours ProjectValueBoxes::Colours(int field) const {
    const TextBoxState& box = txtValue.at(static_cast<std::size_t>(field));
    return {box.BackColor, box.ForeColor};
}

void ProjectValueBoxes::SetColours(int field, BoxColours colours) {
    TextBoxState& box = txtValue.at(static_cast<std::size_t>(field));
    box.BackColor = colours.Back;
    box.ForeColor = colours.Fore;
    if (notes_.on) notes_.marked[static_cast<std::size_t>(field)] = colours.Back != kColorWhite;
}

// A box with a non-white background keeps its invalid mark's colours. For every other box, the
// candidate note that the box is marked is cleared.
void ProjectValueBoxes::ShowWarnings(const std::array<bool, kFieldCount>& warning) {
    for (std::size_t k = 0; k < txtValue.size(); ++k) {
        TextBoxState& box = txtValue[k];
        if (box.BackColor != kColorWhite) continue;
        box.ForeColor = warning[k] ? kColorRed : kColorBlack;
        if (notes_.on) notes_.marked[k] = false;
    }
}

// Copies everything, then detaches the focus handler and both list Click handlers so that solving
// cannot reach the window. It then starts fresh notes with recording switched on.
ProjectValueBoxes ProjectValueBoxes::CandidateCopy() const {
    ProjectValueBoxes copy(*this);
    copy.GotFocus = nullptr;
    copy.cmbAllineamento.Click = nullptr;
    copy.cmbAssorbente1.Click = nullptr;
    copy.notes_ = {};
    copy.notes_.on = true;
    return copy;
}

}  // namespace zeph
