// Fuzz target of the .pbp project reader.
#include "fuzz_readers.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(pbp) {
    zeph::fuzz::ProjectReader(data, size, false, [](const std::string& input) { return zeph::DecodePbp(input); });
    return 0;
}
