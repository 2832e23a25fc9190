// Fuzz target of the rewriting of pasted parameter text: any text gives
// name-value lines, and rewriting them again changes nothing.
#include <string>

#include "driver-editor/procedures/pasted_parameter_text.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(pasted_text) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string once = zeph::ElaboraTesto(text);
    ZEPH_FUZZ_CHECK(zeph::ElaboraTesto(once) == once);
    return 0;
}
