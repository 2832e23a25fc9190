/*
 * Checks how a driver's parameters travel between the driver object and the editor's boxes.
 * CaricaParametri shows the driver's values, with each box's decimals, in the boxes of the chosen
 * sections, and can write defaults into the driver; LeggiParametri reads the chosen sections'
 * boxes back into it; ApplyTypeRule sets type-dependent defaults and the coil list, and
 * CoilListFor picks that list from the coil flag. Sections are given as five flags or as
 * PanelSections::All(). kShown holds one value per box with its expected text, and
 * LoadExampleDriver stores them all in the driver.
 */
#include <gtest/gtest.h>

#include "driver-editor/state/calculator_fixture.h"
#include "driver-editor/state/parameter_panels.h"

using namespace zeph;
using zeph::testing::EditorFixture;

namespace {

// Pairs a driver parameter with the box that shows it; the two indices match except for Z12, which
// is shown in kFieldZ12.
struct Shown {
    int parameter;
    int field;
    // Worked by the decimals rule below: Pt 70.63217 in a whole-number box shows 71, Qes
    // 0.37641234 shows 0.376, F2 43.291234 shows 43.3, while a whole Qms of 5 shows 5.000.
    float value;
    const char* text;  // with the field's decimals
};

// One value per box. A value with a few decimals beyond the box's own count
// (a data sheet's 165.5 mm in a box of whole millimetres) shows them all, so
// that the box reads back as the driver's value; one worked out to more than
// four decimals shows the box's count; a whole one shows at least that count.
const Shown kShown[] = {
    {parameter::Zn, parameter::Zn, 8.4f, "8.4"},
    {parameter::Dn, parameter::Dn, 165.5f, "165.5"},
    {parameter::Df, parameter::Df, 150.2f, "150.2"},
    {parameter::Pt, parameter::Pt, 70.63217f, "71"},
    {parameter::Am, parameter::Am, 20.0f, "20"},
    {parameter::Dm, parameter::Dm, 90.0f, "90"},
    {parameter::Offset, parameter::Offset, 3.0f, "3"},
    {parameter::Dfl, parameter::Dfl, 160.0f, "160"},
    {parameter::Sfl, parameter::Sfl, 140.0f, "140"},
    {parameter::PMax, parameter::PMax, 60.0f, "60"},
    {parameter::D, parameter::D, 130.4f, "130.4"},
    {parameter::Xmx, parameter::Xmx, 4.25f, "4.25"},
    {parameter::Re, parameter::Re, 5.84f, "5.84"},
    {parameter::Fs, parameter::Fs, 39.96f, "39.96"},
    {parameter::Mms, parameter::Mms, 12.004f, "12.004"},
    {parameter::Vas, parameter::Vas, 32.45678f, "32.46"},
    {parameter::Cms, parameter::Cms, 1.3204f, "1.3204"},
    {parameter::Qts, parameter::Qts, 0.3504f, "0.3504"},
    {parameter::Qes, parameter::Qes, 0.37641234f, "0.376"},
    {parameter::Qms, parameter::Qms, 5.0f, "5.000"},
    {parameter::Bxl, parameter::Bxl, 6.934f, "6.934"},
    {parameter::Spl, parameter::Spl, 90.62f, "90.62"},
    {parameter::Le, parameter::Le, 0.456f, "0.456"},
    {parameter::Fa, parameter::Fa, 2500.0f, "2500.0"},
    {parameter::Qa, parameter::Qa, 0.7071f, "0.7071"},
    {parameter::Slope, parameter::Slope, -1.5f, "-1.50"},
    {parameter::Zo, parameter::Zo, 54.12345f, "54.12"},
    {parameter::Z12, kFieldZ12, 18.0f, "18.00"},
    {parameter::F1, parameter::F1, 20.79f, "20.79"},
    {parameter::F2, parameter::F2, 43.291234f, "43.3"},
    {parameter::MaTest, parameter::MaTest, 10.0f, "10.00"},
    {parameter::FMa, parameter::FMa, 25.04f, "25.04"},
};

class Panels : public EditorFixture {
protected:
    // Type 0, a name, an FLe of 1.0 and an off-axis angle of 29.6 are set besides the kShown
    // values, to check the boxes outside that table.
    void LoadExampleDriver() {
        driver.SetParameter(parameter::Type, 0);
        driver.SetParameter(parameter::Name, "W130");
        driver.SetParameter(parameter::FLe, 1.0f);
        driver.SetParameter(parameter::OffAxisAngle, 29.6f);
        for (const auto& s : kShown) driver.SetParameter(s.parameter, s.value);
    }
};

}  // namespace

// The FLe of 1.0 shows as 1000, and the 29.6 angle rounds to 30.
TEST_F(Panels, ShowsEachBoxWithItsDecimals) {
    LoadExampleDriver();
    CaricaParametri(fields, driver, PanelSections::All());
    for (const auto& s : kShown) EXPECT_EQ(fields.Text(s.field), s.text) << "parameter " << s.parameter;
    EXPECT_EQ(fields.Text(parameter::Name), "W130");
    EXPECT_EQ(fields.Text(kFieldFle), "1000");
    EXPECT_EQ(fields.Text(kFieldOffAxisAngle), "30");
    EXPECT_EQ(fields.TypeIndex(), 0);
}

