/*
 * Loads a driver file through a fresh probe context, so the messages shown during the load become
 * the returned error text.
 */
#include "data/driver_files.h"

#include "common/program_context.h"
#include "data/loudspeaker.h"
#include "probe.h"
#include "probe_context.h"

namespace zeph::probe {

bool LoadDriverFile(const std::string& path, clsLoudspeaker& driver, std::string& error) {
    ProbeContext probe;
    std::string fileName = path;
    if (driver.Load(probe.ctx, fileName, true)) return true;
    error = probe.Failure(path);
    return false;
}

}  // namespace zeph::probe
