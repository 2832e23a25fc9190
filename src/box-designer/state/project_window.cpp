/*
 * Builds the project window's panel on top of its value boxes. The constructor hides every caption
 * and button. ApplyPanelLayout clears all twenty rows, then shows, captions, unmarks and bolds the
 * rows a PanelLayout lists. The drive-level boxes are refreshed from a project record. The window
 * also places the blue frame Shape1 around a value box or the alignment list, using the header's
 * twip positions, and steps a box's text.
 */
#include "box-designer/state/project_window.h"

#include <bit>
#include <stdexcept>

#include "common/numbers.h"
#include "common/value_entry.h"
#include "data/project_record.h"

namespace zeph {

ProjectWindow::ProjectWindow() {
    for (LabelState& caption : LblVar) caption.Visible = false;
    for (ImageState& button : imgPlus) button.Visible = false;
    for (ImageState& button : imgMinus) button.Visible = false;
    for (ImageState& button : imgCallVent) button.Visible = false;
    lblAssorbente.Visible = false;
}

// Only the power and Flm boxes count; txtVg is written but never checked here.
bool ProjectWindow::DriveLevelWaiting() const { return ShowsTextNotTaken(txtPg) || ShowsTextNotTaken(txtFlm); }

bool ProjectWindow::AnyWaiting() const {
    for (int i = 0; i < kFieldCount; ++i)
        if (Waiting(i)) return true;
    return DriveLevelWaiting();
}

// Reads Valori entries 92, 130 and 95 into the Pg, Flm and Vg boxes. It clears the marks on Pg and
// Flm and makes them bold, but leaves Vg's mark and weight alone.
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

// ClearText also resets what each box stands for, so after a rebuild no box waits.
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

// Clearing first hides every row, so a row the layout omits (16 in both band-pass types) stays
// hidden. Bold and step buttons are set last, from the row kinds.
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
    // Rows in colourReset are unmarked even when they are already white.
    for (int row : layout.colourReset) EvidenziaCampo(row, false);
    // A box marked invalid was marked for the values of the panel built
    // before: no row of the new panel keeps that mark (the vented box's
    // too-small port painted the sealed box's Qec red).
    for (const PanelRow& r : layout.rows)
        if (txtValue[static_cast<std::size_t>(r.row)].BackColor != kColorWhite) EvidenziaCampo(r.row, false);
    // A hidden row counts as a non-input: plain text with no step buttons.
    for (const PanelRow& r : layout.rows) {
        const auto k = static_cast<std::size_t>(r.row);
        const bool input = r.kind == RowKind::Input;
        txtValue[k].Bold = input;
        imgPlus[k].Visible = input;
        imgMinus[k].Visible = input;
    }
    // PulisciCampi hid every vent button, so the buttons show only when ventProgram is true.
    if (ventProgram) {
        for (int row : layout.ventRows) CallVent(row).Visible = true;
    }
}

void ProjectWindow::ApplyPanelCaptions(const PanelLayout& layout,
                                       const std::function<std::string(int)>& languageString) {
    // A heading of -1 gives an empty caption without calling languageString.
    auto heading = [&](int n) { return n < 0 ? std::string() : languageString(n); };
    lblCaption1Progetto.Caption = heading(layout.leftHeading);
    lblCaption2Progetto.Caption = heading(layout.rightHeading);
    for (const PanelRow& r : layout.rows) {
        const auto k = static_cast<std::size_t>(r.row);
        LblVar[k].Caption = r.caption;
        // An empty font leaves the row's font as it was.
        if (*r.font) LblVarFont[k] = r.font;
    }
}

std::string ProjectWindow::ShownCaption(int field) const {
    const auto k = static_cast<std::size_t>(field);
    const std::string& caption = LblVar.at(k).Caption;
    // Example: the caption "a:" in kSymbolFont comes back as "α:", with alpha encoded as UTF-8.
    if (LblVarFont[k] == kSymbolFont && !caption.empty() && caption[0] == 'a') return "\xCE\xB1" + caption.substr(1);
    return caption;
}

// Only unmarked (white) boxes are reset to black figures; marked boxes keep their colours.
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
    // When SteppedText returns nothing, the text is left unchanged. Stepping touches neither the
    // written nor the in-force text, so the box then waits.
    if (auto text = SteppedText(box.Text, direction, kValueBoxTag, kRoomWindowSteps)) box.Text = std::move(*text);
}

}  // namespace zeph
