#pragma once
// Values typed from a data sheet that say more than a driver needs. Given its
// diameter, Fs and Re, a driver has three values of its own: one of Mms, Vas
// and Cms gives the other two; Qes, Bl and the sensitivity each give the
// other two (with the moving mass); Qts follows from Qes and Qms. A sheet
// often gives more, and its values need not agree: the typed values are then
// never replaced without a word. They agree when some of them, taken as the
// start of the derivation, give every other one as it was typed, at the
// digits it was typed with (Qes 0.38 and Qms 2.62 give Qts 0.332, which a
// sheet's Qts 0.33 agrees with); otherwise the disagreement is told, with
// what each side gives, for the user to choose which to keep.
//
// The derivation itself is the caller's (the driver editor's calculator on
// its boxes, or the driver object's own completion): it is handed in as a
// function of the typed values it starts from.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/loudspeaker.h"

namespace zeph {

// The parameters a data sheet's typed values are checked on: the moving
// mass group, the Q group, and both together in the order they are named.
inline constexpr int kMassParameters[] = {parameter::Mms, parameter::Vas, parameter::Cms};
inline constexpr int kQualityParameters[] = {parameter::Qts, parameter::Qes, parameter::Qms, parameter::Bxl,
                                             parameter::Spl};
inline constexpr int kSheetParameters[] = {parameter::Mms, parameter::Vas, parameter::Cms, parameter::Qts,
                                           parameter::Qes, parameter::Qms, parameter::Bxl, parameter::Spl};

// A value the user typed: the parameter, its number and the decimals it was
// typed with.
struct SheetValue {
    int parameter = 0;
    double value = 0.0;
    int decimals = 0;
    std::string text;  // as typed
};

// The decimals of a typed number's text ("87.8": 1, "0,38": 2, "310": 0).
int TypedDecimals(std::string_view text);

// The parameters of the check, in their order: Mms, Vas, Cms, then Qts, Qes,
// Qms, Bl and the sensitivity.
bool IsCheckedParameter(int parameter);

// Whether `derived` shows as `typed` at the digits it was typed with.
bool AgreesAtTypedDigits(double derived, const SheetValue& typed);

// The starting points of a derivation from the typed values, best first: one
// of the typed Mms, Vas and Cms (in `massOrder`), with two of the typed Q,
// Bl and sensitivity values that fix the rest (the pairs of `pairOrder` that
// are typed, Qes, Bl and the sensitivity never together), or, where no such
// pair is typed, one of Qes, Bl and the sensitivity alone. Typed values that
// say no more than a driver needs give one starting point: all of them.
// Starting points holding every parameter of `lead` come first.
using SheetBasis = std::vector<int>;
std::vector<SheetBasis> SheetBases(const std::vector<SheetValue>& typed, const std::vector<int>& massOrder,
                                   const std::vector<std::pair<int, int>>& pairOrder,
                                   const std::vector<int>& lead = {});

// Whether `basis` starts from one of Qes, Bl and the sensitivity alone, two
// or more of them being typed with neither Qts nor Qms: the derivation
// then takes the default Qms (5), as its pairs that start without Qms do.
bool SingleDriveBasis(const std::vector<SheetValue>& typed, const SheetBasis& basis);

// What a derivation from a starting point gives, parameter by parameter (a
// value of 0 or below is not given); nullopt when it fails.
using DerivedValues = std::map<int, double>;
using DeriveFrom = std::function<std::optional<DerivedValues>(const SheetBasis&)>;

// One answer to a disagreement: start from `basis`; of the values that
// disagree it keeps `keeps` and replaces each of `gives` by the value given.
struct SettleOption {
    SheetBasis basis;
    std::vector<int> keeps;
    std::vector<std::pair<int, double>> gives;
    bool operator==(const SettleOption&) const = default;
};

struct Disagreement {
    std::vector<SheetValue> values;  // the typed values that disagree, in parameter order
    // The answers, those a person tells apart first: for each of Mms, Vas
    // and Cms the answer starting from it that keeps the most typed values,
    // unless another keeps all of those and more. Up to `kAnswersShownWhole`
    // answers are all told first, in the order of the starting points.
    std::vector<SettleOption> options;
    std::size_t shownFirst = 0;  // how many of `options` are told first
    // The parameters an answer lets go of: derived from then on.
    std::vector<int> Replaced(std::size_t option) const;
};

// As many answers as are told at once, before the user asks for all.
inline constexpr std::size_t kAnswersShownWhole = 4;

// The outcome of the check: the starting point every typed value agrees
// with, or the disagreement. `overDetermined` tells whether the typed values
// say more than the driver needs (a starting point then leaves some out).
struct SheetCheck {
    SheetBasis basis;
    bool overDetermined = false;
    std::optional<Disagreement> disagreement;
};

SheetCheck CheckSheetValues(const std::vector<SheetValue>& typed, const std::vector<SheetBasis>& bases,
                            const DeriveFrom& derive);

// The decimals a derived value of the check is told with (those of the
// driver editor's boxes): Mms, Vas, Cms, Bl and the sensitivity 2, the Q
// values 3.
int DerivedDecimals(int parameter);

// The words of a disagreement's message. The defaults are English; the
// driver editor takes them from its language file.
struct DisagreementWords {
    std::string message = "%1 disagree: %2.";  // %1 the values, %2 what each gives
    std::string gives = "%1 gives %2";          // one value kept
    std::string give = "%1 give %2";            // several kept
    std::string and_ = "and";
    std::string sensitivity = "the sensitivity";
    std::string keep = "Keep %1";
    // The short question: the values that disagree, each with how far it
    // lies from what the others give; and an answer's values worked out.
    std::string differ = "%1 do not agree with each other: in brackets, how far each lies from what the others give.";
    std::string worksOut = "Worked out: %1";
    // A disagreement with one answer: what it keeps (%1), what it works out
    // (%2) and what was typed instead (%3); and its two answers.
    std::string onlyAnswer = "From %1 the calculation works out %2, not the %3 you typed.";
    std::string take = "Take %1";
    char separator = '.';
};

// Parameters of the check named as the messages name them: "Qes, Bl and
// the sensitivity".
std::string NameParameters(const std::vector<int>& parameters, const DisagreementWords& words);

// "Qes 0.38 and the sensitivity 87.8 dB disagree: Qes gives the sensitivity
// 89.65 dB, the sensitivity gives Qes 0.582."
std::string DescribeDisagreement(const Disagreement& disagreement, const DisagreementWords& words);
// The answer that keeps an option's values: "Keep Qes 0.38".
std::string DescribeOption(const Disagreement& disagreement, std::size_t option, const DisagreementWords& words);

// The question in a few lines: the values the answers told first replace,
// each with the least change one of them makes to it (a change of ten times
// or more told as the factor: "Cms 320 mm/N (\xC3\xB71000)", a value typed in um/N). "Vas 53.8 l (6.1 %)
// and Bl 11.43 T·m (1.0 %) do not agree with each other: ..."
std::string SummariseDisagreement(const Disagreement& disagreement, const DisagreementWords& words);
// An answer whole: every value that disagrees and it keeps, then what it
// works out with the change from the typed value. "Keep Mms 120 g and Cms
// 0.32 mm/N\nWorked out: Vas 57.09 l (+6.1 %)".
std::string DescribeAnswer(const Disagreement& disagreement, std::size_t option, const DisagreementWords& words);

// A disagreement with one answer is no choice between answers: it is told as
// a plain question, the figures the answer works out against the values
// typed. "From Qts 0.6 and Qms 2 the calculation works out Qes 0.857
// (+22.4 %), not the Qes 0.7 you typed." with "Take Qes 0.857" and "Keep Qes
// 0.7", the answer that loses nothing.
struct PlainQuestion {
    std::string text;
    std::string take;
    std::string keep;
};
PlainQuestion DescribeOnlyAnswer(const Disagreement& disagreement, const DisagreementWords& words);

}  // namespace zeph
