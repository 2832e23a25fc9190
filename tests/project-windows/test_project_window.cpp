// The plain controls and the project window's boxes.
#include <gtest/gtest.h>

#include "common/control_state.h"
#include "common/numbers.h"
#include "data/project_record.h"
#include "project-windows/project_window.h"

namespace zeph {
namespace {

// Click runs only when the index actually changes. Going from -1 to 1 fires it once. Setting 1
// again still returns true but does not fire. Index 2 is past the two items (0 and 1), so it
// returns false and keeps 1. Clear drops the index back to -1 without firing.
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

    // The check box adds to the same counter, so across these three calls the count moves from 1
    // to 2. A setter that leaves the tick as it was does not run Click, and SetValue(1) after
    // SetTicked(true) counts as no change.
    CheckBoxState box;
    box.Click = [&] { ++clicks; };
    box.SetTicked(false);
    box.SetTicked(true);
    box.SetValue(1);
    EXPECT_EQ(clicks, 2);
}

// Marking paints red with white text, and unmarking restores white with black. The focus moves
// only to an enabled box, so it stays on 3. An invisible box is not painted at all. An index past
// the box array (20) throws std::out_of_range.
TEST(ProjectWindow, MarkingPaintsAndFocusesOnlyVisibleBoxes) {
    ProjectWindow w;
    w.EvidenziaCampo(3, true);
    EXPECT_EQ(w.txtValue[3].BackColor, kColorRed);
    EXPECT_EQ(w.txtValue[3].ForeColor, kColorWhite);
    EXPECT_EQ(w.FocusedField, 3);
    w.EvidenziaCampo(3, false);
    EXPECT_EQ(w.txtValue[3].BackColor, kColorWhite);
    EXPECT_EQ(w.txtValue[3].ForeColor, kColorBlack);

    w.txtValue[5].Enabled = false;
    w.EvidenziaCampo(5, true);
    EXPECT_EQ(w.txtValue[5].BackColor, kColorRed);
    EXPECT_EQ(w.FocusedField, 3);  // a disabled box does not take the focus

    w.txtValue[6].Visible = false;
    w.EvidenziaCampo(6, true);
    EXPECT_EQ(w.txtValue[6].BackColor, kColorWhite);
    EXPECT_THROW(w.EvidenziaCampo(20, true), std::out_of_range);
}

// Slots 92, 130 and 95 feed txtPg, txtFlm and txtVg. The integer shows without decimals, and the
// floats go through two-decimal formatting, so 89.4427 shows as 89.44. The refresh also clears a
// red background and leaves txtPg bold.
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

    // SetValue keeps two decimals in both the text and the number: 12.345 becomes 12.35. A null
    // reads back as 0.
    w.SetValue(2, Variant(12.345f));
    EXPECT_EQ(w.Text(2), FormatNumber(Variant(12.35f), 2));
    EXPECT_FLOAT_EQ(w.Value(2), 12.35f);
    w.SetValue(4, Variant::Null());
    EXPECT_EQ(w.Value(4), 0);
}

}  // namespace
}  // namespace zeph
