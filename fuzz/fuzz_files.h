#pragma once
// A private folder for the fuzz targets whose reader takes a path: the input
// is written there as a file before each run.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zeph::fuzz {

inline const std::string& PrivateFolder() {
    static const std::string folder = [] {
        std::string pattern = "/tmp/zeph-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return folder;
}

// Writes the bytes to `name` in the private folder and returns its path.
inline std::string WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = PrivateFolder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

}  // namespace zeph::fuzz
