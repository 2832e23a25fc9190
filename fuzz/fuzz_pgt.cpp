// Fuzz target of the .pgt project reader.
#include "fuzz_readers.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(pgt) {
    zeph::fuzz::ProjectReader(data, size, true, [](const std::string& input) { return zeph::DecodePgt(input); });
    return 0;
}
