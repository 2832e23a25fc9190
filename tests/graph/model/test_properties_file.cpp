// The graph properties file: its 716 lines, a round trip between two graphs,
// and files that must apply nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "graph/model/bode_graph.h"
#include "graph/model/properties_file.h"
#include "graph/model/property_bag.h"
#include "graph/model/graph_test_support.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

using namespace zeph;
using zeph::testing::EndedLines;

namespace {

// Joins the first count lines, each ended by CR LF. A count past the end stops at the last line,
// and a count of 0 gives an empty text. For example, count 9 on the 716 saved lines gives a file
// cut inside the header.
std::string Join(const std::vector<std::string>& lines, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\r\n";
    return text;
}

class PropertiesFile : public ::testing::Test {
protected:
    // The tests hand base_ to the graph without an extension and then find the saved file at base_
    // + ".prs". temp_ is built before SetUp runs, so folder_ can be taken from it here.
    void SetUp() override {
        folder_ = temp_.path();
        base_ = folder_ + "/graph";
    }

    // A graph whose every stored setting differs from the defaults.
    void Customise(BodeGraph& g) {
        g.GradientBackground(true);
        g.BackColor(0x102030);
        g.GraphBackColor(0x405060);
        g.GridColor(0x708090);
        g.GridFineColor(0xA0B0C0);
        g.GridStyle(1);
        g.ScaleVisible(false);
        // The title holds double quotes, which the saved file can only carry as single quotes. The
        // tests expect 'box' both in the file and after loading.
        g.Title("Response \"box\"");
        g.TitleColor(0x0000DD);
        // TitleVisible is given as a number, and the file stores it as "0" rather than as a
        // Boolean word.
        g.TitleVisible(0);
        g.xMin(2);
        g.xRange(4);
        g.xAxisCaption("Hz");
        g.EnableCursor(true);
        g.CursorColor(0x00CC00);
        // Each of the 20 curves gets values derived from c, so a block written in the wrong place
        // cannot match. For curve 1 this gives scale mode 1, autoscale false, minimum -0.25, range
        // 13.5, steps 0.5 and 2.5, colour 0x010101 and style -4. Those are the values the 716-line
        // test reads back for curve 1.
        for (int c = 0; c <= 19; ++c) {
            g.CurveSet(c, "u" + std::to_string(c), c % 3, c % 2 == 0, -0.25f * static_cast<float>(c), 12.5f + c,
                       0.5f, 2.5f, "Curve no. " + std::to_string(c), 0x010101 * c, static_cast<std::int16_t>(c - 5));
            g.CurveWidth(c, static_cast<std::int16_t>(1 + c % 4));
            g.CurveVisible(c, c % 3 == 0);
            g.CurvePermanent(c, c % 4 == 0);
            g.EnableCurveScale(c, c % 5 == 0);
            g.EnableCurveSmoothing(c, c % 2 == 1);
            g.CurveSmoothing(c, c % 3 == 1);
            // PenUp and PenDown have no setter here and are written straight into the curve.
            g.Curve(c).PenUp = c % 6 == 0;
            g.Curve(c).PenDown = c % 7 == 0;
            g.EnableCurvePenUp(c, c % 8 == 0);
            g.EnableCurvePenDown(c, c % 9 == 0);
        }
        // This undoes the autoscale that CurveSet gave curve 0, since 0 % 2 == 0.
        g.CurveAutoscale(0, false);
        g.EnableSmoothing(true);
        g.Smoothing(6);
        g.EnableGradient(true);
        g.EnableCurvesPermanent(true);
        g.EnableCurvesCaptionChange(true);
        g.EnableCurvesColorChange(true);
        g.EnablePenUp(true);
        g.EnablePenDown(true);
        g.EnableScaleChange(true);
        g.EnableColorsChange(true);
        g.EnableTitleChange(true);
        g.RangeColor(0x00FFFF);
    }

    zeph::testing::TempFolder temp_{"zeph-prs"};
    std::string folder_;
    std::string base_;
};

}  // namespace

