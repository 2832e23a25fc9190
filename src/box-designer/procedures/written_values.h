#pragma once
// Projects compared as a save writes them: a single typed and the whole
// number read from the file for it are one value.
#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "common/variant.h"
#include "data/project_record.h"

namespace zeph {

// Two values a save writes alike.
bool WrittenAlike(const Variant& a, const Variant& b);

// Every value of `a` and `b` written alike, but those at the indexes
// `skipped`.
template <std::size_t N>
bool AllWrittenAlike(const std::array<Variant, N>& a, const std::array<Variant, N>& b, const std::vector<int>& skipped) {
    for (std::size_t i = 0; i < N; ++i) {
        if (std::find(skipped.begin(), skipped.end(), static_cast<int>(i)) != skipped.end()) continue;
        if (!WrittenAlike(a[i], b[i])) return false;
    }
    return true;
}

// Whether two records hold the same design: alike as written but for the
// alignment chosen and the field each box solves from.
bool SameDesign(const ProjectValues& a, const ProjectValues& b);

}  // namespace zeph
