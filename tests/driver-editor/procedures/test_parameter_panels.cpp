/*
 * Tests how driver parameters move between a clsLoudspeaker and the editor's boxes.
 * CaricaParametri fills the boxes from the driver, and LeggiParametri writes the boxes back into
 * it. Both take five section flags, and only the chosen sections' boxes move. ApplyTypeRule reacts
 * to a change of type by setting the coil list and the FLe default, and CoilListFor maps the coil
 * flag to a list. The table kShown drives both the display check and the round-trip check. The
 * EditorFixture supplies the `fields` and `driver` that each test shares.
 */
#include <gtest/gtest.h>

#include "calculator_fixture.h"
#include "driver-editor/state/parameter_panels.h"

using namespace zeph;
using namespace zeph::driver_program;
using zeph::driver_program::testing::EditorFixture;

namespace {

// Pairs a driver parameter with the box that shows it. The two ids are the same except for Z12,
// which has its own box id kFieldZ12. `text` is what the box shows after loading `value`: for
// example, Fs 39.96 shows as "40.0" and Vas 32.456 as "32.46".
struct Shown {
    int parameter;
    int field;
    float value;
    const char* text;  // with the field's decimals
};

// One value per box, each with a digit beyond the box's decimals.
const Shown kShown[] = {
    {sp::Zn, sp::Zn, 8.4f, "8"},          {sp::Dn, sp::Dn, 165.5f, "166"},     {sp::Df, sp::Df, 150.2f, "150"},
    {sp::Pt, sp::Pt, 70.6f, "71"},        {sp::Am, sp::Am, 20.0f, "20"},       {sp::Dm, sp::Dm, 90.0f, "90"},
    {sp::Offset, sp::Offset, 3.0f, "3"},  {sp::Dfl, sp::Dfl, 160.0f, "160"},   {sp::Sfl, sp::Sfl, 140.0f, "140"},
    {sp::PMax, sp::PMax, 60.0f, "60"},    {sp::D, sp::D, 130.4f, "130"},       {sp::Xmx, sp::Xmx, 4.25f, "4.3"},
    {sp::Re, sp::Re, 5.84f, "5.8"},       {sp::Fs, sp::Fs, 39.96f, "40.0"},    {sp::Mms, sp::Mms, 12.004f, "12.00"},
    {sp::Vas, sp::Vas, 32.456f, "32.46"}, {sp::Cms, sp::Cms, 1.3204f, "1.32"}, {sp::Qts, sp::Qts, 0.3504f, "0.350"},
    {sp::Qes, sp::Qes, 0.3764f, "0.376"}, {sp::Qms, sp::Qms, 5.0f, "5.000"},   {sp::Bxl, sp::Bxl, 6.934f, "6.93"},
    {sp::Spl, sp::Spl, 90.62f, "90.6"},   {sp::Le, sp::Le, 0.456f, "0.46"},    {sp::Fa, sp::Fa, 2500.0f, "2500.0"},
    {sp::Qa, sp::Qa, 0.7071f, "0.707"},   {sp::Slope, sp::Slope, -1.5f, "-1.50"},
    {sp::Zo, sp::Zo, 54.123f, "54.12"},   {sp::Z12, kFieldZ12, 18.0f, "18.00"}, {sp::F1, sp::F1, 20.79f, "20.8"},
    {sp::F2, sp::F2, 43.29f, "43.3"},     {sp::MaTest, sp::MaTest, 10.0f, "10.00"}, {sp::FMa, sp::FMa, 25.04f, "25.0"},
};

// Adds a fixture step that loads one complete example driver.
class Panels : public EditorFixture {
protected:
    // Type, name, FLe and the off-axis angle are set here, outside kShown, because their boxes do
    // not show the stored value as it is: FLe 1.0 shows as "1000" and the angle 29.6 as "30".
    void LoadExampleDriver() {
        driver.SetParameter(sp::Type, 0);
        driver.SetParameter(sp::Name, "W130");
        driver.SetParameter(sp::FLe, 1.0f);
        driver.SetParameter(sp::OffAxisAngle, 29.6f);
        for (const auto& s : kShown) driver.SetParameter(s.parameter, s.value);
    }
};

}  // namespace

