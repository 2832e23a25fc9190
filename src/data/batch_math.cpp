/*
 * Applies atan, log, sin and cos to arrays of doubles. It uses either a plain loop over the
 * standard functions or libmvec's two-, four- or eight-lane vector variants. Each Kernels table
 * holds the four functions for one width. Pick reads the table in chosen, filling it from
 * ByProcessor on first use, and UseBatchLanes lets a caller force a width. Vector kernels run
 * whole blocks through unaligned loads and stores and pass any tail through padded lanes, so n
 * need not be a multiple of the width.
 */
#include "data/batch_math.h"

#include <atomic>
#include <cmath>

#if defined(ZEPH_HAVE_LIBMVEC) && defined(__x86_64__) && defined(__GNUC__)
#define ZEPH_VECTOR_MATH 1
#include <immintrin.h>
#endif

namespace zeph {

namespace {

using Kernel = void (*)(const double*, double*, std::size_t);

struct Kernels {
    Kernel atan, log, sin, cos;
};

// The one-lane kernel, used when the vector build is off or a caller asks for one lane.
template <double (*F)(double)>
void Scalar(const double* x, double* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = F(x[i]);
}

double Atan(double x) { return std::atan(x); }
double Log(double x) { return std::log(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }

const Kernels kOneLane{Scalar<Atan>, Scalar<Log>, Scalar<Sin>, Scalar<Cos>};

#ifdef ZEPH_VECTOR_MATH
// The vector variants of libmvec, named by the x86-64 vector function ABI:
// b = SSE2, two lanes; d = AVX2, four lanes.
extern "C" {
__m128d _ZGVbN2v_atan(__m128d);
__m128d _ZGVbN2v_log(__m128d);
__m128d _ZGVbN2v_sin(__m128d);
__m128d _ZGVbN2v_cos(__m128d);
}

// A short tail is padded with 1, a value every function takes.
template <__m128d (*F)(__m128d)>
void Sse2(const double* x, double* out, std::size_t n) {
    std::size_t i = 0;
    for (; i + 2 <= n; i += 2) _mm_storeu_pd(out + i, F(_mm_loadu_pd(x + i)));
    if (i < n) {
        // The tail holds at most one element, and the result of the second lane is discarded.
        alignas(16) double lanes[2] = {x[i], 1.0};
        _mm_store_pd(lanes, F(_mm_load_pd(lanes)));
        out[i] = lanes[0];
    }
}

#pragma GCC push_options
#pragma GCC target("avx2,fma")
extern "C" {
__m256d _ZGVdN4v_atan(__m256d);
__m256d _ZGVdN4v_log(__m256d);
__m256d _ZGVdN4v_sin(__m256d);
__m256d _ZGVdN4v_cos(__m256d);
}

// Written out for each function, so that each body is compiled for AVX2.
#define ZEPH_AVX2_KERNEL(name, F)                                                       \
    void name(const double* x, double* out, std::size_t n) {                            \
        std::size_t i = 0;                                                              \
        for (; i + 4 <= n; i += 4) _mm256_storeu_pd(out + i, F(_mm256_loadu_pd(x + i))); \
        if (i < n) {                                                                    \
            alignas(32) double lanes[4] = {1.0, 1.0, 1.0, 1.0};                         \
            for (std::size_t j = i; j < n; ++j) lanes[j - i] = x[j];                    \
            _mm256_store_pd(lanes, F(_mm256_load_pd(lanes)));                           \
            for (std::size_t j = i; j < n; ++j) out[j] = lanes[j - i];                  \
        }                                                                               \
    }
ZEPH_AVX2_KERNEL(AtanAvx2, _ZGVdN4v_atan)
ZEPH_AVX2_KERNEL(LogAvx2, _ZGVdN4v_log)
ZEPH_AVX2_KERNEL(SinAvx2, _ZGVdN4v_sin)
ZEPH_AVX2_KERNEL(CosAvx2, _ZGVdN4v_cos)
#undef ZEPH_AVX2_KERNEL
#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx512f")
extern "C" {
__m512d _ZGVeN8v_atan(__m512d);
__m512d _ZGVeN8v_log(__m512d);
__m512d _ZGVeN8v_sin(__m512d);
__m512d _ZGVeN8v_cos(__m512d);
}

// e = AVX-512, eight lanes; the tail goes through a masked load and store.
#define ZEPH_AVX512_KERNEL(name, F)                                                      \
    void name(const double* x, double* out, std::size_t n) {                             \
        std::size_t i = 0;                                                               \
        for (; i + 8 <= n; i += 8) _mm512_storeu_pd(out + i, F(_mm512_loadu_pd(x + i))); \
        if (i < n) {                                                                     \
            const __mmask8 tail = static_cast<__mmask8>((1u << (n - i)) - 1u);           \
            const __m512d lanes = _mm512_mask_loadu_pd(_mm512_set1_pd(1.0), tail, x + i); \
            _mm512_mask_storeu_pd(out + i, tail, F(lanes));                              \
        }                                                                                \
    }
ZEPH_AVX512_KERNEL(AtanAvx512, _ZGVeN8v_atan)
ZEPH_AVX512_KERNEL(LogAvx512, _ZGVeN8v_log)
ZEPH_AVX512_KERNEL(SinAvx512, _ZGVeN8v_sin)
ZEPH_AVX512_KERNEL(CosAvx512, _ZGVeN8v_cos)
#undef ZEPH_AVX512_KERNEL
#pragma GCC pop_options

bool HasAvx2() {
    // The function-local static asks the processor only once. FMA is required as well because the
    // AVX2 kernels are compiled for the "avx2,fma" target.
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}

bool HasAvx512() {
    // AVX-512 is taken only where AVX2 and FMA are available too.
    static const bool has = HasAvx2() && __builtin_cpu_supports("avx512f");
    return has;
}

const Kernels kTwoLanes{Sse2<_ZGVbN2v_atan>, Sse2<_ZGVbN2v_log>, Sse2<_ZGVbN2v_sin>, Sse2<_ZGVbN2v_cos>};
const Kernels kFourLanes{AtanAvx2, LogAvx2, SinAvx2, CosAvx2};
const Kernels kEightLanes{AtanAvx512, LogAvx512, SinAvx512, CosAvx512};
#endif

const Kernels* ByProcessor() {
#ifdef ZEPH_VECTOR_MATH
    // The widest supported set wins. SSE2 belongs to every x86-64 processor, so the two-lane table
    // needs no test.
    return HasAvx512() ? &kEightLanes : HasAvx2() ? &kFourLanes : &kTwoLanes;
#else
    return &kOneLane;
#endif
}

// Null until the first batch call or UseBatchLanes. Relaxed ordering suffices because every stored
// value points to a constant table. Threads that find it null at once each store what ByProcessor
// returns.
std::atomic<const Kernels*> chosen{nullptr};

const Kernels& Pick() {
    const Kernels* k = chosen.load(std::memory_order_relaxed);
    if (k == nullptr) {
        k = ByProcessor();
        chosen.store(k, std::memory_order_relaxed);
    }
    return *k;
}

}  // namespace

bool UseBatchLanes(int lanes) {
    switch (lanes) {
        // 0 returns to the processor's own choice. A width that the build or the processor cannot
        // run returns false and leaves the current choice unchanged.
        case 0: chosen = ByProcessor(); return true;
        case 1: chosen = &kOneLane; return true;
#ifdef ZEPH_VECTOR_MATH
        case 2: chosen = &kTwoLanes; return true;
        case 4:
            if (!HasAvx2()) return false;
            chosen = &kFourLanes;
            return true;
        case 8:
            if (!HasAvx512()) return false;
            chosen = &kEightLanes;
            return true;
#endif
        default: return false;
    }
}

// Each call reads the choice afresh, so a UseBatchLanes call takes effect from the next batch on.
void AtanBatch(const double* x, double* out, std::size_t n) { Pick().atan(x, out, n); }
void LogBatch(const double* x, double* out, std::size_t n) { Pick().log(x, out, n); }

void SinCosBatch(const double* x, double* sines, double* cosines, std::size_t n) {
    // The sines may overwrite the angles only after the cosines are formed.
    Pick().cos(x, cosines, n);
    Pick().sin(x, sines, n);
}

}  // namespace zeph
