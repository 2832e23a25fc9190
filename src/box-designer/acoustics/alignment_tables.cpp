/*
 * Parses the text of an alignment file into one table per box type and answers lookups into those
 * tables. ItemReader reads the text one item at a time as a name, a number, a whole count or a
 * float value, and turns every read failure into an AlignmentFileError that names the item that
 * was due. Parse fills a staging vector and moves it into tables_ only after all four box types
 * have been read. CaricaAllineamenti builds the path from the program folder and the language,
 * reads the file, parses it, and puts the path in front of any error message.
 */
#include "box-designer/acoustics/alignment_tables.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/files.h"
#include "common/text_record.h"

namespace zeph {

// Before any file is loaded tables_ is empty, so every type gives 0.
int AlignmentTables::NumeroAllineamenti(int type) const {
    if (type < 0 || type >= static_cast<int>(tables_.size())) return 0;
    return tables_[static_cast<std::size_t>(type)].count;
}

std::string AlignmentTables::NomiAllineamenti(int type, int index) const {
    if (type < 0 || type >= static_cast<int>(tables_.size())) return std::string();
    // The upper bound is inclusive because names has kMaxAlignments + 1 entries. Index 0, and any
    // index above count, returns the entry that Parse left empty.
    if (index < 0 || index > kMaxAlignments) return std::string();
    return tables_[static_cast<std::size_t>(type)].names[static_cast<std::size_t>(index)];
}

// rows holds count + 1 rows, and the column is 1-based. For example, type 1, column 7, row 3 reads
// rows[3][6]. A type with no alignments has empty rows, so every row throws.
float AlignmentTables::ColumnValue(int type, int column, int row) const {
    if (type < 0 || type >= static_cast<int>(tables_.size())) throw std::out_of_range("no alignment table");
    const AlignmentTable& t = tables_[static_cast<std::size_t>(type)];
    if (row < 0 || row >= static_cast<int>(t.rows.size())) throw std::out_of_range("alignment row out of range");
    const std::vector<float>& r = t.rows[static_cast<std::size_t>(row)];
    if (column < 1 || column > static_cast<int>(r.size())) throw std::out_of_range("alignment column out of range");
    return r[static_cast<std::size_t>(column - 1)];
}

AssistingFilter AssistingFilterOf(const AlignmentTables& tables, int type, int row) {
    // Only rows 1..count are valid; row 0 is the zero row.
    if ((type != 0 && type != 1) || row < 1 || row > tables.NumeroAllineamenti(type)) return {};
    const int firstColumn = type == 0 ? 2 : 7;
    try {
        return {tables.ColumnValue(type, firstColumn, row), tables.ColumnValue(type, firstColumn + 1, row)};
    } catch (const std::out_of_range&) {
        return {};
    }
}

namespace {

class ItemReader {
public:
    explicit ItemReader(std::string text) : reader_(std::move(text)) {}

    TextRecordReader::RawField Next(const char* what) {
        // The end of the input is checked before reading, and a TextRecordError is reported the
        // same way, so both give the "ends where" message.
        if (reader_.OnlyBlankLeft()) throw AlignmentFileError(std::string("the file ends where ") + what + " is due");
        try {
            TextRecordReader::RawField f = reader_.ReadRaw();
            if (!f.wellFormed) throw AlignmentFileError(std::string("a malformed text where ") + what + " is due");
            return f;
        } catch (const TextRecordError&) {
            throw AlignmentFileError(std::string("the file ends where ") + what + " is due");
        }
    }

    double Number(const char* what) {
        TextRecordReader::RawField f = Next(what);
        // Spaces and tabs are trimmed from both ends. A quoted item or an item that is empty after
        // trimming is not a number.
        std::string t = f.text;
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
        std::size_t start = 0;
        while (start < t.size() && (t[start] == ' ' || t[start] == '\t')) ++start;
        t = t.substr(start);
        if (f.quoted || t.empty()) throw AlignmentFileError(std::string("no number where ") + what + " is due");
        // from_chars reads "." whatever the user's locale (strtod would take
        // "," on an Italian system and stop at the file's ".").
        double v = 0.0;
        const char* first = t.c_str();
        const char* last = t.c_str() + t.size();
        // std::from_chars takes no leading '+', so one '+' is skipped. It is not skipped before a
        // '-', because "+-3" would then parse as -3. A lone "+" stays unskipped and fails.
        if (*first == '+' && first + 1 < last && first[1] != '-') ++first;
        const auto result = std::from_chars(first, last, v);
        // The parse must consume the whole text, so "1.5abc" fails. Infinities are refused, and so
        // is any text containing x, p or n, even where from_chars accepted it.
        if (result.ec != std::errc() || result.ptr != last || !std::isfinite(v) ||
            t.find_first_of("xXpPnN") != std::string::npos) {
            throw AlignmentFileError("\"" + t + "\" is not a number where " + what + " is due");
        }
        return v;
    }

