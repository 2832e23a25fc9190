/*
 * Implements the in-memory boxes of FieldTexts with two maps keyed by field, and the helpers that
 * read and write numbers as box text through any ParameterFields.
 */
#include "driver-editor/state/parameter_fields.h"

#include "common/numbers.h"

namespace zeph {

std::string FieldTexts::Text(int field) const {
    auto it = texts_.find(field);
    return it == texts_.end() ? std::string() : it->second;
}

void FieldTexts::SetText(int field, const std::string& text) {
    texts_[field] = text;
}

bool FieldTexts::IsEnabled(int field) const {
    auto it = disabled_.find(field);
    // disabled_ holds the inverse of the enabled state, so a field never set has no entry and
    // reads as enabled.
    return it == disabled_.end() || !it->second;
}

void FieldTexts::SetEnabled(int field, bool enabled) {
    disabled_[field] = !enabled;
}

void FieldTexts::FillCoilList(CoilList items) {
    coilItems_ = items;
    coilIndex_ = 0;
    // coilListFills_ only counts rebuilds, so a test can tell that the list was rebuilt even when
    // it got the same items.
    ++coilListFills_;
}

float ReadField(const ParameterFields& fields, int field) { return ParseNumber(fields.Text(field)); }

void WriteField(ParameterFields& fields, int field, float value, int decimals) {
    fields.SetText(field, FormatSingle(value, decimals));
}

void WriteFieldWhole(ParameterFields& fields, int field, float value, int decimals) {
    constexpr int kMostDecimals = 4;
    // With decimals 0 and a value of 6.5, the 0-decimal text does not parse back to 6.5, so the
    // loop tries 1 decimal, gets "6.5", and writes that.
    for (int shown = decimals; shown <= kMostDecimals; ++shown) {
        std::string text = FormatSingle(value, shown);
        if (ParseNumber(text) == value) {
            fields.SetText(field, text);
            return;
        }
    }
    // A value worked out to more digits than that shows as it always did.
    WriteField(fields, field, value, decimals);
}

}  // namespace zeph
