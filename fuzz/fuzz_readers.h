#pragma once
// One libFuzzer target per file reader. Each target hands the input to a
// reader exactly as the program does after reading a file: a reader must
// either take it or refuse it with an exception, and never crash, hang or
// touch memory it does not own. What it took holds no number that is not
// finite as the program stores it (single precision): a file that carries
// one ("nan", "inf", "1e400") is refused or read without it; nor a driver
// value outside the limits it is typed within (data/driver_value_limits.h),
// nor a measured curve beyond a measurement's range, nor a project code no
// version writes.
// Whatever it took is written back out, so the writers see odd values too.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>

#include "common/files.h"
#include "data/driver_files.h"
#include "data/driver_value_limits.h"
#include "data/measured_curve_limits.h"
#include "data/pbp_project.h"
#include "data/project_codes.h"
#include "data/project_files.h"
#include "fuzz_target.h"

namespace zeph::fuzz {

inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A value read is finite as a single-precision number, when it is a number.
inline bool FiniteValue(const Variant& value) {
    return !value.isNumeric() || std::isfinite(static_cast<float>(value.toDouble()));
}

template <typename Values>
bool AllFinite(const Values& values) {
    for (const auto& value : values) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Variant>) {
            if (!FiniteValue(value)) return false;
        } else if constexpr (std::is_floating_point_v<std::decay_t<decltype(value)>>) {
            if (!std::isfinite(value)) return false;
        } else {
            if (!AllFinite(value)) return false;
        }
    }
    return true;
}

// The measured curves a driver stores, as the level and the impedance they
// stand for, lie within a measurement's range (data/measured_curve_limits.h);
// `measured` holds them so whatever the driver's flag says (a .crw table is
// a measurement).
inline bool StoredCurvesWithin(DriverParameterValues parameters, const DriverCurveTable& curves, bool measured) {
    if (measured) parameters[parameter::CurvesPresent] = Variant(true);
    try {
        CheckStoredCurves(parameters, curves, DriverCurveLines{});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Every code a project holds is one a version of the program writes, and
// every value lies within its limits; Vg is the voltage of Pg.
inline bool ProjectCodesAndValuesWithin(const ProjectValues& values) {
    for (int i = 0; i < kProjectSlotCount; ++i) {
        const Variant& value = values[static_cast<std::size_t>(i)];
        if (!ProjectValueWithinLimits(i, value)) return false;
        try {
            CheckProjectCode(i, value, 1);
        } catch (const std::exception&) {
            return false;
        }
    }
    ProjectValues withVg = values;
    VgOfStoredPower(withVg);
    return withVg == values;
}

template <typename Decode>
void DriverReader(const std::uint8_t* data, std::size_t size, bool text, Decode decode, bool measured = false) {
    clsLoudspeaker driver;
    try {
        const std::string input = text ? DecodeText(Bytes(data, size)) : Bytes(data, size);
        decode(input, driver);
        ZEPH_FUZZ_CHECK(AllFinite(ParametersOf(driver)) && AllFinite(CurvesOf(driver)));
        ZEPH_FUZZ_CHECK(FirstDriverValueOutsideLimits(ParametersOf(driver)) < 0);
        ZEPH_FUZZ_CHECK(StoredCurvesWithin(ParametersOf(driver), CurvesOf(driver), measured));
        (void)EncodeSpk(ParametersOf(driver));
        (void)EncodeSpeaker(ParametersOf(driver), CurvesOf(driver));
    } catch (const std::exception&) {
    }
}

template <typename Decode>
void ProjectReader(const std::uint8_t* data, std::size_t size, bool text, Decode decode) {
    try {
        const std::string input = text ? DecodeText(Bytes(data, size)) : Bytes(data, size);
        ProjectFileData project = decode(input);
        ZEPH_FUZZ_CHECK(AllFinite(project.values) && AllFinite(project.parameters) && AllFinite(project.curves));
        ZEPH_FUZZ_CHECK(FirstDriverValueOutsideLimits(project.parameters) < 0);
        ZEPH_FUZZ_CHECK(AllFinite(project.responseGraph) && AllFinite(project.impedanceGraph));
        ZEPH_FUZZ_CHECK(StoredCurvesWithin(project.parameters, project.curves, false));
        ZEPH_FUZZ_CHECK(ProjectCodesAndValuesWithin(project.values));
        CheckProjectIndexes(project.values);
        (void)EncodePgt(project);
        (void)EncodeTundo(project);
    } catch (const std::exception&) {
    }
}

}  // namespace zeph::fuzz