// With no file name, save and load both report success without touching the disk, so the folder
// stays empty.
TEST_F(PropertiesFile, NoFileNameMeansNoFileAccess) {
    BodeGraph graph(zeph::testing::TestSetup(), PropertyBag());
    EXPECT_TRUE(graph.SaveProperties());
    EXPECT_TRUE(graph.LoadProperties());
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(PropertiesFile, SavedFileHas716LinesInTheirTextForms) {
    BodeGraph graph(zeph::testing::TestSetup(), PropertyBag());
    Customise(graph);
    graph.PropertiesFile(base_);
    ASSERT_TRUE(graph.SaveProperties()) << graph.LastPropertiesError();
    std::string text;
    ASSERT_TRUE(ReadTextFile(base_ + ".prs", text));
    const auto lines = EndedLines(text);
    // The layout is 15 header lines, then 20 curve blocks of 34 lines with curve c starting at
    // index 15 + 34c, then 21 lines from index 695. That makes 15 + 680 + 21 = 716.
    ASSERT_EQ(lines.size(), 716u);
    // Booleans are written as #TRUE# and #FALSE#, and colours as decimal numbers.
    EXPECT_EQ(lines[0], "#TRUE#");
    EXPECT_EQ(lines[1], std::to_string(0x102030));
    EXPECT_EQ(lines[5], "1");
    EXPECT_EQ(lines[7], "\"Response 'box'\"");  // a double quote cannot stand inside a text
    EXPECT_EQ(lines[9], "0");                   // TitleVisible as a number
    EXPECT_EQ(lines[10], "2");
    EXPECT_EQ(lines[11], "4");
    EXPECT_EQ(lines[12], "\"Hz\"");
    // Curve 1 starts at line 50: colour, style, autoscale, scale mode, range, minimum, steps ...
    EXPECT_EQ(lines[49], std::to_string(0x010101));
    EXPECT_EQ(lines[50], "-4");
    EXPECT_EQ(lines[51], "#FALSE#");
    EXPECT_EQ(lines[52], "1");
    EXPECT_EQ(lines[53], "13.5");
    // Fractions are written without a leading zero, as -.25 and .5.
    EXPECT_EQ(lines[54], "-.25");
    EXPECT_EQ(lines[55], ".5");
    EXPECT_EQ(lines[58], "\"Curve no. 1\"");
    // Offsets 20 to 33 of curve 1's block are written empty.
    for (int k = 20; k < 34; ++k) EXPECT_EQ(lines[static_cast<unsigned>(49 + k)], "");
    EXPECT_EQ(lines[695], "#TRUE#");
    EXPECT_EQ(lines[696], "6");
    EXPECT_EQ(lines[706], std::to_string(0x00FFFF));
    // The last nine lines after the range colour are empty.
    for (int i = 707; i < 716; ++i) EXPECT_EQ(lines[static_cast<unsigned>(i)], "");
}

TEST_F(PropertiesFile, RoundTripReproducesEverySettingButNotTheCurveData) {
    BodeGraph source(zeph::testing::TestSetup(), PropertyBag());
    Customise(source);
    source.PropertiesFile(base_);
    ASSERT_TRUE(source.SaveProperties());

    // The target first gets a value, an enabled flag, a divisor and a pen range that the file does
    // not store. These must survive the load.
    BodeGraph target(zeph::testing::TestSetup(), PropertyBag());
    target.xMin(2);  // the same axis, so that the pen range is not clamped
    target.xRange(4);
    target.PenDown(50);
    target.PenUp(5000);
    target.Curves(4, 100, 42.0f);
    target.CurveEnabled(4, true);
    target.Curve(4).DbDivisor = 10;
    target.PropertiesFile(base_);  // loads the file
    // A successful load marks the curves as changed. The damaged-file test checks that a failed
    // load leaves this flag false.
    EXPECT_TRUE(target.Settings().CurvesChangedFlag);

    const GraphSettings& a = source.Settings();
    const GraphSettings& b = target.Settings();
    EXPECT_EQ(b.GradientBackground, a.GradientBackground);
    EXPECT_EQ(b.BackColor, a.BackColor);
    EXPECT_EQ(b.GraphBackColor, a.GraphBackColor);
    EXPECT_EQ(b.GridColor, a.GridColor);
    EXPECT_EQ(b.GridFineColor, a.GridFineColor);
    EXPECT_EQ(b.GridStyle, a.GridStyle);
    EXPECT_EQ(b.ScaleVisible, a.ScaleVisible);
    // The title is compared with the quote-swapped text, not with the source's title.
    EXPECT_EQ(b.Title, "Response 'box'");
    EXPECT_EQ(b.TitleColor, a.TitleColor);
    EXPECT_EQ(b.TitleVisible, 0);
    EXPECT_EQ(b.xMin, a.xMin);
    EXPECT_EQ(b.xRange, a.xRange);
    EXPECT_EQ(b.xAxisCaption, a.xAxisCaption);
    EXPECT_EQ(b.EnableCursor, a.EnableCursor);
    EXPECT_EQ(b.CursorColor, a.CursorColor);
    EXPECT_EQ(b.EnableSmoothing, a.EnableSmoothing);
    EXPECT_EQ(b.Smoothing, 6);
    EXPECT_EQ(b.EnableGradient, a.EnableGradient);
    EXPECT_EQ(b.EnableCurvesPermanent, a.EnableCurvesPermanent);
    EXPECT_EQ(b.EnableCurvesCaptionChange, a.EnableCurvesCaptionChange);
    EXPECT_EQ(b.EnableCurvesColorChange, a.EnableCurvesColorChange);
    EXPECT_EQ(b.EnablePenUp, a.EnablePenUp);
    EXPECT_EQ(b.EnablePenDown, a.EnablePenDown);
    EXPECT_EQ(b.EnableScaleChange, a.EnableScaleChange);
    EXPECT_EQ(b.EnableColorsChange, a.EnableColorsChange);
    EXPECT_EQ(b.EnableTitleChange, a.EnableTitleChange);
    EXPECT_EQ(target.RangeColor(), 0x00FFFF);
    for (int c = 0; c <= 19; ++c) {
        SCOPED_TRACE(c);
        const GraphCurve& x = source.Curve(c);
        const GraphCurve& y = target.Curve(c);
        EXPECT_EQ(y.Color, x.Color);
        EXPECT_EQ(y.Style, x.Style);
        EXPECT_EQ(y.Autoscale, x.Autoscale);
        EXPECT_EQ(y.ScaleMode, x.ScaleMode);
        EXPECT_EQ(y.YRange, x.YRange);
        EXPECT_EQ(y.YMin, x.YMin);
        EXPECT_EQ(y.YMinStep, x.YMinStep);
        EXPECT_EQ(y.YMaxStep, x.YMaxStep);
        EXPECT_EQ(y.UDM, x.UDM);
        EXPECT_EQ(y.Caption, x.Caption);
        EXPECT_EQ(y.Width, x.Width);
        EXPECT_EQ(y.Visible, x.Visible);
        EXPECT_EQ(y.Permanent, x.Permanent);
        EXPECT_EQ(y.EnableScale, x.EnableScale);
        EXPECT_EQ(y.EnableSmoothing, x.EnableSmoothing);
        EXPECT_EQ(y.Smoothed, x.Smoothed);
        EXPECT_EQ(y.PenUp, x.PenUp);
        EXPECT_EQ(y.PenDown, x.PenDown);
        EXPECT_EQ(y.EnablePenUp, x.EnablePenUp);
        EXPECT_EQ(y.EnablePenDown, x.EnablePenDown);
    }
    // Not in the file: values, enabled flags, read-out divisors and the pen range.
    EXPECT_EQ(target.Curves(4, 100), 42.0f);
    EXPECT_TRUE(target.CurveEnabled(4));
    EXPECT_EQ(target.Curve(4).DbDivisor, 10.0f);
    EXPECT_EQ(target.PenDown(), 50);
    EXPECT_EQ(target.PenUp(), 5000);
}

// Each case starts from a good file and either cuts it to keepLines lines or replaces one 1-based
// line while keeping all 716. Every case must fail and leave the target as it was built.
TEST_F(PropertiesFile, DamagedFilesApplyNothing) {
    BodeGraph source(zeph::testing::TestSetup(), PropertyBag());
    Customise(source);
    source.PropertiesFile(base_);
    ASSERT_TRUE(source.SaveProperties());
    std::string good;
    ASSERT_TRUE(ReadTextFile(base_ + ".prs", good));
    const auto lines = EndedLines(good);

    struct Damage {
        const char* what;
        std::size_t keepLines;  // cut the file here
        int line;               // or replace this line (1-based)
        const char* text;
    };
    const std::vector<Damage> damages = {
        {"empty file", 0, 0, nullptr},
        {"cut inside the header", 9, 0, nullptr},
        {"cut inside a curve block", 300, 0, nullptr},
        {"cut after the range colour", 707, 0, nullptr},
        {"cut inside the last empty lines", 712, 0, nullptr},
        {"Boolean as a word", 716, 1, "True"},
        {"colour that is no number", 716, 2, "white"},
        {"lowest frequency not on a decade", 716, 11, "50"},
        {"span beyond the grid", 716, 12, "6"},
        {"span not whole", 716, 12, "2.5"},
        {"grid style out of range", 716, 6, "7"},
        {"smoothing out of range", 716, 697, "2"},
        {"line width below 1", 716, 16 + 34 * 3 + 10, "0"},
        {"curve style beyond 16 bits", 716, 16 + 1, "40000"},
        {"unquoted caption", 716, 16 + 9, "Caption"},
        {"number that is no number", 716, 16 + 4, "1e999"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<std::string> changed = lines;
        if (d.line > 0) changed[static_cast<unsigned>(d.line - 1)] = d.text;
        ASSERT_TRUE(WriteFileAtomic(base_ + ".prs", Join(changed, d.keepLines)));

        BodeGraph target(zeph::testing::TestSetup("target"), PropertyBag());
        const GraphSettings before = target.Settings();
        const GraphCurve curve3 = target.Curve(3);
        // Naming the file already loads it. The explicit LoadProperties then reports the failure
        // and sets the error text.
        target.PropertiesFile(base_);
        EXPECT_FALSE(target.LoadProperties());
        EXPECT_FALSE(target.LastPropertiesError().empty());
        EXPECT_EQ(target.GridColor(), before.GridColor);
        EXPECT_EQ(target.Title(), before.Title);
        // A failed load keeps the default lowest frequency of 20 and the default range colour.
        EXPECT_EQ(target.xMin(), 20);
        EXPECT_EQ(target.Smoothing(), before.Smoothing);
        EXPECT_EQ(target.RangeColor(), 65280);
        EXPECT_EQ(target.CurveCaption(3), curve3.Caption);
        EXPECT_EQ(target.CurveWidth(3), curve3.Width);
        // The changed flag stays clear, unlike after the successful load in the round trip.
        EXPECT_FALSE(target.Settings().CurvesChangedFlag);
    }
}

// The name is kept even though the file is missing. The load fails, and the defaults remain: grid
// style 0 and caption "Curva-0".
TEST_F(PropertiesFile, MissingFileChangesNothing) {
    BodeGraph graph(zeph::testing::TestSetup(), PropertyBag());
    graph.PropertiesFile(folder_ + "/absent");
    EXPECT_EQ(graph.PropertiesFile(), folder_ + "/absent");
    EXPECT_FALSE(graph.LoadProperties());
    EXPECT_EQ(graph.GridStyle(), 0);
    EXPECT_EQ(graph.CurveCaption(0), "Curva-0");
}

TEST_F(PropertiesFile, FailedSaveIsReportedAndKeepsTheOldFile) {
    BodeGraph graph(zeph::testing::TestSetup(), PropertyBag());
    // The folder does not exist, so the save fails and leaves an error text.
    graph.PropertiesFile(folder_ + "/no such folder/graph");
    EXPECT_FALSE(graph.SaveProperties());
    EXPECT_FALSE(graph.LastPropertiesError().empty());

    // A file in place stays whole when it cannot be replaced.
    graph.PropertiesFile(base_);
    ASSERT_TRUE(graph.SaveProperties());
    // Owner read and execute only, so the existing file cannot be replaced.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    graph.GridColor(0x0000FF);
    const bool saved = graph.SaveProperties();
    // Permissions are restored before anything is checked, so the temporary folder can still be
    // removed.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    if (!saved) {  // root may write anyway
        BodeGraph check(zeph::testing::TestSetup(), PropertyBag());
        check.PropertiesFile(base_);
        // Reading 0 rather than 0x0000FF shows that the earlier file still stands.
        EXPECT_EQ(check.GridColor(), 0);
    }
}

// The saved span of 2 decades from the default 20 Hz lowers the target's pen up from 20000 to
// 2000. Its grid index becomes 300.
TEST_F(PropertiesFile, FileAxisClampsThePenRange) {
    BodeGraph source(zeph::testing::TestSetup(), PropertyBag());
    source.xRange(2);
    source.PropertiesFile(base_);
    ASSERT_TRUE(source.SaveProperties());
    BodeGraph target(zeph::testing::TestSetup(), PropertyBag());
    ASSERT_EQ(target.PenUp(), 20000);
    target.PropertiesFile(base_);
    EXPECT_EQ(target.xRange(), 2);
    EXPECT_EQ(target.PenUp(), 2000);
    EXPECT_EQ(target.Settings().PenUpIndex, 300);
}

TEST_F(PropertiesFile, FileNamedInTheStoredLayoutOverridesTheLayout) {
    BodeGraph source(zeph::testing::TestSetup(), PropertyBag());
    source.GridColor(0x00FF00);
    source.CurveCaption(5, "From file");
    source.PropertiesFile(base_);
    ASSERT_TRUE(source.SaveProperties());

    // The layout names the properties file, so constructing the graph loads it. The file's grid
    // colour and captions then replace the layout's.
    PropertyBag bag{{"GridColor", Variant(0x0000FF)}, {"PropertiesFile", Variant(base_)},
                    {"CurveCaption(5)", Variant("From layout")}, {"CurveCaption(6)", Variant("Kept")}};
    BodeGraph graph(zeph::testing::TestSetup(), bag);
    EXPECT_EQ(graph.GridColor(), 0x00FF00);
    EXPECT_EQ(graph.CurveCaption(5), "From file");
    EXPECT_EQ(graph.CurveCaption(6), "Curva-6");  // the file holds every caption
    EXPECT_EQ(graph.PropertiesFile(), base_);
}
