#pragma once
// Whether a driver holds the values its calculation works out. A driver a
// box can be designed with (Fs, Qts and Vas given) whose calculation failed
// keeps its data sheet's values but lacks those the calculation would have
// given: no response or impedance can be drawn from it, and a box designed
// with it would show the curves of the driver before. Such a driver is
// refused wherever it would go: into a driver file, and into a project.
#include <string>
#include <vector>

namespace zeph {

class clsLoudspeaker;

// The names, as messages give them ("Qes", "SPL"), of the values of a driver
// with Fs, Qts and Vas above 0 that its calculation works out, and that its
// response and impedance are drawn from, that are missing or not above 0:
// Re, Qms, Qes and SPL, in that order.
// Empty for a driver that holds them all, and for one without Fs, Qts or
// Vas (clsLoudspeaker::BoxDesignable), which no box is designed with and
// whose data sheet may not give the mechanical values.
std::vector<std::string> MissingDerivedValues(const clsLoudspeaker& driver);

// The names joined for a message: "Qes, Bl, SPL".
std::string NameList(const std::vector<std::string>& names);

}  // namespace zeph