TEST_F(Panels, ShowsEachBoxWithItsDecimals) {
    LoadExampleDriver();
    CaricaParametri(fields, driver, PanelSections::All());
    for (const auto& s : kShown) EXPECT_EQ(fields.Text(s.field), s.text) << "parameter " << s.parameter;
    EXPECT_EQ(fields.Text(sp::Name), "W130");
    EXPECT_EQ(fields.Text(kFieldFle), "1000");
    EXPECT_EQ(fields.Text(kFieldOffAxisAngle), "30");
    EXPECT_EQ(fields.TypeIndex(), 0);
}

// The read-back value is compared with the shown text parsed, not with the original value. So the
// decimals that display drops are lost: Vas 32.456 comes back as 32.46. The type is read back as
// the double 0.0.
TEST_F(Panels, ReadsBackWhatItShows) {
    LoadExampleDriver();
    CaricaParametri(fields, driver, PanelSections::All());
    clsLoudspeaker readBack;
    LeggiParametri(fields, readBack, PanelSections::All());
    for (const auto& s : kShown) {
        EXPECT_EQ(readBack.Parameter(s.parameter), Variant(ParseNumber(s.text))) << "parameter " << s.parameter;
    }
    EXPECT_EQ(readBack.Parameter(sp::Name), Variant("W130"));
    EXPECT_EQ(readBack.Parameter(sp::FLe), Variant(1.0f));
    EXPECT_EQ(readBack.Parameter(sp::Type), Variant(0.0));
}

// Loading with flags three and four set fills Le and Qa but leaves D, Zo and Name as they were.
// Reading with only flag three set takes Le's 1.5 but leaves D at 130.4, even though its box says
// 77.
TEST_F(Panels, EachSectionMovesOnlyItsBoxes) {
    LoadExampleDriver();
    fields.SetText(sp::D, "untouched");
    fields.SetText(sp::Zo, "untouched");
    fields.SetText(sp::Name, "untouched");
    CaricaParametri(fields, driver, {false, false, true, true, false});
    EXPECT_EQ(fields.Text(sp::D), "untouched");
    EXPECT_EQ(fields.Text(sp::Zo), "untouched");
    EXPECT_EQ(fields.Text(sp::Name), "untouched");
    EXPECT_EQ(fields.Text(sp::Le), "0.46");
    EXPECT_EQ(fields.Text(sp::Qa), "0.707");

    fields.SetText(sp::D, "77");
    fields.SetText(sp::Le, "1.5");
    LeggiParametri(fields, driver, {false, false, true, false, false});
    EXPECT_EQ(driver.Parameter(sp::D), Variant(130.4f));
    EXPECT_EQ(driver.Parameter(sp::Le), Variant(1.5f));
}

// Loading corrects the driver itself, not just the boxes. A roll-off frequency of 0 becomes 99999
// and a Q of -1 becomes 0.707. A type-2 driver with no FLe gets 10, which the box shows as
// "10000".
TEST_F(Panels, FillsTheDefaultsOfTheRollOffAndFLe) {
    driver.SetParameter(sp::Type, 2);
    driver.SetParameter(sp::Fa, 0.0f);
    driver.SetParameter(sp::Qa, -1.0f);
    CaricaParametri(fields, driver, {false, false, true, true, false});
    EXPECT_EQ(driver.Parameter(sp::Fa), Variant(99999.0f));
    EXPECT_EQ(driver.Parameter(sp::Qa), Variant(0.707f));
    EXPECT_EQ(driver.Parameter(sp::FLe), Variant(10.0f));
    EXPECT_EQ(fields.Text(sp::Fa), "99999.0");
    EXPECT_EQ(fields.Text(sp::Qa), "0.707");
    EXPECT_EQ(fields.Text(kFieldFle), "10000");
}

// Loading keeps a stored FLe. Only a type change marked ByUser overwrites it, here with type 0's
// default of 1.0.
TEST_F(Panels, DisplayKeepsAStoredFLe) {
    driver.SetParameter(sp::Type, 2);
    driver.SetParameter(sp::FLe, 2.5f);
    CaricaParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(driver.Parameter(sp::FLe), Variant(2.5f));
    EXPECT_EQ(fields.Text(kFieldFle), "2500");
    // A type chosen by the user sets that type's default.
    fields.SetTypeIndex(0);
    ApplyTypeRule(fields, driver, TypeChange::ByUser);
    EXPECT_EQ(driver.Parameter(sp::FLe), Variant(1.0f));
    EXPECT_EQ(fields.Text(kFieldFle), "1000");
}

// The coil list is enabled only while the specs panel is enabled and the type is 0. Choosing type
// 0 also resets the coil selection to 0. Type 1 disables the list and sets the FLe box to "10000".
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

