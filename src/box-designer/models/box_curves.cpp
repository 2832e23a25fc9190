/*
 * Gives the box models views over the graphs' box curves and the driver's stored measured curves,
 * tests whether that measured impedance is all zero, and hides the box curves while captioning the
 * first port's ones. GraphBoxCurves hands out spans over the graphs' own value arrays, so a solve
 * writes the drawn curves in place.
 */
#include "box-designer/models/box_curves.h"

#include <array>
#include <cstring>
#include <string>

#include "common/frequency_grid.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/model_session.h"

namespace zeph {

BoxCurveBuffers GraphBoxCurves(ModelSession& s, std::array<double, kGridPoints>& loadRe,
                               std::array<double, kGridPoints>& loadIm) {
    BodeGraph& response = s.Response();
    BodeGraph& impedance = s.Impedance();
    // The spans alias the graphs' arrays and the caller's loadRe and loadIm, so those arrays must
    // outlive the returned buffers.
    return {response.Curve(response_curve::BoxSpl).Values,
            response.Curve(response_curve::BoxPhase).Values,
            response.Curve(response_curve::BoxExcursion).Values,
            impedance.Curve(impedance_curve::BoxImpedance).Values,
            impedance.Curve(impedance_curve::BoxImpedancePhase).Values,
            loadRe,
            loadIm};
}

MeasuredShapes DriverMeasuredShapes(const clsLoudspeaker& driver) {
    return {driver.CurveColumn(stored_curve::ResponseMod).data(), driver.CurveColumn(stored_curve::ResponseArg).data(),
            driver.CurveColumn(stored_curve::ImpedanceMod).data(),
            driver.CurveColumn(stored_curve::ImpedanceArg).data()};
}

bool MeasuredImpedanceIsFlat(const clsLoudspeaker& driver) {
    // Zero-initialised, sizeof kFlat covers kGridPoints floats; a byte comparison means a -0.0f
    // value counts as not flat.
    static constexpr std::array<float, kGridPoints> kFlat{};
    return std::memcmp(driver.CurveColumn(stored_curve::ImpedanceMod).data(), kFlat.data(), sizeof kFlat) == 0 &&
           std::memcmp(driver.CurveColumn(stored_curve::ImpedanceArg).data(), kFlat.data(), sizeof kFlat) == 0;
}

void HideBoxCurvesOnePortCaptions(ModelSession& s) {
    BodeGraph& response = s.Response();
    BodeGraph& impedance = s.Impedance();
    // Disables every response curve numbered from BoxSpl through Port2Phase, so those constants
    // must stay consecutive.
    for (int c = response_curve::BoxSpl; c <= response_curve::Port2Phase; ++c) response.CurveEnabled(c, false);
    impedance.CurveEnabled(impedance_curve::BoxImpedance, false);
    impedance.CurveEnabled(impedance_curve::BoxImpedancePhase, false);
    const std::string port = s.LanguageString(kPortWordString);
    response.CurveCaption(response_curve::Port1Spl, port);
    response.CurveCaption(response_curve::Port1Phase, port + "- " + s.LanguageString(kPhaseSuffixString));
}

}  // namespace zeph
