#pragma once
// What the box models share of a box: the loss Qs a solve sets, and the
// numbered error messages (ProgramContext::ErrorTexts) they show.

namespace zeph {

// The port's loss Q, the absorbent's Q in a chamber without absorbent, and
// the leakage Q taken when none is given.
inline constexpr int kPortLossQ = 100000;
inline constexpr int kAbsorptionQ = 1000000;
inline constexpr int kDefaultLeakageQ = 5;

namespace model_error {
inline constexpr int kCalculationFailed = 11;
inline constexpr int kVolumeNotPositive = 13;
inline constexpr int kResonanceTooLow = 14;
inline constexpr int kQNotAboveQts = 15;
inline constexpr int kVentedDataInvalid = 16;
// The alignment is not possible for this driver.
inline constexpr int kAlignmentImpossible = 17;
inline constexpr int kSymmetricDataInvalid = 18;
inline constexpr int kDoubleReflexDataInvalid = 19;
}  // namespace model_error

}  // namespace zeph
