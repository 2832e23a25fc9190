#include "data/loudspeaker.h"
#include "probe.h"

namespace zeph::probe {

bool LoadDriverFile(const std::string& path, clsLoudspeaker& /*driver*/, std::string& error) {
    error = "cannot read driver files yet: " + path;
    return false;
}

}  // namespace zeph::probe
