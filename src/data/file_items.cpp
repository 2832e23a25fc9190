/*
 * Reads single items of the driver and project text files through TextRecordReader, one raw field
 * at a time, and turns each into the kind its caller asks for: a double, a single, a 16-bit whole
 * number, a text, or a Variant that keeps its written kind. Each reader first passes the field
 * through ReadChecked, then trims and interprets it. Any item that cannot be what is asked for
 * throws TextRecordError with the reader's current line. The remaining functions are text helpers
 * for the readers' callers: the number at the start of a text, dates in and out, and the cutting
 * and joining of multi-line note items.
 */
#include "data/file_items.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "common/dates.h"
#include "common/rounding.h"
#include "common/text_case.h"

namespace zeph {

namespace {

// All readers go through here, so a quoted field broken by a quote of its own is refused whatever
// kind the caller wanted.
TextRecordReader::RawField ReadChecked(TextRecordReader& reader) {
    TextRecordReader::RawField field = reader.ReadRaw();
    if (!field.wellFormed)
        throw TextRecordError("a quoted text holds a double quote", FileProblem::QuotedText, reader.Line());
    return field;
}

}  // namespace

double ReadNumberItem(TextRecordReader& reader) {
    TextRecordReader::RawField field = ReadChecked(reader);
    std::string text = TrimBlanks(field.text);
    // A blank item is a value not given.
    if (text.empty()) return 0.0;
    Variant value = TextRecordReader::Interpret(text);
    if (value.isNumeric()) {
        double d = value.toDouble();
        // A numeric reading that overflowed to infinity is refused here rather than returned.
        if (!std::isfinite(d)) throw TextRecordError("number out of range", FileProblem::NumberInRange, reader.Line());
        return d;
    }
    // Only an unquoted #TRUE# or #FALSE# counts, as -1 or 0; the same words in quotes are a text
    // and throw.
    if (!field.quoted && value.boolIf()) return value.toDouble();
    throw TextRecordError("not a number: " + text, FileProblem::Number, reader.Line());
}

namespace {

// The single-precision value of a number written in a file, rounded once from
// its decimal text (so the shortest text of a single reads back bit-exact).
std::optional<float> ParseSingleText(std::string text) {
    // from_chars takes no leading '+', and a 'D' exponent ("1.5D3") is turned into an 'e' for it.
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'e';
    float value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "1.5x" gives nothing.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

float ReadSingleItem(TextRecordReader& reader) {
    TextRecordReader::RawField field = ReadChecked(reader);
    std::string text = TrimBlanks(field.text);
    if (text.empty()) return 0.0f;
    Variant value = TextRecordReader::Interpret(text);
    if (value.isNumeric()) {
        double d = value.toDouble();
        // The range is checked on the double first, so 1e39 throws instead of becoming an infinite
        // single.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
            throw TextRecordError("number out of single range", FileProblem::NumberInRange, reader.Line());
        // When from_chars does not take a text that Interpret read as a number, the double is
        // narrowed instead.
        if (auto f = ParseSingleText(text)) return *f;
        return static_cast<float>(d);
    }
    if (!field.quoted && value.boolIf()) return static_cast<float>(value.toDouble());
    throw TextRecordError("not a number: " + text, FileProblem::Number, reader.Line());
}

int ReadIntegerItem(TextRecordReader& reader) {
    // Rounded half to even: 2.5 gives 2 and 3.5 gives 4. The range is that of a 16-bit signed
    // number.
    double d = RoundHalfEven(ReadNumberItem(reader));
    if (d < -32768.0 || d > 32767.0)
        throw TextRecordError("whole number out of range", FileProblem::WholeNumber, reader.Line());
    return static_cast<int>(d);
}

// Not trimmed: blanks inside or around a text item are kept.
std::string ReadTextItem(TextRecordReader& reader) { return ReadChecked(reader).text; }

Variant ReadValueItem(TextRecordReader& reader) {
    TextRecordReader::RawField field = ReadChecked(reader);
    // A quoted item stays a text even when it holds only digits.
    if (field.quoted) return Variant(field.text);
    Variant value = TextRecordReader::Interpret(field.text);
    if (auto d = value.doubleIf()) {
        // Kept as a single, the value would be infinite.
        if (!std::isfinite(static_cast<float>(*d)))
            throw TextRecordError("number out of single range", FileProblem::NumberInRange, reader.Line());
        std::string text = field.text;
        if (!text.empty() && text[0] == '+') text.erase(0, 1);
        auto f = ParseSingleText(text);
        // Kept as a single only when FormatFileNumber of the parsed single equals the text with
        // its '+' dropped. "0.1000000000000001" rounds to the same single as "0.1", but its text
        // differs, so it stays a double.
        if (f && FormatFileNumber(*f) == text) return Variant(*f);
    }
    return value;
}

Variant ReadNumberValueItem(TextRecordReader& reader) {
    Variant value = ReadValueItem(reader);
    // Numbers, truth values, dates, and empty and null items are not texts, and they pass as read.
    const std::string* text = value.textIf();
    if (!text) return value;
    const std::string trimmed = TrimBlanks(*text);
    // A blank text, or one that Interpret reads as a number, passes unchanged, so a quoted "12"
    // comes back as the text it was read as.
    if (trimmed.empty() || TextRecordReader::Interpret(trimmed).isNumeric()) return value;
    throw TextRecordError("not a number: " + trimmed, FileProblem::Number, reader.Line());
}

bool StartsWithNumber(const std::string& text) {
    // Matches how LeadingNumber starts: blanks, an optional sign, an optional point, then a digit.
    // ".5" and "-.5" count; "e5" and "." do not.
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

double LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits of both the whole and the fractional part count, so "." or "-" alone gives 0.
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; ++digits; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) { ++i; ++digits; }
    }
    if (digits == 0) return 0.0;
    std::size_t end = i;
    // An exponent is taken only when it has at least one digit: "2e" reads as 2 and "2e3x" as
    // 2000.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) { ++j; ++expDigits; }
        if (expDigits > 0) end = j;
    }
    std::string number = text.substr(start, end - start);
    if (!number.empty() && number[0] == '+') number.erase(0, 1);
    double value = 0.0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A value that from_chars reports out of range gives NaN for the caller to refuse; any other
    // failure gives 0.
    if (result.ec == std::errc::result_out_of_range) return std::numeric_limits<double>::quiet_NaN();
    return result.ec == std::errc() ? value : 0.0;
}

