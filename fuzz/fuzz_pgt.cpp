// Fuzz target of the .pgt project reader.
#include "fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zeph::fuzz::ProjectReader(data, size, true, [](const std::string& input) { return zeph::DecodePgt(input); });
    return 0;
}
