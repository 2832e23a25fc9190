// What typing and pasting do to a value box's text: both separator keys type
// the locale's separator, and the box never ends up holding something that
// is not one number.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "common/language_support.h"
#include "common/number_entry.h"
#include "common/numbers.h"
#include "common/text_case.h"
#include "support/service_test_support.h"

using namespace zeph;

namespace {

// Types `keys` one after the other into a box starting as `start` with
// everything selected when `selectAll`; refused keys change nothing.
std::string TypeAll(std::string start, bool selectAll, std::u32string_view keys, char separator, SignRule sign) {
    BoxText box{start, selectAll ? 0 : static_cast<int>(start.size()), selectAll ? static_cast<int>(start.size()) : 0};
    for (char32_t key : keys) {
        if (auto next = TypeNumberKey(box, key, separator, sign)) box = *next;
    }
    return box.text;
}

struct TypingCase {
    const char* name;
    const char* start;
    bool selectAll;
    std::u32string_view keys;
    SignRule sign;
    const char* withComma;   // the text with "," as the locale's separator
    const char* withPoint;   // the text with "."
};

class Typing : public ::testing::TestWithParam<TypingCase> {};

TEST_P(Typing, GivesTheNumberTypedInTheLocalesForm) {
    const TypingCase& c = GetParam();
    EXPECT_EQ(TypeAll(c.start, c.selectAll, c.keys, ',', c.sign), c.withComma);
    EXPECT_EQ(TypeAll(c.start, c.selectAll, c.keys, '.', c.sign), c.withPoint);
}

INSTANTIATE_TEST_SUITE_P(
    NumberBoxes, Typing,
    ::testing::Values(TypingCase{"PointKey", "", false, U"45.5", SignRule::None, "45,5", "45.5"},
                      TypingCase{"CommaKey", "", false, U"45,5", SignRule::None, "45,5", "45.5"},
                      TypingCase{"SecondSeparatorRefused", "", false, U"4.5.5", SignRule::None, "4,55", "4.55"},
                      TypingCase{"MixedSeparatorsRefused", "", false, U"4,5.5", SignRule::None, "4,55", "4.55"},
                      TypingCase{"MinusRefusedWithoutSign", "", false, U"-5", SignRule::None, "5", "5"},
                      TypingCase{"MinusAtStart", "", false, U"-5.5", SignRule::Leading, "-5,5", "-5.5"},
                      TypingCase{"SecondMinusRefused", "", false, U"-5-", SignRule::Leading, "-5", "-5"},
                      TypingCase{"LettersAndBlanksRefused", "", false, U"1e2 0", SignRule::None, "120", "120"},
                      TypingCase{"OverSelectedTextReplaces", "0,00", true, U"0.32", SignRule::None, "0,32", "0.32"},
                      TypingCase{"OverSelectionHoldingTheSeparator", "50.00", true, U"6.4", SignRule::None, "6,4",
                                 "6.4"},
                      TypingCase{"AppendedAfterASeparator", "12,5", false, U".7", SignRule::None, "12,57", "12,5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Typing, CaretFollowsTheTypedCharacterAndSelectionIsReplaced) {
    const auto typed = TypeNumberKey({"123456", 2, 2, }, U'.', ',', SignRule::None);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->text, "12,56");
    EXPECT_EQ(typed->selectionStart, 3);
    EXPECT_EQ(typed->selectionLength, 0);
}

TEST(Typing, SeparatorMayReplaceTheSelectedSeparator) {
    // "4,5" with the "," selected: typing "." puts the separator back.
    const auto typed = TypeNumberKey({"4,5", 1, 1}, U'.', ',', SignRule::None);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->text, "4,5");
}

TEST(Typing, AMinusSignTheBoxAlreadyShowedStays) {
    // A negative value written by the program can be edited after its sign...
    const auto typed = TypeNumberKey({"-2,5", 4, 0}, U'0', ',', SignRule::None);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->text, "-2,50");
    // ...but the sign is not typed again once replaced.
    EXPECT_FALSE(TypeNumberKey({"-2,5", 0, 4}, U'-', ',', SignRule::None));
}

TEST(Typing, MinusOnlyAtTheStart) {
    EXPECT_FALSE(TypeNumberKey({"5", 1, 0}, U'-', ',', SignRule::Leading));
    EXPECT_TRUE(TypeNumberKey({"5", 0, 0}, U'-', ',', SignRule::Leading));
}

