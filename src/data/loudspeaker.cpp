#include "data/loudspeaker.h"

#include <cctype>
#include <cmath>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "data/checked_math.h"

namespace zeph {

namespace {

struct ParameterInfo {
    std::string_view name;
    std::string_view unit;
};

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

using constants::kPi;

bool InRange(int index, int last) { return index >= 0 && index <= last; }

}  // namespace

std::string_view SpeakerParameterName(int index) {
    return InRange(index, parameter::Last) ? kParameterTable[static_cast<unsigned>(index)].name : std::string_view();
}

std::string_view SpeakerParameterUnit(int index) {
    return InRange(index, parameter::Last) ? kParameterTable[static_cast<unsigned>(index)].unit : std::string_view();
}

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
    if (!InRange(index, parameter::Last)) return Variant(false);
    return parameters_[static_cast<unsigned>(index)];
}

void clsLoudspeaker::SetParameter(int index, const Variant& value) {
    if (!InRange(index, parameter::Last)) return;
    parameters_[static_cast<unsigned>(index)] = value;
    if (index == parameter::Type) CheckType();
}

float clsLoudspeaker::ParameterSingle(int index) const { return ReadSingle(Parameter(index)); }

std::string clsLoudspeaker::Name() const { return parameters_[parameter::Name].toText(); }

void clsLoudspeaker::SetName(const std::string& name) { parameters_[parameter::Name] = Variant(name); }

bool clsLoudspeaker::CurvesPresent() const {
    const Variant& v = parameters_[parameter::CurvesPresent];
    if (auto b = v.boolIf()) return *b;
    if (v.isNumeric()) return v.toDouble() != 0.0;
    // A text or a date reads as its number; empty and null are "not given".
    return v.toDouble() != 0.0;
}

float clsLoudspeaker::Curve(int curve, int point) const {
    if (!InRange(curve, stored_curve::Last) || !InRange(point, kGridLast)) return 0.0f;
    return curves_[static_cast<unsigned>(curve)][static_cast<unsigned>(point)];
}

void clsLoudspeaker::SetCurve(int curve, int point, float value) {
    if (!InRange(curve, stored_curve::Last) || !InRange(point, kGridLast)) return;
    curves_[static_cast<unsigned>(curve)][static_cast<unsigned>(point)] = value;
}

const std::array<float, kGridPoints>& clsLoudspeaker::CurveColumn(int curve) const {
    static const std::array<float, kGridPoints> kNoCurve{};
    if (!InRange(curve, stored_curve::Last)) return kNoCurve;
    return curves_[static_cast<unsigned>(curve)];
}

void clsLoudspeaker::ClearCurves() {
    for (std::array<float, kGridPoints>& column : curves_) column.fill(0.0f);
}

float clsLoudspeaker::Frequency(int point) const {
    if (point < 0) point = 0;
    if (point > kGridLast) point = kGridLast;
    return GridFrequency(point);
}

int clsLoudspeaker::FrequencyIndex(float frequency) {
    const auto& grid = FrequencyGrid();
    for (int i = 0; i <= kGridLast; ++i) {
        if (grid[static_cast<unsigned>(i)] >= frequency) return i;
    }
    return kGridPoints;
}

clsLoudspeaker clsLoudspeaker::Copy() const {
    clsLoudspeaker copy;
    for (int i = 0; i <= parameter::Last; ++i) copy.SetParameter(i, Parameter(i));
    for (int c = 0; c <= stored_curve::Last; ++c) {
        for (int x = 0; x <= kGridLast; ++x) copy.SetCurve(c, x, Curve(c, x));
    }
    return copy;
}

void clsLoudspeaker::CheckType() {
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
    const double d = ParameterSingle(parameter::D);
    const double width = ParameterSingle(parameter::Width);
    float sd = 0.0f;
    if (width > 0.0) {
        (Checked(width) * d / 100.0).StoreTo(sd);
    } else {
        (Checked(kPi) * (d / 20.0) * (d / 20.0)).StoreTo(sd);
    }
    parameters_[parameter::Sd] = Variant(sd);
}

void clsLoudspeaker::ComputesMagnetVolume() {
    const double dm = ParseNumber(parameters_[parameter::Dm].toText());
    const double am = ParseNumber(parameters_[parameter::Am].toText());
    float volume = 0.0f;
    (Checked(kPi) * (dm / 2.0) * (dm / 2.0) * am / 1000000.0).StoreTo(volume);
    parameters_[parameter::MagnetVolume] = Variant(volume);
}

void clsLoudspeaker::ComputersDoubleCoilParameters(int coilIndex) {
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

    parameters_[parameter::Re] = Variant(re);
    if (coilIndex == 2) {
        parameters_[parameter::Le] = Variant(le);
        parameters_[parameter::Bxl] = Variant(bl);
    }
    parameters_[parameter::Qes] = Variant(qes);
    parameters_[parameter::Qts] = Variant(qts);
    if (coilIndex == 1) parameters_[parameter::Spl] = Variant(spl);
}

}  // namespace zeph
