#pragma once
// Off-axis level of a rigid circular piston in an infinite baffle.
namespace zeph {

// Level in dB at `angleDegrees` off axis relative to the axis, for a piston of
// diameter `d` (m) at frequency `f` (Hz, > 0): 20*log10|2*J1(x)/x| with
// x = k*a*sin(theta), c = 344 m/s. Angles are taken by magnitude and limited to
// 90 degrees. Up to x = 10 the Bessel function comes from a table in steps of
// 0.02 (filled once); beyond it is evaluated directly, so the level goes on
// smoothly past the table.
double DirettivitaPistone(float d, float f, int angleDegrees);

// |J1(i/50)| for i = 0..500, as held in the table.
float PistonBesselTable(int index);

}  // namespace zeph
