/*
 * Tests the comma-separated record format. TextRecordWriter builds text with Field, Record and
 * EndRecord, ends each record with CRLF, and returns it from str(). TextRecordReader reads fields
 * back one at a time across record boundaries, reads each by its form, and throws TextRecordError
 * when no field is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/dates.h"
#include "common/text_record.h"

using namespace zeph;

// Text is quoted with inner double quotes turned into single ones. Doubles drop the leading zero,
// booleans and Null take #…# forms, and Empty writes nothing. A date shows its time only when it
// has one.
TEST(TextRecord, WritesEachKindInItsOwnForm) {
    TextRecordWriter w;
    w.Record({Variant("Woofer, 8\""), Variant(0.5), Variant(-0.25), Variant(12), Variant(true), Variant(false),
              Variant(), Variant::Null(), Variant(2.5f), Variant::FromDate(DateFromParts({2004, 5, 6})),
              Variant::FromDate(DateFromParts({2004, 5, 6, 12, 30, 15}))});
    // An empty record writes only the line end.
    w.Record({});
    EXPECT_EQ(w.str(),
              "\"Woofer, 8'\",.5,-.25,12,#TRUE#,#FALSE#,,#NULL#,2.5,#2004-05-06#,#2004-05-06 12:30:15#\r\n\r\n");
}

TEST(TextRecord, RoundTripKeepsEveryValue) {
    const std::vector<Variant> values = {
        Variant("plain"), Variant("with, commas"), Variant("two\r\nlines"), Variant(""), Variant(.5),
        Variant(-.25), Variant(1e-7), Variant(123456789.125), Variant(0), Variant(-32768), Variant(true),
        Variant(false), Variant(), Variant::Null(), Variant::FromDate(DateFromParts({1999, 12, 31})),
        Variant::FromDate(DateFromParts({2024, 2, 29, 23, 59, 58})), Variant(0.1f)};
    TextRecordWriter w;
    for (std::size_t i = 0; i < values.size(); ++i) {
        w.Field(values[i]);
        // Records of three fields, so reading must cross line ends between fields; 17 values leave
        // the last record with two.
        if (i % 3 == 2) w.EndRecord();
    }
    // Closes the final two-field record.
    w.EndRecord();

    TextRecordReader r(w.str());
    for (const auto& expected : values) {
        Variant got = r.ReadVariant();
        SCOPED_TRACE(TextRecordWriter::Encode(expected));
        if (auto f = expected.singleIf()) {
            // The file form does not tell single from double: the value reads
            // back as a double that converts to the same single.
            EXPECT_EQ(got.toSingle(), *f);
        } else {
            EXPECT_EQ(got.kind(), expected.kind());
            EXPECT_EQ(got, expected);
        }
    }
    // After the last value, only blanks may remain.
    EXPECT_TRUE(r.OnlyBlankLeft());
}

TEST(TextRecord, ReaderAcceptsAnyLineEndAndBlanks) {
    // The texts use CRLF, LF and lone CR line ends; the last one adds blanks around fields, a
    // lowercase #true# and no final line end.
    for (const char* text : {"1,\"a\"\r\n2.5,#TRUE#\r\n", "1,\"a\"\n2.5,#TRUE#\n", "1,\"a\"\r2.5,#TRUE#\r",
                             "  1 ,  \"a\"  \n\t2.5, #true#"}) {
        SCOPED_TRACE(text);
        TextRecordReader r(text);
        EXPECT_EQ(r.ReadVariant(), Variant(1));
        EXPECT_EQ(r.ReadVariant(), Variant("a"));
        EXPECT_EQ(r.ReadNumber(), 2.5);
        EXPECT_TRUE(r.ReadBool());
        // The fifth read finds no field and throws.
        EXPECT_THROW(r.ReadVariant(), TextRecordError);
    }
}

// A whole number too large for Integer reads as Double; dates are accepted in both forms; a #…#
// field that is not a known form falls back to Text.
TEST(TextRecord, FieldKindsOnReading) {
    struct Case {
        const char* field;
        VariantKind kind;
    } cases[] = {{"", VariantKind::Empty},        {"12", VariantKind::Integer},
                 {"3000000000", VariantKind::Double}, {".5", VariantKind::Double},
                 {"1E-05", VariantKind::Double},  {"#NULL#", VariantKind::Null},
                 {"#2004-05-06#", VariantKind::Date}, {"#06/05/2004#", VariantKind::Date},
                 {"#bad#", VariantKind::Text},    {"abc", VariantKind::Text}};
    for (const auto& c : cases) EXPECT_EQ(TextRecordReader::Interpret(c.field).kind(), c.kind) << c.field;
}

TEST(TextRecord, NumbersFromNonNumericFieldsAreZero) {
    // Text, quoted digits, an empty field and #FALSE# all read as 0; "-.5e1" reads as -5.
    TextRecordReader r("abc,\"12\",,#FALSE#,-.5e1\r\n");
    EXPECT_EQ(r.ReadNumber(), 0.0);
    EXPECT_EQ(r.ReadNumber(), 0.0);
    EXPECT_EQ(r.ReadNumber(), 0.0);
    EXPECT_EQ(r.ReadNumber(), 0.0);
    EXPECT_EQ(r.ReadNumber(), -5.0);
    EXPECT_THROW(r.ReadNumber(), TextRecordError);
}

TEST(TextRecord, EmptyLinesAndTrailingCommasGiveEmptyFields) {
    // The trailing comma and the blank line each give one empty field.
    TextRecordReader r("a,\r\n\r\nb");
    EXPECT_EQ(r.ReadText(), "a");
    EXPECT_TRUE(r.ReadVariant().isEmpty());
    EXPECT_TRUE(r.ReadVariant().isEmpty());
    EXPECT_EQ(r.ReadText(), "b");
    EXPECT_TRUE(r.AtEnd());
}

TEST(TextRecord, UnclosedQuoteRunsToTheEnd) {
    // An unclosed quote takes the rest of the text, line break included, and leaves nothing for a
    // second read.
    TextRecordReader r("\"never closed, at all\r\n");
    EXPECT_EQ(r.ReadText(), "never closed, at all\r\n");
    EXPECT_THROW(r.ReadText(), TextRecordError);
}
