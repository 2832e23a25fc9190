#pragma once
// Every settings item of a program fed hostile values, one item at a time:
// a number beyond the 32-bit range, one beyond single precision, a NaN and a
// text. Read through the settings file, the item holds its default (a text
// item keeps a text, which is its kind), a plain "damaged" message names the
// file and the item's line, and every other item keeps the file's value. The
// program's conversions of the item then run on what was read, so that a
// sanitized build shows any unchecked cast.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/settings_file.h"
#include "support/service_test_support.h"

namespace zeph::testing {

// The text of a settings file that holds the defaults of `items`, with the
// lines of the given items replaced by the given texts.
inline std::string DefaultsFileWith(const std::vector<SettingDefault>& items,
                                    const std::vector<std::pair<int, std::string>>& replaced) {
    SettingsFile base("", items);
    base.ApplyDefaults();
    std::string lines = base.Format();
    for (const auto& [index, value] : replaced) {
        std::size_t at = 0;
        for (int i = 0; i < index; ++i) at = lines.find("\r\n", at) + 2;
        lines.replace(at, lines.find("\r\n", at) - at, value);
    }
    return lines;
}

inline void ExpectEveryItemTakesItsDefault(const std::vector<SettingDefault>& items, const std::string& folder) {
    const std::string path = folder + "/Program.env";
    const std::string hostile[] = {"-2147483649", "1E+39", "NaN", "text", "\"text\""};
    int checked = 0;
    for (const SettingDefault& item : items) {
        EXPECT_NE(item.kind, SettingKind::Any) << "item " << item.index << " is read by the program";
        for (const std::string& value : hostile) {
            SCOPED_TRACE("item " + std::to_string(item.index) + " = " + value);
            WriteBytes(path, DefaultsFileWith(items, {{item.index, value}}));

            ScriptedUi ui;
            ProgramContext ctx;
            ctx.Ui = &ui;
            SettingsFile read(path, items);
            EXPECT_NO_THROW(read.CaricaEnvironment(ctx));
            const Variant& got = read.Environment[static_cast<std::size_t>(item.index)];
            const bool isNumber = value.find_first_of("0123456789") != std::string::npos;
            if (item.kind == SettingKind::Text && !isNumber) {
                const std::string unquoted = value.front() == '"' ? value.substr(1, value.size() - 2) : value;
                EXPECT_EQ(got, Variant(unquoted));
                EXPECT_TRUE(ui.shown.empty()) << ui.shown[0].text;
            } else if (item.kind != SettingKind::Any) {
                EXPECT_EQ(got, item.value);
                ASSERT_EQ(ui.shown.size(), 1u);
                EXPECT_NE(ui.shown[0].text.find(path), std::string::npos) << ui.shown[0].text;
                EXPECT_NE(ui.shown[0].text.find("damaged"), std::string::npos) << ui.shown[0].text;
                EXPECT_NE(ui.shown[0].text.find("Line " + std::to_string(item.index + 1)), std::string::npos)
                    << ui.shown[0].text;
            }
            for (const SettingDefault& other : items) {
                if (other.index != item.index) {
                    EXPECT_EQ(read.Environment[static_cast<std::size_t>(other.index)], other.value) << other.index;
                }
            }
            // What the programs make of an item: each conversion on the
            // checked value stays within its type.
            const Variant checkedValue = read.Checked(item.index);
            EXPECT_TRUE(SettingWithinRule(checkedValue, item));
            (void)checkedValue.toBool();
            (void)checkedValue.toInteger();
            (void)checkedValue.toText();
            (void)checkedValue.toSingle();
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(items.size() * std::size(hostile)));
}

}  // namespace zeph::testing
