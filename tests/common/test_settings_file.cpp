#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <optional>

#include <sys/stat.h>

#include "common/settings_file.h"
#include "common/settings_items_table.h"
#include "support/full_disk.h"
#include "support/service_test_support.h"

using namespace zeph;
using namespace zeph::tundo_settings;
using zeph::testing::FullDisk;
using zeph::testing::ReadBytes;
using zeph::testing::ScriptedUi;
using zeph::testing::TempFolder;
using zeph::testing::WriteBytes;

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { ctx.Ui = &ui; }
    TempFolder dir;
    ScriptedUi ui;
    ProgramContext ctx;
    std::string path = dir / "Tundo.env";
};

TEST_F(Settings, MissingFileGivesTheDefaultsSilently) {
    SettingsFile s(path, TundoSettingDefaults());
    s.Environment[40] = Variant("kept?");
    EXPECT_NO_THROW(s.CaricaEnvironment(ctx));
    EXPECT_EQ(s.Environment[CaricaFileAvvio], Variant(false));
    EXPECT_EQ(s.Environment[CaricaUltimoProgetto], Variant(true));
    EXPECT_EQ(s.Environment[ModoLayout], Variant(3));
    EXPECT_TRUE(s.Environment[AutoAggiornaGrafici].isEmpty());
    EXPECT_EQ(s.Environment[FileLingua], Variant(""));
    EXPECT_EQ(s.Environment[SpessoreCondotto], Variant(2.5));
    EXPECT_EQ(s.Environment[RaPredefinito], Variant(0.5));
    EXPECT_EQ(s.Environment[PgPredefinito], Variant(1000));
    EXPECT_EQ(ctx.ProceduraCorrente, "CaricaEnvironment");
    EXPECT_EQ(ctx.FileCorrente, path);
}

TEST_F(Settings, RoundTripKeepsEachKind) {
    SettingsFile s(path, TundoSettingDefaults());
    s.ApplyDefaults();
    s.Environment[FileLingua] = Variant("italiano.lng");
    s.Environment[AutorePredefinito] = Variant("Ada, \"the\" designer");
    s.Environment[7] = Variant(-12.75);
    s.Environment[50] = Variant(123456);
    s.SalvaEnvironment(ctx);

    std::string text = ReadBytes(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kSettingsCount);
    EXPECT_EQ(text.substr(0, 26), "#FALSE#\r\n#TRUE#\r\n#FALSE#\r\n");

    SettingsFile back(path, TundoSettingDefaults());
    back.CaricaEnvironment(ctx);
    for (int i = 0; i < kSettingsCount; ++i) {
        if (i == AutorePredefinito) continue;
        EXPECT_EQ(back.Environment[i], s.Environment[i]) << i;
    }
    // The format has no escape for a double quote.
    EXPECT_EQ(back.Environment[AutorePredefinito], Variant("Ada, 'the' designer"));
    EXPECT_EQ(back.Environment[RaPredefinito].kind(), VariantKind::Double);
    EXPECT_EQ(back.Environment[ModoLayout].kind(), VariantKind::Integer);
}

TEST_F(Settings, ShortFileKeepsWhatItHeldAndIsReported) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += (i == CaricaUltimoProgetto || i == ModoLayout) ? "#FALSE#\r\n" : "7\r\n";
    WriteBytes(path, text);
    SettingsFile s(path, TundoSettingDefaults());
    // Bad input, not a program fault: a plain message that names the file
    // and says which values are kept, and no failure for the error report.
    EXPECT_NO_THROW(s.CaricaEnvironment(ctx));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find(path), std::string::npos) << ui.shown[0].text;
    EXPECT_NE(ui.shown[0].text.find("51 values were expected"), std::string::npos) << ui.shown[0].text;
    // The values read are kept: it said "the default values are used".
    EXPECT_NE(ui.shown[0].text.find("the values that could be read are kept"), std::string::npos)
        << ui.shown[0].text;
    EXPECT_EQ(s.Environment[CaricaUltimoProgetto], Variant(false));  // held: kept, default not forced
    EXPECT_EQ(s.Environment[ModoLayout], Variant(3));  // held, but not a layout: its default
    EXPECT_EQ(s.Environment[WizardAvvio], Variant(false));  // held, but not True or False: its default
    EXPECT_EQ(s.Environment[29], Variant(7));
    EXPECT_EQ(s.Environment[MostraSuggerimenti], Variant(true));  // missing: default
    EXPECT_EQ(s.Environment[PgPredefinito], Variant(1000));
    EXPECT_TRUE(s.Environment[40].isEmpty());
    // A damaged file is not rewritten by reading it.
    EXPECT_EQ(ReadBytes(path), text);

    ctx.GestioneErrori = false;
    SettingsFile quiet(path, TundoSettingDefaults());
    EXPECT_NO_THROW(quiet.CaricaEnvironment(ctx));
    EXPECT_EQ(quiet.Environment[PgPredefinito], Variant(1000));
}

TEST_F(Settings, FailedWriteKeepsThePreviousFile) {
    SettingsFile s(dir / "no-such-folder/Tundo.env", TundoSettingDefaults());
    s.ApplyDefaults();
    EXPECT_THROW(s.SalvaEnvironment(ctx), SettingsFileError);
    ctx.GestioneErrori = false;
    EXPECT_NO_THROW(s.SalvaEnvironment(ctx));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("File: " + s.Path()), std::string::npos);
}

}  // namespace