// With Zo at 0, the F1 and Z12 boxes keep their text.
TEST_F(Panels, MeasurementBoxesNeedAMeasuredZo) {
    LoadExampleDriver();
    driver.SetParameter(sp::Zo, 0.0f);
    fields.SetText(sp::F1, "kept");
    fields.SetText(kFieldZ12, "kept");
    CaricaParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(fields.Text(sp::F1), "kept");
    EXPECT_EQ(fields.Text(kFieldZ12), "kept");
}

// True and -1 both give three items, false and an empty Variant give the single coil only, and 2
// gives two coils only. Loading fills the coil list once, even though the coil section flag is not
// set.
TEST_F(Panels, CoilListFollowsTheCoilFlag) {
    EXPECT_EQ(CoilListFor(Variant(true)), CoilList::ThreeItems);
    EXPECT_EQ(CoilListFor(Variant(-1)), CoilList::ThreeItems);
    EXPECT_EQ(CoilListFor(Variant(false)), CoilList::SingleCoilOnly);
    EXPECT_EQ(CoilListFor(Variant()), CoilList::SingleCoilOnly);
    EXPECT_EQ(CoilListFor(Variant(2)), CoilList::TwoCoilsOnly);

    // A double-coil driver shows the three items with the single coil
    // selected, and reading that selection back stores a single coil.
    driver.SetParameter(sp::DoubleCoil, true);
    CaricaParametri(fields, driver, {false, false, true, false, false});
    EXPECT_EQ(fields.CoilListFills(), 1);  // whatever the sections
    EXPECT_EQ(fields.CoilItems(), CoilList::ThreeItems);
    EXPECT_EQ(fields.CoilIndex(), 0);
    // Selection 0 stores 0 and selection 2 stores true. No selection leaves the stored flag
    // unchanged.
    LeggiParametri(fields, driver, {true, false, false, false, false});
    EXPECT_EQ(driver.Parameter(sp::DoubleCoil), Variant(0));
    fields.SetCoilIndex(2);
    LeggiParametri(fields, driver, {true, false, false, false, false});
    EXPECT_EQ(driver.Parameter(sp::DoubleCoil), Variant(true));
    fields.SetCoilIndex(kNoSelection);
    LeggiParametri(fields, driver, {true, false, false, false, false});
    EXPECT_EQ(driver.Parameter(sp::DoubleCoil), Variant(true));
}

// Type 3 has no entry in the list, so no type is selected. Reading back then keeps 3 rather than
// overwriting it.
TEST_F(Panels, TypesOutsideTheListAreNeitherShownNorReplaced) {
    driver.SetParameter(sp::Type, -1);  // the driver keeps 0..4: -1 becomes woofer
    CaricaParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(fields.TypeIndex(), 0);
    driver.SetParameter(sp::Type, 3);
    CaricaParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(fields.TypeIndex(), kNoSelection);
    LeggiParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(driver.Parameter(sp::Type).toInteger(), 3);
}

// Name is trimmed, and a comma decimal reads as a point ("12,5" is 12.5). A leading number is
// taken from "3 mm", and "abc" reads as 0. The FLe box's 2500 is stored as 2.5.
TEST_F(Panels, ReadsTextsAsTheUserTypesThem) {
    fields.SetTypeIndex(1);
    fields.SetText(sp::Name, "  Mid 100  ");
    fields.SetText(sp::Text2, "free text");
    fields.SetText(sp::D, "12,5");
    fields.SetText(sp::Xmx, "3 mm");
    fields.SetText(sp::Re, "abc");
    fields.SetText(kFieldZ12, "7.35");
    fields.SetText(kFieldFle, "2500");
    LeggiParametri(fields, driver, PanelSections::All());
    EXPECT_EQ(driver.Parameter(sp::Name), Variant("Mid 100"));
    EXPECT_TRUE(driver.Parameter(sp::Text2).isEmpty());
    EXPECT_EQ(driver.Parameter(sp::D), Variant(12.5f));
    EXPECT_EQ(driver.Parameter(sp::Xmx), Variant(3.0f));
    EXPECT_EQ(driver.Parameter(sp::Re), Variant(0.0f));
    EXPECT_EQ(driver.Parameter(sp::Z12), Variant(7.35f));
    EXPECT_EQ(driver.Parameter(sp::FLe), Variant(2.5f));
    EXPECT_EQ(driver.Parameter(sp::Type), Variant(1.0));
}
