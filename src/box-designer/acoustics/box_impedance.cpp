#include "box-designer/acoustics/box_impedance.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>

#include "common/frequency_grid.h"
#include "common/model_constants.h"
#include "data/batch_math.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"
#include "graph/model/bode_graph.h"

namespace zeph {
namespace {
using constants::kPi;

// What the impedance of a driver in its box is formed from: the resonance,
// the mechanical Q, Re, the motional resistance, Re squared and the voice
// coil's loss factor.
struct MotionalTerms {
    float Fc, Qm, Re, res, re2, k;
};

// The resistance, reactance and the tangent of the angle of the impedance at
// n frequencies.
ZEPH_COLUMN_KERNEL void MotionalColumns(const float* __restrict frequencies, std::size_t n, const MotionalTerms& t,
                                        float* __restrict rs, float* __restrict xrs, double* __restrict angles) {
    const float Fc = t.Fc, Qm = t.Qm, Re = t.Re, res = t.res, re2 = t.re2, k = t.k;
    for (std::size_t p = 0; p < n; ++p) {
        const double f = frequencies[p];
        const float x = static_cast<float>(f / Fc);
        const float a = static_cast<float>(1.0 - static_cast<double>(x) * x);
        const float b = static_cast<float>(static_cast<double>(x) / Qm);

        // Motional impedance Res (j b)/(a + j b) = Res (b^2 + j a b) / (a^2 + b^2):
        // its resistance and reactance with one division and no root.
        const double scale = static_cast<double>(res) / (static_cast<double>(b) * b + static_cast<double>(a) * a);
        const double motionalR = scale * b * b;
        const double motionalX = scale * a * b;
        // Lossy voice coil: equal resistance and reactance.
        const float rl = static_cast<float>((std::sqrt(f * k + re2) - Re) / 2.0);
        rs[p] = static_cast<float>(static_cast<double>(Re) + rl + motionalR);
        xrs[p] = static_cast<float>(static_cast<double>(rl) + motionalX);
        angles[p] = static_cast<double>(xrs[p]) / rs[p];
    }
}

// The driver's measured curves and where they are grafted on: up to the
// grafting point the shape is taken away where it is added (the model
// alone), above it the shape's change since the grafting point is added.
struct GraftedShapes {
    const float *mod, *arg;
    int graft;
    double refMod, refArg;  // the shapes at the grafting point, or 0 without one
};

// The modulus and the phase in degrees, with the measured shapes.
ZEPH_COLUMN_KERNEL void ImpedanceCurveValues(const float* __restrict rs, const float* __restrict xrs,
                                             const double* __restrict angles, std::size_t n,
                                             const GraftedShapes& shapes, float* __restrict mods,
                                             float* __restrict args) {
    const float *modShape = shapes.mod, *argShape = shapes.arg;
    const double refMod = shapes.refMod, refArg = shapes.refArg;
    const long long graft = shapes.graft;
    for (std::size_t p = 0; p < n; ++p) {
        const double r = rs[p], xr = xrs[p];
        const double modulus = std::sqrt(r * r + xr * xr);
        const double phase = angles[p] * 180.0 / kPi;
        const bool below = static_cast<long long>(p) <= graft;
        const double mod = modShape[p], arg = argShape[p];
        mods[p] = static_cast<float>(mod + modulus - (below ? mod : refMod));
        args[p] = static_cast<float>(arg + phase - (below ? arg : refArg));
    }
}

}  // namespace

bool CalcolaImpedenza(BodeGraph& graph, float Fc, float Qt, float Qm, float Re, float Le, int curveMod, int curvePhase,
                      const clsLoudspeaker& driver, ImpedanceParts* parts) {
    return BoxImpedanceColumns(Fc, Qt, Qm, Re, Le, driver, graph.Curve(curveMod).Values.data(),
                               graph.Curve(curvePhase).Values.data(), parts);
}

bool BoxImpedanceColumns(float Fc, float Qt, float Qm, float Re, float Le, const clsLoudspeaker& driver,
                         float* modCurve, float* argCurve, ImpedanceParts* parts) {
    if (!(Fc > 0.0f && Qt > 0.0f && Qm > 0.0f && Le >= 0.0f && Re > 0.0f)) return true;

    const float res = static_cast<float>(static_cast<double>(Re) * (static_cast<double>(Qm) / Qt - 1.0));
    const float re2 = static_cast<float>(static_cast<double>(Re) * Re);
    const float k = static_cast<float>(8.0 * (kPi * Le) * (kPi * Le) / driver.LeTermDivisor());

    const int graft = GridPointAtOrAbove(2.5f * Fc);
    // The impedance a whole column at a time, with no accessor in the loops.
    constexpr auto n = static_cast<std::size_t>(kGridPoints);
    const float* frequencies = FrequencyGrid().data();
    std::array<float, kGridPoints> rs, xrs;
    std::array<double, kGridPoints> angles;
    MotionalColumns(frequencies, n, {Fc, Qm, Re, res, re2, k}, rs.data(), xrs.data(), angles.data());
    AtanBatch(angles.data(), angles.data(), n);

    // The driver's measured shape is grafted on above the grafting point.
    const std::array<float, kGridPoints>& modShape = driver.CurveColumn(stored_curve::ImpedanceMod);
    const std::array<float, kGridPoints>& argShape = driver.CurveColumn(stored_curve::ImpedanceArg);
    const std::size_t last = std::min(n - 1, static_cast<std::size_t>(std::max(graft, 0)));
    const double refMod = graft >= 0 ? modShape[last] : 0.0f, refArg = graft >= 0 ? argShape[last] : 0.0f;
    std::array<float, kGridPoints> mods, args;
    ImpedanceCurveValues(rs.data(), xrs.data(), angles.data(), n, {modShape.data(), argShape.data(), graft, refMod, refArg},
                         mods.data(), args.data());
    // A value beyond single precision ends the curves there.
    if (AllWithin(mods.data(), n, -FLT_MAX, FLT_MAX) && AllWithin(args.data(), n, -FLT_MAX, FLT_MAX)) {
        std::copy_n(mods.begin(), n, modCurve);
        std::copy_n(args.begin(), n, argCurve);
        if (parts) {
            std::copy_n(rs.begin(), n, parts->re);
            std::copy_n(xrs.begin(), n, parts->im);
            parts->written = true;
        }
        return true;
    }
    for (std::size_t p = 0; p < n; ++p) {
        if (!std::isfinite(mods[p]) || !std::isfinite(args[p])) return false;
        modCurve[p] = mods[p];
        argCurve[p] = args[p];
    }
    return true;
}

}  // namespace zeph
