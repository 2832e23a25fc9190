/*
 * Moves values between a driver (clsLoudspeaker) and the editor's boxes through binding tables,
 * each entry pairing a parameter with the decimals its box shows. The box index is the parameter
 * index everywhere except in kMeasurement, where Z12 has its own box. CaricaParametri writes the
 * driver into the boxes section by section through Show, and LeggiParametri reads them back
 * through Store. ShowParameters refreshes single boxes by looking each parameter up in the same
 * tables. ShowType and ApplyTypeRule tie the type list to FLe and the coil list, and
 * CaricaParametri may write defaults into the driver before it shows it.
 */
#include "driver-editor/state/parameter_panels.h"

#include <string>

#include "common/numbers.h"
#include "common/text_case.h"
#include "data/loudspeaker.h"
#include "driver-editor/state/diameter_excursion_inputs.h"

namespace zeph {

namespace {

// A box bound by the same index as its parameter; decimals is the fewest decimals the box shows.
struct Binding {
    int parameter;
    int decimals;
};

// General section: the numeric boxes, all whole numbers.
constexpr Binding kGeneralNumbers[] = {
    {parameter::Zn, 0}, {parameter::Dn, 0}, {parameter::Df, 0}, {parameter::Pt, 0}, {parameter::Am, 0},
    {parameter::Dm, 0}, {parameter::Offset, 0}, {parameter::Dfl, 0}, {parameter::Sfl, 0}, {parameter::PMax, 0},
};
// Parameters section: D whole; Xmx, Re, Fs and Spl to one decimal; Mms, Vas, Cms and Bxl to two;
// the Q factors to three.
constexpr Binding kParameters[] = {
    {parameter::D, 0},   {parameter::Xmx, 1}, {parameter::Re, 1},  {parameter::Fs, 1},
    {parameter::Mms, 2}, {parameter::Vas, 2}, {parameter::Cms, 2}, {parameter::Qts, 3},
    {parameter::Qes, 3}, {parameter::Qms, 3}, {parameter::Bxl, 2}, {parameter::Spl, 1},
};
constexpr Binding kResponse[] = {{parameter::Fa, 1}, {parameter::Qa, 3}, {parameter::Slope, 2}};
// Le stands alone because its section also fills the FLe box, which is converted from kHz rather
// than bound by index.
constexpr Binding kLe = {parameter::Le, 2};

// Measurement boxes; Z12 has a box of its own.
struct MeasurementBinding {
    int parameter;
    int field;
    int decimals;
};
// Only the Z12 entry has a field that differs from its parameter.
constexpr MeasurementBinding kMeasurement[] = {
    {parameter::Zo, parameter::Zo, 2}, {parameter::Z12, kFieldZ12, 2}, {parameter::F2, parameter::F2, 1},
    {parameter::F1, parameter::F1, 1}, {parameter::MaTest, parameter::MaTest, 2}, {parameter::FMa, parameter::FMa, 1},
};

// FLe defaults in kHz; the FLe box shows them as 1000 and 10000.
constexpr int kWooferFle = 1;      // kHz
constexpr int kOtherFle = 10;      // kHz

void Show(ParameterFields& fields, const clsLoudspeaker& driver, int parameter, int field, int decimals) {
    // WriteFieldWhole lets a value with more decimals than the box's own show them, up to four, so
    // storing the box back keeps the value.
    WriteFieldWhole(fields, field, driver.ParameterSingle(parameter), decimals);
}

void Store(const ParameterFields& fields, clsLoudspeaker& driver, int parameter, int field) {
    // An empty box reads as 0 and is stored as 0.
    driver.SetParameter(parameter, ReadField(fields, field));
}

// Sets the type list to the driver's type and runs the type rule as a
// display. The list holds woofer, midrange and tweeter: a further type
// (3 or 4) selects nothing, so that it is neither shown nor stored as another.
void ShowType(ParameterFields& fields, clsLoudspeaker& driver) {
    int type = driver.Parameter(parameter::Type).toInteger();
    // Types 3 and 4 return before the type rule runs, so FLe and the coil list are left as they
    // are.
    if (type < 0 || type > 2) {
        fields.SetTypeIndex(kNoSelection);
        return;
    }
    fields.SetTypeIndex(type);
    // ByProgram: FLe is replaced only when it is 0.
    ApplyTypeRule(fields, driver, TypeChange::ByProgram);
}

}  // namespace

CoilList CoilListFor(const Variant& doubleCoil) {
    // A null flag counts as a single coil; True (-1) gives the three items.
    if (doubleCoil.isNull()) return CoilList::SingleCoilOnly;
    switch (doubleCoil.toInteger()) {
        case -1: return CoilList::ThreeItems;
        case 0: return CoilList::SingleCoilOnly;
        default: return CoilList::TwoCoilsOnly;
    }
}

std::string FleBoxText(const clsLoudspeaker& driver) {
    // The driver holds FLe in kHz. The product is formed in double and narrowed, so an FLe of 2.5
    // gives 2500.
    float hertz = static_cast<float>(1000.0 * driver.ParameterSingle(parameter::FLe));
    // A zero or negative FLe shows "1000" instead of 0 or a negative number.
    if (hertz <= 0.0f) return "1000";
    return FormatSingle(hertz, 0);
}

void ApplyTypeRule(ParameterFields& fields, clsLoudspeaker& driver, TypeChange change) {
    const int type = fields.TypeIndex();
    // With no selection (kNoSelection), neither the driver nor the boxes change.
    if (type < 0) return;
    // A user's choice always resets FLe to the type's default. A display resets it only when it is
    // 0, so a woofer shown with an FLe of 2.5 keeps 2500 in the box, while choosing woofer by hand
    // gives 1000.
    const bool setDefault = change == TypeChange::ByUser || driver.ParameterSingle(parameter::FLe) == 0.0f;
    if (type == kTypeWoofer) {
        if (setDefault) driver.SetParameter(parameter::FLe, static_cast<float>(kWooferFle));
        fields.SetCoilIndex(0);
        // The coil selection goes back to item 0, and the list is usable only while the specs
        // panel is enabled.
        fields.SetCoilListEnabled(fields.SpecsPanelEnabled());
    } else {
        if (setDefault) driver.SetParameter(parameter::FLe, static_cast<float>(kOtherFle));
        fields.SetCoilListEnabled(false);
    }
    // The box is rewritten in both branches, even when FLe did not change.
    fields.SetText(kFieldFle, FleBoxText(driver));
}

void CaricaParametri(ParameterFields& fields, clsLoudspeaker& driver, const PanelSections& sections) {
    // The list is rebuilt first, so the type rule's SetCoilIndex(0) applies to the new items.
    fields.FillCoilList(CoilListFor(driver.Parameter(parameter::DoubleCoil)));
    fields.SetTypeListEnabled(true);
    // A negative type becomes woofer (0) before ShowType, so such a driver opens with a selection
    // and the type rule runs.
    if (driver.ParameterSingle(parameter::Type) < 0.0f) driver.SetParameter(parameter::Type, 0);
    ShowType(fields, driver);
    // A driver without an angle (a new one) shows the angle a driver file
    // without one reads as, and the window started with: 30 degrees, not 0,
    // where the off-axis curve would only repeat the response.
    const Variant angle = driver.Parameter(parameter::OffAxisAngle);
    // An empty angle, or text made only of spaces, counts as no angle.
    const auto text = angle.textIf();
    if (angle.isEmpty() || (text && text->find_first_not_of(' ') == std::string::npos))
        fields.SetText(kFieldOffAxisAngle, std::to_string(kDefaultOffAxisAngle));
    else
        WriteField(fields, kFieldOffAxisAngle, driver.ParameterSingle(parameter::OffAxisAngle), 0);

    if (sections.general) {
        ShowType(fields, driver);
        fields.SetText(parameter::Name, driver.Name());
        fields.SetText(parameter::Text2, driver.Parameter(parameter::Text2).toText());
        // General numbers are whole, and each box has the parameter's own index.
        for (const auto& b : kGeneralNumbers) Show(fields, driver, b.parameter, b.parameter, b.decimals);
    }
    if (sections.parameters) {
        for (const auto& b : kParameters) Show(fields, driver, b.parameter, b.parameter, b.decimals);
    }
    if (sections.le) {
        // The FLe default follows the driver's stored type rather than the list: type 0 gives 1
        // kHz, any other type gives 10 kHz.
        if (driver.ParameterSingle(parameter::FLe) == 0.0f)
            driver.SetParameter(
                parameter::FLe,
                static_cast<float>(driver.ParameterSingle(parameter::Type) == 0.0f ? kWooferFle : kOtherFle));
        Show(fields, driver, kLe.parameter, kLe.parameter, kLe.decimals);
        fields.SetText(kFieldFle, FleBoxText(driver));
    }
    if (sections.response) {
        // Fa and Qa defaults are written into the driver itself, so a later LeggiParametri stores
        // them back even if the user never touched the boxes.
        if (driver.ParameterSingle(parameter::Fa) <= 0.0f) driver.SetParameter(parameter::Fa, 99999.0f);
        if (driver.ParameterSingle(parameter::Qa) <= 0.0f) driver.SetParameter(parameter::Qa, 0.707f);
        for (const auto& b : kResponse) Show(fields, driver, b.parameter, b.parameter, b.decimals);
    }
    // A Zo of 0 or less counts as no measurement.
    if (sections.measurement && driver.ParameterSingle(parameter::Zo) > 0.0f) {
        for (const auto& b : kMeasurement) Show(fields, driver, b.parameter, b.field, b.decimals);
    } else if (sections.measurement) {
        // A driver without a measurement shows none: the boxes kept what an
        // earlier or a cancelled measurement typed, while the driver, and so
        // its file, holds none of it.
        for (const auto& b : kMeasurement) fields.SetText(b.field, "");
    }
}

void ShowParameters(ParameterFields& fields, const clsLoudspeaker& driver, const std::vector<int>& parameters) {
    // showFrom returns true at the first match, so the || chain stops at the first table holding
    // the parameter. FLe and the measurement parameters appear in none of these tables and are
    // passed over.
    auto showFrom = [&](const auto& bindings, int wanted) {
        for (const Binding& b : bindings)
            if (b.parameter == wanted) {
                Show(fields, driver, b.parameter, b.parameter, b.decimals);
                return true;
            }
        return false;
    };
    for (int p : parameters)
        showFrom(kGeneralNumbers, p) || showFrom(kParameters, p) || showFrom(kResponse, p) ||
            showFrom(std::initializer_list<Binding>{kLe}, p);
}

void LeggiParametri(const ParameterFields& fields, clsLoudspeaker& driver, const PanelSections& sections) {
    if (sections.general) {
        // A list without a selection leaves the stored type unchanged.
        if (fields.TypeIndex() >= 0) driver.SetParameter(parameter::Type, static_cast<double>(fields.TypeIndex()));
        const int coil = fields.CoilIndex();
        // Items 1 and 2 both store True, so parallel and series are not told apart here; a
        // negative index leaves the flag as it was.
        if (coil == 0) driver.SetParameter(parameter::DoubleCoil, 0);
        else if (coil > 0) driver.SetParameter(parameter::DoubleCoil, true);
        // The name and description are stored without surrounding blanks.
        driver.SetParameter(parameter::Name, TrimBlanks(fields.Text(parameter::Name)));
        // The description box: what the user types there is the driver's
        // text that its file keeps beside the date.
        driver.SetParameter(parameter::Text2, TrimBlanks(fields.Text(parameter::Text2)));
        for (const auto& b : kGeneralNumbers) Store(fields, driver, b.parameter, b.parameter);
    }
    if (sections.parameters) {
        // The old diameter is captured before Store overwrites it, so AreaFollowsDiameter can
        // compare the old diameter with the new one.
        const float previousD = driver.ParameterSingle(parameter::D);
        for (const auto& b : kParameters) Store(fields, driver, b.parameter, b.parameter);
        AreaFollowsDiameter(driver, previousD);
    }
    if (sections.le) {
        Store(fields, driver, parameter::Le, parameter::Le);
        // Hz to kHz in double: a box of 2500 stores 2.5.
        driver.SetParameter(parameter::FLe,
                            static_cast<float>(static_cast<double>(ReadField(fields, kFieldFle)) / 1000.0));
    }
    if (sections.response) {
        for (const auto& b : kResponse) Store(fields, driver, b.parameter, b.parameter);
    }
    if (sections.measurement) {
        // The measurement boxes are stored whatever Zo is, so empty boxes store 0.
        for (const auto& b : kMeasurement) Store(fields, driver, b.parameter, b.field);
    }
}

}  // namespace zeph
