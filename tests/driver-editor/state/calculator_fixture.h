#pragma once
// Editor boxes and a driver for the calculator, check and panel tests; the
// decimal separator is the point while a test runs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "driver-editor/state/parameter_fields.h"

namespace zeph::testing {

// The driver editor's own names, as in its sources.

using Boxes = std::map<int, std::string>;

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedSeparator_ = LocaleDecimalSeparator();
        SetLocaleDecimalSeparator('.');
    }
    void TearDown() override { SetLocaleDecimalSeparator(savedSeparator_); }

    void Fill(const Boxes& boxes) {
        for (const auto& [field, text] : boxes) fields.SetText(field, text);
    }
    // The texts of the given boxes, for comparing with an expected table.
    Boxes Read(const Boxes& like) const {
        Boxes out;
        for (const auto& [field, text] : like) out[field] = fields.Text(field);
        return out;
    }

    FieldTexts fields;
    clsLoudspeaker driver;

private:
    char savedSeparator_ = ',';
};

}  // namespace zeph::testing
