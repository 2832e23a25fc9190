#pragma once
// How a fuzz target is written: ZEPH_FUZZ_TARGET(name) { ...; return 0; }
// with `data` and `size` as its input.
//
// Built by fuzz/build.sh (clang, libFuzzer), the target is the program's
// LLVMFuzzerTestOneInput. Built by CMake into the test suite (any compiler,
// ZEPH_FUZZ_REPLAY), it registers itself under `name`, and the replay test
// runs it on every file of fuzz/corpus/<name>: the checked-in seeds and the
// reproducers of every fault a fuzz run found.
#include <cstddef>
#include <cstdint>

#ifdef ZEPH_FUZZ_REPLAY
namespace zeph::fuzz {
using Target = int (*)(const std::uint8_t* data, std::size_t size);
bool RegisterTarget(const char* name, Target target);
}  // namespace zeph::fuzz
#define ZEPH_FUZZ_TARGET(name)                                                                   \
    static int ZephFuzz_##name(const std::uint8_t* data, std::size_t size);                     \
    [[maybe_unused]] static const bool zephFuzzRegistered_##name =                              \
        ::zeph::fuzz::RegisterTarget(#name, &ZephFuzz_##name);                                   \
    static int ZephFuzz_##name(const std::uint8_t* data, std::size_t size)
#else
#define ZEPH_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif

// A property the fuzz target checks: a broken one ends the run like a crash.
#define ZEPH_FUZZ_CHECK(condition) \
    do {                           \
        if (!(condition)) __builtin_trap(); \
    } while (0)
