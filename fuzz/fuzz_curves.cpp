// Fuzz target of the measured-curve reader: any bytes must either be refused
// or give curves that stay on the grid and hold finite values, from levels
// within a measurement's range. The first
// byte chooses the ADX rule (four header lines dropped).
#include <cmath>
#include <string_view>

#include "driver-editor/procedures/measured_curve_file.h"
#include "fuzz_target.h"

ZEPH_FUZZ_TARGET(curves) {
    if (size == 0) return 0;
    const bool adx = (data[0] & 1) != 0;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    zeph::MeasuredCurve curve;
    if (zeph::ReadMeasuredCurve(bytes, adx, curve) != zeph::CurveFileError::None) return 0;
    ZEPH_FUZZ_CHECK(curve.Lo >= 0 && curve.Hi <= zeph::kGridLast && curve.Lo < curve.Hi);
    // Every point read is a measurement: a level within its range.
    for (double level : curve.Read.Magnitude) ZEPH_FUZZ_CHECK(zeph::kMeasuredLevelRange.Within(level));
    for (int i = 0; i <= zeph::kGridLast; ++i) {
        const auto p = static_cast<std::size_t>(i);
        ZEPH_FUZZ_CHECK(std::isfinite(curve.Magnitude[p]) && std::isfinite(curve.Phase[p]));
        if (i < curve.Lo || i > curve.Hi) ZEPH_FUZZ_CHECK(curve.Magnitude[p] == 0.0f && curve.Phase[p] == 0.0f);
        // No phase step above 180 degrees, where single precision can tell.
        if (i > curve.Lo && i <= curve.Hi && std::fabs(curve.Phase[p]) < 1e6f && std::fabs(curve.Phase[p - 1]) < 1e6f)
            ZEPH_FUZZ_CHECK(std::fabs(double(curve.Phase[p]) - curve.Phase[p - 1]) <= 180.5);
    }
    return 0;
}
