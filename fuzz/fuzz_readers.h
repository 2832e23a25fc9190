#pragma once
// One libFuzzer target per file reader. Each target hands the input to a
// reader exactly as the program does after reading a file: a reader must
// either take it or refuse it with an exception, and never crash, hang or
// touch memory it does not own. Whatever it took is written back out, so the
// writers see odd values too.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "common/files.h"
#include "data/driver_files.h"
#include "data/project_files.h"

namespace zeph::fuzz {

inline std::string Bytes(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

template <typename Decode>
void DriverReader(const std::uint8_t* data, std::size_t size, bool text, Decode decode) {
    clsLoudspeaker driver;
    try {
        const std::string input = text ? DecodeText(Bytes(data, size)) : Bytes(data, size);
        decode(input, driver);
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
        CheckProjectIndexes(project.values);
        (void)EncodePgt(project);
        (void)EncodeTundo(project);
    } catch (const std::exception&) {
    }
}

}  // namespace zeph::fuzz
