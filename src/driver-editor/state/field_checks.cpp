/*
 * Validates the driver editor's pages and panels before they advance, with one check per rule.
 * Each check returns a CheckOutcome: whether it passed, which box to mark or focus, the refusal
 * text, and the boxes to return to normal colours. RunChain runs a page's checks in order and
 * stops at the first refusal, so a later box is never judged while an earlier one is wrong. Some
 * checks change state as they pass: VerificaSpecifiche fills a missing type and coil and stores
 * name, type and coil on the driver. VerificaMmsVasCms enables or disables the Qes and Bl boxes,
 * and VerificaZo writes Z12.
 */
#include "driver-editor/state/field_checks.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "common/text_case.h"
#include "data/driver_value_limits.h"
#include "data/loudspeaker.h"
#include "driver-editor/state/parameter_panels.h"

namespace zeph {

namespace {

// A value counts as given only when it is above 0; 0, negatives and NaN all fail the comparison.
bool Given(float v) { return v > 0.0f; }

// Type index 0, and any index below it, counts as a woofer. Other types get the looser rules in
// VerificaXmax, VerificaMmsVasCms and VerificaQ.
bool IsWoofer(const ParameterFields& fields) { return fields.TypeIndex() <= 0; }

// Only spaces and tabs count as blanks. An empty string is blank because find_first_not_of then
// finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

CheckOutcome Pass(FieldCheck check, std::vector<int> normal = {}) {
    CheckOutcome outcome;
    outcome.check = check;
    outcome.normalColours = std::move(normal);
    return outcome;
}

// The aggregate order is passed, check, field, feedback, normal colours, refusal text. The text is
// left empty here and filled by Refuse.
CheckOutcome Fail(FieldCheck check, int field, Feedback feedback, std::vector<int> normal = {}) {
    return CheckOutcome{false, check, field, feedback, std::move(normal), {}};
}

// A refusal carries no normal colours of its own; RunChain, or the check building it, supplies
// those of the checks that passed before it.
CheckOutcome Refuse(FieldCheck check, int field, Feedback feedback, RefusalText text) {
    CheckOutcome outcome = Fail(check, field, feedback);
    outcome.text = std::move(text);
    return outcome;
}

// A box's value as the user sees it, for a refusal's text.
std::string Shown(const ParameterFields& fields, int box) { return TrimBlanks(fields.Text(box)); }

// A check that passes when one box holds a value above 0: normal colours on
// pass; on failure the user is told that `symbol` must be above 0, and the
// box gets a red mark and the focus.
CheckOutcome PositiveBox(const ParameterFields& fields, FieldCheck check, int box, const char* symbol) {
    if (!Given(ReadField(fields, box)))
        return Refuse(check, box, Feedback::MarkAndFocus, {refusal_text::AboveZero, "%1 must be above 0.", {symbol}});
    return Pass(check, {box});
}

using Check = std::function<CheckOutcome()>;

// Runs checks in order and stops at the first failure; the normal colours of
// the checks that passed are gathered ahead of the outcome's own.
CheckOutcome RunChain(std::initializer_list<Check> checks) {
    // Each outcome's list is replaced by the running total. If D passes with {D}, Xmax with {Xmx}
    // and Re fails, Re's outcome carries {D, Xmx}. An empty list of checks returns a
    // default-constructed outcome.
    std::vector<int> normal;
    CheckOutcome last;
    for (const auto& check : checks) {
        last = check();
        normal.insert(normal.end(), last.normalColours.begin(), last.normalColours.end());
        last.normalColours = normal;
        if (!last.passed) return last;
    }
    return last;
}

}  // namespace

CheckOutcome VerificaSpecifiche(ParameterFields& fields, clsLoudspeaker& driver) {
    // The name is stored as typed, blanks included; IsBlank rejects only a name with nothing else
    // in it.
    const std::string name = fields.Text(parameter::Name);
    // The blank-name refusal comes before any change, so a refused page leaves type, coil and
    // driver untouched.
    if (IsBlank(name))
        return Refuse(FieldCheck::Specifiche, parameter::Name, Feedback::MarkAndFocus,
                      {refusal_text::Name, "Enter the driver's name: the driver and its file are known by it.", {}});
    // The missing type is set, and its rule applied as a program change, before the driver takes
    // the type, so the driver never stores the no-selection index.
    if (fields.TypeIndex() == kNoSelection) {
        fields.SetTypeIndex(kTypeWoofer);
        ApplyTypeRule(fields, driver, TypeChange::ByProgram);
    }
    if (fields.CoilIndex() == kNoSelection) fields.SetCoilIndex(0);
    driver.SetParameter(parameter::Name, name);
    driver.SetParameter(parameter::Type, fields.TypeIndex());
    driver.SetParameter(parameter::DoubleCoil, fields.CoilIndex());
    return Pass(FieldCheck::Specifiche, {parameter::Name});
}

CheckOutcome VerificaZnDn(const ParameterFields& fields) {
    std::vector<int> normal;
    const RefusalText needed[] = {
        {refusal_text::Zn, "Enter the nominal impedance Zn, above 0 ohm: the data sheet gives it, often 4 or 8 ohm.", {}},
        {refusal_text::Dn,
         "Enter the nominal diameter Dn, above 0 mm: the size the driver is sold by (200 mm for an 8-inch driver).",
         {}}};
    // `k` walks `needed` in step with the boxes, so Zn's text goes with Zn and Dn's with Dn. When
    // Dn is refused, Zn, already passed, is in the normal colours.
    int k = 0;
    for (int box : {parameter::Zn, parameter::Dn}) {
        if (!Given(ReadField(fields, box))) {
            CheckOutcome outcome = Refuse(FieldCheck::ZnDn, box, Feedback::MarkAndFocus, needed[k]);
            outcome.normalColours = normal;
            return outcome;
        }
        normal.push_back(box);
        ++k;
    }
    return Pass(FieldCheck::ZnDn, normal);
}

CheckOutcome VerificaD(const ParameterFields& fields) { return PositiveBox(fields, FieldCheck::D, parameter::D, "D"); }

CheckOutcome VerificaXmax(const ParameterFields& fields) {
    const float xmx = ReadField(fields, parameter::Xmx);
    // A midrange or tweeter may have an Xmax of 0, and its pass lists no box to recolour; a woofer
    // needs an Xmax above 0.
    if (!IsWoofer(fields)) {
        if (xmx >= 0.0f) return Pass(FieldCheck::Xmax);
        return Refuse(FieldCheck::Xmax, parameter::Xmx, Feedback::MarkAndFocus,
                      {refusal_text::NotBelowZero, "%1 cannot be below 0.", {"Xmax"}});
    }
    return PositiveBox(fields, FieldCheck::Xmax, parameter::Xmx, "Xmax");
}

CheckOutcome VerificaRe(const ParameterFields& fields) { return PositiveBox(fields, FieldCheck::Re, parameter::Re, "Re"); }

CheckOutcome VerificaFs(const ParameterFields& fields) { return PositiveBox(fields, FieldCheck::Fs, parameter::Fs, "Fs"); }

CheckOutcome VerificaMmsVasCms(ParameterFields& fields) {
    const bool none = !Given(ReadField(fields, parameter::Mms)) && !Given(ReadField(fields, parameter::Vas)) &&
                      !Given(ReadField(fields, parameter::Cms));
    // Only a woofer is refused when Mms, Vas and Cms are all missing, and the refusal marks Mms.
    if (none && IsWoofer(fields))
        return Refuse(FieldCheck::MmsVasCms, parameter::Mms, Feedback::MarkAndFocus,
                      {refusal_text::MmsVasCms, "Enter Mms, Vas or Cms: one of them above 0.", {}});
    // Without mechanical data a midrange or tweeter has no Qes or Bl to give.
    fields.SetEnabled(parameter::Qes, !none);
    fields.SetEnabled(parameter::Bxl, !none);
    // A woofer reaches this line only with one of the three given, so its Qes and Bl boxes always
    // end up enabled.
    return Pass(FieldCheck::MmsVasCms, {parameter::Mms});
}

CheckOutcome VerificaQ(const ParameterFields& fields) {
    // `given` yields 1 or 0 so that the boxes can be summed.
    auto given = [&](int box) { return Given(ReadField(fields, box)) ? 1 : 0; };
    const int qValues = given(parameter::Qts) + given(parameter::Qms) + given(parameter::Qes) + given(parameter::Bxl) +
                        given(parameter::Spl);
    const bool woofer = IsWoofer(fields);
    // A woofer needs two of the five. Another type needs three, counting Mms too: a tweeter with
    // Qts, Qms and Mms passes with 3, while a woofer with only Qts fails with 1.
    const bool enough = woofer ? qValues >= 2 : qValues + given(parameter::Mms) >= 3;
    if (enough)
        return Pass(FieldCheck::Q, {parameter::Qts, parameter::Qms, parameter::Qes, parameter::Bxl, parameter::Spl});

    // The box to mark; disabled Qes and Bl boxes are passed over.
    int box = parameter::Qts;
    // The first missing box in the order Qts, Qms, Qes, Bl, SPL takes the mark. If none of those
    // is missing, the mark stays on Qts.
    if (!given(parameter::Qts)) box = parameter::Qts;
    else if (!given(parameter::Qms)) box = parameter::Qms;
    else if (fields.IsEnabled(parameter::Qes) && !given(parameter::Qes)) box = parameter::Qes;
    else if (fields.IsEnabled(parameter::Bxl) && !given(parameter::Bxl)) box = parameter::Bxl;
    else if (!given(parameter::Spl)) box = parameter::Spl;
    const RefusalText text =
        woofer ? RefusalText{refusal_text::TwoQValues,
                             "Enter two values above 0 among Qts, Qms, Qes, Bl and SPL: the rest is computed.", {}}
               : RefusalText{refusal_text::ThreeQValues,
                             "Enter three values above 0 among Mms, Qts, Qms, Qes, Bl and SPL: the rest is computed.",
                             {}};
    return Refuse(FieldCheck::Q, box, Feedback::MarkAndFocus, text);
}

CheckOutcome VerificaLe(const ParameterFields& fields) {
    // Le may be 0 but not blank, so an empty box is refused rather than read as a value. The
    // refusal focuses the box without marking it.
    if (IsBlank(fields.Text(parameter::Le)) || ReadField(fields, parameter::Le) < 0.0f)
        return Refuse(FieldCheck::Le, parameter::Le, Feedback::Focus,
                      {refusal_text::Le, "Enter Le, the voice-coil inductance: 0 mH or more.", {}});
    return Pass(FieldCheck::Le);
}

CheckOutcome VerificaQa(const ParameterFields& fields) {
    // Qa's refusal marks the box but leaves the focus where it is.
    if (!Given(ReadField(fields, parameter::Qa)))
        return Refuse(FieldCheck::Qa, parameter::Qa, Feedback::Mark,
                      {refusal_text::AboveZero, "%1 must be above 0.", {"Qa"}});
    return Pass(FieldCheck::Qa);
}

CheckOutcome VerificaPendenza(const ParameterFields& fields) {
    // The bounds are inclusive: a slope of exactly -kMaxSlope or kMaxSlope passes.
    const double slope = ReadField(fields, parameter::Slope);
    // A slope out of range is marked and focused like the other boxes, so the
    // user sees why the page does not advance.
    if (slope < -kMaxSlope || slope > kMaxSlope)
        return Refuse(FieldCheck::Pendenza, parameter::Slope, Feedback::MarkAndFocus,
                      {refusal_text::Slope, "The slope must be from -4 to 4 dB/octave.", {}});
    return Pass(FieldCheck::Pendenza);
}

CheckOutcome VerificaZo(ParameterFields& fields) {
    const float zo = ReadField(fields, parameter::Zo);
    const float re = ReadField(fields, parameter::Re);
    // The comparison is negated so that a NaN in either box is refused; a Zo equal to Re passes.
    if (!(zo >= re))
        return Refuse(FieldCheck::Zo, parameter::Zo, Feedback::Focus,
                      {refusal_text::Zo, "Zo cannot be below Re: enter %1 ohm or more.",
                       {Shown(fields, parameter::Re)}});
    // Z12 is the geometric mean of Re and Zo, formed in double precision.
    const double product = static_cast<double>(re) * static_cast<double>(zo);
    // With Re 6 and Zo 24 the product is 144, and Z12 shows 12.00. A negative product gives 0
    // instead of a square root. Z12 is written only when Zo passes.
    WriteField(fields, kFieldZ12, static_cast<float>(std::sqrt(product > 0.0 ? product : 0.0)), 2);
    return Pass(FieldCheck::Zo);
}

CheckOutcome VerificaF1F2(const ParameterFields& fields) {
    const float fs = ReadField(fields, parameter::Fs);
    const float f1 = ReadField(fields, parameter::F1);
    const float f2 = ReadField(fields, parameter::F2);
    const RefusalText text{refusal_text::F1F2,
                           "F1 must be above 0 and not above Fs, F2 not below Fs (Fs = %1 Hz).",
                           {Shown(fields, parameter::Fs)}};
    // F1 is judged first, and both refusals share one text. With Fs 30, an F1 and F2 of 30 both
    // pass, while an F1 of 31 is refused before F2 is looked at.
    if (f1 <= 0.0f || f1 > fs) return Refuse(FieldCheck::F1F2, parameter::F1, Feedback::Focus, text);
    if (f2 <= 0.0f || f2 < fs) return Refuse(FieldCheck::F1F2, parameter::F2, Feedback::Focus, text);
    return Pass(FieldCheck::F1F2);
}

CheckOutcome VerificaMa(const ParameterFields& fields) {
    if (!Given(ReadField(fields, parameter::MaTest)))
        return Refuse(FieldCheck::Ma, parameter::MaTest, Feedback::Focus,
                      {refusal_text::AboveZero, "%1 must be above 0.", {"Ma"}});
    return Pass(FieldCheck::Ma);
}

CheckOutcome VerificaFMa(const ParameterFields& fields) {
    const float fma = ReadField(fields, parameter::FMa);
    // Both bounds are strict and the test is negated, so an FMa of 0, one equal to Fs, or NaN is
    // refused.
    if (!(fma > 0.0f && fma < ReadField(fields, parameter::Fs)))
        return Refuse(FieldCheck::FMa, parameter::FMa, Feedback::Focus,
                      {refusal_text::FMa,
                       "FMa must be above 0 and below Fs (%1 Hz): the added mass lowers the resonance.",
                       {Shown(fields, parameter::Fs)}});
    return Pass(FieldCheck::FMa);
}

CheckOutcome CheckSpecificationsPage(ParameterFields& fields, clsLoudspeaker& driver) {
    // The name check runs before Zn and Dn, so a page with a blank name is refused there and its
    // type and coil keep their no-selection state.
    return RunChain({[&] { return VerificaSpecifiche(fields, driver); }, [&] { return VerificaZnDn(fields); }});
}

CheckOutcome CheckParameterPanel(ParameterFields& fields, bool measureMode) {
    CheckOutcome first = RunChain({[&] { return VerificaD(fields); }, [&] { return VerificaXmax(fields); },
                                   [&] { return VerificaRe(fields); }, [&] { return VerificaFs(fields); }});
    // In measure mode only D, Xmax, Re and Fs are required; the mechanical, Q, Le, Qa and slope
    // checks are skipped.
    if (!first.passed || measureMode) return first;
    CheckOutcome rest = RunChain({[&] { return VerificaMmsVasCms(fields); }, [&] { return VerificaQ(fields); },
                                  [&] { return VerificaLe(fields); }, [&] { return VerificaQa(fields); },
                                  [&] { return VerificaPendenza(fields); }});
    // The second chain starts its own list, so the first chain's boxes are put in front. A
    // woofer's full pass therefore lists D, Xmx, Re, Fs, then Mms and the Q boxes.
    rest.normalColours.insert(rest.normalColours.begin(), first.normalColours.begin(), first.normalColours.end());
    return rest;
}

CheckOutcome CheckMeasurementPanel(ParameterFields& fields) {
    // Zo runs first, so Z12 is written before F1, F2, Ma and FMa are judged, and it stays written
    // if one of them is refused.
    return RunChain({[&] { return VerificaZo(fields); }, [&] { return VerificaF1F2(fields); },
                     [&] { return VerificaMa(fields); }, [&] { return VerificaFMa(fields); }});
}

CheckOutcome CheckLeResponsePanels(const ParameterFields& fields) {
    // These are the same three checks that end the parameter panel's chain, run on their own.
    return RunChain({[&] { return VerificaLe(fields); }, [&] { return VerificaQa(fields); },
                     [&] { return VerificaPendenza(fields); }});
}

}  // namespace zeph
