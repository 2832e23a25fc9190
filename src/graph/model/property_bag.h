#pragma once
// The design-time settings of a control as its host window's stored layout
// keeps them: named, typed values. Keys match without regard to letter case;
// a value equal to its default is not stored; an absent key reads as the
// default given with the read.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/variant.h"

namespace zeph {

class PropertyBag {
public:
    PropertyBag() = default;
    // A bag holding these values, as a host's stored layout gives them.
    PropertyBag(std::initializer_list<std::pair<std::string, Variant>> values);

    // The stored value of `key` (any letter case), else `defaultValue`.
    Variant ReadProperty(std::string_view key, const Variant& defaultValue = Variant()) const;
    // Stores `value` under `key`, unless it equals `defaultValue` (same kind
    // and same value); then a value stored before is removed. A default of
    // another kind never equals the value.
    void WriteProperty(std::string_view key, const Variant& value, const Variant& defaultValue = Variant());

    bool Contains(std::string_view key) const;
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    // The stored keys and values in the order they were first written.
    const std::vector<std::pair<std::string, Variant>>& Values() const { return values_; }

private:
    std::vector<std::pair<std::string, Variant>>::const_iterator Find(std::string_view key) const;
    std::vector<std::pair<std::string, Variant>> values_;
};

}  // namespace zeph
