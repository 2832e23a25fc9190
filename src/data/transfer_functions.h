#pragma once
// Level and phase of the second-order high-pass and low-pass responses, in
// single precision as the models store them.
namespace zeph {

// Second-order high-pass with corner `fc` (Hz) and quality `q` at frequency
// `f` (Hz): `level` in dB including `gain` (dB), `phase` in degrees, from +180
// far below fc through +90 at fc to 0 far above. fc, q and f are positive.
void HighPass2(float fc, float q, float gain, float f, float& level, float& phase);
// Second-order low-pass with the same arguments: phase from 0 far below fc
// through -90 at fc to -180 far above.
void LowPass2(float fc, float q, float gain, float f, float& level, float& phase);

}  // namespace zeph
