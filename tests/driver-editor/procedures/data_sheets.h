#pragma once
// Data sheets as a user types them into the driver editor: the diameter,
// Re and Fs first, then the values of Mms, Vas, Cms and the Q group the
// sheet gives. The calculator's tests and the main window's run the same
// table; a sheet whose values disagree names them.
#include <cmath>
#include <functional>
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

// A 10-inch subwoofer's sheet typed as printed (D from its Sd of 356 cm2):
// its Mms of 120 g and Cms of 0.32 mm/N give Vas 57 l, not the 53.8 l
// printed, and its Bl and sensitivity agree with neither mass. The Q values
// agree among themselves at their digits.
inline const DataSheet kTenInchSubwoofer{"TenInchSubwoofer",
                                         {{parameter::D, "213"},
                                          {parameter::Re, "3.5"},
                                          {parameter::Fs, "25.6"},
                                          {parameter::Mms, "120"},
                                          {parameter::Vas, "53.8"},
                                          {parameter::Cms, "0.32"},
                                          {parameter::Qts, "0.45"},
                                          {parameter::Qms, "3.06"},
                                          {parameter::Qes, "0.53"},
                                          {parameter::Bxl, "11.43"},
                                          {parameter::Spl, "87.8"}},
                                         {}};

// The same driver with only what agrees: Mms and Cms, and the three Q
// values, which Qts and Qms give Qes of at its digits.
inline const DataSheet kTenInchAgreeing{"TenInchAgreeing",
                                        {{parameter::D, "213"},
                                         {parameter::Re, "3.5"},
                                         {parameter::Fs, "25.6"},
                                         {parameter::Mms, "120"},
                                         {parameter::Cms, "0.32"},
                                         {parameter::Qts, "0.45"},
                                         {parameter::Qms, "3.06"},
                                         {parameter::Qes, "0.53"}},
                                        {}};

// A 6.5-inch woofer's sheet typed as printed (D from its Sd of 133 cm2): its
// Mms of 14.5 g is 8 % above what Fs, Vas and the area give (13.4 g), while
// its Q values, Bl and sensitivity follow from the printed mass.
inline const DataSheet kSixInchWoofer{"SixInchWoofer",
                                      {{parameter::D, "130"},
                                       {parameter::Re, "5.6"},
                                       {parameter::Fs, "42"},
                                       {parameter::Mms, "14.5"},
                                       {parameter::Vas, "26.3"},
                                       {parameter::Cms, "1.07"},
                                       {parameter::Qts, "0.38"},
                                       {parameter::Qes, "0.45"},
                                       {parameter::Qms, "2.45"},
                                       {parameter::Bxl, "6.9"},
                                       {parameter::Spl, "89.5"}},
                                      {}};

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

// A 5.5-inch woofer from its sheet: Mms, Qts and Qms give Qes 0.380 and Bl
// 6.75. Typed over after the calculation, a Bl, a Qms with a Bl or a
// sensitivity say more than the driver needs, and the question asks which to
// keep.
inline const DataSheet kFiveInchWoofer{"FiveInchWoofer",
                                       {{parameter::D, "140"},
                                        {parameter::Re, "5.8"},
                                        {parameter::Fs, "28"},
                                        {parameter::Mms, "17"},
                                        {parameter::Qts, "0.33"},
                                        {parameter::Qms, "2.5"}},
                                       {}};

// One kind of answer to the question about kFiveInchWoofer: the values typed
// over its calculated boxes and calculated again, those typed over then, and
// the values the answer keeps.
struct AnswerKind {
    const char* name;
    std::vector<std::pair<int, const char*>> calculated;
    std::vector<std::pair<int, const char*>> typedOver;
    std::vector<int> keeps;
    // Figures the boxes then show, besides those the answer names.
    std::vector<std::pair<int, const char*>> shows{};
};

inline const std::vector<AnswerKind>& AnswerKinds() {
    static const std::vector<AnswerKind> kinds = {
        {"KeepBl", {}, {{parameter::Bxl, "10"}}, {parameter::Bxl}, {{parameter::Qes, "0.173"}, {parameter::Qts, "0.162"}}},
        // Qms typed and calculated, then Bl typed: Qts 0.33, Qms 3 and Bl
        // 7.2 disagree two by two.
        {"KeepQmsAndBl", {{parameter::Qms, "3"}}, {{parameter::Bxl, "7.2"}}, {parameter::Qms, parameter::Bxl}},
        {"KeepQts", {}, {{parameter::Bxl, "10"}}, {parameter::Qts}},
        {"KeepTheSensitivity", {}, {{parameter::Spl, "90"}}, {parameter::Spl}},
    };
    return kinds;
}

// Whether the Q values and Bl a driver shows agree at the decimals shown:
// Qes = 2 pi Fs Mms Re / Bl^2 (Mms in g) and 1/Qts = 1/Qes + 1/Qms, each
// within what the rounding of the values it comes from allows. `shown` gives
// a box's text with a point for the decimal separator.
inline void ExpectQValuesAgreeAsShown(const std::function<std::string(int)>& shown) {
    struct Range {
        double low, high;
    };
    auto range = [&](int box) {
        const std::string text = shown(box);
        const std::size_t point = text.find('.');
        const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
        const double value = std::stod(text.empty() ? "0" : text);
        const double half = 0.5 * std::pow(10.0, -decimals);
        return Range{value - half, value + half};
    };
    auto overlaps = [](Range a, Range b) { return a.low <= b.high && b.low <= a.high; };
    const double twoPi = 6.283186;
    const Range fs = range(parameter::Fs), mms = range(parameter::Mms), re = range(parameter::Re),
                bl = range(parameter::Bxl), qes = range(parameter::Qes), qms = range(parameter::Qms),
                qts = range(parameter::Qts);
    const Range qesFromBl{twoPi * fs.low * mms.low * re.low / (bl.high * bl.high) / 1000.0,
                          twoPi * fs.high * mms.high * re.high / (bl.low * bl.low) / 1000.0};
    EXPECT_TRUE(overlaps(qes, qesFromBl)) << "Qes " << shown(parameter::Qes) << " with Bl " << shown(parameter::Bxl)
                                          << " gives " << qesFromBl.low << ".." << qesFromBl.high;
    const Range qtsFromQ{1.0 / (1.0 / qes.low + 1.0 / qms.low), 1.0 / (1.0 / qes.high + 1.0 / qms.high)};
    EXPECT_TRUE(overlaps(qts, qtsFromQ)) << "Qts " << shown(parameter::Qts) << " with Qes " << shown(parameter::Qes)
                                         << " and Qms " << shown(parameter::Qms) << " gives " << qtsFromQ.low << ".."
                                         << qtsFromQ.high;
}

}  // namespace zeph::testing
