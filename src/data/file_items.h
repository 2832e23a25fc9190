#pragma once
// Item reading for the driver and project text files (.spk, .mis, .speaker,
// .crw, .pgt, .tundo), on top of the text-record reader. These readers are
// strict where the files' own programs were: an item that does not convert
// to the number it must be, a quoted text that is broken by a double quote of
// its own, or the end of the data before the last item, throws
// TextRecordError, and the caller refuses the whole file.
#include <string>
#include <vector>

#include "common/text_record.h"
#include "common/variant.h"

namespace zeph {

// The largest count of lines or records a file may announce.
constexpr int kMaxFileLines = 10000;

// The next item as a number. An empty item is 0, #TRUE#/#FALSE# are -1 and 0,
// a quoted item must hold a number as well. Anything else throws.
double ReadNumberItem(TextRecordReader& reader);
// The same, as a single-precision value; a magnitude beyond its range throws.
float ReadSingleItem(TextRecordReader& reader);
// A whole number within -32768..32767 (a real is rounded half to even).
int ReadIntegerItem(TextRecordReader& reader);
// The next item as text: a quoted item without its quotes, any other as written.
std::string ReadTextItem(TextRecordReader& reader);
// The next item with the kind its written form shows. A real whose text is
// the shortest form of a single-precision value reads as a single, any other
// real as a double, so values written from singles come back as singles.
// A real beyond the single-precision range ("1e400") is refused: the
// program keeps its values as singles, where it would be infinite.
Variant ReadValueItem(TextRecordReader& reader);
// The next item as ReadValueItem reads it, for a value that must be a
// number: an empty item, a blank text, #NULL#, a truth value, a date and a
// quoted text of a number stay as read; any other text ("abc", "NaN",
// "inf") throws, as ReadNumberItem does.
Variant ReadNumberValueItem(TextRecordReader& reader);

// The number at the start of a text, with "." as the decimal separator;
// whatever follows is ignored, and a text that does not start with a number
// gives 0. A number beyond the range of a double ("1e400", "1e-400") gives
// NaN, for the caller to refuse.
double LeadingNumber(const std::string& text);
// Whether a text starts with a number, as LeadingNumber reads one (blanks
// and a sign before its first digit).
bool StartsWithNumber(const std::string& text);

// The value as a date: a date stays; a text is read as a date (day/month/year
// with any separator, or ISO); anything that is not a date, an empty value
// included, becomes the present date and time.
double ToDateOrNow(const Variant& value);
// "DD/MM/YY".
std::string FormatDateDdMmYy(double serial);

// A text cut at each CR LF (also a lone LF or CR) into lines.
std::vector<std::string> SplitLines(const std::string& text);
// Lines joined with CR LF, then blanks removed at both ends (line breaks stay).
std::string JoinLinesTrimmed(const std::vector<std::string>& lines);
// A text as a fixed number of line items, the form of the ten note lines: the
// lines past the last item stay in it, CR LF between them (a quoted item
// keeps its line breaks), and missing lines are "".
std::vector<std::string> FixedLines(const std::string& text, std::size_t count);
// The text of fixed line items: the empty lines that end them are padding,
// not text, and are dropped before JoinLinesTrimmed.
std::string JoinFixedLines(std::vector<std::string> lines);
// True when the lower-case name or notes hold "sw" or "sub".
bool LooksLikeSubwoofer(const std::string& name, const std::string& notes);

}  // namespace zeph
