/*
 * Holds a driver as clsLoudspeaker: its parameters are Variants indexed by the numbers of the name
 * and unit table, and its four stored curves run over the frequency grid. ComputesParameters
 * completes the Thiele/Small values in data-sheet or measured mode. It copies them as singles into
 * a TsValues, runs the named steps on that copy through Checked arithmetic, whose StoreTo leaves
 * its target unchanged when a step fails, and writes the copy back only when the Q values agree.
 * ComputesConfiguration builds the single driver equivalent to two drivers or two coils. The model
 * functions write impedance, response and off-axis curves into a caller's array or into a target
 * with its own frequency axis.
 */
#include "data/loudspeaker.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "common/rounding.h"
#include "common/text_case.h"
#include "data/checked_math.h"
#include "data/piston.h"
#include "data/transfer_functions.h"

namespace zeph {

namespace {

// A parameter's name, used in messages and for lookup by name, and its unit, used in captions.
struct ParameterInfo {
    std::string_view name;
    std::string_view unit;
};

// Indexed by parameter number, so each entry's place must match the numbering in the parameter
// namespace.
constexpr std::array<ParameterInfo, parameter::Count> kParameterTable = {{
    {"Type", ""},           {"Name", ""},           {"Text2", ""},           {"Zn", "ohm"},
    {"Dn", "mm"},           {"Df", "mm"},           {"Pt", "mm"},            {"Date", ""},
    {"Text8", ""},          {"D", "mm"},            {"Xmx", "mm"},           {"Fs", "Hz"},
    {"Re", "ohm"},          {"ZFLe", "ohm"},        {"Mms", "g"},            {"Vas", "dm³"},
    {"Cms", "mm/N"},        {"Qts", ""},            {"Qes", ""},             {"Qms", ""},
    {"Bxl", "T·m"},         {"Spl", "dB"},          {"Le", "mH"},            {"FLe", "kHz"},
    {"Zo", "ohm"},          {"Z12", "ohm"},         {"F1", "Hz"},            {"F2", "Hz"},
    {"MaTest", "g"},        {"FMa", "Hz"},          {"Sd", "cm²"},           {"Qa", ""},
    {"Fa", "Hz"},           {"Slope", "dB/octave"}, {"Notes", ""},           {"Reserved35", ""},
    {"Reserved36", ""},     {"Am", "mm"},           {"Dm", "mm"},            {"Offset", "mm"},
    {"DoubleCoil", ""},     {"Sd2Cms", "m²·m²·mm/N"}, {"FJoinResponse", "Hz"}, {"Dfl", "mm"},
    {"Sfl", "mm"},          {"MagnetVolume", "dm³"}, {"FJoinImpedance", "Hz"}, {"Width", "mm"},
    {"OffAxisAngle", "degrees"}, {"PMax", "W"},     {"CurvesPresent", ""},
}};

// Both bounds are inclusive.
bool InRange(int index, int last) { return index >= 0 && index <= last; }

using constants::kPi;
// Air and drive constants, held in single precision like the stored values.
constexpr double kRho = static_cast<double>(constants::kAirDensitySingle);  // kg/m3
constexpr double kC = static_cast<double>(constants::kSpeedOfSound);        // m/s
// Like the air density, these are singles widened to double, so 2.83f and 0.00002f enter as their
// nearest single values, not as the exact decimals.
constexpr double kVoltage = static_cast<double>(2.83f);       // V
constexpr double kReferencePressure = static_cast<double>(0.00002f);  // Pa

}  // namespace

std::string_view SpeakerParameterName(int index) {
    return InRange(index, parameter::Last) ? kParameterTable[static_cast<unsigned>(index)].name : std::string_view();
}

std::string_view SpeakerParameterUnit(int index) {
    return InRange(index, parameter::Last) ? kParameterTable[static_cast<unsigned>(index)].unit : std::string_view();
}

// A case-insensitive ASCII match on the whole name: "sd" and "SD" both give Sd's index, and no
// match gives -1.
int SpeakerParameterIndex(std::string_view name) {
    for (int i = 0; i <= parameter::Last; ++i) {
        std::string_view candidate = kParameterTable[static_cast<unsigned>(i)].name;
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < name.size() && same; ++k) {
            same = std::tolower(static_cast<unsigned char>(candidate[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        }
        if (same) return i;
    }
    return -1;
}

clsLoudspeaker::clsLoudspeaker() = default;

Variant clsLoudspeaker::Parameter(int index) const {
    // An index outside the table reads as False rather than failing.
    if (!InRange(index, parameter::Last)) return Variant(false);
    return parameters_[static_cast<unsigned>(index)];
}

void clsLoudspeaker::SetParameter(int index, const Variant& value) {
    if (!InRange(index, parameter::Last)) return;
    parameters_[static_cast<unsigned>(index)] = value;
    // A new type is brought back into 0..4 at once through CheckType.
    if (index == parameter::Type) CheckType();
}

float clsLoudspeaker::ParameterSingle(int index) const {
    // Read in place, without the copy Parameter returns; out of range it
    // reads as Parameter's False there, 0.
    if (!InRange(index, parameter::Last)) return 0.0f;
    return ReadSingle(parameters_[static_cast<unsigned>(index)]);
}

// Type 0 divides the coil term by 1000 and any other type by 100; ImpedanceModel builds its coil
// factor with this divisor.
double clsLoudspeaker::LeTermDivisor() const { return ParameterSingle(parameter::Type) == 0.0f ? 1000.0 : 100.0; }

std::string clsLoudspeaker::Name() const { return parameters_[parameter::Name].toText(); }

void clsLoudspeaker::SetName(const std::string& name) { parameters_[parameter::Name] = Variant(name); }

bool clsLoudspeaker::CurvesPresent() const {
    // A truth value counts as it is, and a number counts when it is not 0.
    const Variant& v = parameters_[parameter::CurvesPresent];
    if (auto b = v.boolIf()) return *b;
    if (v.isNumeric()) return v.toDouble() != 0.0;
    // A text or a date reads as its number; empty and null are "not given".
    return v.toDouble() != 0.0;
}

float clsLoudspeaker::Curve(int curve, int point) const {
    // Outside the curves or the grid, the value is 0.
    if (!InRange(curve, stored_curve::Last) || !InRange(point, kGridLast)) return 0.0f;
    return curves_[static_cast<unsigned>(curve)][static_cast<unsigned>(point)];
}

void clsLoudspeaker::SetCurve(int curve, int point, float value) {
    // Writes outside the curves or the grid are ignored.
    if (!InRange(curve, stored_curve::Last) || !InRange(point, kGridLast)) return;
    curves_[static_cast<unsigned>(curve)][static_cast<unsigned>(point)] = value;
}

const std::array<float, kGridPoints>& clsLoudspeaker::CurveColumn(int curve) const {
    // A bad index gets this shared column of zeros, so the caller always receives a valid
    // reference.
    static const std::array<float, kGridPoints> kNoCurve{};
    if (!InRange(curve, stored_curve::Last)) return kNoCurve;
    return curves_[static_cast<unsigned>(curve)];
}

void clsLoudspeaker::ClearCurves() {
    for (std::array<float, kGridPoints>& column : curves_) column.fill(0.0f);
}

float clsLoudspeaker::Frequency(int point) const {
    // The point is clamped to the grid, so -5 gives the first frequency and any point past the end
    // gives the last.
    if (point < 0) point = 0;
    if (point > kGridLast) point = kGridLast;
    return GridFrequency(point);
}

int clsLoudspeaker::FrequencyIndex(float frequency) {
    const auto& grid = FrequencyGrid();
    // Returns the first grid point at or above the frequency. A frequency above the whole grid, or
    // NaN, gives kGridPoints, one past the last point, which must not be used as an index.
    for (int i = 0; i <= kGridLast; ++i) {
        if (grid[static_cast<unsigned>(i)] >= frequency) return i;
    }
    return kGridPoints;
}

bool clsLoudspeaker::BoxDesignable() const {
    // All three must be positive; a value not given is 0 and fails the test.
    return ParameterSingle(parameter::Fs) > 0 && ParameterSingle(parameter::Qts) > 0 &&
           ParameterSingle(parameter::Vas) > 0;
}

bool clsLoudspeaker::SameParameters(const clsLoudspeaker& other) const {
    for (int i = 0; i <= parameter::Last; ++i)
        if (!(Parameter(i) == other.Parameter(i))) return false;
    return true;
}

clsLoudspeaker clsLoudspeaker::Copy() const {
    // Every entry and every curve point as it is; the type then as storing
    // it reads it (CheckType looks at the type alone).
    clsLoudspeaker copy(*this);
    copy.CheckType();
    return copy;
}

void clsLoudspeaker::CheckType() {
    // Empty or null becomes 0. A text or date is read as a number and, when within 0..4, stored as
    // its whole part, so the text "2.7" becomes 2. A number within 0..4 is kept as it is, 2.7
    // included. Any value outside 0..4, or NaN, becomes 0.
    Variant& type = parameters_[parameter::Type];
    bool reset = false;
    if (type.isEmpty() || type.isNull()) {
        reset = true;
    } else if (type.textIf() != nullptr || type.dateIf() != nullptr) {
        // A text keeps the driver type only when it reads as a type number.
        const double v = type.toDouble();
        if (v < 0.0 || v > 4.0 || std::isnan(v)) {
            reset = true;
        } else {
            type = Variant(static_cast<std::int32_t>(std::floor(v)));
        }
    } else {
        const double v = type.toDouble();
        reset = v < 0.0 || v > 4.0 || std::isnan(v);
    }
    if (reset) type = Variant(0);
}

void clsLoudspeaker::ComputesSd() {
    // D is in mm. With a width, the area is width times D over 100, a rectangle in cm². Without
    // one, it is a circle of radius D/20 cm, so D = 200 mm gives pi × 10 × 10 = 314.16 cm².
    const double d = ParameterSingle(parameter::D);
    const double width = ParameterSingle(parameter::Width);
    float sd = 0.0f;
    if (width > 0.0) {
        (Checked(width) * d / 100.0).StoreTo(sd);
    } else {
        (Checked(kPi) * (d / 20.0) * (d / 20.0)).StoreTo(sd);
    }
    // When the product fails its check, Sd is stored as 0.
    parameters_[parameter::Sd] = Variant(sd);
}

void clsLoudspeaker::ComputesMagnetVolume() {
    // Dm and Am are read from their texts. pi × (Dm/2)² × Am in mm³, divided by 1e6, gives dm³: Dm
    // 100 and Am 20 give 0.157.
    const double dm = ParseNumber(parameters_[parameter::Dm].toText());
    const double am = ParseNumber(parameters_[parameter::Am].toText());
    float volume = 0.0f;
    (Checked(kPi) * (dm / 2.0) * (dm / 2.0) * am / 1000000.0).StoreTo(volume);
    parameters_[parameter::MagnetVolume] = Variant(volume);
}

void clsLoudspeaker::ComputersDoubleCoilParameters(int coilIndex) {
    // Only 0..2 are taken; 0 clears the flag and changes no value.
    if (coilIndex < 0 || coilIndex > 2) return;
    if (coilIndex == 0) {
        parameters_[parameter::DoubleCoil] = Variant(false);
        return;
    }
    float re = ParameterSingle(parameter::Re);
    float le = ParameterSingle(parameter::Le);
    float bl = ParameterSingle(parameter::Bxl);
    float qes = ParameterSingle(parameter::Qes);
    float qts = ParameterSingle(parameter::Qts);
    float spl = ParameterSingle(parameter::Spl);
    const float qms = ParameterSingle(parameter::Qms);

    parameters_[parameter::DoubleCoil] = Variant(true);
    // 1 (series) doubles Re and drops Spl by 6 dB; 2 (parallel) halves Re, quarters Le and halves
    // Bl. Both double Qes and work Qts out again from it and Qms: Qes 0.4 and Qms 4 give Qes 0.8
    // and Qts 3.2/4.8 = 0.667.
    if (coilIndex == 1) {
        (Checked(re) * 2.0).StoreTo(re);
    } else {
        (Checked(re) / 2.0).StoreTo(re);
        (Checked(le) / 4.0).StoreTo(le);
        (Checked(bl) / 2.0).StoreTo(bl);
    }
    (Checked(qes) * 2.0).StoreTo(qes);
    (Checked(qes) * qms / (Checked(qes) + qms)).StoreTo(qts);
    if (coilIndex == 1) (Checked(spl) - 6.0).StoreTo(spl);

    // Only the values each mode changes are stored back; Qms is not changed.
    parameters_[parameter::Re] = Variant(re);
    if (coilIndex == 2) {
        parameters_[parameter::Le] = Variant(le);
        parameters_[parameter::Bxl] = Variant(bl);
    }
    parameters_[parameter::Qes] = Variant(qes);
    parameters_[parameter::Qts] = Variant(qts);
    if (coilIndex == 1) parameters_[parameter::Spl] = Variant(spl);
}

// ---------------------------------------------------------------------------
// Completing a driver's Thiele/Small parameters from the values it has

namespace {

// The Qms taken when a pair without it leaves it at 0.
constexpr float kDefaultQms = 5.0f;

// A staged copy, all singles, of the values the completion reads and writes; s is stored as
// Sd2Cms.
struct TsValues {
    float d, sd, xmx, fle, zfle, le, re, zn, qms, qts, qes, zo, fs, f1, f2, maTest, fma, mms, cms, vas, bl, spl;
    float s = 0.0f;  // (Sd/10000)^2 * Cms
};

// The named sub-steps; each leaves its target as it was when it fails.
void QmsFromQ(TsValues& v) { Abs(Checked(1.0) / (Checked(1.0) / v.qts - Checked(1.0) / v.qes)).StoreTo(v.qms); }
// Qts from Qms and Qes in parallel: 1/Qts = 1/Qms + 1/Qes.
void QtsFromQ(TsValues& v) { (Checked(1.0) / (Checked(1.0) / v.qms + Checked(1.0) / v.qes)).StoreTo(v.qts); }
// Qes = 2π·Fs·Mms·Re / Bl². Mms is in g, so the 1000 under Bl² turns it into kg.
void QesFromBl(TsValues& v) {
    (Checked(2.0 * kPi) * v.fs * v.mms * v.re / (Checked(v.bl) * v.bl * 1000.0)).StoreTo(v.qes);
}
// From Qes and Fs = 1/(2π√(Mms·Cms)): Bl⁴ = (Re/Qes)²·Mms/Cms, where the g and mm/N scalings
// cancel in Mms/Cms. It needs Cms, so the mass step must run first.
void BlFromQes(TsValues& v) {
    const Checked ratio = Checked(v.re) / v.qes;
    Pow(ratio * ratio * v.mms / v.cms, 0.25).StoreTo(v.bl);
}
// The inverse of SplFromBl: the pressure of the level, times 10 to undo the unit factor, solved
// for Bl.
void BlFromSpl(TsValues& v) {
    const Checked p = Pow(10.0, Checked(v.spl) / 20.0) * kReferencePressure;
    (Checked(10.0) * p * 2.0 * kPi * v.re * v.mms / (Checked(kVoltage) * kRho * v.sd)).StoreTo(v.bl);
}
// The pressure is 2.83 V·ρ·Bl·Sd / (2π·Re·Mms). The /10 comes from Sd going from cm² to m² and Mms
// from g to kg. The level is then in dB against 20 µPa.
void SplFromBl(TsValues& v) {
    const Checked p = Checked(kVoltage) * kRho * v.bl * v.sd / (Checked(2.0 * kPi) * v.re * v.mms) / 10.0;
    (Checked(20.0) * Log10(p / kReferencePressure)).StoreTo(v.spl);
}

// Each value is read as a single, so a value not given is 0.
TsValues ReadTsValues(const clsLoudspeaker& spk) {
    auto p = [&spk](int index) { return spk.ParameterSingle(index); };
    return {.d = p(parameter::D), .sd = p(parameter::Sd), .xmx = p(parameter::Xmx), .fle = p(parameter::FLe),
            .zfle = p(parameter::ZFLe), .le = p(parameter::Le), .re = p(parameter::Re), .zn = p(parameter::Zn),
            .qms = p(parameter::Qms), .qts = p(parameter::Qts), .qes = p(parameter::Qes), .zo = p(parameter::Zo),
            .fs = p(parameter::Fs), .f1 = p(parameter::F1), .f2 = p(parameter::F2), .maTest = p(parameter::MaTest),
            .fma = p(parameter::FMa), .mms = p(parameter::Mms), .cms = p(parameter::Cms), .vas = p(parameter::Vas),
            .bl = p(parameter::Bxl), .spl = p(parameter::Spl)};
}

// The area from the diameter, or the diameter from the area, whichever is 0.
void AreaOrDiameter(TsValues& v) {
    // The diameter is in mm and the area in cm², with a radius of D/20 cm; when both are 0, both
    // stay 0.
    if (v.sd == 0.0f) (Checked(kPi) * (v.d / 20.0) * (v.d / 20.0)).StoreTo(v.sd);
    if (v.d == 0.0f) (Checked(20.0) * Sqrt(Checked(v.sd) / kPi)).StoreTo(v.d);
}

// The coil's impedance at FLe (1 kHz unless given) from Le, or Le from a
// given impedance (never below Re); and the nominal impedance, when it is
// 0, from Re.
void CoilImpedance(TsValues& v) {
    // FLe is in kHz and Le in mH, so 2π·f·L comes out in ohm: Re 6 and Le 0.5 give a reactance of
    // 3.14 and ZFLe = √(36 + 9.87) = 6.77.
    if (v.fle == 0.0f) v.fle = 1.0f;
    if (v.zfle == 0.0f) {
        const Checked x = Checked(2.0 * kPi) * v.fle * v.le;
        Sqrt(Checked(v.re) * v.re + x * x).StoreTo(v.zfle);
    } else {
        // Held at Re so the root below never takes a negative number; ZFLe equal to Re gives Le 0.
        if (v.zfle < v.re) v.zfle = v.re;
        (Sqrt(Checked(v.zfle) * v.zfle - Checked(v.re) * v.re) / (Checked(2.0 * kPi) * v.fle)).StoreTo(v.le);
    }
    // Re 6 gives Zn 8.
    if (v.zn == 0.0f) Int(Checked(v.re) * 4.0 / 3.0).StoreTo(v.zn);
}

// Data-sheet mode: mass, compliance and Vas from the first of Mms, Vas and
// Cms that is given.
void MassAndCompliance(TsValues& v) {
    // Sd² is in m⁴; ρc² times Sd²·Cms (Cms in mm/N) comes out in dm³, the unit of Vas.
    const Checked sdSquared = (Checked(v.sd) / 10000.0) * (Checked(v.sd) / 10000.0);
    const double airStiffness = kC * kC * kRho;
    const Checked omegaSquared = (Checked(2.0 * kPi) * v.fs) * (Checked(2.0 * kPi) * v.fs);
    // The first given of Mms, Vas and Cms wins, in that order; when none is given, all three stay
    // as they were.
    if (v.mms > 0.0f) {
        (Checked(1000000.0) / (omegaSquared * v.mms)).StoreTo(v.cms);
        (sdSquared * v.cms).StoreTo(v.s);
        (Checked(airStiffness) * v.s).StoreTo(v.vas);
    } else if (v.vas > 0.0f) {
        (Checked(v.vas) / airStiffness).StoreTo(v.s);
        (Checked(v.s) / sdSquared).StoreTo(v.cms);
        (Checked(1000000.0) / (omegaSquared * v.cms)).StoreTo(v.mms);
    } else if (v.cms > 0.0f) {
        (sdSquared * v.cms).StoreTo(v.s);
        (Checked(airStiffness) * v.s).StoreTo(v.vas);
        (Checked(1000000.0) / (omegaSquared * v.cms)).StoreTo(v.mms);
    }
}

// Data-sheet mode: the Q values, force factor and sensitivity from the
// first pair of them that is known; false when none is or they disagree.
bool QualityFromFirstKnownPair(TsValues& v) {
    // A pair counts only when both values are positive. The branches are tried in the order
    // written, so Qts with Qes wins over every later pair, and each branch works out the other
    // values from its pair, overwriting any that were given.
    auto known = [](float a, float b) { return a > 0.0f && b > 0.0f; };
    if (known(v.qts, v.qes)) {
        QmsFromQ(v);
        BlFromQes(v);
        SplFromBl(v);
    } else if (known(v.qts, v.qms)) {
        (Checked(1.0) / (Checked(1.0) / v.qts - Checked(1.0) / v.qms)).StoreTo(v.qes);
        BlFromQes(v);
        SplFromBl(v);
    } else if (known(v.qts, v.bl)) {
        QesFromBl(v);
        QmsFromQ(v);
        SplFromBl(v);
    } else if (known(v.qts, v.spl)) {
        BlFromSpl(v);
        QesFromBl(v);
        QmsFromQ(v);
        SplFromBl(v);
    } else if (known(v.qes, v.qms)) {
        QtsFromQ(v);
        BlFromQes(v);
        SplFromBl(v);
    } else if (known(v.qes, v.bl)) {
        // A Qms of 0 here becomes 5 so that Qts can be worked out.
        if (v.qms == 0.0f) v.qms = kDefaultQms;
        QtsFromQ(v);
        SplFromBl(v);
    } else if (known(v.qes, v.spl)) {
        BlFromSpl(v);
        if (v.qms == 0.0f) v.qms = kDefaultQms;
        QtsFromQ(v);
    } else if (known(v.qms, v.bl)) {
        QesFromBl(v);
        QtsFromQ(v);
        SplFromBl(v);
    } else if (known(v.qms, v.spl)) {
        BlFromSpl(v);
        QesFromBl(v);
        QtsFromQ(v);
    } else {
        // No known pair: false, and nothing of the copy is written.
        return false;
    }
    // Even with every step done, the result is QValuesAgree's verdict on the three Q values.
    return QValuesAgree(v.qts, v.qes, v.qms);
}

// The impedance-measurement values that belong to the Q values: the two
// frequencies where |Z| = sqrt(Re * Zo), lower into `f1`, upper into `f2`.
// False when they cannot be worked out.
bool F1F2FromQ(const TsValues& v, float& f1, float& f2) {
    // Zo = Re·Qms/Qts, since Qms/Qts = 1 + Qms/Qes.
    const Checked zo = Checked(v.re) * v.qms / v.qts;
    const Checked bandwidth = Checked(v.fs) / v.qts * Sqrt(Checked(v.re) / zo);
    // F1 and F2 are the roots with F2 − F1 equal to the bandwidth and F1·F2 = Fs²: Fs 50 and a
    // bandwidth of 20 give F2 = (20 + √10400)/2 = 60.99 and F1 = 40.99.
    const Checked upper = (bandwidth + Sqrt(bandwidth * bandwidth + Checked(4.0) * v.fs * v.fs)) / 2.0;
    const Checked lower = upper - bandwidth;
    // F2 is stored only when F1 was; Zo itself is not kept.
    return lower.StoreTo(f1) && upper.StoreTo(f2);
}

// Measured mode: the Q values from F1, F2, Zo and Re, the moving mass from
// the added test mass and the frequency it gives, then the compliance, the
// force factor and the sensitivity; false when the Q values disagree.
bool FromImpedanceMeasurement(TsValues& v) {
    // t = Fs/(F2 − F1). Fs 50, F1 40, F2 62.5, Re 6 and Zo 54 give t 2.22 and √(Zo/Re) 3, so Qms
    // is 6.67, Qts 0.741 and Qes 1/(1.35 − 0.15) = 0.833.
    float t = 0.0f;
    (Checked(v.fs) / (Checked(v.f2) - v.f1)).StoreTo(t);
    (Checked(t) * Sqrt(Checked(v.zo) / v.re)).StoreTo(v.qms);
    (Checked(t) * Sqrt(Checked(v.re) / v.zo)).StoreTo(v.qts);
    (Checked(1.0) / (Checked(1.0) / v.qts - Checked(1.0) / v.qms)).StoreTo(v.qes);
    // The added-mass method: a test mass Ma lowers Fs to FMa, so Mms = Ma/((Fs/FMa)² − 1). A 10 g
    // mass that takes 50 Hz to 40 Hz gives 10/0.5625 = 17.8 g.
    const Checked ratio = Checked(v.fs) / v.fma;
    (Checked(v.maTest) / (ratio * ratio - 1.0)).StoreTo(v.mms);
    (Checked(1000000.0) / (Checked(4.0 * kPi * kPi) * v.fs * v.fs * v.mms)).StoreTo(v.cms);
    BlFromQes(v);
    SplFromBl(v);
    return QValuesAgree(v.qts, v.qes, v.qms);
}

// Writes back through SetParameter. FLe, F1, F2, MaTest and FMa are not written here, so an FLe
// set to 1 by default is not stored.
void WriteTsValues(clsLoudspeaker& spk, const TsValues& v) {
    spk.SetParameter(parameter::Sd, Variant(v.sd));
    spk.SetParameter(parameter::D, Variant(v.d));
    spk.SetParameter(parameter::Xmx, Variant(v.xmx));
    spk.SetParameter(parameter::ZFLe, Variant(v.zfle));
    spk.SetParameter(parameter::Le, Variant(v.le));
    spk.SetParameter(parameter::Re, Variant(v.re));
    spk.SetParameter(parameter::Zn, Variant(v.zn));
    spk.SetParameter(parameter::Qms, Variant(v.qms));
    spk.SetParameter(parameter::Qts, Variant(v.qts));
    spk.SetParameter(parameter::Qes, Variant(v.qes));
    spk.SetParameter(parameter::Zo, Variant(v.zo));
    spk.SetParameter(parameter::Fs, Variant(v.fs));
    spk.SetParameter(parameter::Mms, Variant(v.mms));
    spk.SetParameter(parameter::Cms, Variant(v.cms));
    spk.SetParameter(parameter::Vas, Variant(v.vas));
    spk.SetParameter(parameter::Sd2Cms, Variant(v.s));
    spk.SetParameter(parameter::Bxl, Variant(v.bl));
    spk.SetParameter(parameter::Spl, Variant(v.spl));
}

}  // namespace

bool clsLoudspeaker::ComputesParameters(bool measuredMode) {
    TsValues v = ReadTsValues(*this);

    // Steps of both modes.
    AreaOrDiameter(v);
    // The area must exist before the mass step and the sensitivity use it. The magnet volume is
    // stored straight into the driver, so it is kept even when the completion below returns false.
    ComputesMagnetVolume();
    CoilImpedance(v);

    if (!measuredMode) {
        MassAndCompliance(v);
        // On false, nothing of the staged copy is written.
        if (!QualityFromFirstKnownPair(v)) return false;
        float f1 = 0.0f, f2 = 0.0f;
        // F1 and F2 are stored before the agreed values, and only when both could be worked out.
        if (F1F2FromQ(v, f1, f2)) {
            SetParameter(parameter::F1, Variant(f1));
            SetParameter(parameter::F2, Variant(f2));
        }
    } else if (!FromImpedanceMeasurement(v)) {
        return false;
    }
    WriteTsValues(*this, v);
    return true;
}

// ---------------------------------------------------------------------------
// The equivalent single driver of a driver arrangement

namespace {

// A single-precision number in its shortest form, with the locale's decimal
// separator ("0,5", "10", "1E-05").
std::string SingleText(float value) {
    // to_chars in general form with no precision gives the shortest text that reads back as the
    // same single. Then '.' becomes the locale's separator and 'e' becomes 'E', so 0.5 gives "0,5"
    // where the separator is a comma, and 1e-05 gives "1E-05".
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    std::string text(buffer, result.ptr);
    for (char& ch : text) {
        if (ch == '.') ch = LocaleDecimalSeparator();
        if (ch == 'e') ch = 'E';
    }
    return text;
}

// The values of a driver arrangement, scaled from those of its one driver.
struct ArrangementValues {
    // Ra and Ma, the added resistance and mass, are scaled along with the drivers' own values.
    float re, le, bl, spl, ra, cms, mms, d, sd, vas, qes, ma, magnetVolume;
};

// The scaling of an arrangement (confIndex 1 side by side, 2 isobaric, 3 two
// voice coils; 0 changes nothing), its coils in series or in parallel; Qes
// and Spl come out as first values.
void ScaleForArrangement(ArrangementValues& v, int confIndex, bool series) {
    // A product that fails its check leaves the value unscaled.
    auto scale = [](float& value, double factor) { (Checked(value) * factor).StoreTo(value); };
    switch (confIndex) {
        case 1:  // two drivers side by side
        case 2:  // two drivers isobaric
            // Coils in series double Re, Le and Ra and also double Bl; in parallel they halve the
            // first three and keep Bl. Two drivers always halve Cms and double Mms and Ma.
            scale(v.re, series ? 2.0 : 0.5);
            scale(v.le, series ? 2.0 : 0.5);
            if (series) scale(v.bl, 2.0);
            scale(v.ra, series ? 2.0 : 0.5);
            scale(v.cms, 0.5);
            scale(v.mms, 2.0);
            scale(v.ma, 2.0);
            // Side by side doubles Sd, Vas and the magnet volume and scales D by 1.41, about √2
            // for the doubled area; in parallel the level rises 6 dB.
            if (confIndex == 1) {
                if (!series) (Checked(v.spl) + 6.0).StoreTo(v.spl);
                scale(v.d, 1.41);
                scale(v.sd, 2.0);
                scale(v.vas, 2.0);
                scale(v.magnetVolume, 2.0);
            } else {
                // Isobaric halves Vas and keeps Sd; in series the level falls 6 dB.
                if (series) (Checked(v.spl) - 6.0).StoreTo(v.spl);
                scale(v.vas, 0.5);
            }
            break;
        case 3:  // one driver with two voice coils
            // Two coils double or halve Re and Ra and halve Qes. In series, Le quadruples and Bl
            // doubles; in parallel, the level rises 6 dB.
            scale(v.re, series ? 2.0 : 0.5);
            if (series) {
                scale(v.le, 4.0);
                scale(v.bl, 2.0);
            } else {
                (Checked(v.spl) + 6.0).StoreTo(v.spl);
            }
            scale(v.ra, series ? 2.0 : 0.5);
            scale(v.qes, 0.5);
            break;
        // Configuration 0 leaves the values as they are.
        default:
            break;
    }
}

}  // namespace

std::optional<clsLoudspeaker> clsLoudspeaker::ComputesConfiguration(int confIndex, int bobine, float ra, float ma,
                                                                    const std::string& massUnitWord) {
    // An arrangement or coil wiring out of range gives nothing.
    if (confIndex < 0 || confIndex > 3 || bobine < 0 || bobine > 1) return std::nullopt;

    // 1. Copy the parameters.
    clsLoudspeaker target;
    // Copied through SetParameter, so the copied type goes through CheckType.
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
    // The magnet volume is read from its text; when Checked refuses the value, it stays 0.
    Checked(ParseNumber(Parameter(parameter::MagnetVolume).toText())).StoreTo(magnetVolume);
    // A missing area is worked out from D and is also written into this driver, not only into the
    // result.
    if (sd == 0.0f) {
        (Checked(kPi) * (d / 20.0) * (d / 20.0)).StoreTo(sd);
        SetParameter(parameter::Sd, Variant(sd));
    }

    // 4. Scaling of the arrangement; Qes' and Spl' are first values.
    ArrangementValues scaled{re, le, bl, spl, ra, cms, mms, d, sd, vas, qes, ma, magnetVolume};
    // bobine 1 wires the coils in series.
    ScaleForArrangement(scaled, confIndex, bobine == 1);

    // 5. The configured driver with the added resistance and mass.
    float reT = 0.0f, mT = 0.0f, fsC = 0.0f, qmsC = 0.0f, qtsC = 0.0f;
    (Checked(scaled.re) + scaled.ra).StoreTo(reT);
    (Checked(scaled.mms) + scaled.ma).StoreTo(mT);
    // The added mass lowers the resonance by √(Mms'/(Mms' + Ma)): Fs 40, Mms' 20 g and Ma 5 g give
    // 40·√0.8 = 35.8 Hz. Qms scales with Fs·M, and Qes is worked out afresh from the new Re, mass
    // and Fs, replacing the scaled first value.
    Sqrt(Checked(fs) * fs * scaled.mms / mT).StoreTo(fsC);
    (Checked(qms) * fsC * mT / (Checked(fs) * scaled.mms)).StoreTo(qmsC);
    (Checked(2.0 * kPi) * fsC * mT * reT / (Checked(scaled.bl) * scaled.bl * 1000.0)).StoreTo(scaled.qes);
    (Checked(1.0) / (Checked(1.0) / scaled.qes + Checked(1.0) / qmsC)).StoreTo(qtsC);
    // The level is worked out again from the new Bl, Sd, Re and mass, as SplFromBl does, replacing
    // the scaled first value.
    const Checked p = Checked(kVoltage) * kRho * scaled.bl * scaled.sd / (Checked(reT) * mT * 2.0 * kPi) / 10.0;
    (Checked(20.0) * Log10(p / kReferencePressure)).StoreTo(scaled.spl);

    // 6. Write the configured values.
    target.SetParameter(parameter::Re, Variant(reT));
    target.SetParameter(parameter::Mms, Variant(mT));
    target.SetParameter(parameter::Bxl, Variant(scaled.bl));
    target.SetParameter(parameter::Qes, Variant(scaled.qes));
    target.SetParameter(parameter::Qms, Variant(qmsC));
    target.SetParameter(parameter::Qts, Variant(qtsC));
    target.SetParameter(parameter::Sd, Variant(scaled.sd));
    target.SetParameter(parameter::Spl, Variant(scaled.spl));
    target.SetParameter(parameter::Fs, Variant(fsC));
    target.SetParameter(parameter::Le, Variant(scaled.le));
    target.SetParameter(parameter::Cms, Variant(scaled.cms));
    target.SetParameter(parameter::D, Variant(scaled.d));
    target.SetParameter(parameter::Vas, Variant(scaled.vas));
    target.SetParameter(parameter::MagnetVolume, Variant(scaled.magnetVolume));

    // 7. The measured curves go with the driver.
    target.curves_ = curves_;
    return target;
}

// ---------------------------------------------------------------------------
// The driver's own impedance and response models, into arrays of the caller or into a target
// with a frequency axis of its own

namespace {

// Every model input is read once as a single; the Le divisor follows the type, and curvesPresent
// is the stored flag read as a number.
struct ModelInputs {
    float fs, qts, qms, spl, re, le, type, fa, qa, slope, offAxisAngle, d;
    double leDivisor;
    bool curvesPresent;

    explicit ModelInputs(const clsLoudspeaker& s)
        : fs(s.ParameterSingle(parameter::Fs)),
          qts(s.ParameterSingle(parameter::Qts)),
          qms(s.ParameterSingle(parameter::Qms)),
          spl(s.ParameterSingle(parameter::Spl)),
          re(s.ParameterSingle(parameter::Re)),
          le(s.ParameterSingle(parameter::Le)),
          type(s.ParameterSingle(parameter::Type)),
          fa(s.ParameterSingle(parameter::Fa)),
          qa(s.ParameterSingle(parameter::Qa)),
          slope(s.ParameterSingle(parameter::Slope)),
          offAxisAngle(s.ParameterSingle(parameter::OffAxisAngle)),
          d(s.ParameterSingle(parameter::D)),
          leDivisor(s.LeTermDivisor()),
          curvesPresent(s.ParameterSingle(parameter::CurvesPresent) != 0.0f) {}

    // The models run only when these five are all positive.
    bool Usable() const { return fs > 0 && qts > 0 && qms > 0 && spl > 0 && re > 0; }
};

// Impedance of the driver: Re, the motional impedance and, optionally, the
// lossy voice-coil term Re + K + jK.
class ImpedanceModel {
public:
    // Res = Re·(Qms/Qts − 1) is the motional resistance at resonance: Re 6, Qms 5 and Qts 0.5 give
    // 54, so |Z| at Fs is 60. The inverses are taken once and depend on Usable having found Fs and
    // Qms positive.
    explicit ImpedanceModel(const ModelInputs& in)
        : re_(in.re),
          res_(static_cast<float>(static_cast<double>(in.re) * (static_cast<double>(in.qms) / in.qts - 1.0))),
          invFs_(1.0f / in.fs),
          invQms_(1.0f / in.qms),
          // f * 8 * (pi * Le)^2 / k, k as the driver's kind gives it.
          coilFactor_(static_cast<float>(8.0 * (kPi * in.le) * (kPi * in.le) / in.leDivisor)) {}

    void At(float f, bool withCoil, float& magnitude, float& phaseDegrees) const {
        // Motional impedance |Zm| at angle phi = pi/2 - atan(w/u) (minus pi
        // when u < 0, 0 when u = 0), which is atan(u/w) since w > 0:
        // |Zm| cos(phi) = Res w^2 / (w^2 + u^2) and |Zm| sin(phi) = Res w u / (w^2 + u^2).
        const float r = f * invFs_;
        const float u = 1.0f - r * r;
        const float w = r * invQms_;
        // At f = Fs, u is 0, so x = Re + Res and y = 0: the magnitude is Zo and the phase 0.
        const float k = res_ * w / (w * w + u * u);
        float x = re_ + k * w;
        float y = k * u;
        if (withCoil) {
            // The coil term adds the same amount, (√(Re² + f·factor) − Re)/2, to the real and the
            // imaginary part, so it grows with f at a 45° angle.
            const float coil = (std::sqrt(re_ * re_ + f * coilFactor_) - re_) / 2.0f;
            x += coil;
            y += coil;
        }
        magnitude = std::sqrt(x * x + y * y);
        // atan of y/x gives a phase within ±90°.
        phaseDegrees = std::atan(y / x) * static_cast<float>(180.0 / kPi);
    }

private:
    float re_, res_, invFs_, invQms_, coilFactor_;
};

// Rounded half to even, then held to the 16-bit range.
int RoundedAngle(float angle) {
    const double r = RoundHalfEven(angle);
    if (r > 32767.0) return 32767;
    if (r < -32768.0) return -32768;
    return static_cast<int>(r);
}

// The grid and the writer of one destination: the driver's own grid and an
// array, or a target's frequency axis and curves.
struct ArrayTarget {
    SpeakerCurveArray& curves;
    // Points gives the last index, not the count, and the loops run up to it inclusive.
    int Points() const { return kGridLast; }
    float Frequency(int i) const { return GridFrequency(i); }
    // Search can give kGridPoints, one past the last point, for a frequency above the grid.
    int Search(float f) const { return clsLoudspeaker::FrequencyIndex(f); }
    double PointsPerOctave() const { return 30.0; }  // 0.3 * 500 points / 5 decades
    void Write(int column, int i, float v) { curves[static_cast<std::size_t>(column)][static_cast<std::size_t>(i)] = v; }
    float Read(int column, int i) const { return curves[static_cast<std::size_t>(column)][static_cast<std::size_t>(i)]; }
};

template <typename Target>
void ImpedanceInto(const clsLoudspeaker& spk, Target& target, int impedanceIndex, int phaseIndex) {
    // A negative impedance column skips the whole curve.
    if (impedanceIndex < 0) return;
    const ModelInputs in(spk);
    if (!in.Usable()) return;
    const ImpedanceModel model(in);
    const int n = target.Points();
    for (int x = 0; x <= n; ++x) {
        float magnitude = 0, phase = 0;
        // With stored curves, the coil term is left out and the stored impedance magnitude and
        // phase are added; without them, the model includes the coil term.
        model.At(target.Frequency(x), !in.curvesPresent, magnitude, phase);
        if (in.curvesPresent) {
            magnitude += spk.ImpedanceMod(x);
            phase += spk.ImpedanceArg(x);
        }
        target.Write(impedanceIndex, x, magnitude);
        target.Write(phaseIndex, x, phase);
    }
}

// The off-axis level: the response level at a point plus the piston's
// directivity at the driver's angle.
struct OffAxisModel {
    // D goes from mm to m.
    float diameter;  // m
    int angle;       // degrees
    explicit OffAxisModel(const ModelInputs& in) : diameter(in.d / 1000.0f), angle(RoundedAngle(in.offAxisAngle)) {}
    template <typename Target>
    void At(Target& target, int responseIndex, int offAxisIndex, int x) const {
        // Reads the response column at this point, so the response must already be written there.
        const double level = target.Read(responseIndex, x) + DirettivitaPistone(diameter, target.Frequency(x), angle);
        target.Write(offAxisIndex, x, static_cast<float>(level));
    }
};

template <typename Target>
void ResponseInto(const clsLoudspeaker& spk, Target& target, int responseIndex, int phaseIndex, int offAxisIndex) {
    const ModelInputs in(spk);
    if (!in.Usable()) return;
    const int n = target.Points();
    const OffAxisModel offAxisModel(in);
    auto offAxis = [&](int x) {
        if (offAxisIndex >= 0) offAxisModel.At(target, responseIndex, offAxisIndex, x);
    };

    // With stored curves, the level is the second-order high-pass at Fs and Qts plus the stored
    // response and Spl, and the phase is the stored phase plus the high-pass phase.
    if (in.curvesPresent) {
        // The stored curves replace the roll-off and slope of the model.
        for (int x = 0; x <= n; ++x) {
            float hpLevel = 0, hpPhase = 0;
            HighPass2(in.fs, in.qts, 0.0f, target.Frequency(x), hpLevel, hpPhase);
            target.Write(responseIndex, x, hpLevel + spk.ResponseMod(x) + in.spl);
            target.Write(phaseIndex, x, spk.ResponseArg(x) + hpPhase);
            offAxis(x);
        }
        return;
    }

    // An Fa of 0 becomes 99999 Hz. The slope ramp starts at 200 Hz for type 0 and at 2.5·Fs for
    // any other type.
    const float fa = in.fa == 0.0f ? 99999.0f : in.fa;
    const float start = in.type == 0.0f ? 200.0f : 2.5f * in.fs;
    const int i1 = target.Search(start);
    const int i2 = target.Search(fa);
    const double pointsPerOctave = target.PointsPerOctave();
    // The low-pass needs both Fa and Qa positive, so a Qa of 0 leaves only the high-pass.
    const bool lowPass = fa > 0.0f && in.qa > 0.0f;
    // HighPass2 at Fs plus, with a roll-off, LowPass2 at Fa.
    const HighLowPass2Filter filter(in.fs, in.qts, lowPass, fa, in.qa);
    double slope = 0.0;  // keeps its last value outside i1..i2
    for (int x = 0; x <= n; ++x) {
        const float f = target.Frequency(x);
        // At point i1 + n the ramp is n·Slope/pointsPerOctave dB, so with 30 points per octave and
        // a Slope of −2, 60 points above the start give −4 dB. Below i1 it is 0, past i2 it holds
        // its value, and with i1 above i2 it stays 0.
        if (x >= i1 && x <= i2) slope = (x - i1) * static_cast<double>(in.slope) / pointsPerOctave;
        float filterLevel = 0, filterPhase = 0;
        filter.At(f, filterLevel, filterPhase);
        target.Write(responseIndex, x, static_cast<float>(slope + filterLevel + in.spl));
        target.Write(phaseIndex, x, filterPhase);
        offAxis(x);
    }
}

// Throws before anything is written, so a bad column leaves the array as it was.
void CheckColumn(const SpeakerCurveArray& curves, int column) {
    if (column < 0 || static_cast<std::size_t>(column) >= curves.size()) {
        throw std::out_of_range("curve column " + std::to_string(column) + " outside the array");
    }
}

}  // namespace

void clsLoudspeaker::ComputesImpedanceInArray(SpeakerCurveArray& curves, int impedanceIndex, int phaseIndex) const {
    // An unusable driver or a negative impedance column writes nothing and checks nothing.
    if (impedanceIndex < 0 || !ModelInputs(*this).Usable()) return;
    CheckColumn(curves, impedanceIndex);
    CheckColumn(curves, phaseIndex);
    ArrayTarget target{curves};
    ImpedanceInto(*this, target, impedanceIndex, phaseIndex);
}

void clsLoudspeaker::ComputesResponseInArray(SpeakerCurveArray& curves, int responseIndex, int phaseIndex,
                                             int offAxisIndex) const {
    // The off-axis column is checked only when it is asked for.
    if (!ModelInputs(*this).Usable()) return;
    CheckColumn(curves, responseIndex);
    CheckColumn(curves, phaseIndex);
    if (offAxisIndex >= 0) CheckColumn(curves, offAxisIndex);
    ArrayTarget target{curves};
    ResponseInto(*this, target, responseIndex, phaseIndex, offAxisIndex);
}

void clsLoudspeaker::ComputesCurvesInArray(SpeakerCurveArray& curves) const {
    // Columns 0, 1 and 4 take the response, its phase and the off-axis level; columns 2 and 3 take
    // the impedance and its phase. The array needs five columns, or out_of_range is thrown before
    // the response is written.
    ComputesResponseInArray(curves, 0, 1, 4);
    ComputesImpedanceInArray(curves, 2, 3);
}

void clsLoudspeaker::ComputesImpedanceInto(DriverCurveTarget& target, int impedanceIndex, int phaseIndex) const {
    // Unlike the array versions, no columns are checked before writing.
    ImpedanceInto(*this, target, impedanceIndex, phaseIndex);
}

void clsLoudspeaker::ComputesResponseInto(DriverCurveTarget& target, int responseIndex, int phaseIndex,
                                          int offAxisIndex) const {
    ResponseInto(*this, target, responseIndex, phaseIndex, offAxisIndex);
}

// Writes only the off-axis column, from the response already in the target.
void clsLoudspeaker::ComputesOffAxisInto(DriverCurveTarget& target, int responseIndex, int offAxisIndex) const {
    const ModelInputs in(*this);
    if (!in.Usable() || offAxisIndex < 0) return;
    const OffAxisModel offAxisModel(in);
    for (int x = 0; x <= target.Points(); ++x) offAxisModel.At(target, responseIndex, offAxisIndex, x);
}

// Gives the four model parts that the curve functions add the stored curves to: the high-pass
// level plus Spl, its phase, and the impedance magnitude and phase without the coil term. The
// result is empty when the driver is not Usable.
SpeakerCurveArray clsLoudspeaker::MeasuredCurveBase() const {
    const ModelInputs in(*this);
    if (!in.Usable()) return {};
    SpeakerCurveArray base(4);
    const ImpedanceModel model(in);
    for (int x = 0; x <= kGridLast; ++x) {
        const auto ux = static_cast<unsigned>(x);
        const float f = GridFrequency(x);
        float hpLevel = 0, hpPhase = 0;
        HighPass2(in.fs, in.qts, 0.0f, f, hpLevel, hpPhase);
        base[0][ux] = hpLevel + in.spl;
        base[1][ux] = hpPhase;
        model.At(f, false, base[2][ux], base[3][ux]);
    }
    return base;
}

}  // namespace zeph
