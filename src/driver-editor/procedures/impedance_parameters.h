#pragma once
// The driver's resonance read from a measured impedance curve: the
// frequency and height of the impedance peak, and the two frequencies on
// either side where the impedance falls to the geometric mean of Re and the
// peak. These are the values the measurement page asks for; with a test
// mass and the frequency it gives, they yield the whole driver.
#include <optional>
#include <vector>

#include "driver-editor/procedures/measured_curve_file.h"

namespace zeph {

class ParameterFields;

struct ImpedanceResonance {
    double Fs = 0;   // Hz, at the peak
    double Zo = 0;   // ohm, the peak
    double Z12 = 0;  // ohm, sqrt(Re * Zo)
    double F1 = 0;   // Hz, below the peak where |Z| = Z12
    double F2 = 0;   // Hz, above the peak where |Z| = Z12
};

// Reads the resonance from the file's own points (frequencies rising), not
// from the coarser display grid: the peak is placed between its neighbours
// by a parabola over log frequency, and F1 and F2 are interpolated between
// the two points around each crossing. A rise at the top of the file (the
// voice coil's inductance) is passed over. Nothing when Re is not above 0,
// the file holds no peak above Re, or the curve does not fall to Z12 on both
// sides of the peak within the file.
std::optional<ImpedanceResonance> ResonanceFromImpedance(const std::vector<MeasuredPoint>& points, double re);

// Writes Fs and the measurement page's Zo, Z12, F1 and F2 into the boxes
// with their decimals; Re is the caller's, and the test mass and its
// frequency (Ma, FMa) are left for the user.
void FillMeasurementBoxes(ParameterFields& fields, const ImpedanceResonance& resonance);

}  // namespace zeph
