// Fuzz target of the .tundo project reader.
#include "fuzz_readers.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(tundo) {
    zeph::fuzz::ProjectReader(data, size, true, [](const std::string& input) { return zeph::DecodeTundo(input); });
    return 0;
}
