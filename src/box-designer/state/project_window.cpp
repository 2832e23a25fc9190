#include "box-designer/state/project_window.h"

#include <bit>
#include <stdexcept>

#include "common/numbers.h"
#include "common/value_entry.h"
#include "data/project_record.h"

namespace zeph {

namespace {
void CheckField(int field) {
    if (field < 0 || field >= ProjectWindow::kFieldCount) throw std::out_of_range("value box index out of range");
}
}  // namespace

ProjectWindow::ProjectWindow() {
    for (LabelState& caption : LblVar) caption.Visible = false;
    for (ImageState& button : imgPlus) button.Visible = false;
    for (ImageState& button : imgMinus) button.Visible = false;
    for (ImageState& button : imgCallVent) button.Visible = false;
    lblAssorbente.Visible = false;
}

const std::string& ProjectWindow::Text(int field) const {
    CheckField(field);
    return txtValue[static_cast<std::size_t>(field)].Text;
}

float ProjectWindow::Value(int field) const {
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

Variant ProjectWindow::Entered(int field, const Variant& stored) {
    const std::string& text = Text(field);
    taken_[static_cast<std::size_t>(field)] = text;
    inForce_[static_cast<std::size_t>(field)] = {false, text};
    const WrittenValue& written = written_[static_cast<std::size_t>(field)];
    if (written.valid && written.text == text && stored.isNumeric() &&
        std::bit_cast<std::uint32_t>(FormattedNumber(stored)) == written.numberBits) {
        return stored;
    }
    return Variant(Value(field));
}

void ProjectWindow::TakeValueBoxes(const ProjectWindow& solved, const BoxMask& kept) {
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

bool ProjectWindow::ShowsWrittenText(int field) const {
    const WrittenValue& written = written_[static_cast<std::size_t>(field)];
    return written.valid && written.text == Text(field);
}

void ProjectWindow::SetText(int field, std::string text) {
    CheckField(field);
    txtValue[static_cast<std::size_t>(field)].Text = std::move(text);
}

const std::string& ProjectWindow::TakenText(int field) const {
    const std::string& text = Text(field);
    const auto k = static_cast<std::size_t>(field);
    const WrittenValue& written = written_[k];
    if (!written.valid || written.text == text || taken_[k] == text) return text;
    return written.text;
}

void ProjectWindow::ClearText(int field) {
    CheckField(field);
    const auto k = static_cast<std::size_t>(field);
    txtValue[k].Text.clear();
    written_[k] = {};
    taken_[k].reset();
    inForce_[k] = {};
}

void ProjectWindow::SetValue(int field, const Variant& value, int decimals) {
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

void ProjectWindow::SetFocus(int field) {
    if (field >= kFieldCount) throw std::out_of_range("value box index out of range");
    if (HoldFocus) return;
    FocusedField = field < 0 ? -1 : field;
    if (FocusedField < 0) return;
    FocusedDriveBox = DriveBox::None;
    if (GotFocus) GotFocus(FocusedField);
}

void ProjectWindow::SetFocus(DriveBox box) {
    FocusedDriveBox = box;
    if (box != DriveBox::None) FocusedField = -1;
}

void ProjectWindow::EvidenziaCampo(int field, bool invalid) {
    CheckField(field);
    if (zeph::EvidenziaCampo(txtValue[static_cast<std::size_t>(field)], invalid) && field == EditedByUser)
        SetFocus(field);
}

bool ProjectWindow::Waiting(int field) const {
    return Text(field) != InForce(static_cast<std::size_t>(field));
}

bool ProjectWindow::DriveLevelWaiting() const { return ShowsTextNotTaken(txtPg) || ShowsTextNotTaken(txtFlm); }

bool ProjectWindow::AnyWaiting() const {
    for (int i = 0; i < kFieldCount; ++i)
        if (Waiting(i)) return true;
    return DriveLevelWaiting();
}

void ProjectWindow::DropWaitingTexts(int keep) {
    for (int i = 0; i < kFieldCount; ++i) {
        if (i == keep || !Waiting(i)) continue;
        TextBoxState& box = txtValue[static_cast<std::size_t>(i)];
        box.Text = InForce(static_cast<std::size_t>(i));
        if (box.BackColor != kColorWhite) zeph::EvidenziaCampo(box, false);
    }
}

void ProjectWindow::NoteRefused() {
    refusedSinceTaken_ = true;
    for (std::size_t k = 0; k < txtValue.size(); ++k) refused_[k] = txtValue[k].Text;
}

bool ProjectWindow::TypedSinceRefusal() const {
    for (int i = 0; i < kFieldCount; ++i)
        if (Waiting(i) && Text(i) != refused_[static_cast<std::size_t>(i)]) return true;
    return false;
}

void ProjectWindow::RefreshProjectValues(const Progetto& project) {
    // A power typed with decimals shows them; a whole one shows none.
    WriteEnteredNumber(txtPg, project.Valori[92], 0);
    WriteNumber(txtFlm, project.Valori[130], 2);
    WriteNumber(txtVg, project.Valori[95], 2);
    zeph::EvidenziaCampo(txtPg, false);
    zeph::EvidenziaCampo(txtFlm, false);
    txtPg.Bold = true;
    txtFlm.Bold = true;
}

void ProjectWindow::PulisciCampi() {
    for (int i = 0; i < kFieldCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        LblVar[k].Visible = false;
        LblVar[k].Caption.clear();
        TextBoxState& box = txtValue[k];
        box.Visible = false;
        box.Enabled = true;
        box.ForeColor = kColorBlack;
        box.Bold = false;
        ClearText(i);
        imgPlus[k].Visible = false;
        imgMinus[k].Visible = false;
    }
    for (ImageState& button : imgCallVent) button.Visible = false;
}

void ProjectWindow::ApplyPanelLayout(const PanelLayout& layout, const std::function<std::string(int)>& languageString,
                                     bool ventProgram) {
    PulisciCampi();
    ApplyPanelCaptions(layout, languageString);
    for (const PanelRow& r : layout.rows) {
        const auto k = static_cast<std::size_t>(r.row);
        const bool shown = r.kind != RowKind::Hidden;
        LblVar[k].Visible = shown;
        txtValue[k].Visible = shown;
    }
    for (int row : layout.colourReset) EvidenziaCampo(row, false);
    // A box marked invalid was marked for the values of the panel built
    // before: no row of the new panel keeps that mark (the vented box's
    // too-small port painted the sealed box's Qec red).
    for (const PanelRow& r : layout.rows)
        if (txtValue[static_cast<std::size_t>(r.row)].BackColor != kColorWhite) EvidenziaCampo(r.row, false);
    for (const PanelRow& r : layout.rows) {
        const auto k = static_cast<std::size_t>(r.row);
        const bool input = r.kind == RowKind::Input;
        txtValue[k].Bold = input;
        imgPlus[k].Visible = input;
        imgMinus[k].Visible = input;
    }
    if (ventProgram) {
        for (int row : layout.ventRows) CallVent(row).Visible = true;
    }
}

void ProjectWindow::ApplyPanelCaptions(const PanelLayout& layout,
                                       const std::function<std::string(int)>& languageString) {
    auto heading = [&](int n) { return n < 0 ? std::string() : languageString(n); };
    lblCaption1Progetto.Caption = heading(layout.leftHeading);
    lblCaption2Progetto.Caption = heading(layout.rightHeading);
    for (const PanelRow& r : layout.rows) {
        const auto k = static_cast<std::size_t>(r.row);
        LblVar[k].Caption = r.caption;
        if (*r.font) LblVarFont[k] = r.font;
    }
}

std::string ProjectWindow::ShownCaption(int field) const {
    const auto k = static_cast<std::size_t>(field);
    const std::string& caption = LblVar.at(k).Caption;
    if (LblVarFont[k] == kSymbolFont && !caption.empty() && caption[0] == 'a') return "\xCE\xB1" + caption.substr(1);
    return caption;
}

void ProjectWindow::RipristinaColoriCampi() {
    for (TextBoxState& box : txtValue) {
        if (box.BackColor == kColorWhite) box.ForeColor = kColorBlack;
    }
}

void ProjectWindow::FrameValueBox(int field) {
    CheckField(field);
    const int column = field / 10;
    const int line = field % 10;
    Shape1.Colour = kBoxDesignerBlue;
    Shape1.Left = kBoxLeft[static_cast<std::size_t>(column)] - kTwipsPerPixel;
    Shape1.Top = kRowBoxTop[static_cast<std::size_t>(line)] - kTwipsPerPixel;
    Shape1.Width = kBoxWidth + 2 * kTwipsPerPixel;
    Shape1.Height = kBoxHeight + 3 * kTwipsPerPixel;
    Shape1.Visible = true;
}

void ProjectWindow::FrameAlignmentList() {
    Shape1.Colour = kBoxDesignerBlue;
    Shape1.Left = kAlignmentListLeft - kTwipsPerPixel;
    Shape1.Top = kAlignmentListTop - kTwipsPerPixel;
    Shape1.Width = kAlignmentListWidth + 3 * kTwipsPerPixel;
    Shape1.Height = kListHeight + 3 * kTwipsPerPixel;
    Shape1.Visible = true;
}

void ProjectWindow::ScrollTextValue(int index, int direction) {
    CheckField(index);
    TextBoxState& box = txtValue[static_cast<std::size_t>(index)];
    if (auto text = SteppedText(box.Text, direction, kValueBoxTag, kRoomWindowSteps)) box.Text = std::move(*text);
}

}  // namespace zeph
