#pragma once
// What the box models share about the box curves they write.
#include <array>
#include <span>

#include "common/frequency_grid.h"
#include "data/loudspeaker.h"

namespace zeph {

struct ModelSession;

// Language strings of the port curves' captions: the word for a port and
// the suffix of its phase curve.
inline constexpr int kPortWordString = 82;
inline constexpr int kPhaseSuffixString = 83;

// The box curves of a box with one port or none at every grid point
// (kGridPoints each): level (dB), phase (degrees) and excursion (dB re 1 mm)
// of the response, modulus (ohm) and phase (degrees) of the impedance, and
// the impedance as resistance and reactance (ohm) before any measured shape,
// the load the passive filter takes. Empty spans: no curves are asked for.
struct BoxCurveBuffers {
    std::span<float> spl, phase, excursion;
    std::span<float> impedance, impedancePhase;
    std::span<double> loadRe, loadIm;
};

// The curve buffers of a solve: the graphs' own box curves, and `loadRe` and
// `loadIm` for the impedance the passive filter takes.
BoxCurveBuffers GraphBoxCurves(ModelSession& s, std::array<double, kGridPoints>& loadRe,
                               std::array<double, kGridPoints>& loadIm);

// The driver's measured curves on the grid.
struct MeasuredShapes {
    const float *response, *phase, *impedance, *angle;
};

// The measured response, response phase, impedance and impedance phase that
// `driver` holds; they stay valid as long as the driver does.
MeasuredShapes DriverMeasuredShapes(const clsLoudspeaker& driver);
// Whether `driver`'s measured impedance and its phase are 0 everywhere, so
// that the box impedance drawn is the model's alone.
bool MeasuredImpedanceIsFlat(const clsLoudspeaker& driver);

// The configured driver's terms that a box's curves are formed from, into
// the acoustics' box that holds them: Re, Le with the divisor of the
// driver's kind, Bl, Mms, Qms and Qts.
template <class Box>
void TakeDriverTerms(const clsLoudspeaker& driver, Box& box) {
    box.re = driver.ParameterSingle(parameter::Re);
    box.le = driver.ParameterSingle(parameter::Le);
    box.leScale = driver.LeTermDivisor();
    box.bl = driver.ParameterSingle(parameter::Bxl);
    box.mms = driver.ParameterSingle(parameter::Mms);
    box.qms = driver.ParameterSingle(parameter::Qms);
    box.qts = driver.ParameterSingle(parameter::Qts);
}

// The end of the curves of a box with one port or none: the box's own
// response and impedance curves stay hidden until the graphs show them, and
// the first port's curves are captioned "<port>" and "<port>- <phase>".
void HideBoxCurvesOnePortCaptions(ModelSession& s);

}  // namespace zeph
