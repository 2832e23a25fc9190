#include "driver-editor/procedures/thiele_small_calculator.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "common/program_context.h"
#include "common/rounding.h"
#include "common/ui_services.h"
#include "common/variant.h"
#include "common/text_case.h"
#include "data/checked_math.h"
#include "data/driver_value_limits.h"
#include "data/loudspeaker.h"
#include "driver-editor/state/diameter_excursion_inputs.h"

namespace zeph {

namespace {

// Pi and 2 pi are the single-precision values of 3.141593 and 6.283186; the
// speed of sound (344 m/s) enters squared.
using constants::kPiSingle;
using constants::kTwoPiSingle;
constexpr double kSoundSpeedSquared = static_cast<double>(constants::kSpeedOfSound) * constants::kSpeedOfSound;
using constants::kAirDensity;
constexpr double kDriveVoltage = 2.83;
constexpr double kReferencePressure = 0.00002;

// Error text of a failed calculation.
constexpr int kCalculationFailedError = 11;

bool Given(float v) { return v > 0.0f; }

bool IsMidrangeOrTweeter(const ParameterFields& fields) { return fields.TypeIndex() > 0; }

// The box to mark for a failed step: the first of its inputs that is not
// positive, else the step's main input.
int Culprit(std::initializer_list<std::pair<int, float>> inputs, int mainBox) {
    for (const auto& [box, value] : inputs) {
        if (!Given(value)) return box;
    }
    return mainBox;
}

// Diaphragm area in cm^2 from the diameter in mm, through the radius in cm.
bool AreaFromDiameter(float d, float& sd) {
    float r = 0.0f;
    if (!(Checked(d) / 2.0 / 10.0).StoreTo(r)) return false;
    return (Checked(r) * r * kPiSingle).StoreTo(sd);
}

// (2 pi Fs)^2
Checked AngularSquared(float fs) {
    Checked w = Checked(kTwoPiSingle) * fs;
    return w * w;
}

// A failure with the boxes its values came from, in box order, the box at
// fault among them.
CalcFailure WithGiven(CalcFailure failure, std::vector<int> given) {
    given.push_back(failure.field);
    std::sort(given.begin(), given.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());
    failure.given = std::move(given);
    return failure;
}

// Whether a value shows as 0 with its box's decimals.
bool ZeroAtDecimals(float value, int decimals) { return !Given(ParseNumber(FormatSingle(value, decimals))); }

// The held value box `box` still shows, or null.
const HeldValue* ShownHeld(const ParameterFields& fields, const HeldValues& held, int box) {
    auto it = held.find(box);
    return it != held.end() && fields.Text(box) == it->second.text ? &it->second : nullptr;
}

// A result written into its box with the box's decimals, unless the box
// shows a held value and the result is that value.
void WriteResult(ParameterFields& fields, const HeldValues& held, int box, float value, int decimals) {
    const HeldValue* shown = ShownHeld(fields, held, box);
    if (shown && shown->value == value) return;
    WriteField(fields, box, value, decimals);
}

}  // namespace

float ReadHeld(const ParameterFields& fields, const HeldValues& held, int box) {
    const HeldValue* shown = ShownHeld(fields, held, box);
    return shown ? shown->value : ReadField(fields, box);
}

std::optional<CalcFailure> CalcolaMmsCmsVas(ParameterFields& fields, int lead, int* source) {
    CalcLead from;
    from.mass = lead;
    return CalcolaMmsCmsVas(fields, from, source);
}

std::optional<CalcFailure> CalcolaMmsCmsVas(ParameterFields& fields, const CalcLead& from, int* source) {
    const CalcStage stage = CalcStage::MassComplianceVolume;
    const HeldValues& held = from.held;
    const MassKept kept = from.massKept;
    const int lead = from.mass;
    if (source) *source = 0;
    if (kept == MassKept::All) return std::nullopt;
    float d = ReadHeld(fields, held, parameter::D);
    float fs = ReadHeld(fields, held, parameter::Fs);
    float mms = ReadHeld(fields, held, parameter::Mms);
    float vas = ReadHeld(fields, held, parameter::Vas);
    float cms = ReadHeld(fields, held, parameter::Cms);

    if (IsMidrangeOrTweeter(fields) && !Given(mms) && !Given(vas) && !Given(cms)) {
        fields.SetText(parameter::Mms, "");
        fields.SetText(parameter::Vas, "");
        fields.SetText(parameter::Cms, "");
        return std::nullopt;
    }

    // A new diameter changes neither the moving mass nor the compliance:
    // only the volume of air of the same compliance follows the new area.
    // The derivation starts from none of the three.
    const bool complianceStands = kept == MassKept::Compliance && Given(cms);
    // A source the editor names, when it is given, goes first: the others
    // are computed from it.
    if (!complianceStands && lead == parameter::Vas && Given(vas)) mms = 0.0f;
    if (!complianceStands && lead == parameter::Cms && Given(cms)) mms = vas = 0.0f;
    const CalcStep step = complianceStands ? CalcStep::VasMmsFromCms
                          : Given(mms)     ? CalcStep::CmsVasFromMms
                          : Given(vas)     ? CalcStep::CmsMmsFromVas
                                           : CalcStep::VasMmsFromCms;
    if (source && !complianceStands)
        *source = Given(mms) ? parameter::Mms : Given(vas) ? parameter::Vas : Given(cms) ? parameter::Cms : 0;
    // The values the volume is worked out from, for a failure to name.
    const std::vector<int> sourceBoxes = complianceStands || step == CalcStep::VasMmsFromCms
                                             ? std::vector<int>{parameter::D, parameter::Cms}
                                         : step == CalcStep::CmsVasFromMms
                                             ? std::vector<int>{parameter::D, parameter::Fs, parameter::Mms}
                                             : std::vector<int>{parameter::Vas};
    auto fail = [&](int box) { return WithGiven(CalcFailure{stage, step, box}, sourceBoxes); };
    float sd = 0.0f;
    if (!AreaFromDiameter(d, sd)) return fail(parameter::D);
    const Checked sdSquared = (Checked(sd) / 10000.0) * (Checked(sd) / 10000.0);
    float k = 0.0f;

    if (complianceStands) {
        // The volume of the same compliance goes with the square of the
        // area. Scaled from the volume the box holds, a diameter changed and
        // changed back gives the volume back; worked out from the compliance,
        // whose box shows two decimals (0.63 for 0.6266 mm/N), it would move
        // by half a per cent at each change.
        float sdBefore = 0.0f;
        const bool scaled = Given(vas) && from.volumeDiameter > 0.0f &&
                            AreaFromDiameter(from.volumeDiameter, sdBefore) && Given(sdBefore);
        bool ok = scaled ? (Checked(vas) * (Checked(sd) / sdBefore) * (Checked(sd) / sdBefore)).StoreTo(vas)
                         : (sdSquared * cms).StoreTo(k) && (Checked(kSoundSpeedSquared) * kAirDensity * k).StoreTo(vas);
        if (!ok) return fail(parameter::Cms);
    } else if (Given(mms)) {
        bool ok = (Checked(1000000.0) / (AngularSquared(fs) * mms)).StoreTo(cms) &&
                  (sdSquared * cms).StoreTo(k) &&
                  (Checked(kSoundSpeedSquared) * kAirDensity * k).StoreTo(vas);
        if (!ok) return fail(Culprit({{parameter::Fs, fs}}, parameter::Mms));
    } else if (Given(vas)) {
        bool ok = (Checked(vas) / (kSoundSpeedSquared * kAirDensity)).StoreTo(k) &&
                  (Checked(k) / sdSquared).StoreTo(cms) &&
                  (Checked(1000000.0) / (AngularSquared(fs) * cms)).StoreTo(mms);
        if (!ok) return fail(Culprit({{parameter::D, d}, {parameter::Fs, fs}}, parameter::Vas));
    } else if (Given(cms)) {
        bool ok = (sdSquared * cms).StoreTo(k) &&
                  (Checked(kSoundSpeedSquared) * kAirDensity * k).StoreTo(vas) &&
                  (Checked(1000000.0) / (AngularSquared(fs) * cms)).StoreTo(mms);
        if (!ok) return fail(Culprit({{parameter::Fs, fs}}, parameter::Cms));
    }
    // A volume that its box shows as 0 (Fs 99999 Hz with Mms 12 g) is no
    // volume a box can be designed with, and the driver would be refused
    // wherever it goes.
    const bool derived = complianceStands || Given(mms) || Given(vas) || Given(cms);
    if (derived && ZeroAtDecimals(vas, 2)) {
        CalcFailure failure = WithGiven(CalcFailure{stage, CalcStep::VasAtItsDecimals,
                                                    sourceBoxes.back()},
                                        sourceBoxes);
        failure.worked = parameter::Vas;
        failure.workedValue = vas;
        return failure;
    }
    // A woofer without any of the three derives nothing; its boxes are
    // rewritten with what they held (0.00 for an empty box).
    WriteResult(fields, held, parameter::Mms, mms, 2);
    WriteResult(fields, held, parameter::Cms, cms, 2);
    WriteResult(fields, held, parameter::Vas, vas, 2);
    return std::nullopt;
}

namespace {

using StepResult = std::optional<CalcFailure>;

StepResult QualityFailure(CalcStep step, int box) {
    return CalcFailure{CalcStage::QualityForceSensitivity, step, box};
}

// The second stage's values as their boxes hold them, and its steps: each
// works out one value from the others, or fails on the box to mark.
struct QualityGroup {
    float d, re, fs, mms, cms, vas, qms, qts, qes, bxl, spl;
    // The area enters only the Bl and sensitivity steps, which fail on it.
    float sd = 0.0f;
    bool areaOk = false;

