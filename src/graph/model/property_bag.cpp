/*
 * Keeps a control's design-time settings in a vector of key and value pairs, searched linearly by
 * Find with the letter-case-blind SameKey. The constructor, ReadProperty, WriteProperty and
 * Contains all go through Find, so a key stays in the place where it was first stored.
 */
#include "graph/model/property_bag.h"

#include <cctype>

namespace zeph {

namespace {
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

PropertyBag::PropertyBag(std::initializer_list<std::pair<std::string, Variant>> values) {
    // A key given twice, such as "Color" then "COLOR", keeps the first spelling and place and
    // takes the later value. No default is checked here, so default values are stored too.
    for (const auto& [key, value] : values) {
        auto it = Find(key);
        // Find returns a const_iterator, so its offset is used to reach a writable element.
        if (it != values_.end()) values_[static_cast<std::size_t>(it - values_.begin())].second = value;
        else values_.emplace_back(key, value);
    }
}

std::vector<std::pair<std::string, Variant>>::const_iterator PropertyBag::Find(std::string_view key) const {
    for (auto it = values_.begin(); it != values_.end(); ++it)
        if (SameKey(it->first, key)) return it;
    return values_.end();
}

Variant PropertyBag::ReadProperty(std::string_view key, const Variant& defaultValue) const {
    auto it = Find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PropertyBag::WriteProperty(std::string_view key, const Variant& value, const Variant& defaultValue) {
    auto it = Find(key);
    // Writing a default deletes any stored entry, so a bag never holds a value equal to the
    // default its writer gave.
    if (value == defaultValue) {
        if (it != values_.end()) values_.erase(it);
        return;
    }
    if (it != values_.end()) {
        values_[static_cast<std::size_t>(it - values_.begin())].second = value;
    } else {
        values_.emplace_back(std::string(key), value);
    }
}

bool PropertyBag::Contains(std::string_view key) const { return Find(key) != values_.end(); }

}  // namespace zeph
