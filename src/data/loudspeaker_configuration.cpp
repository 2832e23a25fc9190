// The equivalent single driver of a driver arrangement.
#include <charconv>
#include <cmath>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "common/text_case.h"
#include "data/checked_math.h"
#include "data/loudspeaker.h"

namespace zeph {

namespace {

using constants::kPi;
constexpr double kRho = static_cast<double>(constants::kAirDensitySingle);
// Drive voltage of the sensitivity, the 2.83 V that Spl refers to.
constexpr double kVoltage = static_cast<double>(2.83f);
// Reference sound pressure in pascal (20 µPa) that the level in dB is taken against.
constexpr double kReferencePressure = static_cast<double>(0.00002f);

// A single-precision number in its shortest form, with the locale's decimal
// separator ("0,5", "10", "1E-05").
std::string SingleText(float value) {
    char buffer[64];
    // Without a precision, std::to_chars gives the shortest text that reads back as the same
    // float, such as "0.5" or "1e-05". The loop then swaps in the locale's separator and an
    // upper-case exponent letter, so "0.5" becomes "0,5" under a comma locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    std::string text(buffer, result.ptr);
    for (char& ch : text) {
        if (ch == '.') ch = LocaleDecimalSeparator();
        if (ch == 'e') ch = 'E';
    }
    return text;
}

}  // namespace

std::optional<clsLoudspeaker> clsLoudspeaker::ComputesConfiguration(int confIndex, int bobine, float ra, float ma,
                                                                    const std::string& massUnitWord) {
    // An invalid choice returns before anything is read or written, so this driver's Sd is left
    // untouched.
    if (confIndex < 0 || confIndex > 3 || bobine < 0 || bobine > 1) return std::nullopt;

    // 1. Copy the parameters.
    clsLoudspeaker target;
    // Every entry goes through SetParameter, so the copy's entry 0 passes CheckType; the curves
    // follow at the end.
    for (int i = 0; i <= parameter::Last; ++i) target.SetParameter(i, Parameter(i));

    // 2. The name tells the added resistance and mass.
    target.SetName(Name() + " - Ra=" + TrimSpaces(SingleText(ra) + " ohm Ma=" + SingleText(ma)) + " " + massUnitWord);

    // 3. Source values.
    const float re = ParameterSingle(parameter::Re);
    const float le = ParameterSingle(parameter::Le);
    const float mms = ParameterSingle(parameter::Mms);
    const float cms = ParameterSingle(parameter::Cms);
    const float fs = ParameterSingle(parameter::Fs);
    const float bl = ParameterSingle(parameter::Bxl);
    const float qes = ParameterSingle(parameter::Qes);
    const float qms = ParameterSingle(parameter::Qms);
    const float d = ParameterSingle(parameter::D);
    float sd = ParameterSingle(parameter::Sd);
    const float vas = ParameterSingle(parameter::Vas);
    const float spl = ParameterSingle(parameter::Spl);
    float magnetVolume = 0.0f;
    // MagnetVolume is read from its text with ParseNumber rather than through ParameterSingle.
    Checked(ParseNumber(Parameter(parameter::MagnetVolume).toText())).StoreTo(magnetVolume);
    if (sd == 0.0f) {
        (Checked(kPi) * (d / 20.0) * (d / 20.0)).StoreTo(sd);
        // Sd in cm2 from D in mm is pi (D/20)^2, so D 100 mm gives about 78.5 cm2. It is written
        // into this driver too, not only used for the copy.
        SetParameter(parameter::Sd, Variant(sd));
    }

    // 4. Scaling of the arrangement; Qes' and Spl' are first values.
    float reC = re, leC = le, blC = bl, splC = spl, raC = ra, cmsC = cms, mmsC = mms, dC = d, sdC = sd,
          vasC = vas, qesC = qes, maC = ma, mvC = magnetVolume;
    auto scale = [](float& value, double factor) { (Checked(value) * factor).StoreTo(value); };
    const bool series = bobine == 1;
    switch (confIndex) {
        case 1:  // two drivers side by side
        case 2:  // two drivers isobaric
            // Two drivers wired in series double Re, Le and the added resistance, and in parallel
            // they halve them. For two drivers the mass and added mass always double and Cms
            // halves.
            scale(reC, series ? 2.0 : 0.5);
            scale(leC, series ? 2.0 : 0.5);
            if (series) scale(blC, 2.0);
            scale(raC, series ? 2.0 : 0.5);
            scale(cmsC, 0.5);
            scale(mmsC, 2.0);
            scale(maC, 2.0);
            // Side by side the area doubles, so Sd, Vas and magnet volume double and the diameter
            // grows by 1.41, the factor of a doubled area.
            if (confIndex == 1) {
                if (!series) (Checked(splC) + 6.0).StoreTo(splC);
                scale(dC, 1.41);
                scale(sdC, 2.0);
                scale(vasC, 2.0);
                scale(mvC, 2.0);
            } else {
                // In the isobaric pair Sd stays that of one driver and Vas halves.
                if (series) (Checked(splC) - 6.0).StoreTo(splC);
                scale(vasC, 0.5);
            }
            break;
        case 3:  // one driver with two voice coils
            scale(reC, series ? 2.0 : 0.5);
            // Series coils double Bl and quadruple Le, while Mms, Cms and Sd stay those of the
            // single driver.
            if (series) {
                scale(leC, 4.0);
                scale(blC, 2.0);
            } else {
                (Checked(splC) + 6.0).StoreTo(splC);
            }
            scale(raC, series ? 2.0 : 0.5);
            scale(qesC, 0.5);
            break;
        default:
            break;
    }

    // 5. The configured driver with the added resistance and mass.
    float reT = 0.0f, mT = 0.0f, fsC = 0.0f, qmsC = 0.0f, qtsC = 0.0f;
    (Checked(reC) + raC).StoreTo(reT);
    (Checked(mmsC) + maC).StoreTo(mT);
    // Added mass lowers Fs by sqrt(Mms/M): Fs 40 Hz, Mms 20 g and Ma 5 g give M 25 g and Fs' 35.8
    // Hz, and Qms grows by Fs'·M/(Fs·Mms), here 1.118. Qes is 2 pi Fs' M Re' / Bl'^2, the 1000
    // turning grams into kilograms.
    Sqrt(Checked(fs) * fs * mmsC / mT).StoreTo(fsC);
    (Checked(qms) * fsC * mT / (Checked(fs) * mmsC)).StoreTo(qmsC);
    (Checked(2.0 * kPi) * fsC * mT * reT / (Checked(blC) * blC * 1000.0)).StoreTo(qesC);
    (Checked(1.0) / (Checked(1.0) / qesC + Checked(1.0) / qmsC)).StoreTo(qtsC);
    // Pressure at 1 m for 2.83 V is V rho Bl Sd / (Re M 2 pi). With Sd in cm2 and M in g the ratio
    // Sd/M is ten times its SI value, hence the division by 10. The level worked out here replaces
    // the Spl scaled above.
    const Checked p = Checked(kVoltage) * kRho * blC * sdC / (Checked(reT) * mT * 2.0 * kPi) / 10.0;
    (Checked(20.0) * Log10(p / kReferencePressure)).StoreTo(splC);

    // 6. Write the configured values.
    target.SetParameter(parameter::Re, Variant(reT));
    target.SetParameter(parameter::Mms, Variant(mT));
    target.SetParameter(parameter::Bxl, Variant(blC));
    target.SetParameter(parameter::Qes, Variant(qesC));
    target.SetParameter(parameter::Qms, Variant(qmsC));
    target.SetParameter(parameter::Qts, Variant(qtsC));
    target.SetParameter(parameter::Sd, Variant(sdC));
    target.SetParameter(parameter::Spl, Variant(splC));
    target.SetParameter(parameter::Fs, Variant(fsC));
    target.SetParameter(parameter::Le, Variant(leC));
    target.SetParameter(parameter::Cms, Variant(cmsC));
    target.SetParameter(parameter::D, Variant(dC));
    target.SetParameter(parameter::Vas, Variant(vasC));
    target.SetParameter(parameter::MagnetVolume, Variant(mvC));

    // 7. The measured curves go with the driver.
    target.curves_ = curves_;
    return target;
}

}  // namespace zeph
