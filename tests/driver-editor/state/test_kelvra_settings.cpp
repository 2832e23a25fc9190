// The driver program's settings items, its placement file and the rules that
// fit its main window to the screen.
#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "common/language_support.h"
#include "common/settings_items_table.h"
#include "driver-editor/state/kelvra_settings.h"
#include "support/language_file.h"
#include "support/temp_folder.h"

namespace zeph {
namespace {

using namespace kelvra_settings;

// Each test gets a fresh folder with English and Italian language files, and a LanguageSupport
// over it whose language callback returns english; it is initialised in SetUp, so english.lng is
// current from the start.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("english.lng", zeph::testing::WholeLanguageFile({"zero"}));
        folder.Write("italiano.lng", zeph::testing::WholeLanguageFile({"zero it"}));
        language = std::make_unique<LanguageSupport>(ctx, folder.path(), LanguageFileRules::DriverEditor(),
                                                     [] { return std::string("english"); });
        language->Initialize();
    }
    // The settings file inside the test folder; it does not exist until a test writes it.
    std::string Path() const { return folder.path() + "/Kelvra2.env"; }
    ProgramContext ctx;
    zeph::testing::TempFolder folder;
    std::unique_ptr<LanguageSupport> language;
};

TEST_F(SettingsTest, AMissingFileGivesTheDefaults) {
    SettingsFile settings(Path(), KelvraSettingDefaults());
    // Preset before loading, so that the check below can tell that a missing file resets only the
    // items the loader knows.
    settings.Environment[20] = Variant(7);
    CaricaEnvironment(ctx, settings, *language);
    EXPECT_EQ(settings.Environment[CaricaFileAvvio], Variant(true));
    EXPECT_EQ(settings.Environment[WizardAvvio], Variant(false));
    EXPECT_EQ(settings.Environment[Cloud], Variant(false));
    EXPECT_EQ(settings.Environment[Aggiornamento], Variant(true));
    EXPECT_EQ(settings.Environment[AutorePredefinito].toText(), "");
    EXPECT_EQ(settings.Environment[FileLingua].toText(), "");
    EXPECT_EQ(settings.Environment[Riservato6], Variant(true));
    EXPECT_EQ(settings.Environment[MostraSuggerimenti], Variant(true));
    EXPECT_EQ(settings.Environment[AggiornamentoAutomatico], Variant(false));
    EXPECT_EQ(settings.Environment[20], Variant(7));  // items 9 to 50 are left alone
    // An empty language item leaves the current language at english.lng.
    EXPECT_EQ(language->CurrentLanguage(), "english.lng");
}

// Defaults are applied before saving so every item has a value; item 42 and the Italian language
// item survive the round trip, and loading switches the current language to the file named in item
// 5.
TEST_F(SettingsTest, RoundTripAndTheLanguageOfItem5) {
    SettingsFile settings(Path(), KelvraSettingDefaults());
    settings.ApplyDefaults();
    settings.Environment[FileLingua] = Variant("italiano.lng");
    settings.Environment[Aggiornamento] = Variant(false);
    settings.Environment[AutorePredefinito] = Variant("Ann");
    settings.Environment[42] = Variant(2.5);
    settings.SalvaEnvironment(ctx);

    SettingsFile read(Path(), KelvraSettingDefaults());
    CaricaEnvironment(ctx, read, *language);
    EXPECT_EQ(read.Environment, settings.Environment);
    EXPECT_EQ(language->CurrentLanguage(), "italiano.lng");
}

// A file of two lines: the two items it holds are read, the third keeps its default, no exception
// escapes, and ctx.ProceduraCorrente is left naming the procedure that failed.
TEST_F(SettingsTest, AShortFileKeepsWhatItHoldsAndReportsTheFailure) {
    WriteFileAtomic(Path(), "#FALSE#\r\n#TRUE#\r\n");
    SettingsFile settings(Path(), KelvraSettingDefaults());
    EXPECT_NO_THROW(CaricaEnvironment(ctx, settings, *language));
    EXPECT_EQ(settings.Environment[CaricaFileAvvio], Variant(false));
    EXPECT_EQ(settings.Environment[WizardAvvio], Variant(true));
    EXPECT_EQ(settings.Environment[Aggiornamento], Variant(true));
    EXPECT_EQ(ctx.ProceduraCorrente, "CaricaEnvironment");
}

