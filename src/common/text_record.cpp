/*
 * Writes and reads comma-separated records of Variant values. TextRecordWriter encodes each value
 * by its kind and ends each record with CR LF. TextRecordReader walks the text through pos_ one
 * raw field at a time. ReadRaw skips leading blanks, handles quotes and consumes one separator.
 * Interpret then turns an unquoted field back into a Variant. fieldStart_ keeps where the last
 * field began, so Line and its error can name that field's line.
 */
#include "common/text_record.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/dates.h"

namespace zeph {

std::string TextRecordWriter::Encode(const Variant& value) {
    if (value.isNull()) return "#NULL#";
    if (auto p = value.integerIf()) return std::to_string(*p);
    if (auto p = value.singleIf()) return FormatFileNumber(*p);
    if (auto p = value.doubleIf()) return FormatFileNumber(*p);
    if (auto p = value.boolIf()) return *p ? "#TRUE#" : "#FALSE#";
    if (auto p = value.textIf()) {
        std::string text = *p;
        // Double quotes inside a text become single quotes, because the reader ends a quoted text
        // at the next quote and has no escape.
        std::replace(text.begin(), text.end(), '"', '\'');
        return "\"" + text + "\"";
    }
    if (auto p = value.dateIf()) return "#" + FormatDateIso(p->serial) + "#";
    // A value of none of these kinds encodes as "", which Interpret reads back as an empty
    // Variant.
    return std::string();
}

TextRecordWriter& TextRecordWriter::Field(const Variant& value) {
    // fieldOpen_ puts a comma before every field except the first of a record; EndRecord resets
    // it.
    if (fieldOpen_) text_ += ',';
    text_ += Encode(value);
    fieldOpen_ = true;
    return *this;
}

TextRecordWriter& TextRecordWriter::EndRecord() {
    text_ += "\r\n";
    fieldOpen_ = false;
    return *this;
}

TextRecordWriter& TextRecordWriter::Record(std::initializer_list<Variant> fields) {
    for (const auto& f : fields) Field(f);
    return EndRecord();
}

TextRecordWriter& TextRecordWriter::Record(const std::vector<Variant>& fields) {
    for (const auto& f : fields) Field(f);
    return EndRecord();
}

void TextRecordReader::ConsumeSeparator() {
    if (pos_ >= text_.size()) return;
    char c = text_[pos_];
    if (c == ',') {
        ++pos_;
    } else if (c == '\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (c == '\n') {
        ++pos_;
    }
}

int TextRecordReader::Line() const {
    // Counted only when a refusal names the line, so reading stays linear.
    int line = 1;
    // Counts line ends before the start of the last field read, with CR LF counted once, the same
    // way ConsumeSeparator treats it.
    const std::size_t end = std::min(fieldStart_, text_.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text_[i] == '\n') ++line;
        else if (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n')) ++line;
    }
    return line;
}

int TextRecordReader::ItemsOnLine(int line) const {
    auto isLineEnd = [&](std::size_t i) { return text_[i] == '\r' || text_[i] == '\n'; };
    std::size_t i = 0;
    for (int at = 1; at < line && i < text_.size(); ++i) {
        if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) ++at;
    }
    // A line past the end of the text, or an empty line, holds no items.
    if (i >= text_.size() || isLineEnd(i)) return 0;
    // Fields as ReadRaw takes them: a quote opens a text only where a field
    // starts, and the text runs to the next quote.
    int items = 0;
    while (true) {
        ++items;
        while (i < text_.size() && (text_[i] == ' ' || text_[i] == '\t')) ++i;
        if (i < text_.size() && text_[i] == '"') {
            const std::size_t close = text_.find('"', i + 1);
            // An unclosed quote ends the count at the current field.
            if (close == std::string::npos) return items;
            i = close + 1;
        }
        while (i < text_.size() && text_[i] != ',' && !isLineEnd(i)) ++i;
        // The line ends unless a comma follows, so both "1,2" and "1," count 2.
        if (i >= text_.size() || text_[i] != ',') return items;
        ++i;
    }
}

