#pragma once
// A driver of round numbers whose resonance, Fs 20 Hz, lies exactly on grid
// point 100, and five curve columns filled with a value no model writes, so
// a test sees which points a model wrote.
#include <gtest/gtest.h>

#include "data/loudspeaker.h"

namespace zeph::testing {

class DriverModelsFixture : public ::testing::Test {
protected:
    DriverModelsFixture() {
        Set(parameter::Type, 0);
        Set(parameter::Fs, 20);
        Set(parameter::Re, 6);
        Set(parameter::Qts, 0.4f);
        Set(parameter::Qms, 4);
        Set(parameter::Spl, 88);
        Set(parameter::Le, 0);
        Set(parameter::D, 200);
        Set(parameter::Qa, 0.707f);
        curves.assign(5, {});
        for (auto& column : curves) column.fill(-999.0f);
    }
    void Set(int index, float value) { spk.SetParameter(index, Variant(value)); }

    clsLoudspeaker spk;
    SpeakerCurveArray curves;
};

}  // namespace zeph::testing