    QualityGroup(const ParameterFields& fields, const HeldValues& held)
        : d(ReadHeld(fields, held, parameter::D)),
          re(ReadHeld(fields, held, parameter::Re)),
          fs(ReadHeld(fields, held, parameter::Fs)),
          mms(ReadHeld(fields, held, parameter::Mms)),
          cms(ReadHeld(fields, held, parameter::Cms)),
          vas(ReadHeld(fields, held, parameter::Vas)),
          qms(ReadHeld(fields, held, parameter::Qms)),
          qts(ReadHeld(fields, held, parameter::Qts)),
          qes(ReadHeld(fields, held, parameter::Qes)),
          bxl(ReadHeld(fields, held, parameter::Bxl)),
          spl(ReadHeld(fields, held, parameter::Spl)) {
        areaOk = AreaFromDiameter(d, sd);
    }

    bool NoMechanicalData() const { return !Given(mms) && !Given(vas) && !Given(cms); }
    bool AllQValuesGiven() const { return Given(qts) && Given(qes) && Given(qms); }

    // Whether the box of the Q group, Bl or the sensitivity holds a value.
    bool Holds(int box) const {
        switch (box) {
        case parameter::Qts: return Given(qts);
        case parameter::Qes: return Given(qes);
        case parameter::Qms: return Given(qms);
        case parameter::Bxl: return Given(bxl);
        case parameter::Spl: return Given(spl);
        default: return false;
        }
    }