TextRecordReader::RawField TextRecordReader::ReadRaw() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    fieldStart_ = pos_;
    // Reading past the end throws MoreValues with the line of the missing field.
    if (pos_ >= text_.size()) throw TextRecordError("read past the end of the file", FileProblem::MoreValues, Line());
    RawField field;
    if (text_[pos_] == '"') {
        field.quoted = true;
        std::size_t close = text_.find('"', pos_ + 1);
        // An unclosed quote takes the rest of the text and flags the field as badly formed instead
        // of throwing.
        if (close == std::string::npos) {
            field.text = text_.substr(pos_ + 1);
            field.wellFormed = false;
            pos_ = text_.size();
            return field;
        }
        field.text = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        // Anything between the closing quote and the separator is ignored.
        while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\r' && text_[pos_] != '\n') {
            // Only blanks may follow the closing quote. A field written as quote, a, quote, x
            // gives "a" but is flagged.
            if (text_[pos_] != ' ' && text_[pos_] != '\t') field.wellFormed = false;
            ++pos_;
        }
        ConsumeSeparator();
        return field;
    }
    std::size_t end = text_.find_first_of(",\r\n", pos_);
    if (end == std::string::npos) end = text_.size();
    field.text = text_.substr(pos_, end - pos_);
    while (!field.text.empty() && (field.text.back() == ' ' || field.text.back() == '\t')) field.text.pop_back();
    pos_ = end;
    ConsumeSeparator();
    return field;
}

namespace {

// Accepts a sign, digits with at most one point (one digit in total is enough), and an exponent
// marked E or D that has digits. ".5" and "5." pass; "." and "1e" do not. whole stays true only
// without a point or an exponent.
bool IsNumberForm(const std::string& s, bool& whole) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    whole = true;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        whole = false;
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        whole = false;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++expDigits; }
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

bool EqualsNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return i == a.size() && b[i] == 0;
}

}  // namespace

Variant TextRecordReader::Interpret(const std::string& field) {
    if (field.empty()) return Variant();
    if (EqualsNoCase(field, "#TRUE#")) return Variant(true);
    if (EqualsNoCase(field, "#FALSE#")) return Variant(false);
    if (EqualsNoCase(field, "#NULL#")) return Variant::Null();
    // Any other #...# field becomes a date when it parses and stays text otherwise.
    if (field.size() >= 2 && field.front() == '#' && field.back() == '#') {
        if (auto d = ParseDateText(field.substr(1, field.size() - 2))) return Variant::FromDate(*d);
        return Variant(field);
    }
    bool whole = false;
    if (IsNumberForm(field, whole)) {
        std::string s = field;
        for (char& c : s)
            if (c == 'D' || c == 'd') c = 'e';
        const char* begin = s.c_str();
        // from_chars does not accept a leading '+'.
        if (*begin == '+') ++begin;
        if (whole) {
            std::int32_t v = 0;
            // A whole form that does not fit 32 bits, such as "3000000000", falls through to a
            // double.
            auto r = std::from_chars(begin, s.c_str() + s.size(), v);
            if (r.ec == std::errc() && r.ptr == s.c_str() + s.size()) return Variant(static_cast<int>(v));
        }
        double d = 0;
        auto r = std::from_chars(begin, s.c_str() + s.size(), d);
        // An out-of-range double is clamped: a negative exponent gives 0, otherwise the largest
        // double with the field's sign. "1e999" gives the largest double.
        if (r.ec == std::errc::result_out_of_range) {
            bool negative = *begin == '-';
            auto e = s.find_first_of("eE");
            bool tiny = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
            d = tiny ? 0.0 : (negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max());
        }
        return Variant(d);
    }
    return Variant(field);
}

Variant TextRecordReader::ReadVariant() {
    RawField f = ReadRaw();
    // A quoted field is always text, so a quoted 12 stays the text "12".
    if (f.quoted) return Variant(f.text);
    return Interpret(f.text);
}

double TextRecordReader::ReadNumber() {
    RawField f = ReadRaw();
    // Quoted fields and non-numeric values read as 0.
    if (f.quoted) return 0.0;
    Variant v = Interpret(f.text);
    if (v.isNumeric() || v.boolIf()) return v.toDouble();
    return 0.0;
}

std::string TextRecordReader::ReadText() { return ReadRaw().text; }

bool TextRecordReader::ReadBool() {
    RawField f = ReadRaw();
    Variant v = f.quoted ? Variant(f.text) : Interpret(f.text);
    return v.toBool();
}

bool TextRecordReader::OnlyBlankLeft() const {
    // True when only blanks and line ends remain after the current position.
    return text_.find_first_not_of(" \t\r\n", pos_) == std::string::npos;
}

}  // namespace zeph