// Each value reads back as the number its text shows, not as it was stored: Pt comes back as 71,
// Vas as 32.46. The type comes back as the double 0.0, the FLe as the float 1.0.
TEST_F(Panels, ReadsBackWhatItShows) {
    LoadExampleDriver();
    CaricaParametri(fields, driver, PanelSections::All());
    clsLoudspeaker readBack;
    LeggiParametri(fields, readBack, PanelSections::All());
    for (const auto& s : kShown) {
        EXPECT_EQ(readBack.Parameter(s.parameter), Variant(ParseNumber(s.text))) << "parameter " << s.parameter;
    }
    EXPECT_EQ(readBack.Parameter(parameter::Name), Variant("W130"));
    EXPECT_EQ(readBack.Parameter(parameter::FLe), Variant(1.0f));
    EXPECT_EQ(readBack.Parameter(parameter::Type), Variant(0.0));
}

// Showing with the third and fourth sections fills the Le and Qa boxes and leaves D, Zo and the
// name untouched; reading with the third alone stores Le's 1.5 but not the 77 typed in D.
TEST_F(Panels, EachSectionMovesOnlyItsBoxes) {
    LoadExampleDriver();
    fields.SetText(parameter::D, "untouched");
    fields.SetText(parameter::Zo, "untouched");
    fields.SetText(parameter::Name, "untouched");
    CaricaParametri(fields, driver, {false, false, true, true, false});
    EXPECT_EQ(fields.Text(parameter::D), "untouched");
    EXPECT_EQ(fields.Text(parameter::Zo), "untouched");
    EXPECT_EQ(fields.Text(parameter::Name), "untouched");
    EXPECT_EQ(fields.Text(parameter::Le), "0.456");
    EXPECT_EQ(fields.Text(parameter::Qa), "0.7071");

    fields.SetText(parameter::D, "77");
    fields.SetText(parameter::Le, "1.5");
    LeggiParametri(fields, driver, {false, false, true, false, false});
    EXPECT_EQ(driver.Parameter(parameter::D), Variant(130.4f));
    EXPECT_EQ(driver.Parameter(parameter::Le), Variant(1.5f));
}

// For a type-2 driver, showing replaces an Fa of 0 with 99999 and a negative Qa with 0.707, and
// sets the missing FLe to 10, writing these into the driver as well as the boxes; an FLe of 10
// shows as 10000.
TEST_F(Panels, FillsTheDefaultsOfTheRollOffAndFLe) {
    driver.SetParameter(parameter::Type, 2);
    driver.SetParameter(parameter::Fa, 0.0f);
    driver.SetParameter(parameter::Qa, -1.0f);
    CaricaParametri(fields, driver, {false, false, true, true, false});
    EXPECT_EQ(driver.Parameter(parameter::Fa), Variant(99999.0f));
    EXPECT_EQ(driver.Parameter(parameter::Qa), Variant(0.707f));
    EXPECT_EQ(driver.Parameter(parameter::FLe), Variant(10.0f));
    EXPECT_EQ(fields.Text(parameter::Fa), "99999.0");
    EXPECT_EQ(fields.Text(parameter::Qa), "0.707");
    EXPECT_EQ(fields.Text(kFieldFle), "10000");
}

// A stored FLe survives showing, 2.5 as 2500, but a type the user chooses sets that type's FLe,
// 1.0 for type 0.
TEST_F(Panels, DisplayKeepsAStoredFLe) {
    driver.SetParameter(parameter::Type, 2);
    driver.SetParameter(parameter::FLe, 2.5f);
    CaricaParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(driver.Parameter(parameter::FLe), Variant(2.5f));
    EXPECT_EQ(fields.Text(kFieldFle), "2500");
    // A type chosen by the user sets that type's default.
    fields.SetTypeIndex(0);
    ApplyTypeRule(fields, driver, TypeChange::ByUser);
    EXPECT_EQ(driver.Parameter(parameter::FLe), Variant(1.0f));
    EXPECT_EQ(fields.Text(kFieldFle), "1000");
}

// With the specifications panel enabled, type 0 enables the coil list and resets its selection
// from 2 to 0; with that panel disabled, or for type 1, the list is disabled, and type 1 sets FLe
// to 10, shown as 10000.
TEST_F(Panels, TypeRuleSetsTheCoilList) {
    fields.SetSpecsPanelEnabled(true);
    fields.FillCoilList(CoilList::ThreeItems);
    fields.SetCoilIndex(2);
    fields.SetTypeIndex(0);
    ApplyTypeRule(fields, driver, TypeChange::ByUser);
    EXPECT_EQ(fields.CoilIndex(), 0);
    EXPECT_TRUE(fields.CoilListEnabled());
    fields.SetSpecsPanelEnabled(false);
    ApplyTypeRule(fields, driver, TypeChange::ByUser);
    EXPECT_FALSE(fields.CoilListEnabled());
    fields.SetSpecsPanelEnabled(true);
    fields.SetTypeIndex(1);
    ApplyTypeRule(fields, driver, TypeChange::ByUser);
    EXPECT_FALSE(fields.CoilListEnabled());
    EXPECT_EQ(fields.Text(kFieldFle), "10000");
}