    // Qes = 1 / (1/Qts - 1/Qms). Qts above Qms would give a negative Q, which
    // no driver has: that fails on the Qts box like Qts equal to Qms.
    StepResult QesFromQtsQms() {
        float value = 0.0f;
        if (!(Checked(1.0) / (Checked(1.0) / qts - Checked(1.0) / qms)).StoreTo(value) ||
            !QValuesAgree(qts, value, qms))
            return QualityFailure(CalcStep::QesFromQtsQms, parameter::Qts);
        qes = value;
        return std::nullopt;
    }

    // (a) Qms from Qts and Qes. Qts above Qes would give a negative Qms: the
    // values contradict each other, and fail on the Qts box like Qts equal
    // to Qes (whose Qms has no value at all).
    StepResult QmsFromQtsQes() {
        float value = 0.0f;
        if (!(Checked(1.0) / (Checked(1.0) / qts - Checked(1.0) / qes)).StoreTo(value) ||
            !QValuesAgree(qts, qes, value))
            return QualityFailure(CalcStep::QmsFromQtsQes, Culprit({{parameter::Qes, qes}}, parameter::Qts));
        qms = value;
        return std::nullopt;
    }

    // (b) Qes from Bl.
    StepResult QesFromBl() {
        if (!(Checked(mms) * re * kTwoPiSingle * fs / (Checked(bxl) * bxl) / 1000.0).StoreTo(qes))
            return QualityFailure(CalcStep::QesFromBl, Culprit({{parameter::Bxl, bxl}}, parameter::Bxl));
        return std::nullopt;
    }

    // (c) Qts from Qms and Qes.
    StepResult QtsFromQmsQes() {
        if (!(Checked(1.0) / (Checked(1.0) / qms + Checked(1.0) / qes)).StoreTo(qts))
            return QualityFailure(CalcStep::QtsFromQmsQes,
                                  Culprit({{parameter::Qes, qes}, {parameter::Qms, qms}}, parameter::Qes));
        return std::nullopt;
    }

    // (d) Bl from the sensitivity: the pressure of Spl, then the force factor
    // that gives it at 2.83 V.
    StepResult BlFromSpl() {
        float p = 0.0f;
        bool ok = areaOk && (Pow(10.0, Checked(spl) / 20.0) * kReferencePressure).StoreTo(p) &&
                  (Checked(p) / ((Checked(kDriveVoltage) * kAirDensity * sd) / (Checked(re) * mms * kTwoPiSingle)) * 10.0)
                      .StoreTo(bxl);
        if (!ok)
            return QualityFailure(
                CalcStep::BlFromSpl,
                Culprit({{parameter::Mms, mms}, {parameter::Re, re}, {parameter::D, d}}, parameter::Spl));
        return std::nullopt;
    }

    // (f) Sensitivity from Bl; 2.83 and 1.18 are single precision here.
    StepResult SplFromBl() {
        const double voltage = static_cast<float>(kDriveVoltage);
        const double density = static_cast<float>(kAirDensity);
        float p = 0.0f;
        bool ok = areaOk &&
                  (Checked(voltage) * density * bxl * sd / (Checked(re) * mms * kTwoPiSingle) / 10.0).StoreTo(p) &&
                  (Checked(20.0) * Log(Checked(p) / kReferencePressure) / std::log(10.0)).StoreTo(spl);
        if (!ok)
            return QualityFailure(
                CalcStep::SplFromBl,
                Culprit({{parameter::Mms, mms}, {parameter::Re, re}, {parameter::D, d}, {parameter::Bxl, bxl}},
                        parameter::Bxl));
        return std::nullopt;
    }

