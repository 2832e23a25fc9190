#include "box-designer/procedures/value_box_fields.h"

#include <cstddef>
#include <cstdint>

#include "common/control_state.h"

namespace zeph {

bool ValueBoxFields::Marked(int field) const { return w_.Colours(field).Back != kColorWhite; }

void ValueBoxFields::ShowWarning(int field, bool warning) {
    BoxColours colours = w_.Colours(field);
    if (colours.Back != kColorWhite) return;
    colours.Fore = warning ? kColorRed : kColorBlack;
    w_.SetColours(field, colours);
}

BoxFields::Looks ValueBoxFields::KeepLooks() const {
    Looks looks;
    for (int i = 0; i < kFieldCount; ++i) {
        const BoxColours colours = w_.Colours(i);
        looks.look[static_cast<std::size_t>(i)] = static_cast<std::uint64_t>(static_cast<std::uint32_t>(colours.Back)) << 32 |
                                                  static_cast<std::uint32_t>(colours.Fore);
    }
    return looks;
}

void ValueBoxFields::PutBackLooks(const Looks& looks) {
    for (int i = 0; i < kFieldCount; ++i) {
        const std::uint64_t look = looks.look[static_cast<std::size_t>(i)];
        w_.SetColours(i, {static_cast<std::int32_t>(look >> 32), static_cast<std::int32_t>(look & 0xffffffffu)});
    }
}

}  // namespace zeph
