/*
 * Models a driver's impedance in a box from its resonance, Q factors and voice-coil values, and
 * writes the modulus and phase at each graph point into two curves. Up to the graph index found
 * for 2.5 times Fc, the model is used on its own. Beyond that index the driver's own curve is
 * joined on, shifted so that the two meet there.
 */
#include "models/box_impedance.h"

#include <cmath>

#include "data/loudspeaker.h"
#include "graph/model/bode_graph.h"

namespace zeph {
namespace {
constexpr double kPi = 3.14159265358979;
constexpr double kHalfPi = 1.570796326794895;
}  // namespace

bool CalcolaImpedenza(BodeGraph& graph, float Fc, float Qt, float Qm, float Re, float Le, int type, int curveMod,
                      int curvePhase, const clsLoudspeaker& driver) {
    // Non-positive parameters leave the curves untouched and still report success; only a
    // non-finite result returns false.
    if (!(Fc > 0.0f && Qt > 0.0f && Qm > 0.0f && Le >= 0.0f && Re > 0.0f)) return true;

    // Res = Re * Qm / Qe, using Qm/Qe = Qm/Qt - 1; for example, Re 6, Qm 4 and Qt 0.4 give 54.
    const float res = static_cast<float>(static_cast<double>(Re) * (static_cast<double>(Qm) / Qt - 1.0));
    const float re2 = static_cast<float>(static_cast<double>(Re) * Re);
    const double divisor = type == 0 ? 1000.0 : 100.0;
    // Type 0 divides by 1000 and every other type by 100, so the same Le gives type 0 a tenfold
    // smaller k.
    const float k = static_cast<float>(8.0 * (kPi * Le) * (kPi * Le) / divisor);

    const int graft = graph.SearchCursorFrequency(2.5f * Fc);
    float refMod = 0.0f, refArg = 0.0f;
    // The bound is inclusive, so Points() + 1 values are written, at indexes 0 to Points().
    for (int i = 0; i <= graph.Points(); ++i) {
        const double f = graph.Frequency(i);
        const float x = static_cast<float>(f / Fc);
        const float a = static_cast<float>(1.0 - static_cast<double>(x) * x);
        const float b = static_cast<float>(static_cast<double>(x) / Qm);

        // Motional impedance Res*(j b)/(a + j b).
        const float zm = static_cast<float>(b * static_cast<double>(res) / std::sqrt(static_cast<double>(b) * b +
                                                                                     static_cast<double>(a) * a));
        double theta = 0.0;
        if (a != 0.0f) {
            // This is the phase of jb/(a + jb): 90 degrees minus atan(b/a), lowered by 180 degrees
            // above resonance where a is negative. At resonance a is 0, theta stays 0 and zm adds
            // purely to the resistance, which is 54 in the example above.
            theta = kHalfPi - std::atan(static_cast<double>(b) / a);
            if (a < 0.0f) theta -= kPi;
        }
        // Lossy voice coil: equal resistance and reactance.
        const float rl = static_cast<float>((std::sqrt(f * k + re2) - Re) / 2.0);
        const float r = static_cast<float>(static_cast<double>(Re) + rl + zm * std::cos(theta));
        const float xr = static_cast<float>(static_cast<double>(rl) + zm * std::sin(theta));

        // Up to graft, the reference follows the driver point by point and cancels it, so the
        // model stands alone. Past graft, the reference stays at the graft point's values, so the
        // output is the model plus the driver's change since that point.
        if (i <= graft) {
            refMod = driver.ImpedanceMod(i);
            refArg = driver.ImpedanceArg(i);
        }
        const double modulus = std::sqrt(static_cast<double>(r) * r + static_cast<double>(xr) * xr);
        const double phase = std::atan(static_cast<double>(xr) / r) * 180.0 / kPi;
        const double mod = driver.ImpedanceMod(i) + modulus - refMod;
        const double arg = driver.ImpedanceArg(i) + phase - refArg;
        if (!std::isfinite(static_cast<float>(mod)) || !std::isfinite(static_cast<float>(arg))) return false;
        graph.Curves(curveMod, i, static_cast<float>(mod));
        graph.Curves(curvePhase, i, static_cast<float>(arg));
    }
    return true;
}

}  // namespace zeph
