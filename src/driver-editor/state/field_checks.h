#pragma once
// The checks of the driver editor's pages. Each reads one box or a few boxes
// and either passes or names the box at fault with the feedback it gets (a red
// mark, the focus, or both). The editor runs the checks of a page as a chain
// and stops at the first failure; a failure stores nothing, and the editor
// then sets the shared error flag.
#include <string>
#include <vector>

#include "driver-editor/state/parameter_fields.h"

namespace zeph {

class clsLoudspeaker;

enum class FieldCheck {
    Specifiche, ZnDn, D, Xmax, Re, Fs, MmsVasCms, Q, Le, Qa, Pendenza, Zo, F1F2, Ma, FMa,
};

enum class Feedback { None, Mark, Focus, MarkAndFocus };

// Language strings of the refusals that tell the user what is wrong and
// what is accepted.
namespace refusal_text {
inline constexpr int NotBelowZero = 444;  // "%1" the value's symbol (Xmax)
inline constexpr int MmsVasCms = 445;
inline constexpr int TwoQValues = 446;    // a woofer's Q values
inline constexpr int ThreeQValues = 447;  // a midrange's or tweeter's
inline constexpr int Zo = 489;         // "%1" Re as its box shows it
inline constexpr int F1F2 = 490;       // "%1" Fs as its box shows it
inline constexpr int AboveZero = 491;  // "%1" the value's symbol (D, Xmax, Re, Fs, Ma, Qa)
inline constexpr int FMa = 492;        // "%1" Fs as its box shows it
inline constexpr int Le = 493;
inline constexpr int Slope = 494;
inline constexpr int Name = 186;       // the data sheet's name
inline constexpr int Zn = 187;
inline constexpr int Dn = 188;
}  // namespace refusal_text

// What a refusal says: language string `number` (0: nothing), `english`
// when no language is loaded, and the values of its "%1", "%2" ...
struct RefusalText {
    int number = 0;
    std::string english;
    std::vector<std::string> values;

    bool operator==(const RefusalText&) const = default;
};

struct CheckOutcome {
    bool passed = true;
    // The check that failed; for a passed chain, its last check.
    FieldCheck check = FieldCheck::Specifiche;
    // The box at fault (-1 when passed) and what it gets.
    int field = -1;
    Feedback feedback = Feedback::None;
    // Boxes that get their normal colours back: those of the checks that
    // passed before the outcome was decided, in order.
    std::vector<int> normalColours;
    // What the user is told of a failure, before the mark and the focus.
    RefusalText text;

    bool operator==(const CheckOutcome&) const = default;
};

// Single checks. A value is "given" when it reads above 0; the type list
// decides woofer (index 0 or nothing selected) against midrange or tweeter.
// Every refusal also gives its text, which names what is needed or accepted.

// The name box, trimmed, is not empty. On pass the type list gets "woofer"
// when nothing is selected (type rule as a program change), the coil list its
// first item when nothing is selected, and the driver takes Name (as typed),
// Type and DoubleCoil (the coil list index).
CheckOutcome VerificaSpecifiche(ParameterFields& fields, clsLoudspeaker& driver);
CheckOutcome VerificaZnDn(const ParameterFields& fields);          // Zn > 0, then Dn > 0
CheckOutcome VerificaD(const ParameterFields& fields);             // D > 0
CheckOutcome VerificaXmax(const ParameterFields& fields);          // woofer Xmx > 0, else Xmx >= 0
CheckOutcome VerificaRe(const ParameterFields& fields);            // Re > 0
CheckOutcome VerificaFs(const ParameterFields& fields);            // Fs > 0
// A woofer needs one of Mms, Vas, Cms. A midrange or tweeter without any of
// them loses its Qes and Bl boxes (disabled); otherwise both are enabled.
CheckOutcome VerificaMmsVasCms(ParameterFields& fields);
// Woofer: two of Qts, Qms, Qes, Bl, Spl; midrange or tweeter: three of Mms,
// Qts, Qms, Qes, Bl, Spl. Disabled boxes count with what they hold.
CheckOutcome VerificaQ(const ParameterFields& fields);
// The Le box, trimmed, is not empty and Le >= 0. The box is always read.
CheckOutcome VerificaLe(const ParameterFields& fields);
CheckOutcome VerificaQa(const ParameterFields& fields);            // Qa > 0, box marked only
CheckOutcome VerificaPendenza(const ParameterFields& fields);      // -4 <= slope <= 4
// Zo >= Re; on pass the Z12 box shows sqrt(Re * Zo) with 2 decimals.
CheckOutcome VerificaZo(ParameterFields& fields);
CheckOutcome VerificaF1F2(const ParameterFields& fields);          // 0 < F1 <= Fs, F2 >= Fs, F2 > 0
CheckOutcome VerificaMa(const ParameterFields& fields);            // Ma > 0
CheckOutcome VerificaFMa(const ParameterFields& fields);           // 0 < FMa < Fs

// The chains, each stopping at its first failure.
// Forward from the specs page: name, then Zn and Dn.
CheckOutcome CheckSpecificationsPage(ParameterFields& fields, clsLoudspeaker& driver);
// Calcola on the parameter panel: D, Xmx, Re, Fs; outside the Measure mode
// also Mms/Vas/Cms, the Q values, Le, Qa and the slope.
CheckOutcome CheckParameterPanel(ParameterFields& fields, bool measureMode);
// Calcola on the measurement panel: Zo, F1 and F2, Ma, FMa.
CheckOutcome CheckMeasurementPanel(ParameterFields& fields);
// Calcola on the Le and response panels: Le, Qa, slope.
CheckOutcome CheckLeResponsePanels(const ParameterFields& fields);

}  // namespace zeph
