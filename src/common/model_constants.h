#pragma once
// The numeric constants the models share, each at the precision and in the
// type the models compute with. A value's rounding is part of the results
// (the golden projects depend on it): change none of them.
//
// They live in a namespace of their own so that a test can keep its own
// independent value of, say, pi beside them.

namespace zeph::constants {

// pi as the models round it: 15 significant digits, in double precision.
inline constexpr double kPi = 3.14159265358979;
// 2 pi to the same 15 significant digits.
inline constexpr double kTwoPi = 6.28318530717958;
// pi as 3.141593 held in single precision (3.1415929794311523): the
// transfer functions and the driver program's calculator use it.
inline constexpr float kPiSingle = 3.141593f;
// 2 pi as 6.283186 in single precision, exactly twice kPiSingle.
inline constexpr float kTwoPiSingle = 6.283186f;
static_assert(kTwoPiSingle == 2.0f * kPiSingle);
// pi rounded to the nearest single-precision value (3.1415927410125732):
// the piston's directivity uses it.
inline constexpr float kPiNearestSingle = static_cast<float>(kPi);

// 20 / ln 10 rounded to 7 significant digits: a level in dB is
// kDecibelFactor * ln(amplitude ratio). In double and in single precision.
inline constexpr double kDecibelFactor = 8.685889;
inline constexpr float kDecibelFactorSingle = 8.685889f;

// Air. Density 1.18 kg/m3, in double and in single precision (the single
// value widened to double is not 1.18 exactly; some models use that one).
inline constexpr double kAirDensity = 1.18;
inline constexpr float kAirDensitySingle = 1.18f;
// Speed of sound, m/s (exact in either precision): 344 for the driver's own
// models, its derivation, the piston and the room; 345 for the double-reflex
// circuit.
inline constexpr float kSpeedOfSound = 344.0f;
inline constexpr float kSpeedOfSoundDoubleReflex = 345.0f;

// The peak of a sine over its RMS value, rounded to 1.41: the excursion at
// the drive level is a peak excursion, the drive voltage an RMS one.
inline constexpr double kPeakFactor = 1.41;
// A sealed chamber filled with absorbent acts this much larger than its net
// volume.
inline constexpr double kFilledVolumeFactor = 1.6667;

}  // namespace zeph::constants