namespace {

// A number the drive-level items cannot use (one a float cannot hold, or on
// the wrong side of zero) takes its default before any project uses it, and
// the plain message names the file and the line; the other items stay.
// A full disk, or a settings file the user made read-only, keeps the file
// that is there; the failure is a file the program could not write, which
// the error traps tell plainly, and a file that already holds the settings
// is not written at all.
TEST_F(Settings, AFullDiskOrAReadOnlyFileKeepsTheFileThere) {
    SettingsFile s(path, TundoSettingDefaults());
    s.ApplyDefaults();
    const std::string before = "#TRUE#\r\n";
    struct Case {
        const char* name;
        bool readOnly;
        bool full;
    } cases[] = {{"full disk", false, true}, {"read-only file", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, before);
        if (c.readOnly) {
            ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        }
        try {
            std::optional<FullDisk> full;
            if (c.full) full.emplace();
            s.SalvaEnvironment(ctx);
            ADD_FAILURE() << "the write did not fail";
        } catch (const SettingsFileError& e) {
            const auto* unwritten = dynamic_cast<const FileWriteFailure*>(&e);
            ASSERT_NE(unwritten, nullptr);
            EXPECT_EQ(unwritten->Path(), path);
            EXPECT_FALSE(unwritten->Reason().empty());
        }
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path(), path);  // no temporary file left
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    }

    // A read-only file that already holds the settings is left alone, silently.
    s.SalvaEnvironment(ctx);
    const std::string written = ReadBytes(path);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_NO_THROW(s.SalvaEnvironment(ctx));
    EXPECT_EQ(ReadBytes(path), written);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(Settings, ANumberOutOfItsRangeTakesTheDefaultAndIsReported) {
    struct Case {
        int item;
        const char* stored;
        Variant expected;
    };
    const Case cases[] = {
        {PgPredefinito, "1E+300", Variant(1000)},   {PgPredefinito, "-5", Variant(1000)},
        {PgPredefinito, "0", Variant(1000)},        {FlmPredefinito, "-1E+39", Variant(40)},
        {RaPredefinito, "-0.5", Variant(0.5)},      {SpessoreCondotto, "-2", Variant(2.5)},
        // A new project's drive level as the project window's boxes take it.
        {PgPredefinito, "1000.5", Variant(1000)},   {FlmPredefinito, "19.99", Variant(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " at item " + std::to_string(c.item));
        WriteBytes(path, zeph::testing::DefaultsFileWith(TundoSettingDefaults(), {{c.item, c.stored}}));
        ui.shown.clear();
        SettingsFile s(path, TundoSettingDefaults());
        EXPECT_NO_THROW(s.CaricaEnvironment(ctx));
        EXPECT_EQ(s.Environment[static_cast<std::size_t>(c.item)], c.expected);
        EXPECT_EQ(s.Environment[ModoLayout], Variant(3));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].text.find(path), std::string::npos) << ui.shown[0].text;
        EXPECT_NE(ui.shown[0].text.find("Line " + std::to_string(c.item + 1)), std::string::npos) << ui.shown[0].text;
    }
}

TEST_F(Settings, NumbersWithinTheirRangeAreTakenSilently) {
    WriteBytes(path, zeph::testing::DefaultsFileWith(TundoSettingDefaults(),
                                                     {{RaPredefinito, "0"},
                                                      {SpessoreCondotto, "3.4E+38"},
                                                      {PgPredefinito, "1000"},
                                                      {FlmPredefinito, "20"}}));
    SettingsFile s(path, TundoSettingDefaults());
    s.CaricaEnvironment(ctx);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(s.Environment[RaPredefinito].toDouble(), 0.0);
    EXPECT_GT(s.Environment[SpessoreCondotto].toDouble(), 3e38);
    EXPECT_EQ(s.Environment[PgPredefinito].toDouble(), 1000.0);
    EXPECT_EQ(s.Environment[FlmPredefinito].toDouble(), 20.0);
}

}  // namespace

namespace {

// Every item of the box designer's settings, fed values beyond every range
// and of the wrong kind, takes its default with the plain message; the
// layout item (line 9) among them, which reached an unchecked cast to int.
TEST(SettingsItems, EveryItemOfTheBoxDesignerTakesItsDefaultForAHostileValue) {
    TempFolder dir;
    zeph::testing::ExpectEveryItemTakesItsDefault(TundoSettingDefaults(), dir.path());
}

TEST(SettingsItems, TheLayoutItemIsAWholeNumberOfALayout) {
    const SettingDefault* layout = nullptr;
    for (const SettingDefault& d : TundoSettingDefaults())
        if (d.index == ModoLayout) layout = &d;
    ASSERT_NE(layout, nullptr);
    for (const Variant& v : {Variant(2), Variant(3), Variant(2.0)}) EXPECT_TRUE(SettingWithinRule(v, *layout));
    for (const Variant& v : {Variant(1), Variant(4), Variant(2.5), Variant(-2147483647 - 1), Variant(false), Variant(),
                             Variant("3"), Variant(std::numeric_limits<double>::quiet_NaN())})
        EXPECT_FALSE(SettingWithinRule(v, *layout)) << v.toText();
    std::array<Variant, kSettingsCount> env{};
    env[ModoLayout] = Variant(-2147483649.0);
    EXPECT_EQ(CheckedSetting(env, TundoSettingDefaults(), ModoLayout), Variant(kVerticalLayout));
    env[ModoLayout] = Variant(2);
    EXPECT_EQ(CheckedSetting(env, TundoSettingDefaults(), ModoLayout), Variant(kFloatingLayout));
}

}  // namespace
