#pragma once
// Whether a driver holds the values its parameter calculation works out. A
// calculation that fails (Qts equal to Qms leaves no Qes) gives nothing; a
// driver accepted or read with those values missing has Qes, Bl and the
// sensitivity at 0, which no box or curve can be worked out from. Such a
// driver is refused wherever it would go: into a driver file, and into a
// project.
#include <string>
#include <vector>

namespace zeph {

class clsLoudspeaker;

// The calculated values `driver` lacks (missing, 0 or below), in parameter
// order: Qts, Qes, Qms and the sensitivity, which every driver's curves are
// worked out from, and Vas and Bl when the driver has a moving mass (which
// the calculation works them out with). Empty for a complete driver. Kelvra2's
// wizard and its saves ask this of the driver being entered: with the Fs its
// page requires, a complete driver with a moving mass is one Tundo5 takes
// (BoxDesignable), and one without (a midrange or tweeter entered without
// mechanical data) is one Tundo5 is not meant to design a box for.
std::vector<int> MissingDerivedValues(const clsLoudspeaker& driver);

// The names, as messages give them ("Qes", "SPL"), of the values of a driver
// with Fs, Qts and Vas above 0 that its response and impedance are drawn
// from and that are missing or not above 0: Re, Qms, Qes and SPL, in that
// order. Empty for a driver that holds them all, and for one without Fs, Qts
// or Vas (clsLoudspeaker::BoxDesignable), which no box is designed with and
// whose data sheet may not give the mechanical values. The file readers and
// writers and Tundo5's driver loading ask this of a driver from or for a file.
std::vector<std::string> MissingCurveValues(const clsLoudspeaker& driver);

// The names of the values of a driver with Fs, Qts and Vas above 0 that
// every box is worked out from and that are missing or not above 0: those of
// MissingCurveValues and the moving mass and force factor, without which no
// box has an excursion (Re, Mms, Qms, Qes, Bl and SPL, in that order).
// Empty as MissingCurveValues is. Tundo5's driver loading asks this: a
// driver no box can be computed for is refused by name, not by every box's
// failure after it.
std::vector<std::string> MissingBoxValues(const clsLoudspeaker& driver);

// The names joined for a message: "Qes, Bl, SPL".
std::string NameList(const std::vector<std::string>& names);

}  // namespace zeph
