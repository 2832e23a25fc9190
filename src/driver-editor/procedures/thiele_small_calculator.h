#pragma once
// The Thiele/Small calculator of the driver editor. It completes a driver's
// parameters on the texts of the editor's boxes: every value is read from a
// box and every result is written back as text with the box's decimals, so a
// later step reads the rounded text, as the user sees it. Only at the end is a
// fixed set of boxes stored into the driver object.
//
// Values are single precision; each expression is evaluated in double and
// rounded to single precision when it is assigned, with pi the
// single-precision 3.141593.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/data_sheet_values.h"
#include "driver-editor/state/parameter_fields.h"

namespace zeph {

class clsLoudspeaker;
struct ProgramContext;

// The derivation steps; a failed calculation names the step that failed.
enum class CalcStep {
    CmsVasFromMms,      // first stage, Mms given
    CmsMmsFromVas,      // first stage, Vas given
    VasMmsFromCms,      // first stage, Cms given
    QesFromQtsQms,      // Qes = 1 / (1/Qts - 1/Qms): the first pair, and midrange/tweeter
    QmsFromQtsQes,      // Qms = |1 / (1/Qts - 1/Qes)|
    QesFromBl,          // Qes = Mms Re 2pi Fs / Bl^2 / 1000
    QtsFromQmsQes,      // Qts = 1 / (1/Qms + 1/Qes)
    BlFromSpl,          // Bl from the sensitivity
    BlFromQes,          // Bl = sqrt(2pi Fs Mms Re / Qes / 1000)
    SplFromBl,          // sensitivity from Bl
    VasAtItsDecimals,   // first stage: a Vas that its box's two decimals show as 0
};

enum class CalcStage { MassComplianceVolume, QualityForceSensitivity };

// A failed step: a division by zero, an undefined operation (0/0, the
// logarithm of 0 or of a negative number, a root of a negative number), an
// overflow, Q values that contradict each other (Qts not below Qes or Qms,
// which would take a negative Q), or a Vas of 0 at its box's decimals, which
// no box can be designed with. `field` is the box most likely at fault (a
// zero input of the step, or its main input).
struct CalcFailure {
    CalcStage stage;
    CalcStep step;
    int field;
    // The boxes whose values the failed step came from, as the user gave
    // them (the starting values of the stage, and `field`), in box order;
    // and a value the stage worked out from them that the step could not
    // take (Qes from Bl, the Vas of a moving mass), with its box.
    std::vector<int> given{};
    int worked = 0;
    float workedValue = 0.0f;
    // The same failure: the stage, the step and the box at fault.
    bool operator==(const CalcFailure& other) const {
        return stage == other.stage && step == other.step && field == other.field;
    }
};

// How much of the second stage stands as its boxes show it, in a driver
// modified without a change to the Q boxes, Bl or the sensitivity: Qts, Qes
// and Qms are a maker's or a measurement's own figures, which need not agree
// to the last digit, and one of them worked out again from the other two
// 3-decimal boxes drifts (Qes 0.499 for 0.500). What follows from a changed
// Fs, Re, moving mass or diameter is still worked out.
enum class QualityKept {
    None,
    QValues,      // Qts, Qes, Qms stand; Bl from Qes, then the sensitivity
    QValuesAndBl, // Bl stands too (Fs, Re and the moving mass unchanged); the sensitivity from Bl
    All,          // nothing of the second stage is worked out
};

// How much of the first stage stands as its boxes show it, in a driver
// modified without a change to Mms, Vas or Cms.
enum class MassKept {
    None,
    Compliance,  // only the diameter changed: Mms and Cms stand, Vas follows the new area
    All,         // neither D nor Fs changed: the first stage is skipped
};

// A driver's own value and the text its box showed it with. Where the box
// still shows that text, the calculation reads the value in place of the
// rounded text (a moving mass of 25.3456 g shown as 25.35), and leaves the
// box as it is while the value stands: a value the user did not type does
// not move by the box's decimals.
struct HeldValue {
    std::string text;
    float value = 0.0f;
    bool operator==(const HeldValue&) const = default;
};
using HeldValues = std::map<int, HeldValue>;

// A box as a calculation reads it: the held value while the box shows its
// text, else the number in the box.
float ReadHeld(const ParameterFields& fields, const HeldValues& held, int box);

// The values a derivation starts from when more of them are given than it
// needs: once a driver is derived, all of Mms, Vas and Cms and every Q box
// hold a value, and the fixed order would always start from Mms and from
// Qts with Qms, so a Vas or a Qes the user types would be computed over
// again. The editor names the values the user typed since the last
// derivation (or, when none, the ones that derivation started from).
struct CalcLead {
    // parameter::Mms, Vas or Cms: the first stage's source when it is given;
    // 0 takes the first given of Mms, Vas, Cms.
    int mass = 0;
    // Q, Bl and Spl boxes (at most two are used): the second stage takes the
    // first pair of the fixed order that holds all of them; empty, or no pair
    // holds them all, the first pair given.
    std::vector<int> quality;
    // Modify: what of the first stage stands, and what of the second.
    MassKept massKept = MassKept::None;
    // MassKept::Compliance: the diameter that the Vas box's volume goes
    // with; the volume follows the square of the area from it (0: Vas from
    // Cms and the area).
    float volumeDiameter = 0.0f;
    QualityKept qualityKept = QualityKept::None;
    // Modify: the driver's own values of the boxes that still show them.
    HeldValues held{};
    // The boxes of Mms, Vas, Cms and of the Q group that hold values the
    // user typed. Where they say more than the driver needs, the derivation
    // starts from those of them that every other one agrees with at its
    // typed digits, and none of them is rewritten; where they disagree,
    // nothing is derived and the disagreement is the outcome.
    std::vector<int> typed{};
};

// First stage: Mms, Cms and Vas from whichever of the three is given first
// (Mms, Vas, Cms), or from `lead` when it is given, written with 2 decimals.
// A midrange or tweeter without any of the three gets three empty boxes. On
// failure nothing is written. `source` receives the box it started from (0
// when none).
std::optional<CalcFailure> CalcolaMmsCmsVas(ParameterFields& fields, int lead = 0, int* source = nullptr);
// The same from `lead.mass`. The boxes are read through `lead.held`, whose
// values stand in their boxes unless the stage changes them. With
// `lead.massKept` Compliance and a Cms given, only Vas is worked out: the
// volume scaled by the square of the area of the diameter over that of
// `lead.volumeDiameter` (a Vas of 40 l at 165 mm is 42.5 l at 170 mm), else
// from Cms and the area (source Cms). With All nothing is.
std::optional<CalcFailure> CalcolaMmsCmsVas(ParameterFields& fields, const CalcLead& lead, int* source);

// Second stage: the Q values, Bl and the sensitivity from the first pair of
// given values (Qts+Qms, Qts+Qes, Qts+Bl, Qts+Spl, Qms+Spl, Qes+Qms, Qes+Bl,
// Qes+Spl, Qms+Bl), the first that holds every box of `lead` when there is
// one. Qts, Qes, Qms are written with 3 decimals, Bl and Spl with 2. A
// midrange or tweeter without mechanical data only gets Qes from Qts and
// Qms (when Spl is also given). On failure none of these boxes is written.
// `pair` receives the two boxes it started from (empty when none). With
// `kept` other than None and Qts, Qes and Qms all given, those three stand
// and only what `kept` leaves is worked out (pair empty). The boxes are read
// through `held`, as in the first stage.
std::optional<CalcFailure> CalcolaQBlSpl(ParameterFields& fields, const std::vector<int>& lead = {},
                                         std::vector<int>* pair = nullptr,
                                         QualityKept kept = QualityKept::None, const HeldValues& held = {});

struct CalcResult {
    std::optional<CalcFailure> failure;  // set when a derivation step failed
    CalcLead used;                       // what a derivation started from
    // The typed values disagree: nothing was written or stored.
    std::optional<Disagreement> disagreement;
    bool ok() const { return !failure && !disagreement; }
};

// Modify: the driver's own Mms, Vas and Cms, where `fields` still show them
// as `held`, checked as typed values are, each at the digits of its own
// shortest form (at most the box's two), with the diameter and Fs the driver
// held: a driver whose Mms of 40 g and Vas of 70 l disagree is asked about
// before a derivation reads one of them and leaves the other standing. What
// each answer gives is worked out with the diameter and Fs the boxes show,
// as the derivation after the answer works it out.
std::optional<Disagreement> HeldMassDisagreement(const ParameterFields& fields, const HeldValues& held);

// The typed values of `boxes` as the check of a data sheet reads them.
std::vector<SheetValue> TypedSheetValues(const ParameterFields& fields, const std::vector<int>& boxes);

// With `derive`, runs both stages as `lead` says and stops at a failure,
// storing nothing and leaving every box as it was. Typed values (`lead.typed`) that disagree stop it before
// anything is written: the result holds the disagreement, each answer with
// the values it gives, as the boxes would show them.
// Then clamps the off-axis angle box to 0..90, stores the angle (parameter
// 48) and the boxes D, Fs, Qts, Qms, Spl, Re, Le, Fa, Qa and Slope into the
// driver (read through `lead.held`), the area (Sd) following the diameter
// (AreaFollowsDiameter). The
// caller redraws the driver's curves when the result is ok.
CalcResult CalcolaParametri(ParameterFields& fields, clsLoudspeaker& driver, bool derive, const CalcLead& lead = {});
// The off-axis angle box clamped to 0..90 and stored as parameter 48.
void StoreOffAxisAngle(ParameterFields& fields, clsLoudspeaker& driver);

// What the editor says of a failed calculation from a data sheet: the values
// that disagree, as their boxes show them, and what they gave ("Qts 0.9 and
// Bl 7.13 disagree: they give Qes 0.420, and Qts must lie below both Qes and
// Qms.").
std::string CalculationFailureText(const ProgramContext& ctx, const CalcFailure& failure,
                                   const ParameterFields& fields);

// The editor's side of a calculation: a disagreement is the caller's to ask
// about (it returns false, saying nothing); a failure is told and sets the
// shared error flag; a derivation that succeeded clears it, and a calculation
// without derivation leaves it as it was. Returns whether the calculation
// succeeded. A failure after a measurement shows error text 11 (check the
// measured values); one from a data sheet, with `fields`, names the values
// that disagree (CalculationFailureText).
bool ReportCalculation(ProgramContext& ctx, const CalcResult& result, bool derived,
                       const ParameterFields* fields = nullptr);

// Language strings of a disagreement of typed values.
namespace calculator_text {
constexpr int Disagree = 173;      // "%1 disagree: %2."
constexpr int Gives = 174;         // "%1 gives %2"
constexpr int Give = 175;          // "%1 give %2"
constexpr int And = 176;           // "and"
constexpr int Sensitivity = 177;   // "the sensitivity"
constexpr int Keep = 178;          // "Keep %1"
constexpr int WhichToKeep = 179;   // the question after the message
constexpr int DoNotAgree = 180;    // "%1 do not agree with each other: ..."
constexpr int WorkedOut = 181;     // "Worked out: %1"
constexpr int ShowAll = 182;       // "Show all %1 answers"
constexpr int TakeChosen = 183;    // "Keep the chosen values"
// A disagreement with one answer.
constexpr int OnlyAnswer = 184;    // "From %1 the calculation works out %2, not the %3 you typed."
constexpr int TakeOrKeep = 185;    // the question after it
constexpr int Take = 197;          // "Take %1"
constexpr int Cancel = 14;
// A failed calculation from a data sheet.
constexpr int QValuesDisagree = 476;       // "%1 disagree: Qts must lie below ..."
constexpr int QValuesGiveDisagree = 477;   // "%1 disagree: they give %2, and Qts must ..."
constexpr int VasAtItsDecimals = 478;      // "%1 give %2, and no box ... with a Vas of 0 ..."
constexpr int VasTypedAtItsDecimals = 467; // "%1 is 0 at the two decimals of its box, ..."
constexpr int CalculationFails = 479;      // "The calculation fails with %1: ..."
}  // namespace calculator_text

// The words of a disagreement in the program's language.
DisagreementWords CalculatorWords(const ProgramContext& ctx);
// Asks which of the values that disagree to keep, in a few lines and the
// answers told first, each whole (every answer on request); the index of
// the answer, or -1 when the user cancels. A disagreement with one answer
// is asked as a plain question: take what it works out (0), or keep what
// was typed (-1, the default).
int AskWhichToKeep(ProgramContext& ctx, const Disagreement& disagreement);

// Fills the nominal impedance box (3) from Re when it reads exactly 0:
// 4 below 5 ohm, 8 below 9 ohm, else Re*4/3 rounded half to even.
void CalcolaZn(ParameterFields& fields);

// Fills the nominal diameter box (4) from D when it reads exactly 0:
// 25 * (D/25.4 rounded half to even, + 1).
void CalcolaDn(ParameterFields& fields);

}  // namespace zeph
