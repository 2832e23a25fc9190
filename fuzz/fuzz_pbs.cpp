// Fuzz target of the .pbs driver reader.
#include "fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zeph::fuzz::DriverReader(data, size, false, [](const std::string& input, zeph::clsLoudspeaker& driver) {
        zeph::DecodePbs(input, driver);
    });
    return 0;
}
