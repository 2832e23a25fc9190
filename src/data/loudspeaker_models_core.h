#pragma once
// Shared computation of the driver's impedance and response models, written
// once for the array forms and the graph forms. Private to the data library.
#include <cmath>

#include "data/loudspeaker.h"
#include "data/piston.h"
#include "data/transfer_functions.h"

namespace zeph::detail {

struct SpeakerModelInputs {
    float fs = 0, qts = 0, qms = 0, spl = 0, re = 0;
    float le = 0, type = 0, fa = 0, qa = 0, slope = 0, offAxisAngle = 0, d = 0;
    bool curvesPresent = false;

    explicit SpeakerModelInputs(const clsLoudspeaker& s)
        : fs(s.ParameterSingle(sp::Fs)),
          qts(s.ParameterSingle(sp::Qts)),
          qms(s.ParameterSingle(sp::Qms)),
          spl(s.ParameterSingle(sp::Spl)),
          re(s.ParameterSingle(sp::Re)),
          le(s.ParameterSingle(sp::Le)),
          type(s.ParameterSingle(sp::Type)),
          fa(s.ParameterSingle(sp::Fa)),
          qa(s.ParameterSingle(sp::Qa)),
          slope(s.ParameterSingle(sp::Slope)),
          offAxisAngle(s.ParameterSingle(sp::OffAxisAngle)),
          d(s.ParameterSingle(sp::D)),
          curvesPresent(s.ParameterSingle(sp::CurvesPresent) != 0.0f) {}

    // The models run only when these five are all positive.
    bool Usable() const { return fs > 0 && qts > 0 && qms > 0 && spl > 0 && re > 0; }
};

constexpr double kModelPi = 3.14159265358979;

// Impedance at frequency f. With `measured` the stored curves' values are
// added and no voice-coil term is used; `measured` false and `withCoil`
// false gives the bare model that the stored curves are added to.
struct ImpedanceModel {
    double re, res, fs, qms, coilFactor;

    ImpedanceModel(const SpeakerModelInputs& in)
        : re(in.re),
          res(static_cast<double>(in.re) * (static_cast<double>(in.qms) / in.qts - 1.0)),
          fs(in.fs),
          qms(in.qms),
          // f * 8 * (pi * Le)^2 / k, k = 1000 for a woofer and 100 otherwise
          coilFactor(8.0 * (kModelPi * in.le) * (kModelPi * in.le) / (in.type == 0.0f ? 1000.0 : 100.0)) {}

    // X and Y of the driver without the voice-coil inductance: Re plus the
    // motional impedance Res / (1 + j*Qms*(f/Fs - Fs/f)), whose angle is
    // atan(u/w) with u = 1 - r^2 and w = r/Qms.
    void Motional(double f, double& x, double& y) const {
        const double r = f / fs;
        const double u = 1.0 - r * r;
        const double w = r / qms;
        const double k = res * w / (w * w + u * u);  // |Zm| / sqrt(w^2 + u^2)
        x = re + k * w;
        y = k * u;
    }

    void At(double f, bool withCoil, float& magnitude, float& phaseDeg) const {
        double x = 0, y = 0;
        Motional(f, x, y);
        if (withCoil) {
            const double kCoil = (std::sqrt(re * re + f * coilFactor) - re) / 2.0;
            x += kCoil;
            y += kCoil;
        }
        magnitude = static_cast<float>(std::sqrt(x * x + y * y));
        phaseDeg = static_cast<float>(std::atan(y / x) * 180.0 / kModelPi);
    }
};

// Slope term and roll-off of the response model without measured curves.
struct ResponseShape {
    int i1 = 0, i2 = 0;
    double pointsPerOctave = 30;
    float fa = 0;
    bool lowPass = false;
};

}  // namespace zeph::detail