    // (e) Bl from Qes (0 without a moving mass), then the sensitivity: Bl^2 =
    // 2 pi Fs Mms Re / Qes, the inverse of (b). The compliance gives the same
    // in theory, but its box keeps two decimals: Cms 1.88 for 1.8755 mm/N
    // gave Bl 5.82 where the driver has 5.83, and a stiff driver's 0.07 for
    // 0.065 mm/N a Bl 2 % low.
    StepResult BlAndSplFromQes() {
        if (Given(mms)) {
            if (!Sqrt(Checked(mms) * re * kTwoPiSingle * fs / qes / 1000.0).StoreTo(bxl))
                return QualityFailure(CalcStep::BlFromQes,
                                      Culprit({{parameter::Qes, qes}, {parameter::Fs, fs}}, parameter::Qes));
        } else {
            bxl = 0.0f;
        }
        return SplFromBl();
    }

    // The pairs of Qes with Bl or the sensitivity take a Qms of 0 as 5.
    StepResult DefaultQms() {
        if (qms == 0.0f) qms = 5.0f;
        return std::nullopt;
    }
};

// A pair of given values the second stage can start from, and its steps in
// their order (a null step ends a plan of two).
struct StartingPair {
    int first, second;
    std::array<StepResult (QualityGroup::*)(), 3> plan;
};

// The pairs in the order they are tried.
constexpr StartingPair kStartingPairs[] = {
    {parameter::Qts, parameter::Qms, {&QualityGroup::QesFromQtsQms, &QualityGroup::BlAndSplFromQes}},
    {parameter::Qts, parameter::Qes, {&QualityGroup::QmsFromQtsQes, &QualityGroup::BlAndSplFromQes}},
    {parameter::Qts, parameter::Bxl,
     {&QualityGroup::QesFromBl, &QualityGroup::QmsFromQtsQes, &QualityGroup::SplFromBl}},
    {parameter::Qts, parameter::Spl,
     {&QualityGroup::BlFromSpl, &QualityGroup::QesFromBl, &QualityGroup::QmsFromQtsQes}},
    {parameter::Qms, parameter::Spl,
     {&QualityGroup::BlFromSpl, &QualityGroup::QesFromBl, &QualityGroup::QtsFromQmsQes}},
    {parameter::Qes, parameter::Qms, {&QualityGroup::QtsFromQmsQes, &QualityGroup::BlAndSplFromQes}},
    {parameter::Qes, parameter::Bxl,
     {&QualityGroup::DefaultQms, &QualityGroup::QtsFromQmsQes, &QualityGroup::SplFromBl}},
    {parameter::Qes, parameter::Spl,
     {&QualityGroup::BlFromSpl, &QualityGroup::DefaultQms, &QualityGroup::QtsFromQmsQes}},
    {parameter::Qms, parameter::Bxl,
     {&QualityGroup::QesFromBl, &QualityGroup::QtsFromQmsQes, &QualityGroup::SplFromBl}},
};

// The first pair whose two values are both given; the first such pair that
// holds every box of the lead, when there is one.
const StartingPair* ChooseStartingPair(const QualityGroup& group, const std::vector<int>& lead) {
    auto holdsLead = [&lead](const StartingPair& p) {
        return std::all_of(lead.begin(), lead.end(), [&p](int box) { return box == p.first || box == p.second; });
    };
    auto firstGiven = [&](bool withLead) -> const StartingPair* {
        for (const StartingPair& p : kStartingPairs)
            if (group.Holds(p.first) && group.Holds(p.second) && (!withLead || holdsLead(p))) return &p;
        return nullptr;
    };
    const StartingPair* chosen = lead.empty() ? nullptr : firstGiven(true);
    return chosen ? chosen : firstGiven(false);
}

StepResult RunPlan(QualityGroup& group, const StartingPair& pair) {
    for (auto step : pair.plan) {
        if (!step) break;
        if (StepResult failure = (group.*step)()) return failure;
    }
    return std::nullopt;
}

// Qts, Qes and Qms stand: Bl and the sensitivity follow Qes, or only the
// sensitivity follows a Bl that stands too.
StepResult FollowStandingQValues(QualityGroup& group, QualityKept kept) {
    if (kept == QualityKept::QValues || (kept == QualityKept::QValuesAndBl && !Given(group.bxl)))
        return group.BlAndSplFromQes();
    if (kept == QualityKept::QValuesAndBl) return group.SplFromBl();
    return std::nullopt;
}

// A midrange or tweeter without mechanical data gets only Qes, from Qts and
// Qms; Spl is required here although nothing uses it.
StepResult QesOfMidrangeOrTweeter(ParameterFields& fields, const HeldValues& held, QualityGroup& group) {
    if (Given(group.qts) && Given(group.qms) && Given(group.spl)) {
        if (StepResult failure = group.QesFromQtsQms()) return WithGiven(*failure, {parameter::Qts, parameter::Qms});
        WriteResult(fields, held, parameter::Qes, group.qes, 3);
    }
    return std::nullopt;
}

void WriteQualityGroup(ParameterFields& fields, const HeldValues& held, const QualityGroup& group) {
    WriteResult(fields, held, parameter::Qms, group.qms, 3);
    WriteResult(fields, held, parameter::Qts, group.qts, 3);
    WriteResult(fields, held, parameter::Qes, group.qes, 3);
    WriteResult(fields, held, parameter::Bxl, group.bxl, 2);
    WriteResult(fields, held, parameter::Spl, group.spl, 2);
}

}  // namespace

std::optional<CalcFailure> CalcolaQBlSpl(ParameterFields& fields, const std::vector<int>& lead,
                                         std::vector<int>* pair, QualityKept kept, const HeldValues& held) {
    if (pair) pair->clear();
    QualityGroup group(fields, held);
    const bool qualityStands = kept != QualityKept::None && group.AllQValuesGiven();
    if (IsMidrangeOrTweeter(fields) && group.NoMechanicalData())
        return qualityStands ? std::nullopt : QesOfMidrangeOrTweeter(fields, held, group);

    const StartingPair* chosen = nullptr;
    if (qualityStands) {
        if (StepResult failure = FollowStandingQValues(group, kept)) return failure;
    } else if ((chosen = ChooseStartingPair(group, lead))) {
        if (StepResult failure = RunPlan(group, *chosen)) {
            *failure = WithGiven(*failure, {chosen->first, chosen->second});
            // Qes worked out from Bl or the sensitivity, which Qts is not below.
            const bool qesWorkedOut = chosen->first != parameter::Qes && chosen->second != parameter::Qes;
            if (failure->step == CalcStep::QmsFromQtsQes && qesWorkedOut && Given(group.qes)) {
                failure->worked = parameter::Qes;
                failure->workedValue = group.qes;
            }
            return failure;
        }
    }
    WriteQualityGroup(fields, held, group);
    if (pair && chosen) *pair = {chosen->first, chosen->second};
    return std::nullopt;
}

void StoreOffAxisAngle(ParameterFields& fields, clsLoudspeaker& driver) {
    // The off-axis angle stays within 0..90 degrees.
    const float angle = ReadField(fields, kFieldOffAxisAngle);
    if (angle < 0.0f) fields.SetText(kFieldOffAxisAngle, "0");
    else if (angle > 90.0f) fields.SetText(kFieldOffAxisAngle, "90");
    driver.SetParameter(parameter::OffAxisAngle, ReadField(fields, kFieldOffAxisAngle));
}

std::optional<Disagreement> HeldMassDisagreement(const ParameterFields& fields, const HeldValues& held) {
    std::vector<SheetValue> values;
    for (int box : kMassParameters) {
        const HeldValue* shown = ShownHeld(fields, held, box);
        if (!shown || !Given(shown->value)) continue;
        const int decimals = std::min(TypedDecimals(Variant(shown->value).toText()), 2);
        values.push_back(SheetValue{box, shown->value, decimals, shown->text});
    }
    if (values.size() < 2) return std::nullopt;
    std::vector<SheetBasis> bases;
    for (const SheetValue& v : values) bases.push_back({v.parameter});
    // The first stage from one of the driver's values, with the diameter and
    // Fs it held, or with those the boxes show now.
    auto deriveFrom = [&](const SheetBasis& basis, bool asHeld) -> std::optional<DerivedValues> {
        FieldTexts scratch;
        scratch.SetTypeIndex(fields.TypeIndex());
        for (int box : {parameter::D, parameter::Fs}) {
            auto it = held.find(box);
            scratch.SetText(box, asHeld && it != held.end() ? it->second.text : fields.Text(box));
        }
        scratch.SetText(basis.front(), fields.Text(basis.front()));
        CalcLead from;
        from.mass = basis.front();
        from.held = held;
        if (CalcolaMmsCmsVas(scratch, from, nullptr)) return std::nullopt;
        DerivedValues derived;
        for (int box : kMassParameters) derived[box] = ReadHeld(scratch, held, box);
        return derived;
    };
    // Whether they disagree is the driver's own matter, at its own diameter
    // and Fs; what each answer gives is worked out as the derivation after
    // it will work it out, from a diameter or an Fs typed since (Keep Vas
    // 70 l at an Fs typed from 30 to 28 Hz gives Mms 63.61 g, not the 55.41
    // g of 30 Hz).
    SheetCheck check =
        CheckSheetValues(values, bases, [&](const SheetBasis& basis) { return deriveFrom(basis, true); });
    if (!check.disagreement) return std::nullopt;
    for (SettleOption& option : check.disagreement->options) {
        const std::optional<DerivedValues> now = deriveFrom(option.basis, false);
        if (!now) continue;
        for (auto& [box, value] : option.gives) {
            auto it = now->find(box);
            if (it != now->end()) value = it->second;
        }
    }
    return check.disagreement;
}

std::vector<SheetValue> TypedSheetValues(const ParameterFields& fields, const std::vector<int>& boxes) {
    std::vector<SheetValue> values;
    for (int box : boxes) {
        const float value = ReadField(fields, box);
        if (!IsCheckedParameter(box) || !Given(value)) continue;
        const std::string text = fields.Text(box);
        values.push_back(SheetValue{box, value, TypedDecimals(text), text});
    }
    return values;
}

namespace {

// The pairs of the second stage, in its order.
const std::vector<std::pair<int, int>> kCalculatorPairs = {
    {parameter::Qts, parameter::Qms}, {parameter::Qts, parameter::Qes}, {parameter::Qts, parameter::Bxl},
    {parameter::Qts, parameter::Spl}, {parameter::Qms, parameter::Spl}, {parameter::Qes, parameter::Qms},
    {parameter::Qes, parameter::Bxl}, {parameter::Qes, parameter::Spl}, {parameter::Qms, parameter::Bxl}};

// A midrange or tweeter without Mms, Vas or Cms: its Q group is completed
// only by Qes from Qts and Qms, which asks for a sensitivity it does not use.
// Its typed values are checked from that one pair, the sensitivity standing
// in every derivation: a start that derives nothing would pass any value.
bool QesOnlyDriver(const ParameterFields& fields) {
    return IsMidrangeOrTweeter(fields) && std::none_of(std::begin(kMassParameters), std::end(kMassParameters),
                                                       [&fields](int box) { return Given(ReadField(fields, box)); });
}
const std::vector<std::pair<int, int>> kQesOnlyPairs = {{parameter::Qts, parameter::Qms}};

// Both stages on a copy of the boxes, started from `basis`: the typed
// values outside it are left out, so that they can be compared with what
// the basis gives. Qes, Bl or the sensitivity alone takes the stage's
// default Qms of 5 where Qms is not given, as the pairs that start without
// it do.
struct ScratchRun {
    FieldTexts boxes;
    CalcLead used;
    std::optional<CalcFailure> failure;
};

ScratchRun DeriveFromBasis(const ParameterFields& fields, const CalcLead& lead, const SheetBasis& basis) {
    ScratchRun run;
    FieldTexts& scratch = run.boxes;
    scratch.SetTypeIndex(fields.TypeIndex());
    for (int box : {parameter::D, parameter::Re, parameter::Fs}) scratch.SetText(box, fields.Text(box));
    for (int box : kMassParameters) scratch.SetText(box, fields.Text(box));
    for (int box : kQualityParameters) scratch.SetText(box, fields.Text(box));
    auto inBasis = [&basis](int box) { return std::find(basis.begin(), basis.end(), box) != basis.end(); };
    const bool qesOnly = QesOnlyDriver(fields);
    for (int box : lead.typed)
        if (!inBasis(box) && !(qesOnly && box == parameter::Spl)) scratch.SetText(box, "");
    CalcLead from = lead;
    from.massKept = MassKept::None;
    from.qualityKept = QualityKept::None;
    from.quality.clear();
    for (int box : basis) {
        if (std::find(std::begin(kMassParameters), std::end(kMassParameters), box) != std::end(kMassParameters)) from.mass = box;
        else from.quality.push_back(box);
    }
    if (SingleDriveBasis(TypedSheetValues(fields, lead.typed), basis) &&
        !Given(ReadHeld(scratch, lead.held, parameter::Qms)))
        WriteField(scratch, parameter::Qms, 5.0f, 0);
    run.failure = CalcolaMmsCmsVas(scratch, from, &run.used.mass);
    if (!run.failure) run.failure = CalcolaQBlSpl(scratch, from.quality, &run.used.quality, QualityKept::None, lead.held);
    return run;
}

// The texts of `boxes` before a derivation rewrites them.
std::map<int, std::string> TextsOf(const ParameterFields& fields, const std::vector<int>& boxes) {
    std::map<int, std::string> texts;
    for (int box : boxes) texts[box] = fields.Text(box);
    return texts;
}

// A typed value the derivation started from and wrote back unchanged shows
// as typed, not with the box's decimals ("0.45", not "0.450"): a later
// calculation judges it at the digits typed.
void KeepTypedTexts(ParameterFields& fields, const std::map<int, std::string>& typedTexts) {
    for (const auto& [box, text] : typedTexts) {
        if (fields.Text(box) == text) continue;
        FieldTexts typed;
        typed.SetText(box, text);
        if (Given(ReadField(typed, box)) && ReadField(typed, box) == ReadField(fields, box)) fields.SetText(box, text);
    }
}

}  // namespace

CalcResult CalcolaParametri(ParameterFields& fields, clsLoudspeaker& driver, bool derive, const CalcLead& lead) {
    CalcLead used;
    bool settled = false;
    if (derive && !lead.typed.empty()) {
        const std::vector<SheetValue> typed = TypedSheetValues(fields, lead.typed);
        std::vector<int> leadBoxes = lead.quality;
        if (lead.mass) leadBoxes.push_back(lead.mass);
        const std::vector<SheetBasis> bases =
            SheetBases(typed, {parameter::Mms, parameter::Vas, parameter::Cms},
                       QesOnlyDriver(fields) ? kQesOnlyPairs : kCalculatorPairs, leadBoxes);
        const SheetCheck check = CheckSheetValues(typed, bases, [&](const SheetBasis& basis) -> std::optional<DerivedValues> {
            ScratchRun run = DeriveFromBasis(fields, lead, basis);
            if (run.failure) return std::nullopt;
            DerivedValues values;
            for (int box : kMassParameters) values[box] = ReadField(run.boxes, box);
            for (int box : kQualityParameters) values[box] = ReadField(run.boxes, box);
            return values;
        });
        if (check.disagreement) return {std::nullopt, {}, check.disagreement};
        if (check.overDetermined) {
            // Every typed value agrees with what its basis gives: the others
            // are derived from it, and the typed ones stay as typed.
            ScratchRun run = DeriveFromBasis(fields, lead, check.basis);
            if (run.failure) return {run.failure, {}, {}};
            auto isTyped = [&lead](int box) { return std::find(lead.typed.begin(), lead.typed.end(), box) != lead.typed.end(); };
            // A typed value shows as typed, at its own digits: a later
            // calculation judges it at those digits again (Qts 0.45 shown as
            // 0.450 would disagree with Qes 0.53 and Qms 3.06).
            for (int box : kSheetParameters) {
                const bool keptAsTyped = isTyped(box) && Given(ReadField(fields, box));
                if (!keptAsTyped && fields.Text(box) != run.boxes.Text(box)) fields.SetText(box, run.boxes.Text(box));
            }
            used = run.used;
            settled = true;
        }
    }
    if (derive && !settled) {
        const std::map<int, std::string> typedTexts = TextsOf(fields, lead.typed);
        // A failure in the second stage leaves every box as the user left
        // it: the first stage's moving mass, volume and compliance, written
        // with their decimals into boxes left empty or typed otherwise, are
        // taken back.
        const std::map<int, std::string> before = TextsOf(
            fields, std::vector<int>(std::begin(kSheetParameters), std::end(kSheetParameters)));
        std::optional<CalcFailure> failure = CalcolaMmsCmsVas(fields, lead, &used.mass);
        if (!failure) failure = CalcolaQBlSpl(fields, lead.quality, &used.quality, lead.qualityKept, lead.held);
        if (failure) {
            for (const auto& [box, text] : before) fields.SetText(box, text);
            return {failure, {}, {}};
        }
        KeepTypedTexts(fields, typedTexts);
    }

    StoreOffAxisAngle(fields, driver);

    const float previousD = driver.ParameterSingle(parameter::D);
    for (int box : {parameter::D, parameter::Fs, parameter::Qts, parameter::Qms, parameter::Spl, parameter::Re,
                    parameter::Le, parameter::Fa, parameter::Qa, parameter::Slope})
        driver.SetParameter(box, ReadHeld(fields, lead.held, box));
    AreaFollowsDiameter(driver, previousD);
    return {std::nullopt, used, {}};
}

namespace {

// A value as its box shows it, with its name and unit: "Fs 99999 Hz".
std::string ShownValue(int box, const std::string& shown) {
    const std::string value = TrimBlanks(shown);
    std::string text = DriverValueName(box) + " " + (value.empty() ? "0" : value);
    const std::string_view unit = SpeakerParameterUnit(box);
    if (!unit.empty()) text += " " + std::string(unit);
    return text;
}

}  // namespace

std::string CalculationFailureText(const ProgramContext& ctx, const CalcFailure& failure,
                                   const ParameterFields& fields) {
    const DisagreementWords words = CalculatorWords(ctx);
    std::vector<std::string> named;
    for (int box : failure.given.empty() ? std::vector<int>{failure.field} : failure.given)
        named.push_back(ShownValue(box, fields.Text(box)));
    const std::string values = JoinedAsList(named, words.and_);
    const std::string worked =
        failure.worked ? ShownValue(failure.worked, FormatSingle(failure.workedValue, DerivedDecimals(failure.worked),
                                                                 LocaleDecimalSeparator()))
                       : std::string();
    const bool qValues = failure.step == CalcStep::QesFromQtsQms || failure.step == CalcStep::QmsFromQtsQes;
    if (qValues && failure.worked)
        return LanguageTextOr(ctx, calculator_text::QValuesGiveDisagree,
                              "%1 disagree: they give %2, and Qts must lie below both Qes and Qms. Correct one of "
                              "them, then Calculate again.",
                              {values, worked});
    if (qValues)
        return LanguageTextOr(ctx, calculator_text::QValuesDisagree,
                              "%1 disagree: Qts must lie below both Qes and Qms. Correct one of them, then Calculate "
                              "again.",
                              {values});
    if (failure.step == CalcStep::VasAtItsDecimals && failure.given == std::vector<int>{parameter::Vas})
        return LanguageTextOr(ctx, calculator_text::VasTypedAtItsDecimals,
                              "%1 is 0 at the two decimals of its box, and no box can be designed with a Vas of 0. "
                              "Correct it, then Calculate again.",
                              {values});
    if (failure.step == CalcStep::VasAtItsDecimals)
        return LanguageTextOr(ctx, calculator_text::VasAtItsDecimals,
                              "%1 give %2, and no box can be designed with a Vas of 0 at its two decimals. Correct "
                              "them, then Calculate again.",
                              {values, worked});
    return LanguageTextOr(ctx, calculator_text::CalculationFails,
                          "The calculation cannot work the driver out from %1. Correct them, then Calculate again.",
                          {values});
}

bool ReportCalculation(ProgramContext& ctx, const CalcResult& result, bool derived, const ParameterFields* fields) {
    if (result.disagreement) return false;
    if (!result.ok()) {
        if (fields && result.failure) {
            ctx.Ui->Beep();
            ctx.Ui->ShowMessage(CalculationFailureText(ctx, *result.failure, *fields), MessageIcon::Critical);
        } else {
            ShowFileError(ctx, kCalculationFailedError, "");
        }
        ctx.ErroreCalcolo = true;
        return false;
    }
    if (derived) ctx.ErroreCalcolo = false;
    return true;
}

DisagreementWords CalculatorWords(const ProgramContext& ctx) {
    DisagreementWords words;
    words.message = LanguageTextOr(ctx, calculator_text::Disagree, words.message, {"%1", "%2"});
    words.gives = LanguageTextOr(ctx, calculator_text::Gives, words.gives, {"%1", "%2"});
    words.give = LanguageTextOr(ctx, calculator_text::Give, words.give, {"%1", "%2"});
    words.and_ = LanguageTextOr(ctx, calculator_text::And, words.and_);
    words.sensitivity = LanguageTextOr(ctx, calculator_text::Sensitivity, words.sensitivity);
    words.keep = LanguageTextOr(ctx, calculator_text::Keep, words.keep, {"%1"});
    words.differ = LanguageTextOr(ctx, calculator_text::DoNotAgree, words.differ, {"%1"});
    words.worksOut = LanguageTextOr(ctx, calculator_text::WorkedOut, words.worksOut, {"%1"});
    words.onlyAnswer = LanguageTextOr(ctx, calculator_text::OnlyAnswer, words.onlyAnswer, {"%1", "%2", "%3"});
    words.take = LanguageTextOr(ctx, calculator_text::Take, words.take, {"%1"});
    words.separator = LocaleDecimalSeparator();
    return words;
}

namespace {

// One answer is no choice: take what it works out, or keep what was typed,
// which changes nothing and is the default.
int AskToTakeOnlyAnswer(ProgramContext& ctx, const Disagreement& disagreement) {
    const PlainQuestion plain = DescribeOnlyAnswer(disagreement, CalculatorWords(ctx));
    ChoiceQuestion question;
    question.text = plain.text + "\r\n\r\n" +
                    LanguageTextOr(ctx, calculator_text::TakeOrKeep,
                                   "Take what is worked out, or keep what you typed and correct it yourself? Until "
                                   "you take it, nothing is changed.");
    question.choices = {plain.take};
    question.cancel = plain.keep;
    return ctx.Ui->AskChoice(question) == 0 ? 0 : -1;
}

}  // namespace

int AskWhichToKeep(ProgramContext& ctx, const Disagreement& disagreement) {
    if (disagreement.options.size() == 1) return AskToTakeOnlyAnswer(ctx, disagreement);
    const DisagreementWords words = CalculatorWords(ctx);
    ChoiceQuestion question;
    for (std::size_t i = 0; i < disagreement.options.size(); ++i)
        question.choices.push_back(DescribeAnswer(disagreement, i, words));
    question.text = SummariseDisagreement(disagreement, words) + "\r\n\r\n" +
                    LanguageTextOr(ctx, calculator_text::WhichToKeep,
                                   "Which do you keep? What you do not keep is worked out from it; until you choose, "
                                   "nothing is changed.");
    question.shownFirst = disagreement.shownFirst;
    question.showAll = LanguageTextOr(ctx, calculator_text::ShowAll, "Show all %1 answers",
                                      {std::to_string(disagreement.options.size())});
    question.take = LanguageTextOr(ctx, calculator_text::TakeChosen, "Keep the chosen values");
    question.cancel = ctx.LanguageString(calculator_text::Cancel);
    return ctx.Ui->AskChoice(question);
}

void CalcolaZn(ParameterFields& fields) {
    if (ReadField(fields, parameter::Zn) != 0.0f) return;
    float re = ReadField(fields, parameter::Re);
    float zn;
    if (re < 5.0f) {
        zn = 4.0f;
    } else if (re < 9.0f) {
        zn = 8.0f;
    } else {
        float scaled = FLT_MAX;
        (Checked(re) * 4.0 / 3.0).StoreTo(scaled);
        zn = static_cast<float>(RoundHalfEven(scaled));
    }
    WriteField(fields, parameter::Zn, zn, 0);
}

void CalcolaDn(ParameterFields& fields) {
    if (ReadField(fields, parameter::Dn) != 0.0f) return;
    float d = ReadField(fields, parameter::D);
    double r = RoundHalfEven(static_cast<double>(d) / 25.4);
    WriteField(fields, parameter::Dn, static_cast<float>(25.0 * (r + 1.0)), 0);
}

}  // namespace zeph
