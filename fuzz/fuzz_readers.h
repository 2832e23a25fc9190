#pragma once
// One libFuzzer target per file reader. Each target hands the input to a
// reader exactly as the program does after reading a file: a reader must
// either take it or refuse it with an exception, and never crash, hang or
// touch memory it does not own. What it took holds no number that is not
// finite as the program stores it (single precision): a file that carries
// one ("nan", "inf", "1e400") is refused or read without it; nor a driver
// value outside the limits it is typed within (data/driver_value_limits.h).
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

template <typename Decode>
void DriverReader(const std::uint8_t* data, std::size_t size, bool text, Decode decode) {
    clsLoudspeaker driver;
    try {
        const std::string input = text ? DecodeText(Bytes(data, size)) : Bytes(data, size);
        decode(input, driver);
        ZEPH_FUZZ_CHECK(AllFinite(ParametersOf(driver)) && AllFinite(CurvesOf(driver)));
        ZEPH_FUZZ_CHECK(FirstDriverValueOutsideLimits(ParametersOf(driver)) < 0);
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
        CheckProjectIndexes(project.values);
        (void)EncodePgt(project);
        (void)EncodeTundo(project);
    } catch (const std::exception&) {
    }
}

}  // namespace zeph::fuzz
