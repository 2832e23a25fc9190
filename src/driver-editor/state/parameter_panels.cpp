#include "driver-editor/state/parameter_panels.h"

#include <string>

#include "common/numbers.h"
#include "data/loudspeaker.h"

namespace zeph::driver_program {

namespace {

struct Binding {
    int parameter;
    int decimals;
};

// General section: the numeric boxes, all whole numbers.
constexpr Binding kGeneralNumbers[] = {
    {sp::Zn, 0}, {sp::Dn, 0}, {sp::Df, 0}, {sp::Pt, 0}, {sp::Am, 0},
    {sp::Dm, 0}, {sp::Offset, 0}, {sp::Dfl, 0}, {sp::Sfl, 0}, {sp::PMax, 0},
};
constexpr Binding kParameters[] = {
    {sp::D, 0}, {sp::Xmx, 1}, {sp::Re, 1}, {sp::Fs, 1}, {sp::Mms, 2}, {sp::Vas, 2},
    {sp::Cms, 2}, {sp::Qts, 3}, {sp::Qes, 3}, {sp::Qms, 3}, {sp::Bxl, 2}, {sp::Spl, 1},
};
constexpr Binding kResponse[] = {{sp::Fa, 1}, {sp::Qa, 3}, {sp::Slope, 2}};

// Measurement boxes; Z12 has a box of its own.
struct MeasurementBinding {
    int parameter;
    int field;
    int decimals;
};
constexpr MeasurementBinding kMeasurement[] = {
    {sp::Zo, sp::Zo, 2}, {sp::Z12, kFieldZ12, 2}, {sp::F2, sp::F2, 1},
    {sp::F1, sp::F1, 1}, {sp::MaTest, sp::MaTest, 2}, {sp::FMa, sp::FMa, 1},
};

constexpr int kWooferFle = 1;      // kHz
constexpr int kOtherFle = 10;      // kHz

void Show(ParameterFields& fields, const clsLoudspeaker& driver, int parameter, int field, int decimals) {
    WriteField(fields, field, driver.ParameterSingle(parameter), decimals);
}

void Store(const ParameterFields& fields, clsLoudspeaker& driver, int parameter, int field) {
    driver.SetParameter(parameter, ReadField(fields, field));
}

std::string TrimBlanks(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Sets the type list to the driver's type and runs the type rule as a
// display. The list holds woofer, midrange and tweeter: a further type
// (3 or 4) selects nothing, so that it is neither shown nor stored as another.
void ShowType(ParameterFields& fields, clsLoudspeaker& driver) {
    int type = driver.Parameter(sp::Type).toInteger();
    if (type < 0 || type > 2) {
        fields.SetTypeIndex(kNoSelection);
        return;
    }
    fields.SetTypeIndex(type);
    ApplyTypeRule(fields, driver, TypeChange::ByProgram);
}

}  // namespace

CoilList CoilListFor(const Variant& doubleCoil) {
    if (doubleCoil.isNull()) return CoilList::SingleCoilOnly;
    switch (doubleCoil.toInteger()) {
        case -1: return CoilList::ThreeItems;
        case 0: return CoilList::SingleCoilOnly;
        default: return CoilList::TwoCoilsOnly;
    }
}

std::string FleBoxText(const clsLoudspeaker& driver) {
    float hertz = static_cast<float>(1000.0 * driver.ParameterSingle(sp::FLe));
    if (hertz <= 0.0f) return "1000";
    return FormatSingle(hertz, 0);
}

void ApplyTypeRule(ParameterFields& fields, clsLoudspeaker& driver, TypeChange change) {
    const int type = fields.TypeIndex();
    if (type < 0) return;
    const bool setDefault = change == TypeChange::ByUser || driver.ParameterSingle(sp::FLe) == 0.0f;
    if (type == kTypeWoofer) {
        if (setDefault) driver.SetParameter(sp::FLe, static_cast<float>(kWooferFle));
        fields.SetCoilIndex(0);
        fields.SetCoilListEnabled(fields.SpecsPanelEnabled());
    } else {
        if (setDefault) driver.SetParameter(sp::FLe, static_cast<float>(kOtherFle));
        fields.SetCoilListEnabled(false);
    }
    fields.SetText(kFieldFle, FleBoxText(driver));
}

void CaricaParametri(ParameterFields& fields, clsLoudspeaker& driver, const PanelSections& sections) {
    fields.FillCoilList(CoilListFor(driver.Parameter(sp::DoubleCoil)));
    fields.SetTypeListEnabled(true);
    if (driver.ParameterSingle(sp::Type) < 0.0f) driver.SetParameter(sp::Type, 0);
    ShowType(fields, driver);
    Show(fields, driver, sp::OffAxisAngle, kFieldOffAxisAngle, 0);

    if (sections.general) {
        ShowType(fields, driver);
        fields.SetText(sp::Name, driver.Name());
        for (const auto& b : kGeneralNumbers) Show(fields, driver, b.parameter, b.parameter, b.decimals);
    }
    if (sections.parameters) {
        for (const auto& b : kParameters) Show(fields, driver, b.parameter, b.parameter, b.decimals);
    }
    if (sections.le) {
        if (driver.ParameterSingle(sp::FLe) == 0.0f)
            driver.SetParameter(sp::FLe, static_cast<float>(driver.ParameterSingle(sp::Type) == 0.0f ? kWooferFle
                                                                                                     : kOtherFle));
        Show(fields, driver, sp::Le, sp::Le, 2);
        fields.SetText(kFieldFle, FleBoxText(driver));
    }
    if (sections.response) {
        if (driver.ParameterSingle(sp::Fa) <= 0.0f) driver.SetParameter(sp::Fa, 99999.0f);
        if (driver.ParameterSingle(sp::Qa) <= 0.0f) driver.SetParameter(sp::Qa, 0.707f);
        for (const auto& b : kResponse) Show(fields, driver, b.parameter, b.parameter, b.decimals);
    }
    if (sections.measurement && driver.ParameterSingle(sp::Zo) > 0.0f) {
        for (const auto& b : kMeasurement) Show(fields, driver, b.parameter, b.field, b.decimals);
    }
}

void LeggiParametri(const ParameterFields& fields, clsLoudspeaker& driver, const PanelSections& sections) {
    if (sections.general) {
        if (fields.TypeIndex() >= 0) driver.SetParameter(sp::Type, static_cast<double>(fields.TypeIndex()));
        const int coil = fields.CoilIndex();
        if (coil == 0) driver.SetParameter(sp::DoubleCoil, 0);
        else if (coil > 0) driver.SetParameter(sp::DoubleCoil, true);
        driver.SetParameter(sp::Name, TrimBlanks(fields.Text(sp::Name)));
        for (const auto& b : kGeneralNumbers) Store(fields, driver, b.parameter, b.parameter);
    }
    if (sections.parameters) {
        for (const auto& b : kParameters) Store(fields, driver, b.parameter, b.parameter);
    }
    if (sections.le) {
        Store(fields, driver, sp::Le, sp::Le);
        driver.SetParameter(sp::FLe, static_cast<float>(static_cast<double>(ReadField(fields, kFieldFle)) / 1000.0));
    }
    if (sections.response) {
        for (const auto& b : kResponse) Store(fields, driver, b.parameter, b.parameter);
    }
    if (sections.measurement) {
        for (const auto& b : kMeasurement) Store(fields, driver, b.parameter, b.field);
    }
}

}  // namespace zeph::driver_program
