// Fuzz target of the .crw driver reader.
#include "fuzz_readers.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(crw) {
    zeph::fuzz::DriverReader(data, size, true, [](const std::string& input, zeph::clsLoudspeaker& driver) {
        zeph::DecodeCrw(input, driver);
    }, true);
    return 0;
}
