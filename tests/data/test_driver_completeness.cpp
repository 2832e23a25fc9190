// A driver whose parameter calculation failed (Qts equal to Qms) was
// accepted and saved with Qes, Bl and the sensitivity at 0: what a driver
// lacks of its calculated values is named; a driver without a moving mass
// has no Bl to lack.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/variant.h"
#include "data/driver_completeness.h"
#include "data/loudspeaker.h"

namespace zeph {
namespace {

using Values = std::vector<std::pair<int, Variant>>;

// A woofer as a successful calculation leaves it.
const Values kComplete = {{parameter::Mms, Variant(39.48f)}, {parameter::Vas, Variant(40.0f)},
                          {parameter::Cms, Variant(0.63f)},  {parameter::Qts, Variant(0.38f)},
                          {parameter::Qes, Variant(0.426f)}, {parameter::Qms, Variant(3.5f)},
                          {parameter::Bxl, Variant(10.39f)}, {parameter::Spl, Variant(88.23f)}};

TEST(DriverCompleteness, NamesTheCalculatedValuesADriverLacks) {
    const struct {
        const char* name;
        int type;
        Values changes;  // over the complete woofer
        std::vector<int> missing;
    } cases[] = {
        {"complete", 0, {}, {}},
        {"the failed calculation's zeros", 0,
         {{parameter::Qts, Variant(0.4f)}, {parameter::Qms, Variant(0.4f)}, {parameter::Qes, Variant(0.0f)},
          {parameter::Bxl, Variant(0.0f)}, {parameter::Spl, Variant(0.0f)}},
         {parameter::Qes, parameter::Bxl, parameter::Spl}},
        {"empty and negative", 0, {{parameter::Qts, Variant()}, {parameter::Qms, Variant(-2.0f)}},
         {parameter::Qts, parameter::Qms}},
        {"a text that is no number", 0, {{parameter::Qes, Variant("abc")}}, {parameter::Qes}},
        {"a tweeter without mechanical data", 2,
         {{parameter::Mms, Variant()}, {parameter::Vas, Variant()}, {parameter::Cms, Variant()},
          {parameter::Bxl, Variant()}},
         {}},
        {"a tweeter without mechanical data or sensitivity", 2,
         {{parameter::Mms, Variant()}, {parameter::Vas, Variant()}, {parameter::Cms, Variant()},
          {parameter::Bxl, Variant()}, {parameter::Spl, Variant()}},
         {parameter::Spl}},
        {"a midrange with a moving mass and no Bl", 1, {{parameter::Bxl, Variant(0.0f)}}, {parameter::Bxl}},
        // Fs 99999 Hz with Mms 12 g gave Vas and Cms 0.00: saved, and refused
        // by Tundo5 (Fs, Qts and Vas must all be greater than 0).
        {"a moving mass with a Vas of 0", 0, {{parameter::Vas, Variant(0.0f)}, {parameter::Cms, Variant(0.0f)}},
         {parameter::Vas}},
        {"a tweeter with a moving mass and no Vas", 2, {{parameter::Vas, Variant()}}, {parameter::Vas}},
        {"nothing at all", 0,
         {{parameter::Mms, Variant()}, {parameter::Vas, Variant()}, {parameter::Cms, Variant()},
          {parameter::Qts, Variant()}, {parameter::Qes, Variant()}, {parameter::Qms, Variant()},
          {parameter::Bxl, Variant()}, {parameter::Spl, Variant()}},
         {parameter::Qts, parameter::Qes, parameter::Qms, parameter::Spl}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsLoudspeaker driver;
        driver.SetParameter(parameter::Type, Variant(c.type));
        driver.SetParameter(parameter::Fs, Variant(32.0f));
        for (const auto& [p, v] : kComplete) driver.SetParameter(p, v);
        for (const auto& [p, v] : c.changes) driver.SetParameter(p, v);
        EXPECT_EQ(MissingDerivedValues(driver), c.missing);
    }
}

}  // namespace
}  // namespace zeph
