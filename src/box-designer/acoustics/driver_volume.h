#pragma once
// The volume that the drivers take inside the chamber that holds them, the
// same rule for every box type.
namespace zeph {

class clsLoudspeaker;

// Makes sure the configured driver's MagnetVolume (parameter 45, dm3) holds
// the volume of all the drivers of the arrangement that sit in the chamber,
// and returns whether it does.
//
// A volume given with the driver data is already counted for the whole
// arrangement by the configuration (two drivers side by side double it), so
// it stays as it is. When none is given (0 or less) it is computed from the
// magnet, pi (Dm/2)^2 Am / 10^6 with Dm and Am in mm read through
// ParseNumber of their text, once for each driver in the chamber (two for
// configuration 1, two drivers side by side; one otherwise), and stored. A
// failed computation (a value beyond single precision) leaves the parameter
// as it was and returns false.
//
// Every gross volume is then the net volume plus this MagnetVolume (and the
// port for a vented chamber), and a gross volume typed by the user gives the
// net volume back by subtracting it.
bool EnsureDriverVolume(clsLoudspeaker& configured, int configurazione);

// Number of drivers that the arrangement puts in the drivers' chamber.
int DriversInChamber(int configurazione);

}  // namespace zeph
