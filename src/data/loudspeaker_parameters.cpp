// Completing a driver's Thiele/Small parameters from the values it has.
#include <cmath>

#include "common/model_constants.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"

namespace zeph {

namespace {

using constants::kPi;
// Air and drive constants, held in single precision like the stored values.
constexpr double kRho = static_cast<double>(constants::kAirDensitySingle);  // kg/m3
constexpr double kC = static_cast<double>(constants::kSpeedOfSound);        // m/s
constexpr double kVoltage = static_cast<double>(2.83f);       // V
constexpr double kReferencePressure = static_cast<double>(0.00002f);  // Pa
// Fallback Qms, used only when Qes with Bl or Spl is known, so that Qts can still be formed.
constexpr float kDefaultQms = 5.0f;

// All values are read as singles; the steps below work only on this copy until the final
// write-back, and a 0 counts as unknown.
struct TsValues {
    float d, sd, xmx, fle, zfle, le, re, zn, qms, qts, qes, zo, fs, f1, f2, maTest, fma, mms, cms, vas, bl, spl;
    float s = 0.0f;  // (Sd/10000)^2 * Cms
};

// The named sub-steps; each leaves its target as it was when it fails.
void QmsFromQ(TsValues& v) { Abs(Checked(1.0) / (Checked(1.0) / v.qts - Checked(1.0) / v.qes)).StoreTo(v.qms); }
// Parallel combination: Qms 5 and Qes 0.5 give 1/(0.2 + 2) = 0.4545.
void QtsFromQ(TsValues& v) { (Checked(1.0) / (Checked(1.0) / v.qms + Checked(1.0) / v.qes)).StoreTo(v.qts); }
// Qes = 2*pi*Fs*Mms*Re / (Bl^2 * 1000), using Mms as the mass block leaves it.
void QesFromBl(TsValues& v) {
    (Checked(2.0 * kPi) * v.fs * v.mms * v.re / (Checked(v.bl) * v.bl * 1000.0)).StoreTo(v.qes);
}
// Equals sqrt(2*pi*Fs*Mms*Re/Qes) with Fs eliminated through Mms and Cms, so both must already be
// set.
void BlFromQes(TsValues& v) {
    const Checked ratio = Checked(v.re) / v.qes;
    Pow(ratio * ratio * v.mms / v.cms, 0.25).StoreTo(v.bl);
}
// Inverse of SplFromBl: the pressure for the level, then the Bl that gives that pressure back.
void BlFromSpl(TsValues& v) {
    const Checked p = Pow(10.0, Checked(v.spl) / 20.0) * kReferencePressure;
    (Checked(10.0) * p * 2.0 * kPi * v.re * v.mms / (Checked(kVoltage) * kRho * v.sd)).StoreTo(v.bl);
}
// p = V*rho*Bl*Sd / (2*pi*Re*Mms) / 10, then the level 20*log10(p/Pref).
void SplFromBl(TsValues& v) {
    const Checked p = Checked(kVoltage) * kRho * v.bl * v.sd / (Checked(2.0 * kPi) * v.re * v.mms) / 10.0;
    (Checked(20.0) * Log10(p / kReferencePressure)).StoreTo(v.spl);
}

}  // namespace

// Returns false only on the catalogue path when none of the listed pairs is known, and it does so
// before any SetParameter, so the stored values stay as they were.
bool clsLoudspeaker::ComputesParameters(bool measuredMode) {
    TsValues v{};
    v.d = ParameterSingle(parameter::D);
    v.sd = ParameterSingle(parameter::Sd);
    v.xmx = ParameterSingle(parameter::Xmx);
    v.fle = ParameterSingle(parameter::FLe);
    v.zfle = ParameterSingle(parameter::ZFLe);
    v.le = ParameterSingle(parameter::Le);
    v.re = ParameterSingle(parameter::Re);
    v.zn = ParameterSingle(parameter::Zn);
    v.qms = ParameterSingle(parameter::Qms);
    v.qts = ParameterSingle(parameter::Qts);
    v.qes = ParameterSingle(parameter::Qes);
    v.zo = ParameterSingle(parameter::Zo);
    v.fs = ParameterSingle(parameter::Fs);
    v.f1 = ParameterSingle(parameter::F1);
    v.f2 = ParameterSingle(parameter::F2);
    v.maTest = ParameterSingle(parameter::MaTest);
    v.fma = ParameterSingle(parameter::FMa);
    v.mms = ParameterSingle(parameter::Mms);
    v.cms = ParameterSingle(parameter::Cms);
    v.vas = ParameterSingle(parameter::Vas);
    v.bl = ParameterSingle(parameter::Bxl);
    v.spl = ParameterSingle(parameter::Spl);

    // Steps of both modes.
    if (v.sd == 0.0f) (Checked(kPi) * (v.d / 20.0) * (v.d / 20.0)).StoreTo(v.sd);
    // Runs after the area rule, so when both are 0 both stay 0. Sd 314.16 gives d = 20*sqrt(100) =
    // 200.
    if (v.d == 0.0f) (Checked(20.0) * Sqrt(Checked(v.sd) / kPi)).StoreTo(v.d);
    ComputesMagnetVolume();
    // FLe is not written back; the 1 serves only this call.
    if (v.fle == 0.0f) v.fle = 1.0f;
    if (v.zfle == 0.0f) {
        const Checked x = Checked(2.0 * kPi) * v.fle * v.le;
        // Re 6, FLe 1000, Le 0.001: x = 6.283 and Zfle = sqrt(36 + 39.48) = 8.69.
        Sqrt(Checked(v.re) * v.re + x * x).StoreTo(v.zfle);
    } else {
        // Keeps the square root below non-negative; a Zfle under Re gives Le 0.
        if (v.zfle < v.re) v.zfle = v.re;
        (Sqrt(Checked(v.zfle) * v.zfle - Checked(v.re) * v.re) / (Checked(2.0 * kPi) * v.fle)).StoreTo(v.le);
    }
    // Re 6.4 gives 8.53, whose whole part is 8.
    if (v.zn == 0.0f) Int(Checked(v.re) * 4.0 / 3.0).StoreTo(v.zn);

    const Checked sdSquared = (Checked(v.sd) / 10000.0) * (Checked(v.sd) / 10000.0);
    const double airStiffness = kC * kC * kRho;
    // Cms = 1e6/(omega^2*Mms): Fs 50 and Mms 20 give omega^2 = 98696 and Cms = 0.5066.
    const Checked omegaSquared = (Checked(2.0 * kPi) * v.fs) * (Checked(2.0 * kPi) * v.fs);

    // Only the first positive value among Mms, Vas and Cms drives the other two, so a given Vas is
    // replaced whenever Mms is known.
    if (!measuredMode) {
        // Mass and compliance: the first rule that applies.
        if (v.mms > 0.0f) {
            (Checked(1000000.0) / (omegaSquared * v.mms)).StoreTo(v.cms);
            (sdSquared * v.cms).StoreTo(v.s);
            (Checked(airStiffness) * v.s).StoreTo(v.vas);
        } else if (v.vas > 0.0f) {
            (Checked(v.vas) / airStiffness).StoreTo(v.s);
            (Checked(v.s) / sdSquared).StoreTo(v.cms);
            (Checked(1000000.0) / (omegaSquared * v.cms)).StoreTo(v.mms);
        } else if (v.cms > 0.0f) {
            (sdSquared * v.cms).StoreTo(v.s);
            (Checked(airStiffness) * v.s).StoreTo(v.vas);
            (Checked(1000000.0) / (omegaSquared * v.cms)).StoreTo(v.mms);
        }

        // Q, force factor and sensitivity: the first pair known decides.
        auto known = [](float a, float b) { return a > 0.0f && b > 0.0f; };
        // The first known pair wins: with Qts, Qes and Bl all given, Bl is still recomputed from
        // Qes.
        if (known(v.qts, v.qes)) {
            QmsFromQ(v);
            BlFromQes(v);
            SplFromBl(v);
        } else if (known(v.qts, v.qms)) {
            (Checked(1.0) / (Checked(1.0) / v.qts - Checked(1.0) / v.qms)).StoreTo(v.qes);
            BlFromQes(v);
            SplFromBl(v);
        } else if (known(v.qts, v.bl)) {
            QesFromBl(v);
            QmsFromQ(v);
            SplFromBl(v);
        } else if (known(v.qts, v.spl)) {
            BlFromSpl(v);
            QesFromBl(v);
            QmsFromQ(v);
            SplFromBl(v);
        } else if (known(v.qes, v.qms)) {
            QtsFromQ(v);
            BlFromQes(v);
            SplFromBl(v);
        } else if (known(v.qes, v.bl)) {
            if (v.qms == 0.0f) v.qms = kDefaultQms;
            QtsFromQ(v);
            SplFromBl(v);
        } else if (known(v.qes, v.spl)) {
            BlFromSpl(v);
            if (v.qms == 0.0f) v.qms = kDefaultQms;
            QtsFromQ(v);
        } else if (known(v.qms, v.bl)) {
            QesFromBl(v);
            QtsFromQ(v);
            SplFromBl(v);
        } else if (known(v.qms, v.spl)) {
            BlFromSpl(v);
            QesFromBl(v);
            QtsFromQ(v);
        } else {
            return false;
        }

        // The impedance-measurement values that belong to these Q values: the
        // two frequencies where |Z| = sqrt(Re * Zo), lower into F1, upper into F2.
        const Checked zo = Checked(v.re) * v.qms / v.qts;
        const Checked bandwidth = Checked(v.fs) / v.qts * Sqrt(Checked(v.re) / zo);
        // Solves f2 - f1 = B with f1*f2 = Fs^2: Fs 50 and B 20 give 60.99 and 40.99.
        const Checked upper = (bandwidth + Sqrt(bandwidth * bandwidth + Checked(4.0) * v.fs * v.fs)) / 2.0;
        const Checked lower = upper - bandwidth;
        float f1 = 0.0f, f2 = 0.0f;
        // Both frequencies are written or neither is.
        if (lower.StoreTo(f1) && upper.StoreTo(f2)) {
            SetParameter(parameter::F1, Variant(f1));
            SetParameter(parameter::F2, Variant(f2));
        }
    } else {
        // Fs 50, F1 40.99 and F2 60.99 give t = 2.5; with Zo 40 and Re 6.4 this gives Qms 6.25 and
        // Qts 1.0.
        float t = 0.0f;
        (Checked(v.fs) / (Checked(v.f2) - v.f1)).StoreTo(t);
        (Checked(t) * Sqrt(Checked(v.zo) / v.re)).StoreTo(v.qms);
        (Checked(t) * Sqrt(Checked(v.re) / v.zo)).StoreTo(v.qts);
        (Checked(1.0) / (Checked(1.0) / v.qts - Checked(1.0) / v.qms)).StoreTo(v.qes);
        // Added-mass method: Fs 50, FMa 40 and MaTest 10 give Mms = 10/0.5625 = 17.78.
        const Checked ratio = Checked(v.fs) / v.fma;
        (Checked(v.maTest) / (ratio * ratio - 1.0)).StoreTo(v.mms);
        (Checked(1000000.0) / (Checked(4.0 * kPi * kPi) * v.fs * v.fs * v.mms)).StoreTo(v.cms);
        // Needs Qes and Cms from the lines above.
        BlFromQes(v);
        SplFromBl(v);
    }

    // FLe, F1, F2, MaTest and FMa are not written back here.
    SetParameter(parameter::Sd, Variant(v.sd));
    SetParameter(parameter::D, Variant(v.d));
    SetParameter(parameter::Xmx, Variant(v.xmx));
    SetParameter(parameter::ZFLe, Variant(v.zfle));
    SetParameter(parameter::Le, Variant(v.le));
    SetParameter(parameter::Re, Variant(v.re));
    SetParameter(parameter::Zn, Variant(v.zn));
    SetParameter(parameter::Qms, Variant(v.qms));
    SetParameter(parameter::Qts, Variant(v.qts));
    SetParameter(parameter::Qes, Variant(v.qes));
    SetParameter(parameter::Zo, Variant(v.zo));
    SetParameter(parameter::Fs, Variant(v.fs));
    SetParameter(parameter::Mms, Variant(v.mms));
    SetParameter(parameter::Cms, Variant(v.cms));
    SetParameter(parameter::Vas, Variant(v.vas));
    SetParameter(parameter::Sd2Cms, Variant(v.s));
    SetParameter(parameter::Bxl, Variant(v.bl));
    SetParameter(parameter::Spl, Variant(v.spl));
    return true;
}

}  // namespace zeph