TEST_F(Panels, MeasurementBoxesNeedAMeasuredZo) {
    LoadExampleDriver();
    driver.SetParameter(parameter::Zo, 0.0f);
    // A driver without a measurement shows none: the values an earlier or a
    // cancelled measurement left in the boxes stayed there while the driver,
    // and so its file, held none of them.
    for (int field : {parameter::Zo, kFieldZ12, parameter::F1, parameter::F2, parameter::MaTest, parameter::FMa})
        fields.SetText(field, "91.45");
    CaricaParametri(fields, driver, PanelSections::All());
    for (int field : {parameter::Zo, kFieldZ12, parameter::F1, parameter::F2, parameter::MaTest, parameter::FMa})
        EXPECT_EQ(fields.Text(field), "") << field;
}

TEST_F(Panels, CoilListFollowsTheCoilFlag) {
    // A true or -1 flag gives three items, false or an empty Variant a single coil, and 2 two
    // coils.
    EXPECT_EQ(CoilListFor(Variant(true)), CoilList::ThreeItems);
    EXPECT_EQ(CoilListFor(Variant(-1)), CoilList::ThreeItems);
    EXPECT_EQ(CoilListFor(Variant(false)), CoilList::SingleCoilOnly);
    EXPECT_EQ(CoilListFor(Variant()), CoilList::SingleCoilOnly);
    EXPECT_EQ(CoilListFor(Variant(2)), CoilList::TwoCoilsOnly);

    // A double-coil driver shows the three items with the single coil
    // selected, and reading that selection back stores a single coil.
    driver.SetParameter(parameter::DoubleCoil, true);
    CaricaParametri(fields, driver, {false, false, true, false, false});
    EXPECT_EQ(fields.CoilListFills(), 1);  // whatever the sections
    EXPECT_EQ(fields.CoilItems(), CoilList::ThreeItems);
    EXPECT_EQ(fields.CoilIndex(), 0);
    // The first section alone is enough to read the coil. The single coil, index 0, is stored as
    // the integer 0; index 2 stores true, and no selection leaves the stored true alone.
    LeggiParametri(fields, driver, {true, false, false, false, false});
    EXPECT_EQ(driver.Parameter(parameter::DoubleCoil), Variant(0));
    fields.SetCoilIndex(2);
    LeggiParametri(fields, driver, {true, false, false, false, false});
    EXPECT_EQ(driver.Parameter(parameter::DoubleCoil), Variant(true));
    fields.SetCoilIndex(kNoSelection);
    LeggiParametri(fields, driver, {true, false, false, false, false});
    EXPECT_EQ(driver.Parameter(parameter::DoubleCoil), Variant(true));
}

TEST_F(Panels, TypesOutsideTheListAreNeitherShownNorReplaced) {
    driver.SetParameter(parameter::Type, -1);  // the driver keeps 0..4: -1 becomes woofer
    CaricaParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(fields.TypeIndex(), 0);
    // Type 3 has no entry in the list: the type box shows no selection, and reading that back
    // leaves 3 stored.
    driver.SetParameter(parameter::Type, 3);
    CaricaParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(fields.TypeIndex(), kNoSelection);
    LeggiParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(driver.Parameter(parameter::Type).toInteger(), 3);
}

// Names are trimmed here, unlike in the specifications check; a comma reads as the decimal
// separator even though the fixture sets the point; a number followed by text reads as the number,
// and text alone as 0; the Z12 box reads into Z12, and FLe's 2500 into 2.5.
TEST_F(Panels, ReadsTextsAsTheUserTypesThem) {
    fields.SetTypeIndex(1);
    fields.SetText(parameter::Name, "  Mid 100  ");
    fields.SetText(parameter::Text2, "free text");
    fields.SetText(parameter::D, "12,5");
    fields.SetText(parameter::Xmx, "3 mm");
    fields.SetText(parameter::Re, "abc");
    fields.SetText(kFieldZ12, "7.35");
    fields.SetText(kFieldFle, "2500");
    LeggiParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(driver.Parameter(parameter::Name), Variant("Mid 100"));
    // The description typed is the driver's; it was dropped.
    EXPECT_EQ(driver.Parameter(parameter::Text2), Variant("free text"));
    EXPECT_EQ(driver.Parameter(parameter::D), Variant(12.5f));
    EXPECT_EQ(driver.Parameter(parameter::Xmx), Variant(3.0f));
    EXPECT_EQ(driver.Parameter(parameter::Re), Variant(0.0f));
    EXPECT_EQ(driver.Parameter(parameter::Z12), Variant(7.35f));
    EXPECT_EQ(driver.Parameter(parameter::FLe), Variant(2.5f));
    EXPECT_EQ(driver.Parameter(parameter::Type), Variant(1.0));
}
