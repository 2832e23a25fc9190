#pragma once
// Data sheets as a user types them into the driver editor: the diameter,
// Re and Fs first, then the values of Mms, Vas, Cms and the Q group the
// sheet gives. The calculator's tests and the main window's run the same
// table; a sheet whose values disagree names them.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/data_sheet_values.h"
#include "data/loudspeaker.h"

namespace zeph::testing {

struct DataSheet {
    const char* name;
    // Box and text, in the order a user types them.
    std::vector<std::pair<int, const char*>> values;
    // The values that disagree (empty: the sheet is consistent at its digits).
    std::set<int> disagreeing;
};

// The boxes of Mms, Vas, Cms and the Q group among a sheet's values.
inline std::vector<int> CheckedBoxes(const DataSheet& sheet) {
    std::vector<int> boxes;
    for (const auto& [box, text] : sheet.values)
        if (IsCheckedParameter(box)) boxes.push_back(box);
    return boxes;
}

// A 10-inch woofer whose sheet gives its sensitivity at 1 W (the box wants
// 2.83 V): with Qes and Qms it says more than the driver needs, and Qes does
// not give that sensitivity. Its diameter comes from the sheet's Sd of 310 cm2.
inline const DataSheet kSensitivityWoofer{"SensitivityWoofer",
                                          {{parameter::D, "198.67"},
                                           {parameter::Re, "5.4"},
                                           {parameter::Fs, "22.3"},
                                           {parameter::Vas, "136.2"},
                                           {parameter::Qms, "2.62"},
                                           {parameter::Qes, "0.38"},
                                           {parameter::Spl, "87.8"}},
                                          {parameter::Qes, parameter::Spl}};

inline const std::vector<DataSheet>& DataSheets() {
    static const std::vector<DataSheet> sheets = {
        kSensitivityWoofer,
        // Every value given, each as the published relations give it from
        // D 165, Vas 40, Qts 0.38 and Qms 3.5.
        {"EveryValueGiven",
         {{parameter::D, "165"},
          {parameter::Re, "5.8"},
          {parameter::Fs, "32"},
          {parameter::Mms, "39.48"},
          {parameter::Vas, "40"},
          {parameter::Cms, "0.63"},
          {parameter::Qts, "0.38"},
          {parameter::Qes, "0.426"},
          {parameter::Qms, "3.5"},
          {parameter::Bxl, "10.39"},
          {parameter::Spl, "88.23"}},
         {}},
        // Qes 0.38 and Qms 2.62 give Qts 0.332: the sheet's 0.33 agrees at
        // its digits, although Qts and Qes would give Qms 2.51.
        {"QValuesAgreeAtTheirDigits",
         {{parameter::D, "198.67"},
          {parameter::Re, "5.4"},
          {parameter::Fs, "22.3"},
          {parameter::Vas, "136.2"},
          {parameter::Qts, "0.33"},
          {parameter::Qes, "0.38"},
          {parameter::Qms, "2.62"}},
         {}},
        // Qts 0.34 agrees with no pair of the three.
        {"QValuesDisagree",
         {{parameter::D, "198.67"},
          {parameter::Re, "5.4"},
          {parameter::Fs, "22.3"},
          {parameter::Vas, "136.2"},
          {parameter::Qts, "0.34"},
          {parameter::Qes, "0.38"},
          {parameter::Qms, "2.62"}},
         {parameter::Qts, parameter::Qes, parameter::Qms}},
        // Vas 40 at 165 mm is a compliance of 0.63 mm/N, not 0.80.
        {"VasAndCmsDisagree",
         {{parameter::D, "165"},
          {parameter::Re, "5.8"},
          {parameter::Fs, "32"},
          {parameter::Vas, "40"},
          {parameter::Cms, "0.8"},
          {parameter::Qts, "0.38"},
          {parameter::Qms, "3.5"}},
         {parameter::Vas, parameter::Cms}},
    };
    return sheets;
}

}  // namespace zeph::testing