struct PasteCase {
    const char* name;
    const char* pasted;
    SignRule sign;
    const char* withComma;  // "" when refused
    const char* withPoint;
};

class Pasting : public ::testing::TestWithParam<PasteCase> {};

TEST_P(Pasting, ReadsOneNumberOrRefuses) {
    const PasteCase& c = GetParam();
    const auto comma = PastedNumberText(c.pasted, ',', c.sign);
    const auto point = PastedNumberText(c.pasted, '.', c.sign);
    EXPECT_EQ(comma.value_or(""), c.withComma);
    EXPECT_EQ(point.value_or(""), c.withPoint);
}

INSTANTIATE_TEST_SUITE_P(
    NumberBoxes, Pasting,
    ::testing::Values(PasteCase{"WithUnit", "12.5 Hz", SignRule::None, "12,5", "12.5"},
                      PasteCase{"CommaWithUnitAttached", "12,5mH", SignRule::None, "12,5", "12.5"},
                      PasteCase{"BlanksAround", "  7 \n", SignRule::None, "7", "7"},
                      PasteCase{"TwoSeparators", "1.000,5", SignRule::None, "", ""},
                      PasteCase{"TwoNumbers", "50 12", SignRule::None, "", ""},
                      PasteCase{"Exponent", "1e20", SignRule::None, "", ""},
                      PasteCase{"NoDigit", "Hz", SignRule::None, "", ""},
                      PasteCase{"Empty", "", SignRule::None, "", ""},
                      PasteCase{"LetterFirst", "x12", SignRule::None, "", ""},
                      PasteCase{"NegativeWhereRefused", "-3", SignRule::None, "", ""},
                      PasteCase{"NegativeWhereTaken", "-3.25 dB", SignRule::Leading, "-3,25", "-3.25"},
                      // A unit may hold digits, "³", "/" and letters of any script.
                      PasteCase{"UnitWithADigit", "45,5 dm3", SignRule::None, "45,5", "45.5"},
                      PasteCase{"UnitWithACube", "45.5 dm\u00b3", SignRule::None, "45,5", "45.5"},
                      PasteCase{"UnitAttached", "2.83V", SignRule::None, "2,83", "2.83"},
                      PasteCase{"MicroUnit", "330 \u00b5F", SignRule::None, "330", "330"},
                      PasteCase{"UnitWithASlash", "1,2 kg/m3", SignRule::None, "1,2", "1.2"},
                      PasteCase{"NumberAfterTheUnit", "45 dm3 12", SignRule::None, "", ""},
                      PasteCase{"ExponentWithSign", "1E-2", SignRule::None, "", ""},
                      PasteCase{"SeparatorInTheUnit", "12 Hz.5", SignRule::None, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pasting, ReplacesTheSelectionAndRefusesASecondSeparatorLeftOutside) {
    // "50,00" with the caret at the end: pasting 12,5 would leave 50,0012,5.
    EXPECT_FALSE(PasteNumberText({"50,00", 5, 0}, "12,5", ',', SignRule::None));
    const auto replaced = PasteNumberText({"50,00", 0, 5}, "12,5", ',', SignRule::None);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->text, "12,5");
    EXPECT_EQ(replaced->selectionStart, 4);
    // Digits may join the number typed so far.
    const auto joined = PasteNumberText({"50", 2, 0}, "12", ',', SignRule::None);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->text, "5012");
}

TEST(NumberInProgress, OneNumberAsTyped) {
    EXPECT_TRUE(IsNumberInProgress("", ',', SignRule::None));
    EXPECT_TRUE(IsNumberInProgress(",", ',', SignRule::None));
    EXPECT_TRUE(IsNumberInProgress("-", ',', SignRule::Leading));
    EXPECT_FALSE(IsNumberInProgress("-", ',', SignRule::None));
    EXPECT_FALSE(IsNumberInProgress("1.5", ',', SignRule::None));
    EXPECT_FALSE(IsNumberInProgress("1,5,", ',', SignRule::None));
    EXPECT_FALSE(IsNumberInProgress("1-5", ',', SignRule::Leading));
}

TEST(LocaleSeparator, CommaOrPointElsePoint) {
    EXPECT_EQ(SeparatorForDecimalPoint(U','), ',');
    EXPECT_EQ(SeparatorForDecimalPoint(U'.'), '.');
    EXPECT_EQ(SeparatorForDecimalPoint(U'\u066B'), '.');  // Arabic decimal separator
    EXPECT_EQ(SeparatorForDecimalPoint(U'\0'), '.');
}

