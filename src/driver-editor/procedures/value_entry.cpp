/*
 * Decides what a typed key does in the driver editor's value boxes and in the curve view's angle,
 * level and delay boxes, and steps a box by +/- before recalculating. EditorBoxTag gives each box
 * a tag, and FilterEditorKey picks a key rule from it. NumberKey holds the digit-and-one-separator
 * rule that the editor boxes and the angle box share. ScorriValore sets the stepped text first,
 * then lets the caller veto, then calculates.
 */
#include "driver-editor/procedures/value_entry.h"

#include "common/number_entry.h"
#include "common/numbers.h"
#include "data/loudspeaker.h"

namespace zeph {

namespace {

bool Holds(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// Digits, and the decimal separator once per box; "." and "," both type it.
KeyAction NumberKey(char32_t key, std::string_view text, char separator) {
    if (IsDigitKey(key)) return KeyAction::Accept;
    // The test looks for the separator character already in `text`, so a second one is refused
    // whichever of the two keys types it: with separator ',' and text "12,5", a "." is refused.
    if (IsSeparatorKey(key) && !Holds(text, separator)) return KeyAction::Accept;
    return KeyAction::Refuse;
}

}  // namespace

std::string_view EditorBoxTag(int field) {
    switch (field) {
        case parameter::Zn: case parameter::Dn: case parameter::Df: case parameter::Pt:
        case parameter::D: case parameter::Xmx: case parameter::Fs: case parameter::Re:
        case parameter::Mms:
        case parameter::Vas:
        case parameter::Cms:
        case parameter::Qts:
        case parameter::Qes:
        case parameter::Qms:
        case parameter::Bxl: case parameter::Spl: case parameter::Le:
        case parameter::Zo: case parameter::F1: case parameter::F2: case parameter::MaTest: case parameter::FMa:
        case parameter::Qa: case parameter::Fa:
        case parameter::Am:
        case parameter::Dm:
        case parameter::Offset:
        case parameter::Dfl:
        case parameter::Sfl:
        case parameter::PMax:
            return "n";
        case parameter::Slope:
            return "-n";
        default:
            return "";
    }
}

bool EnterCompletes(int field) {
    return field == parameter::Le || field == parameter::Qa || field == parameter::Fa || field == parameter::Slope;
}

bool StepDerives(int lastFocusedField) { return !EnterCompletes(lastFocusedField); }

bool IsSteppableBox(int field) {
    switch (field) {
        case parameter::Fs: case parameter::Re: case parameter::Qts: case parameter::Qms: case parameter::Spl:
        case parameter::Le: case parameter::Qa: case parameter::Fa: case parameter::Slope:
            return true;
        default:
            return false;
    }
}

KeyAction FilterEditorKey(int field, char32_t key, std::string_view text, int caret, char separator) {
    // The FLe and Z12 boxes show values the editor computes.
    if (field == kFieldFle || field == kFieldZ12) return KeyAction::Refuse;
    // Read-only boxes are tested before Backspace, so Backspace cannot delete their computed value
    // either.
    if (key == kKeyBackspace) return KeyAction::Accept;
    if (key == kKeyEnter) return EnterCompletes(field) ? KeyAction::Enter : KeyAction::Refuse;
    const std::string_view tag = EditorBoxTag(field);
    if (Holds(tag, 'x')) return KeyAction::Refuse;
    // The minus test comes before the number rule, which would refuse '-'. In a "-n" box a minus
    // at caret 0 or 1 passes, as in "-2" typed into an empty box; at caret 2 or beyond it is
    // refused.
    if (Holds(tag, '-') && key == U'-') return caret > 1 ? KeyAction::Refuse : KeyAction::Accept;
    if (Holds(tag, 'n')) return NumberKey(key, text, separator);
    // Boxes with an empty tag, such as the name, take any key.
    return KeyAction::Accept;
}

std::optional<CalcResult> ScorriValore(ParameterFields& fields, clsLoudspeaker& driver, int field, int direction,
                                       int lastFocusedField, const std::function<CalcLead()>& lead,
                                       const std::function<bool()>& accept) {
    auto text = SteppedText(fields.Text(field), direction, EditorBoxTag(field), kDriverProgramSteps);
    // SteppedText gives no value when the step cannot be made, and the box text is then left as it
    // was.
    if (!text) return std::nullopt;
    fields.SetText(field, *text);
    // The veto runs after the text is set, so a refusal keeps the stepped text in the box while
    // nothing is calculated.
    if (accept && !accept()) return std::nullopt;
    // Whether the calculation derives depends on the box that last had the focus, not on the
    // stepped `field`. Without a lead function, a default CalcLead is passed.
    return CalcolaParametri(fields, driver, StepDerives(lastFocusedField), lead ? lead() : CalcLead{});
}

KeyAction FilterAngleKey(char32_t key, std::string_view text, char separator) {
    if (key == kKeyBackspace) return KeyAction::Accept;
    if (key == kKeyEnter) return KeyAction::Enter;
    return NumberKey(key, text, separator);
}

// Backspace and every key other than Enter fall through to Accept.
KeyAction FilterLevelDelayKey(char32_t key) { return key == kKeyEnter ? KeyAction::Enter : KeyAction::Accept; }

}  // namespace zeph
