// Fuzz target of the .pbp project reader.
#include "fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zeph::fuzz::ProjectReader(data, size, false, [](const std::string& input) { return zeph::DecodePbp(input); });
    return 0;
}
