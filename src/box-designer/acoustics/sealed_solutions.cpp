// The three inverse solutions of the sealed box, shared with the symmetric
// band-pass model's rear chamber.
#include "box-designer/acoustics/sealed_solutions.h"

#include <cmath>

#include "common/model_constants.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"

namespace zeph {
namespace {

using constants::kFilledVolumeFactor;
using constants::kPeakFactor;
using constants::kTwoPi;
constexpr double kFilledLoss = 0.25;

struct SealedDriver {
    double fs, re, mms, vas, qts, qes, bl, vg;
};

SealedDriver ReadDriver(const clsLoudspeaker& driver, float vg) {
    return {driver.ParameterSingle(parameter::Fs),  driver.ParameterSingle(parameter::Re),
            driver.ParameterSingle(parameter::Mms), driver.ParameterSingle(parameter::Vas),
            driver.ParameterSingle(parameter::Qts), driver.ParameterSingle(parameter::Qes),
            driver.ParameterSingle(parameter::Bxl), vg};
}

// Collects the stores of one solution: the first failed one marks the whole
// solution failed.
class Stores {
public:
    void operator()(Checked value, float& target) {
        if (!value.StoreTo(target)) ok_ = false;
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = true;
};

// Peak excursion in mm of the moving mass held by the stiffness of resonance f.
Checked Excursion(const SealedDriver& d, double f) {
    const Checked w = Checked(kTwoPi) * f;
    return Checked(kPeakFactor) * d.vg * d.bl * 1000000.0 / (w * w * d.mms * d.re);
}
Checked MechanicalQ(double qt, double qe) { return Checked(1.0) / (Checked(1.0) / qt - Checked(1.0) / qe); }
Checked MotionalResistance(const SealedDriver& d, double qm, double qt) {
    return Checked(d.re) * (Checked(qm) / qt - 1.0);
}

// Completes a solution whose volumes, resonances and total Qs are stored in
// `r`: the Q, excursion and resistance items of both columns, from the two
// resonance ratios k and kp. `result` takes the solution only when every
// value of it was stored.
SealedSolution Complete(const SealedDriver& d, float k, float kp, RisultatoChiusa& r, Stores& store,
                        RisultatoChiusa& result) {
    if (!store.ok()) return SealedSolution::Failed;
    store(Excursion(d, r.Fc), r.X0);
    store(Checked(k) * d.qes, r.Qec);
    store(MechanicalQ(r.Qtc, r.Qec), r.Qmc);
    store(MotionalResistance(d, r.Qmc, r.Qtc), r.Res);
    store(Excursion(d, r.FcPiena), r.X0Piena);
    store(Checked(kp) * d.qes, r.QecPiena);
    store(MechanicalQ(r.QtcPiena, r.QecPiena), r.QmcPiena);
    store(MotionalResistance(d, r.QmcPiena, r.QtcPiena), r.ResPiena);
    if (!store.ok()) return SealedSolution::Failed;
    result = r;
    return SealedSolution::Solved;
}

// k^2 - 1, with an exact 0 replaced by the single nearest 1e-11.
Checked SquareLessOne(float k) {
    const double d = static_cast<double>(k) * k - 1.0;
    return Checked(d == 0.0 ? static_cast<double>(1e-11f) : d);
}

}  // namespace

SealedSolution CalcolaChiusaDaVolume(RisultatoChiusa& result, const clsLoudspeaker& driver, float vg) {
    if (!(result.Vc > 0.0f)) return SealedSolution::Refused;
    const SealedDriver d = ReadDriver(driver, vg);
    RisultatoChiusa r = result;
    Stores store;
    float s = 0.0f, k = 0.0f, sp = 0.0f, kp = 0.0f;
    store(Checked(d.vas) / r.Vc, s);
    store(Sqrt(Checked(s) + 1.0), k);
    store(Checked(d.fs) * k, r.Fc);
    store(Checked(1.0) / (Checked(1.0) / (Checked(d.qts) * k)), r.Qtc);
    store(Checked(kFilledVolumeFactor) * r.Vc, r.V8);
    store(Checked(d.vas) / r.V8, sp);
    store(Sqrt(Checked(sp) + 1.0), kp);
    store(Checked(d.fs) * kp, r.FcPiena);
    store(Checked(1.0) / (Checked(1.0) / (Checked(d.qts) * kp) + kFilledLoss), r.QtcPiena);
    return Complete(d, k, kp, r, store, result);
}

SealedSolution CalcolaChiusaDaFrequenza(RisultatoChiusa& result, const clsLoudspeaker& driver, float vg) {
    const SealedDriver d = ReadDriver(driver, vg);
    if (!(result.Fc > d.fs)) return SealedSolution::Refused;
    RisultatoChiusa r = result;
    Stores store;
    float k = 0.0f;
    store(Checked(r.Fc) / d.fs, k);
    if (!store.ok()) return SealedSolution::Failed;
    store(Checked(d.vas) / SquareLessOne(k), r.Vc);
    store(Checked(d.qts) * k, r.Qtc);
    store(Checked(r.Vc) / kFilledVolumeFactor, r.V8);
    r.FcPiena = r.Fc;
    store(Checked(1.0) / (Checked(kFilledLoss) + Checked(1.0) / (Checked(d.qts) * k)), r.QtcPiena);
    return Complete(d, k, k, r, store, result);
}

SealedSolution CalcolaChiusaDaQtc(RisultatoChiusa& result, const clsLoudspeaker& driver, float vg) {
    const SealedDriver d = ReadDriver(driver, vg);
    if (!(result.Qtc > d.qts)) return SealedSolution::Refused;
    RisultatoChiusa r = result;
    Stores store;
    float u = 0.0f, k = 0.0f, kp = 0.0f;
    store(Checked(1.0) / r.Qtc, u);
    store(Checked(d.fs) / (Checked(d.qts) * u), r.Fc);
    store(Checked(r.Fc) / d.fs, k);
    if (!store.ok()) return SealedSolution::Failed;
    store(Checked(d.vas) / SquareLessOne(k), r.Vc);
    r.QtcPiena = r.Qtc;
    store(Checked(d.fs) / ((Checked(1.0) / r.QtcPiena - kFilledLoss) * d.qts), r.FcPiena);
    store(Checked(r.FcPiena) / d.fs, kp);
    if (!store.ok()) return SealedSolution::Failed;
    store(Checked(d.vas) / SquareLessOne(kp) / kFilledVolumeFactor, r.V8);
    return Complete(d, k, kp, r, store, result);
}

}  // namespace zeph
