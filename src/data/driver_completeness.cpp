#include "data/driver_completeness.h"

#include <initializer_list>

#include "data/data_sheet_values.h"
#include "data/driver_value_limits.h"
#include "data/loudspeaker.h"

namespace zeph {

std::vector<int> MissingDerivedValues(const clsLoudspeaker& driver) {
    auto given = [&driver](int p) { return driver.ParameterSingle(p) > 0.0f; };
    std::vector<int> missing;
    // The volume worked out with a moving mass, without which Tundo5 takes
    // no driver (BoxDesignable): a Vas that its box showed as 0.00.
    if (given(parameter::Mms) && !given(parameter::Vas)) missing.push_back(parameter::Vas);
    for (int p : kQualityParameters) {
        // A driver without a moving mass has no force factor to give.
        const bool needed = p != parameter::Bxl || given(parameter::Mms);
        if (needed && !given(p)) missing.push_back(p);
    }
    return missing;
}

namespace {
std::vector<std::string> MissingOf(const clsLoudspeaker& driver, std::initializer_list<int> needed) {
    std::vector<std::string> missing;
    if (!driver.BoxDesignable()) return missing;
    for (int index : needed) {
        if (driver.ParameterSingle(index) > 0) continue;
        missing.push_back(DriverValueName(index));
    }
    return missing;
}
}  // namespace

std::vector<std::string> MissingCurveValues(const clsLoudspeaker& driver) {
    return MissingOf(driver, {parameter::Re, parameter::Qms, parameter::Qes, parameter::Spl});
}

std::vector<std::string> MissingBoxValues(const clsLoudspeaker& driver) {
    return MissingOf(driver,
                     {parameter::Re, parameter::Mms, parameter::Qms, parameter::Qes, parameter::Bxl, parameter::Spl});
}

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace zeph