// Every item of the driver program's settings, fed values beyond every range
// and of the wrong kind, takes its default with the plain message.
TEST(KelvraSettingsItems, EveryItemTakesItsDefaultForAHostileValue) {
    zeph::testing::TempFolder dir;
    zeph::testing::ExpectEveryItemTakesItsDefault(KelvraSettingDefaults(), dir.path());
}

// Converts a pixel size to twips at 15 twips per pixel, so 1280 x 1024 pixels is 19200 x 15360
// twips.
ScreenMetrics Screen(int widthPixels, int heightPixels) {
    return ScreenMetrics{widthPixels * 15, heightPixels * 15, 15, 15};
}

// PosizioneFinestra lists Left, Top, Height, Width and window state. On 1280 x 1024 an all-zero
// record becomes 1024 x 768 pixels (15360 x 11520), centred at (19200 - 15360) / 2 = 1920 and
// (15360 - 11520) / 2 = 1920; a width of 30000 is cut to the screen's 19200; a left of 0 or below
// centres the window on both axes, while 1 stays; on a 1024 x 768 screen the window is maximised
// (state 2), 45 twips in from each edge.
TEST(PlacementFit, OnRead) {
    struct Case {
        const char* name;
        ScreenMetrics screen;
        PosizioneFinestra in, out;
    };
    const Case cases[] = {
        {"small screen", Screen(1024, 768), {100, 100, 5000, 6000, 0}, {45, 45, 11430, 15270, 2}},
        {"missing file", Screen(1280, 1024), {0, 0, 0, 0, 0}, {1920, 1920, 11520, 15360, 0}},
        {"too wide", Screen(1280, 1024), {30, 30, 9000, 30000, 0}, {30, 30, 9000, 19200, 0}},
        {"left 0 centres", Screen(1280, 1024), {0, 500, 9000, 12000, 0}, {3600, 3180, 9000, 12000, 0}},
        {"negative from a maximised window", Screen(1280, 1024), {-60, -60, 9000, 12000, 2},
         {3600, 3180, 9000, 12000, 2}},
        {"left 1 top 1 stay", Screen(1280, 1024), {1, 1, 9000, 12000, 0}, {1, 1, 9000, 12000, 0}},
        {"halves to even", Screen(1281, 1024), {0, 0, 9001, 12000, 0}, {3608, 3180, 9001, 12000, 0}},
    };
    // Halves are rounded to even: on a 1281-pixel screen (19215 twips), (19215 - 12000) / 2 =
    // 3607.5 gives 3608, and (15360 - 9001) / 2 = 3179.5 gives 3180.
    for (const Case& c : cases) {
        PosizioneFinestra r = c.in;
        FitPlacementOnRead(r, c.screen);
        EXPECT_EQ(r, c.out) << c.name << ": " << r.Left << " " << r.Top << " " << r.Height << " " << r.Width;
    }
}

