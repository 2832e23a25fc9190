// Fuzz target of the .pbs driver reader.
#include "fuzz_readers.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(pbs) {
    zeph::fuzz::DriverReader(data, size, false, [](const std::string& input, zeph::clsLoudspeaker& driver) {
        zeph::DecodePbs(input, driver);
    });
    return 0;
}
