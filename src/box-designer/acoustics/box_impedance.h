#pragma once
// Electrical input impedance of a driver in a sealed box: the voice-coil
// resistance in series with a lossy voice-coil inductance and the motional
// impedance, a parallel resonance at the box resonance. Above 2.5 times the
// resonance the driver's measured impedance, when it carries one, adds its
// shape to the model.
namespace zeph {

class BodeGraph;
class clsLoudspeaker;

// Writes the modulus (ohm) into curve `curveMod` and the phase (degrees) into
// curve `curvePhase` of `graph`, at every grid point, and nothing else. The
// measured curves are `driver`'s ImpedanceMod and ImpedanceArg (the configured
// driver). Returns without writing when Fc, Qt, Qm or Re is not greater than
// 0 or Le is negative (that is no failure). Le in mH, its voice-coil term
// divided as `driver`'s kind says (clsLoudspeaker::LeTermDivisor). False when
// a point cannot be computed (a value that is not a finite number); the
// points before it stay written. `parts`, when given, receives the model's
// resistance and reactance at every point (before any measured shape) when
// the whole curves were written.
struct ImpedanceParts {
    double* re;
    double* im;
    bool written = false;
};
bool CalcolaImpedenza(BodeGraph& graph, float Fc, float Qt, float Qm, float Re, float Le, int curveMod, int curvePhase,
                      const clsLoudspeaker& driver, ImpedanceParts* parts = nullptr);
// The same into `mods` and `args`, kGridPoints each, at every grid point.
bool BoxImpedanceColumns(float Fc, float Qt, float Qm, float Re, float Le, const clsLoudspeaker& driver, float* mods,
                         float* args, ImpedanceParts* parts = nullptr);

}  // namespace zeph