// StartUpPlacement lists Width before Height, the reverse of PosizioneFinestra. A width of 6000 is
// replaced by 1024 pixels (15360), but 6001 stays; a height of 9000 grows to 10020, and 2500 does
// so even on a 500-pixel screen, while 2000 becomes 768 pixels (11520); a maximised record is
// centred at 1920 and stays maximised; a minimised one (state 1) opens normal.
TEST(PlacementFit, AtStartUp) {
    const StartUpWindow window{600, 300, 9000};  // panel bottom + 120 = 9420 twips
    struct Case {
        const char* name;
        ScreenMetrics screen;
        PosizioneFinestra in;
        StartUpPlacement out;
    };
    const Case cases[] = {
        {"small screen maximises", Screen(1024, 768), {500, 500, 9000, 9000, 0}, {45, 45, 15270, 11430, 2}},
        {"width 6000 becomes 1024 pixels", Screen(1280, 1024), {15, 15, 11520, 6000, 0}, {15, 15, 15360, 11520, 0}},
        {"width 6001 stays", Screen(1280, 1024), {15, 15, 11520, 6001, 0}, {15, 15, 6001, 11520, 0}},
        {"height grows for the panel", Screen(1280, 1024), {15, 15, 9000, 15360, 0}, {15, 15, 15360, 10020, 0}},
        {"height 2000 becomes 768 pixels", Screen(1280, 500), {15, 15, 2000, 15360, 0}, {15, 15, 15360, 11520, 0}},
        {"grows beyond the screen", Screen(1280, 500), {15, 15, 2500, 15360, 0}, {15, 15, 15360, 10020, 0}},
        {"maximised, centred", Screen(1280, 1024), {-60, -60, 11520, 15360, 2}, {1920, 1920, 15360, 11520, 2}},
        // Closed while minimised, it opens in its normal state: what the
        // start shows (the open dialog, the wizard, a message) stands over it.
        {"minimised opens normal", Screen(1280, 1024), {15, 15, 11520, 15360, 1}, {15, 15, 15360, 11520, 0}},
    };
    for (const Case& c : cases) {
        PosizioneFinestra r = c.in;
        StartUpPlacement p = PlaceAtStartUp(r, c.screen, window);
        EXPECT_EQ(p.Left, c.out.Left) << c.name;
        EXPECT_EQ(p.Top, c.out.Top) << c.name;
        EXPECT_EQ(p.Width, c.out.Width) << c.name;
        EXPECT_EQ(p.Height, c.out.Height) << c.name;
        EXPECT_EQ(p.WindowState, c.out.WindowState) << c.name;
        // The start-up placement also writes its width and height back into the record it was
        // given.
        EXPECT_EQ(r.Width, p.Width) << c.name;
        EXPECT_EQ(r.Height, p.Height) << c.name;
    }
}

// The file is three 20-byte records, 60 bytes in all; the second record is compared at bytes 20 to
// 39 with EncodePlacement of its values, its sixth one included. Reading and saving again gives
// the same bytes, since the main record at (100, 200) already fits a 1280 x 1024 screen.
TEST(PlacementFile, ThreeRecordsRoundTripAndTheSpareOnesStayByteForByte) {
    zeph::testing::TempFolder folder;
    ProgramContext ctx;
    const std::string path = folder.path() + "/Kelvra2.ini";
    KelvraPlacement p;
    p.PosizioneFinestraPrincipale = {100, 200, 9000, 12000, 0, 0};
    p.PosizioneFinestraRiserva1 = {-5, 7, 1, 2, 1, 0xBEEF};
    p.PosizioneFinestraRiserva2 = {11, 12, 13, 14, 2, 0x0102};
    SalvaINIFile(ctx, path, p);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes.substr(20, 20), EncodePlacement(p.PosizioneFinestraRiserva1));

    KelvraPlacement read;
    CaricaINIFile(ctx, path, read, Screen(1280, 1024));
    EXPECT_EQ(read.PosizioneFinestraPrincipale, p.PosizioneFinestraPrincipale);
    EXPECT_EQ(read.PosizioneFinestraRiserva1, p.PosizioneFinestraRiserva1);
    EXPECT_EQ(read.PosizioneFinestraRiserva2, p.PosizioneFinestraRiserva2);
    SalvaINIFile(ctx, path, read);
    std::string again;
    ASSERT_TRUE(ReadFileBytes(path, again));
    EXPECT_EQ(again, bytes);

    // No file: record 1 is fitted from zeros, 1024 x 768 pixels, centred.
    KelvraPlacement fresh;
    CaricaINIFile(ctx, folder.path() + "/none.ini", fresh, Screen(1280, 1024));
    EXPECT_EQ(fresh.PosizioneFinestraPrincipale, (PosizioneFinestra{1920, 1920, 11520, 15360, 0, 0}));
    EXPECT_EQ(fresh.PosizioneFinestraRiserva1, PosizioneFinestra{});
}

}  // namespace
}  // namespace zeph