    int Count(const char* what) {
        const double v = Number(what);
        // The value must be whole and fit in 16 bits. "3" and "3.0" pass, while "3.5" and "40000"
        // throw.
        if (v != std::floor(v) || v < -32768 || v > 32767) {
            throw AlignmentFileError(std::string("the ") + what + " is not a whole number");
        }
        return static_cast<int>(v);
    }

    float Value(const char* what) {
        const double v = Number(what);
        // A value finite as a double can overflow on narrowing. For example, 1e39 becomes infinity
        // as a float and throws.
        const float f = static_cast<float>(v);
        if (!std::isfinite(f)) throw AlignmentFileError(std::string("a value out of range where ") + what + " is due");
        return f;
    }

    // The text is taken as read, whether quoted or not.
    std::string Name(const char* what) { return Next(what).text; }

private:
    TextRecordReader reader_;
};

}  // namespace

void AlignmentTables::Parse(const std::string& utf8Text) {
    ItemReader in(utf8Text);
    const int highest = in.Count("the number of box types");
    // N may exceed 3. Staging then holds N + 1 tables, but only types 0..3 are read, and the rest
    // stay empty.
    if (highest < 3) throw AlignmentFileError("the file must hold the four box types");
    std::vector<AlignmentTable> staging(static_cast<std::size_t>(highest) + 1);
    for (int t = 0; t < 4; ++t) {
        AlignmentTable& table = staging[static_cast<std::size_t>(t)];
        const int k = kAlignmentColumns[static_cast<std::size_t>(t)];
        const int m = kSecondaryColumns[static_cast<std::size_t>(t)];
        const int c = in.Count("an alignment count");
        if (c > kMaxAlignments) {
            throw AlignmentFileError("box type " + std::to_string(t) + " has " + std::to_string(c) +
                                     " alignments; at most " + std::to_string(kMaxAlignments) + " are allowed");
        }
        // A count of 0 or a negative count leaves the table with no rows and count 0.
        if (c > 0) {
            table.count = c;
            // Row 0 is created zero-filled so that row numbers match the 1-based alignment
            // numbers.
            table.rows.assign(static_cast<std::size_t>(c) + 1, std::vector<float>(static_cast<std::size_t>(k), 0.0f));
            for (int i = 1; i <= c; ++i) {
                table.names[static_cast<std::size_t>(i)] = in.Name("an alignment name");
                for (int col = 0; col < k; ++col) {
                    table.rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(col)] = in.Value("an alignment value");
                }
            }
        }
        const int s = in.Count("a secondary list length");
        if (s > kMaxSecondaryRecords) {
            throw AlignmentFileError("box type " + std::to_string(t) + " has a secondary list of " + std::to_string(s) +
                                     " records; at most " + std::to_string(kMaxSecondaryRecords) + " are allowed");
        }
        // A length of 0 or 1 (or a negative one) reads no records, and secondaryLast stays 0. For
        // example, s = 5 reads names 0..4 and sets secondaryLast to 4.
        if (s >= 2) {
            table.secondaryLast = s - 1;
            table.secondaryRows.assign(static_cast<std::size_t>(s), std::vector<float>(static_cast<std::size_t>(m), 0.0f));
            for (int i = 0; i < s; ++i) {
                table.secondaryNames[static_cast<std::size_t>(i)] = in.Name("a secondary name");
                for (int col = 0; col < m; ++col) {
                    table.secondaryRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(col)] =
                        in.Value("a secondary value");
                }
            }
        }
    }
    // This is the only write to tables_, so an exception thrown earlier leaves the old tables in
    // place.
    tables_ = std::move(staging);
}

std::string AlignmentFileName(const std::string& currentLanguage) {
    return currentLanguage == "italiano.lng" ? "alignments-it.set" : "alignments-en.set";
}

void CaricaAllineamenti(AlignmentTables& tables, const std::string& programFolder,
                        const std::string& currentLanguage) {
    std::string path = programFolder;
    // A '/' is added only to a non-empty folder that does not already end in one. An empty folder
    // leaves the bare file name.
    if (!path.empty() && path.back() != '/') path += '/';
    path += AlignmentFileName(currentLanguage);
    std::string text, error;
    if (!ReadTextFile(path, text, &error)) {
        throw AlignmentFileError("File: " + path + " - " + (error.empty() ? "cannot be read" : error));
    }
    try {
        tables.Parse(text);
    } catch (const AlignmentFileError& e) {
        // The parse error is rethrown with the path in front, in the same form as the read error.
        throw AlignmentFileError("File: " + path + " - " + e.what());
    }
}

}  // namespace zeph
