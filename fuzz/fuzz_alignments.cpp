// Fuzz target of the alignment tables reader: a text is taken whole or
// refused, and every value of a table taken can be looked up.
#include <string>

#include "box-designer/acoustics/alignment_tables.h"
#include "common/files.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(alignments) {
    zeph::AlignmentTables tables;
    try {
        tables.Parse(zeph::DecodeText(std::string(reinterpret_cast<const char*>(data), size)));
    } catch (const zeph::AlignmentFileError&) {
        ZEPH_FUZZ_CHECK(!tables.Loaded());
        return 0;
    }
    for (int type = 0; type <= tables.HighestType() && type < 4; ++type) {
        const int count = tables.NumeroAllineamenti(type);
        ZEPH_FUZZ_CHECK(count >= 0 && count <= zeph::kMaxAlignments);
        // Row 0 exists only beside real alignments.
        for (int row = count > 0 ? 0 : 1; row <= count; ++row) {
            (void)tables.NomiAllineamenti(type, row);
            for (int column = 1; column <= zeph::kAlignmentColumns[static_cast<std::size_t>(type)]; ++column)
                (void)tables.ColumnValue(type, column, row);
        }
    }
    return 0;
}
