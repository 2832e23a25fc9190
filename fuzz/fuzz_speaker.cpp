// Fuzz target of the .speaker driver reader.
#include "fuzz_readers.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(speaker) {
    zeph::fuzz::DriverReader(data, size, true, [](const std::string& input, zeph::clsLoudspeaker& driver) {
        zeph::DecodeSpeaker(input, driver);
    });
    return 0;
}
