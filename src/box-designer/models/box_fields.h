#pragma once
// What the box models share about the project window's value boxes.
#include "common/numbers.h"
#include "common/variant.h"

namespace zeph {

// A stored value as a value box shows it (two decimals), read back. A value
// typed as it was shown therefore compares equal to the stored one, so that
// retyping it does not reset the chosen alignment.
inline float ShownValue(const Variant& stored) {
    return ParseNumber(FormatNumber(stored.isNull() ? Variant(0) : stored, 2, '.'));
}

// True when a value read from a box is neither the stored value as the box
// shows it (retyped as shown) nor the stored value itself (a box left as it
// was shown reads the stored value at its full precision). The stored value
// itself is asked first: it answers for every box left as it was, without
// forming the text.
inline bool DiffersFromStored(const Variant& stored, float read) {
    return (stored.isNull() ? 0.0f : FormattedNumber(stored)) != read && ShownValue(stored) != read;
}

}  // namespace zeph
