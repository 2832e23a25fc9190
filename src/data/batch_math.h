#pragma once
// Elementary functions over whole columns of the frequency grid. Where the
// processor and the C library offer vector versions (x86-64 with glibc's
// libmvec), two, four or eight values are formed at once; elsewhere one by
// one.
// The results agree with the scalar functions to a few units in the last
// place of a double. Input and output may be the same array (for the sines
// and cosines, the angles may be the sines' array).
#include <cassert>
#include <cstddef>
#include <memory>

// Marks a loop kernel over whole columns to be built three times on x86-64,
// for AVX-512 (eight lanes), AVX2 (four) and the baseline (two), the
// processor choosing at start-up. The values are the same in every variant
// because no multiply and add are fused: AVX-512 would allow it, so every
// file that uses this mark is built with -ffp-contract=off (the data library
// and the models are).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZEPH_COLUMN_KERNEL __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define ZEPH_COLUMN_KERNEL
#endif

namespace zeph {

void AtanBatch(const double* x, double* out, std::size_t n);
void LogBatch(const double* x, double* out, std::size_t n);
void SinCosBatch(const double* x, double* sines, double* cosines, std::size_t n);

// A divisor that is never 0: d itself, or 1 where d is 0. For quotients
// formed over a whole column whose value is not used where d is 0; written
// so that the compiler keeps the loop free of branches.
inline double NonZeroDivisor(double d) { return d + (d == 0.0 ? 1.0 : 0.0); }

// Working columns of n doubles taken from one block, which is not cleared:
// each column is to be written whole before it is read.
class ColumnBlock {
public:
    ColumnBlock(std::size_t columns, std::size_t n)
        : block_(std::make_unique_for_overwrite<double[]>(columns * n)), n_(n), left_(columns) {}
    // The next `columns` columns, one after the other.
    double* Take(std::size_t columns = 1) {
        assert(columns <= left_);
        double* first = block_.get() + used_;
        used_ += columns * n_;
        left_ -= columns;
        return first;
    }

private:
    std::unique_ptr<double[]> block_;
    std::size_t n_ = 0, left_ = 0, used_ = 0;
};

// For the tests: the lanes to use, 1, 2, 4 or 8, or 0 for the processor's
// best. A choice this build or processor lacks is refused with false.
bool UseBatchLanes(int lanes);

}  // namespace zeph
