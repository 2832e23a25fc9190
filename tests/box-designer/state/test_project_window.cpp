// The plain controls and the project window's boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/control_state.h"
#include "common/numbers.h"
#include "data/project_record.h"
#include "box-designer/state/project_panel_layout.h"
#include "box-designer/state/project_window.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {
namespace {

TEST(ControlState, ListRunsItsHandlerOnlyWhenTheSelectionChanges) {
    ComboBoxState list;
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    list.AddItem("---");
    list.AddItem("B4");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(list.SetListIndex(1));
    EXPECT_TRUE(list.SetListIndex(1));
    EXPECT_FALSE(list.SetListIndex(2));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    list.Clear();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(clicks, 1);

    CheckBoxState box;
    box.Click = [&] { ++clicks; };
    box.SetTicked(false);
    box.SetTicked(true);
    box.SetValue(1);
    EXPECT_EQ(clicks, 2);
}

TEST(ProjectWindow, MarkingPaintsAndFocusesOnlyVisibleBoxes) {
    ProjectWindow w;
    // A box marked while the user commits another is painted and takes no
    // focus.
    w.EditedByUser = 0;
    w.EvidenziaCampo(3, true);
    EXPECT_EQ(w.txtValue[3].BackColor, kColorRed);
    EXPECT_EQ(w.FocusedField, -1);
    // The box whose own edit was refused takes it.
    w.EditedByUser = 3;
    w.EvidenziaCampo(3, true);
    EXPECT_EQ(w.txtValue[3].BackColor, kColorRed);
    EXPECT_EQ(w.txtValue[3].ForeColor, kColorWhite);
    EXPECT_EQ(w.FocusedField, 3);
    w.EvidenziaCampo(3, false);
    EXPECT_EQ(w.txtValue[3].BackColor, kColorWhite);
    EXPECT_EQ(w.txtValue[3].ForeColor, kColorBlack);

    w.txtValue[5].Enabled = false;
    w.EditedByUser = 5;
    w.EvidenziaCampo(5, true);
    EXPECT_EQ(w.txtValue[5].BackColor, kColorRed);
    EXPECT_EQ(w.FocusedField, 3);  // a disabled box does not take the focus

    w.txtValue[6].Visible = false;
    w.EvidenziaCampo(6, true);
    EXPECT_EQ(w.txtValue[6].BackColor, kColorWhite);
    EXPECT_THROW(w.EvidenziaCampo(20, true), std::out_of_range);
}

// A new panel keeps no mark of the panel before it: the vented box's port
// marked too small does not paint the sealed box's Qec in the same row.
TEST(ProjectWindow, ANewPanelKeepsNoMarkOfTheOneBefore) {
    ProjectWindow w;
    const auto caption = [](int) { return std::string(); };
    w.ApplyPanelLayout(PanelLayoutOf(1), caption, false);
    w.EvidenziaCampo(4, true);
    ASSERT_EQ(w.txtValue[4].BackColor, kColorRed);
    w.ApplyPanelLayout(PanelLayoutOf(0), caption, false);
    EXPECT_EQ(w.txtValue[4].BackColor, kColorWhite);
    EXPECT_EQ(w.txtValue[4].ForeColor, kColorBlack);
}

TEST(ProjectWindow, DriveLevelBoxesAndNumberedValues) {
    ProjectWindow w;
    Progetto p;
    p.Valori[92] = Variant(1000);
    p.Valori[130] = Variant(40.0f);
    p.Valori[95] = Variant(89.4427f);
    w.txtPg.BackColor = kColorRed;
    w.RefreshProjectValues(p);
    EXPECT_EQ(w.txtPg.Text, "1000");
    EXPECT_EQ(w.txtFlm.Text, FormatNumber(Variant(40.0f), 2));
    EXPECT_EQ(w.txtVg.Text, FormatNumber(Variant(89.44f), 2));
    EXPECT_EQ(w.txtPg.BackColor, kColorWhite);
    EXPECT_TRUE(w.txtPg.Bold);
    // A power typed with decimals reads as typed when the project opens
    // again (34.7 W, not 35), as it read when it was taken.
    p.Valori[92] = Variant(34.7f);
    w.RefreshProjectValues(p);
    EXPECT_EQ(w.txtPg.Text, FormatNumber(Variant(34.7f), 1));

    // A box shows its value rounded and reads it whole until the user
    // types another text.
    w.SetValue(2, Variant(12.345f));
    EXPECT_EQ(w.Text(2), FormatNumber(Variant(12.35f), 2));
    EXPECT_EQ(w.Value(2), 12.345f);
    w.SetText(2, FormatNumber(Variant(12.34f), 2));
    EXPECT_FLOAT_EQ(w.Value(2), 12.34f);
    w.SetValue(4, Variant::Null());
    EXPECT_EQ(w.Value(4), 0);
}

// A value written again over the text it wrote is not formatted anew; any
// other writer of the box, or another number, decimals or separator, makes
// the next write a full one.
TEST(ProjectWindow, ValueWrittenAgainAlwaysShowsItsOwnText) {
    const char separator = LocaleDecimalSeparator();
    struct Step {
        const char* what;
        std::function<void(ProjectWindow&)> meanwhile;
        Variant value;
        int decimals;
        char separator;
    };
    const Step steps[] = {
        {"first write", [](ProjectWindow&) {}, Variant(12.345f), 2, ','},
        {"the same again", [](ProjectWindow&) {}, Variant(12.345f), 2, ','},
        {"typed over", [](ProjectWindow& w) { w.txtValue[3].Text = "7"; }, Variant(12.345f), 2, ','},
        {"set as text", [](ProjectWindow& w) { w.SetText(3, "abc"); }, Variant(12.345f), 2, ','},
        {"emptied", [](ProjectWindow& w) { w.PulisciCampi(); }, Variant(12.345f), 2, ','},
        {"stepped", [](ProjectWindow& w) { w.ScrollTextValue(3, 1); }, Variant(12.345f), 2, ','},
        {"other decimals", [](ProjectWindow&) {}, Variant(12.345f), 0, ','},
        {"other separator", [](ProjectWindow&) {}, Variant(12.345f), 0, '.'},
        {"other number", [](ProjectWindow&) {}, Variant(-0.004f), 2, '.'},
        {"a text value", [](ProjectWindow&) {}, Variant("-0,004"), 2, '.'},
        {"null", [](ProjectWindow&) {}, Variant::Null(), 2, '.'},
        {"zero after null", [](ProjectWindow& w) { w.txtValue[3].Text = "1"; }, Variant(0), 2, '.'},
        {"not a number", [](ProjectWindow&) {}, Variant(std::nan("")), 2, '.'},
    };
    ProjectWindow w;
    for (const Step& step : steps) {
        step.meanwhile(w);
        SetLocaleDecimalSeparator(step.separator);
        w.SetValue(3, step.value, step.decimals);
        const Variant shown = step.value.isNull() ? Variant(0) : step.value;
        EXPECT_EQ(w.Text(3), FormatNumber(shown, step.decimals, step.separator)) << step.what;
    }
    SetLocaleDecimalSeparator(separator);
}

// Value reads the box's present text, however it was changed.
TEST(ProjectWindow, ValueFollowsEveryChangeOfTheText) {
    ProjectWindow w;
    EXPECT_EQ(w.Value(5), 0);
    const char* texts[] = {"12,5", "12,5", "-3", "", "x", "1e3", "-0,001"};
    for (const char* text : texts) {
        w.txtValue[5].Text = text;
        EXPECT_EQ(w.Value(5), ParseNumber(text)) << text;
    }
    w.SetValue(5, Variant(-2.5f));
    EXPECT_EQ(w.Value(5), -2.5f);
    w.PulisciCampi();
    EXPECT_EQ(w.Value(5), 0);
}

// The step rule of the value boxes (FormatNumber's separator is the
// locale's; the cases are written with ".").
TEST(ProjectWindow, StepRuleMovesByTheValuesSizeAndNotBelowAnExactZero) {
    const char separator = LocaleDecimalSeparator();
    SetLocaleDecimalSeparator('.');
    struct Case {
        const char* text;
        int direction;
        const char* result;
    };
    const Case cases[] = {
        {"0,99", 1, "1.00"},  {"1.00", 1, "1.10"},   {"1.00", -1, "0.90"},   {"999", 1, "1009.00"},
        {"1009", 1, "1109.00"}, {"1000", -1, "900.00"}, {"-5", 1, "-4.90"},   {"99", 1, "100.00"},
        {"0", -1, "0.00"},    {"0,004", -1, "-0.01"}, {"0", 1, "0.01"},       {"", 1, ""},
        {"12", 0, "12"},      {"12", 2, "12"},
    };
    ProjectWindow w;
    for (const Case& c : cases) {
        w.SetText(7, c.text);
        w.ScrollTextValue(7, c.direction);
        EXPECT_EQ(w.Text(7), c.result) << c.text << " " << c.direction;
    }
    EXPECT_THROW(w.ScrollTextValue(20, 1), std::out_of_range);
    SetLocaleDecimalSeparator(separator);
}

TEST(ProjectWindow, FocusRunsTheHandlerAndFramesFollowTheControls) {
    ProjectWindow w;
    std::vector<int> focused;
    w.GotFocus = [&](int field) { focused.push_back(field); };
    w.SetFocus(12);
    w.SetFocus(-1);
    w.SetFocus(ProjectWindow::DriveBox::Pg);
    EXPECT_EQ(focused, std::vector<int>{12});
    EXPECT_EQ(w.FocusedField, -1);
    EXPECT_EQ(w.FocusedDriveBox, ProjectWindow::DriveBox::Pg);

    // Row 12 lies in the right column on the third line.
    w.FrameValueBox(12);
    EXPECT_TRUE(w.Shape1.Visible);
    EXPECT_EQ(w.Shape1.Left, kBoxLeft[1] - kTwipsPerPixel);
    EXPECT_EQ(w.Shape1.Top, 1995 - 15);
    EXPECT_EQ(w.Shape1.Width, 1060 + 30);
    EXPECT_EQ(w.Shape1.Height, 315 + 45);
    EXPECT_EQ(w.Shape1.Colour, kBoxDesignerBlue);
}

}  // namespace
}  // namespace zeph