// A number the program wrote that is longer than its box's characters is
// shown in a short form that reads as the same value, never cut short.
TEST(ShortNumbers, ALongNumberIsShownInScientificFormThatReadsTrue) {
    EXPECT_EQ(NumberTextWithin("7935,84", 8, ','), "7935,84");
    EXPECT_EQ(NumberTextWithin("99999.99", 8, '.'), "99999.99");
    const std::string huge = FormatNumber(Variant(1e38), 2, ',');
    EXPECT_EQ(NumberTextWithin(huge, 8, ','), "1,00E+38");
    EXPECT_EQ(NumberTextWithin(huge, 7, '.'), "1.0E+38");
    EXPECT_FLOAT_EQ(ParseNumber(NumberTextWithin(huge, 7, ',')), 1e38f);
    EXPECT_EQ(NumberTextWithin("-123456789.00", 9, '.'), "-1.23E+08");
    EXPECT_EQ(NumberTextWithin("123456789", 8, '.'), "1.23E+08");
}

// The messages of a refused key, paste or value are texts of each
// program's language files, the same numbers in both, like every other text
// the user reads: a translator changes them there, and the program in use
// says them in its language.
TEST(RefusalMessages, AreTheTextsOfTheLanguageFileLoaded) {
    struct Message {
        int number;
        std::vector<std::string> values;  // what fills its places
        std::string shown;
    };
    const auto messages = [] {
        return std::vector<Message>{
            {entry_texts::NotOneNumber, {"\"50 12\""}, NotOneNumberMessage("50 12")},
            {entry_texts::TooLong, {}, TooLongMessage()},
            {entry_texts::RefusedKeySigned, {"\"x\""}, RefusedKeyMessage("x", SignRule::Leading)},
            {entry_texts::RefusedKey, {"\"-\""}, RefusedKeyMessage("-", SignRule::None)},
            {entry_texts::Range, {"0 W", "1000 W"}, RangeMessage("0", "1000", "W")},
            {entry_texts::Minimum, {"20"}, MinimumMessage("20", "")},
            // The line under a refusal made while typing (here under none).
            {entry_texts::TextKept, {}, TextKeptMessage("").substr(1)},
        };
    };
    const struct {
        const char* program;
        LanguageFileRules rules;
    } programs[] = {{"Tundo5", LanguageFileRules::BoxDesigner()}, {"Kelvra2", LanguageFileRules::DriverEditor()}};
    for (const auto& program : programs) {
        std::map<std::string, std::vector<std::string>> shown;
        for (const char* language : {"english", "italiano"}) {
            SCOPED_TRACE(std::string(program.program) + " " + language);
            ProgramContext ctx;
            LanguageSupport languages(ctx, std::string(ZEPH_SOURCE_DIR) + "/resources/" + program.program,
                                      program.rules, [language] { return std::string(language); });
            languages.Initialize();
            ASSERT_EQ(languages.CurrentLanguage(), std::string(language) + ".lng");
            for (const Message& m : messages()) {
                const std::string text = languages.LanguageString(m.number);
                EXPECT_FALSE(text.empty()) << m.number;
                EXPECT_EQ(m.shown, FillPlaces(text, m.values)) << m.number;
                shown[language].push_back(m.shown);
            }
        }
        for (std::size_t i = 0; i < shown["english"].size(); ++i)
            EXPECT_NE(shown["english"][i], shown["italiano"][i]) << program.program << " " << shown["english"][i];
    }
    // A translator's own words are the words shown.
    zeph::testing::TempFolder folder;
    std::string file;
    for (int n = 0; n < LanguageSupport::kMaxStrings; ++n)
        file += std::to_string(n) + ",\"" + (n == entry_texts::Range ? "From %1 up to %2, please" : "") + "\"\r\n";
    zeph::testing::WriteBytes(folder / "english.lng", file);
    ProgramContext ctx;
    LanguageSupport own(ctx, folder.path(), LanguageFileRules::DriverEditor(), [] { return std::string("english"); });
    own.Initialize();
    EXPECT_EQ(RangeMessage("2", "20", "Hz"), "From 2 Hz up to 20 Hz, please");
}

}  // namespace
