#pragma once
// Whether a driver holds what its parameter calculation gives. A calculation
// that fails (Qts equal to Qms leaves no Qes) gives nothing; a driver
// accepted or read with those values missing has Qes, Bl and the
// sensitivity at 0, which no box or curve can be worked out from.
#include <vector>

namespace zeph {

class clsLoudspeaker;

// The calculated values `driver` lacks (missing, 0 or below), in parameter
// order: Qts, Qes, Qms and the sensitivity, which every driver's curves are
// worked out from, and Bl when the driver has a moving mass (which the
// calculation works Bl out from). Empty for a complete driver.
std::vector<int> MissingDerivedValues(const clsLoudspeaker& driver);

}  // namespace zeph
