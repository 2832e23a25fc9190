#pragma once
// The alignment tables: named, tabulated design recipes for each box type,
// read once at start-up from "alignments-en.set" or "alignments-it.set" in
// the program folder.
//
// The file is a sequence of items (commas or line ends between them, texts
// in double quotes, numbers with "."): N, the highest box-type index (at
// least 3); then for each box type 0 sealed, 1 vented, 2 symmetric band-pass,
// 3 double-reflex band-pass: the count c of alignments, c records of a name
// and k numbers (k = 5, 10, 6, 5), the length s of a secondary list, and when
// s >= 2, s records of a name and m numbers (m = 2, 1, 3, 2).
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace zeph {

class AlignmentFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxAlignments = 20;
inline constexpr int kMaxSecondaryRecords = 21;
// Numbers per record of the main and of the secondary list, by box type.
inline constexpr std::array<int, 4> kAlignmentColumns = {5, 10, 6, 5};
inline constexpr std::array<int, 4> kSecondaryColumns = {2, 1, 3, 2};

struct AlignmentTable {
    // Names 1..count; entry 0 stays empty.
    std::array<std::string, kMaxAlignments + 1> names;
    int count = 0;
    // rows[r][c - 1] is column c of alignment r; row 0 holds zeros. Empty
    // while the box type has no alignments.
    std::vector<std::vector<float>> rows;
    // The secondary list: names 0..secondaryLast, its columns by row.
    std::array<std::string, kMaxSecondaryRecords> secondaryNames;
    int secondaryLast = 0;
    std::vector<std::vector<float>> secondaryRows;
};

class AlignmentTables {
public:
    // True once a file was read.
    bool Loaded() const { return !tables_.empty(); }
    // N of the file read, -1 when none.
    int HighestType() const { return static_cast<int>(tables_.size()) - 1; }

    // NumeroAllineamenti(t): 0 for a box type the tables do not hold.
    int NumeroAllineamenti(int type) const;
    // NomiAllineamenti(t, i): "" outside the tables.
    std::string NomiAllineamenti(int type, int index) const;
    // Column c (1-based) of alignment row r of box type t. A row, column or
    // box type outside the tables throws std::out_of_range.
    float ColumnValue(int type, int column, int row) const;
    float ColonneChiusa(int column, int row) const { return ColumnValue(0, column, row); }
    float ColonneReflex(int column, int row) const { return ColumnValue(1, column, row); }
    float ColonneSimmetrico(int column, int row) const { return ColumnValue(2, column, row); }
    float ColonneDoppioReflex(int column, int row) const { return ColumnValue(3, column, row); }

    const AlignmentTable& Table(int type) const { return tables_.at(static_cast<std::size_t>(type)); }

    // Parses the text of an alignment file and replaces the tables with it.
    // A malformed text throws AlignmentFileError and leaves the tables as
    // they were.
    void Parse(const std::string& utf8Text);
    void Clear() { tables_.clear(); }

private:
    std::vector<AlignmentTable> tables_;
};

// The assisting high-pass filter a row of the sealed (type 0) or vented
// (type 1) table comes with: its corner as a ratio to the box's resonance
// (sealed, columns 2 and 3) or tuning (vented, columns 7 and 8), and its Q.
// Both 0 for a row without one, another box type or a row outside the
// tables.
struct AssistingFilter {
    float ratio = 0;
    float q = 0;
    bool Present() const { return ratio > 0 && q > 0; }
};
AssistingFilter AssistingFilterOf(const AlignmentTables& tables, int type, int row);

// The file for a language file name: "alignments-it.set" for
// "italiano.lng", "alignments-en.set" for every other language.
std::string AlignmentFileName(const std::string& currentLanguage);

// CaricaAllineamenti: reads the file of the current language from the
// program folder into the tables. A missing or malformed file throws
// AlignmentFileError naming the file; the tables are then left as they were.
void CaricaAllineamenti(AlignmentTables& tables, const std::string& programFolder,
                        const std::string& currentLanguage);

}  // namespace zeph
