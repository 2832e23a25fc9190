#include "data/driver_completeness.h"

#include "data/driver_value_limits.h"
#include "data/loudspeaker.h"

namespace zeph {

std::vector<std::string> MissingDerivedValues(const clsLoudspeaker& driver) {
    std::vector<std::string> missing;
    if (!driver.BoxDesignable()) return missing;
    for (int index : {parameter::Re, parameter::Qms, parameter::Qes, parameter::Spl}) {
        if (driver.ParameterSingle(index) > 0) continue;
        missing.push_back(DriverValueName(index));
    }
    return missing;
}

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace zeph
