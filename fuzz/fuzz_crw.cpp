// Fuzz target of the .crw driver reader.
#include "fuzz_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zeph::fuzz::DriverReader(data, size, true, [](const std::string& input, zeph::clsLoudspeaker& driver) {
        zeph::DecodeCrw(input, driver);
    });
    return 0;
}
