// Fuzz target of the .spk driver reader.
#include "fuzz_readers.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(spk) {
    zeph::fuzz::DriverReader(data, size, true, [](const std::string& input, zeph::clsLoudspeaker& driver) {
        zeph::DecodeSpk(input, driver);
    });
    return 0;
}
