// The driver's own impedance and response models, into arrays of the caller.
#include <stdexcept>
#include <string>

#include "common/rounding.h"
#include "data/loudspeaker.h"
#include "data/loudspeaker_models_core.h"

namespace zeph {

using detail::ImpedanceModel;
using detail::SpeakerModelInputs;

namespace {

void CheckColumn(const SpeakerCurveArray& curves, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= curves.size()) {
        throw std::out_of_range("curve column " + std::to_string(column) + " outside the array");
    }
}

int RoundedAngle(float angle) {
    const double r = RoundHalfEven(angle);
    if (r > 32767.0) return 32767;
    if (r < -32768.0) return -32768;
    return static_cast<int>(r);
}

}  // namespace

void clsLoudspeaker::ComputesImpedanceInArray(SpeakerCurveArray& curves, int impedanceIndex, int phaseIndex) const {
    if (impedanceIndex < 0) return;
    const SpeakerModelInputs in(*this);
    if (!in.Usable()) return;
    CheckColumn(curves, impedanceIndex);
    CheckColumn(curves, phaseIndex);
    auto& magnitude = curves[static_cast<std::size_t>(impedanceIndex)];
    auto& phase = curves[static_cast<std::size_t>(phaseIndex)];
    const ImpedanceModel model(in);
    const auto& grid = FrequencyGrid();
    for (int x = 0; x <= kGridLast; ++x) {
        const auto ux = static_cast<unsigned>(x);
        float m = 0, p = 0;
        model.At(grid[ux], !in.curvesPresent, m, p);
        if (in.curvesPresent) {
            m += ImpedanceMod(x);
            p += ImpedanceArg(x);
        }
        magnitude[ux] = m;
        phase[ux] = p;
    }
}

void clsLoudspeaker::ComputesResponseInArray(SpeakerCurveArray& curves, int responseIndex, int phaseIndex,
                                             int offAxisIndex) const {
    const SpeakerModelInputs in(*this);
    if (!in.Usable()) return;
    CheckColumn(curves, responseIndex);
    CheckColumn(curves, phaseIndex);
    if (offAxisIndex >= 0) CheckColumn(curves, offAxisIndex);
    auto& level = curves[static_cast<std::size_t>(responseIndex)];
    auto& phase = curves[static_cast<std::size_t>(phaseIndex)];
    const auto& grid = FrequencyGrid();

    if (in.curvesPresent) {
        for (int x = 0; x <= kGridLast; ++x) {
            const auto ux = static_cast<unsigned>(x);
            float hpLevel = 0, hpPhase = 0;
            HighPass2(in.fs, in.qts, 0.0f, grid[ux], hpLevel, hpPhase);
            level[ux] = hpLevel + ResponseMod(x) + in.spl;
            phase[ux] = ResponseArg(x) + hpPhase;
        }
    } else {
        const float fa = in.fa == 0.0f ? 99999.0f : in.fa;
        const float f1 = in.type == 0.0f ? 200.0f : 2.5f * in.fs;
        const int i1 = FrequencyIndex(f1);
        const int i2 = FrequencyIndex(fa);
        const double pointsPerOctave = 30.0;  // 0.3 * 500 points / 5 decades
        const bool lowPass = fa > 0.0f && in.qa > 0.0f;
        double s = 0.0;
        for (int x = 0; x <= kGridLast; ++x) {
            const auto ux = static_cast<unsigned>(x);
            const float f = grid[ux];
            if (x >= i1 && x <= i2) s = (x - i1) * static_cast<double>(in.slope) / pointsPerOctave;
            float hpLevel = 0, hpPhase = 0, lpLevel = 0, lpPhase = 0;
            HighPass2(in.fs, in.qts, 0.0f, f, hpLevel, hpPhase);
            if (lowPass) LowPass2(fa, in.qa, 0.0f, f, lpLevel, lpPhase);
            level[ux] = static_cast<float>(s + hpLevel + lpLevel + in.spl);
            phase[ux] = hpPhase + lpPhase;
        }
    }

    if (offAxisIndex >= 0) {
        auto& offAxis = curves[static_cast<std::size_t>(offAxisIndex)];
        const float diameter = in.d / 1000.0f;
        const int angle = RoundedAngle(in.offAxisAngle);
        for (int x = 0; x <= kGridLast; ++x) {
            const auto ux = static_cast<unsigned>(x);
            offAxis[ux] = static_cast<float>(level[ux] + DirettivitaPistone(diameter, grid[ux], angle));
        }
    }
}

void clsLoudspeaker::ComputesCurvesInArray(SpeakerCurveArray& curves) const {
    ComputesResponseInArray(curves, 0, 1, 4);
    ComputesImpedanceInArray(curves, 2, 3);
}

SpeakerCurveArray clsLoudspeaker::MeasuredCurveBase() const {
    const SpeakerModelInputs in(*this);
    if (!in.Usable()) return {};
    SpeakerCurveArray base(4);
    const ImpedanceModel model(in);
    const auto& grid = FrequencyGrid();
    for (int x = 0; x <= kGridLast; ++x) {
        const auto ux = static_cast<unsigned>(x);
        float hpLevel = 0, hpPhase = 0;
        HighPass2(in.fs, in.qts, 0.0f, grid[ux], hpLevel, hpPhase);
        base[0][ux] = hpLevel + in.spl;
        base[1][ux] = hpPhase;
        model.At(grid[ux], false, base[2][ux], base[3][ux]);
    }
    return base;
}

}  // namespace zeph
