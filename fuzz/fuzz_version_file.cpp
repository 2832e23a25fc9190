// Fuzz target of the update check's version file: an answer is taken or
// refused, and a taken one names a plain installer file.
#include <string>

#include "shared-windows/widgets/update_check.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(version_file) {
    try {
        const zeph::ServerVersion v = zeph::ParseVersionFile(std::string(reinterpret_cast<const char*>(data), size));
        ZEPH_FUZZ_CHECK(!v.installer.empty() && v.installer.find('/') == std::string::npos);
        ZEPH_FUZZ_CHECK(v.version.major >= -32768 && v.version.major <= 32767);
        (void)zeph::IsNewerVersion(v.version, {5, 0, 0});
    } catch (const zeph::UpdateCheckError&) {
    }
    return 0;
}
