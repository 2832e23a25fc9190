// Notes as rich text: the plain text read back from rich text, rich text
// written from plain text (link marked), and the word rule of the link
// pointer.
#include <gtest/gtest.h>

#include "common/text_record.h"
#include "shared-windows/state/properties_notes.h"

using namespace zeph;

namespace {

TEST(NotesRichText, PlainTextSurvivesTheRoundTrip) {
    const std::string cases[] = {
        "One line",
        "First line\r\nSecond line\r\n\r\nFourth after an empty one",
        "Braces {and} back\\slashes",
        "Caf\xC3\xA8, 20 \xC2\xB5" "F and \xE2\x82\xAC 30",
        "Tab\tin the middle",
        "See https://example.org/box?x=1 for the drawing",
    };
    for (const std::string& plain : cases) {
        const std::string rich = NotesRichText(plain);
        EXPECT_TRUE(IsRichText(rich)) << plain;
        EXPECT_EQ(NotesPlainText(rich), plain);
    }
    EXPECT_EQ(NotesRichText(""), "");
}

// A file's text item has no escape for a double quote and writes it as an
// apostrophe: the rich text holds none, so notes with an inch mark or a
// quotation come back from a saved project as they were typed.
TEST(NotesRichText, DoubleQuotesSurviveAProjectFile) {
    for (const std::string plain : {"A 12\" woofer, 3/4\" board", "Named \"Bass box\"\r\nsee \"https://example.org\""}) {
        const std::string rich = NotesRichText(plain);
        EXPECT_EQ(rich.find('"'), std::string::npos) << rich;
        TextRecordWriter w;
        w.Record({Variant(rich)});
        TextRecordReader r(w.str());
        EXPECT_EQ(NotesPlainText(r.ReadText()), plain);
    }
}

TEST(NotesRichText, TheFirstLinkIsBlueAndUnderlined) {
    const std::string rich = NotesRichText("mail mailto:me@example.org or http://a.example");
    EXPECT_NE(rich.find("\\colortbl ;\\red0\\green0\\blue255;"), std::string::npos);
    EXPECT_NE(rich.find("\\cf1\\ul mailto:me@example.org\\cf0\\ulnone "), std::string::npos);
    EXPECT_EQ(rich.find("\\ul http"), std::string::npos);
    EXPECT_NE(rich.find("\\b"), std::string::npos);  // the bold base font
}

TEST(NotesPlainText, ReadsRichTextOfOtherWriters) {
    struct Case {
        const char* rich;
        const char* plain;
    } cases[] = {
        // One paragraph, the form of a single-line notes box.
        {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil MS Sans Serif;}}\r\n\\viewkind4\\uc1\\pard\\b\\f0\\fs17 Hello "
         "world\\par\r\n}",
         "Hello world"},
        // Hidden destinations, escaped characters, a Unicode character with its fallback.
        {"{\\rtf1{\\*\\generator Writer;}{\\info{\\title T}}\\pard Caf\\'e8 \\u8364? 5\\line next\\tab x}",
         "Caf\xC3\xA8 \xE2\x82\xAC 5\r\nnext\tx"},
        // A negative \u number (above 32767).
        {"{\\rtf1\\uc1 \\u-3937?}", "\xEF\x82\x9F"},
        {"  {\\rtf1 \\{braces\\}}", "{braces}"},
    };
    for (const Case& c : cases) EXPECT_EQ(NotesPlainText(c.rich), c.plain) << c.rich;
}

TEST(NotesPlainText, TextThatIsNotRichStaysAsItIs) {
    for (const std::string text : {"", "plain notes with blanks", "C:\\path\\par not rich", "  {not rtf}"})
        EXPECT_EQ(NotesPlainText(text), text);
}

TEST(WordBeforePoint, ScansFromTheCharacterBeforeThePoint) {
    const std::string text = "see http://a.example/x now";  // the link spans characters 5..22 (1-based)
    struct Case {
        int n;
        const char* word;
    } cases[] = {
        {0, ""},
        {-3, ""},
        {3, "see"},
        {4, ""},                          // a blank before the point
        {5, "http://a.example/x"},        // the point just after the link's first character
        {22, "http://a.example/x"},       // just after its last character
        {23, ""},
        {26, "now"},
        {27, ""},                         // past the end
    };
    for (const Case& c : cases) EXPECT_EQ(WordBeforePoint(text, c.n), c.word) << c.n;
    // Characters count, not bytes.
    EXPECT_EQ(WordBeforePoint("\xC3\xA8 ab", 3), "ab");
    // "?" and "=" end a word.
    EXPECT_EQ(WordBeforePoint("https://x.org/a?b=1", 14), "https://x.org/a");
}

}  // namespace
