#pragma once
// The decimal separator numbers are read and written with, set for a test's
// lifetime and the one before put back after it.
#include "common/numbers.h"

namespace zeph::testing {

class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char separator) : before_(LocaleDecimalSeparator()) {
        SetLocaleDecimalSeparator(separator);
    }
    ~ScopedDecimalSeparator() { SetLocaleDecimalSeparator(before_); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    char before_;
};

}  // namespace zeph::testing