double ToDateOrNow(const Variant& value) {
    // A date value keeps its serial and a text is parsed after trimming; anything else, or a text
    // that is not a date, becomes now.
    if (auto d = value.dateIf()) return d->serial;
    if (auto t = value.textIf()) {
        if (auto parsed = ParseDateText(TrimBlanks(*t))) return *parsed;
    }
    return Now();
}

std::string FormatDateDdMmYy(double serial) {
    DateParts p = PartsFromDate(serial);
    char buffer[16];
    // Each part is cut to two digits, and the year is kept non-negative, so a year of -3 prints as
    // 97.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", p.day % 100, p.month % 100, ((p.year % 100) + 100) % 100);
    return buffer;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // CR LF counts as one break, and a lone CR or LF as one each. "a\r\nb\n" gives "a", "b"
        // and "", and an empty text gives one empty line.
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    lines.push_back(current);
    return lines;
}

std::string JoinLinesTrimmed(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are joined before trimming, so only spaces at the very start and end go; tabs
        // stay.
        if (i > 0) joined += "\r\n";
        joined += lines[i];
    }
    // Only blanks are removed: the line breaks of empty trailing lines stay.
    std::size_t b = joined.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    std::size_t e = joined.find_last_not_of(' ');
    return joined.substr(b, e - b + 1);
}

std::vector<std::string> FixedLines(const std::string& text, std::size_t count) {
    std::vector<std::string> lines = SplitLines(text);
    // Lines past `count` are folded into the last item. "a\nb\nc" with count 2 gives "a" and
    // "b\r\nc"; with count 4 it gives "a", "b", "c" and "". A count of 0 gives no items.
    if (count > 0 && lines.size() > count) {
        std::string& last = lines[count - 1];
        for (std::size_t i = count; i < lines.size(); ++i) last += "\r\n" + lines[i];
    }
    lines.resize(count);
    return lines;
}

std::string JoinFixedLines(std::vector<std::string> lines) {
    while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
    return JoinLinesTrimmed(lines);
}

bool LooksLikeSubwoofer(const std::string& name, const std::string& notes) {
    // A plain substring search, so a name or note holding those letters inside any word counts as
    // well.
    std::string n = LowerAscii(name), d = LowerAscii(notes);
    return n.find("sw") != std::string::npos || n.find("sub") != std::string::npos ||
           d.find("sw") != std::string::npos || d.find("sub") != std::string::npos;
}

}  // namespace zeph
