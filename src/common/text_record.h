#pragma once
// Text-record files: the settings file, "paths.set", the language files, the
// graph properties file and the project and driver text files.
//
// Fields are separated by commas or line ends. Writing puts one record on one
// line, CR LF at its end: a text in double quotes (a double quote inside it is
// written as "'", since the format has no escape), a number with "." as the
// decimal point and no "0" before the point of a magnitude below 1, a Boolean
// as #TRUE# or #FALSE#, a date as #yyyy-mm-dd[ hh:mm:ss]#, a null as #NULL#
// and an empty value as nothing.
//
// Reading skips blanks before a field; a field that begins with a double
// quote runs to the next double quote (commas and line breaks included), any
// other field to the next comma or line end (CR LF, LF or CR). Reading past
// the end of the data throws TextRecordError.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/variant.h"

namespace zeph {

// What a refused file held where something else was expected; the message
// of the refusal names it with the place.
// ValueOutsideLimits carries the value's name, its least and its largest
// value, as they are said.
enum class FileProblem {
    Unknown, MoreValues, Number, WholeNumber, NumberInRange, QuotedText, FormatMark, FewerRecords, ValueOutsideLimits,
    ValueCount,  // a line of a fixed layout holds another count of values (details: the count)
    ValueAboveUpTo,  // a value outside limits whose least is not taken (details: the value, its least, its largest)
    // A measured curve's value outside its range (details: its least and its
    // largest value), and a table's frequency not above the one before it.
    MeasuredLevel, MeasuredImpedance, RisingFrequency,
    // A code no version writes (details: its name, its least and its largest
    // value), and a switch that is neither true nor false.
    Code, TrueOrFalse,
};

// A file that does not hold what its format says: the problem and where it
// is, a line of a text file or an item of a binary one (0: not known).
class FileFormatError : public std::runtime_error {
public:
    explicit FileFormatError(const std::string& what, FileProblem problem = FileProblem::Unknown, int place = 0,
                             bool byItem = false)
        : std::runtime_error(what), problem_(problem), place_(place), byItem_(byItem) {}
    FileFormatError(const std::string& what, FileProblem problem, int place, bool byItem,
                    std::vector<std::string> details)
        : std::runtime_error(what), problem_(problem), place_(place), byItem_(byItem), details_(std::move(details)) {}
    FileProblem Problem() const { return problem_; }
    int Place() const { return place_; }
    bool ByItem() const { return byItem_; }
    // What the problem names, as its kind says.
    const std::vector<std::string>& Details() const { return details_; }

private:
    FileProblem problem_;
    int place_;
    bool byItem_;
    std::vector<std::string> details_;
};

class TextRecordError : public FileFormatError {
public:
    using FileFormatError::FileFormatError;
};

class TextRecordWriter {
public:
    // Appends one field to the current record.
    TextRecordWriter& Field(const Variant& value);
    // Ends the current record with CR LF (an empty record writes an empty line).
    TextRecordWriter& EndRecord();
    // Writes a whole record.
    TextRecordWriter& Record(std::initializer_list<Variant> fields);
    TextRecordWriter& Record(const std::vector<Variant>& fields);

    const std::string& str() const { return text_; }

    // The written form of one value.
    static std::string Encode(const Variant& value);

private:
    std::string text_;
    bool fieldOpen_ = false;
};

class TextRecordReader {
public:
    // `text` is UTF-8 (see ReadTextFile for decoding files).
    explicit TextRecordReader(std::string text) : text_(std::move(text)) {}

    struct RawField {
        std::string text;
        bool quoted = false;
        // False when a quoted field has no closing quote, or characters other
        // than blanks stand between its closing quote and the separator (a
        // text that held a double quote of its own).
        bool wellFormed = true;
    };

    // The next field as written.
    RawField ReadRaw();
    // The next field with the kind its written form shows: a quoted text is a
    // text; #TRUE#/#FALSE#, #NULL# and #date# their kinds; a whole number
    // within 32 bits an integer, any other number a double; nothing is empty;
    // any other unquoted text is a text.
    Variant ReadVariant();
    // The next field as a number: a field that is not numeric gives 0, a
    // Boolean -1 or 0.
    double ReadNumber();
    // The next field as text (a quoted field without its quotes, any other as
    // written).
    std::string ReadText();
    bool ReadBool();

    // True when no character is left.
    bool AtEnd() const { return pos_ >= text_.size(); }
    // The line (from 1) where the field read last begins; before any field,
    // the line of the reading position.
    int Line() const;
    // True when nothing but blanks and line ends is left.
    bool OnlyBlankLeft() const;
    // The count of items the line (from 1) holds, as reading splits them:
    // commas outside double quotes separate them; an empty line holds none.
    int ItemsOnLine(int line) const;

    // Interprets one unquoted field.
    static Variant Interpret(const std::string& field);

private:
    void ConsumeSeparator();
    std::string text_;
    std::size_t pos_ = 0;
    std::size_t fieldStart_ = 0;
};

}  // namespace zeph
