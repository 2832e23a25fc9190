#pragma once
// The driver editor's panels and the driver object: CaricaParametri shows
// driver parameters in the boxes with each box's decimals, LeggiParametri
// stores the boxes back. Both work by sections, so each caller moves only the
// panels it is concerned with. Box txtValue(i) holds parameter i; the type
// and coil lists, the FLe box (Hz, the driver holds kHz) and the Z12 box are
// the exceptions. Box 2 (the description) belongs to the general section.
#include <vector>

#include "common/variant.h"
#include "driver-editor/state/parameter_fields.h"

namespace zeph {

class clsLoudspeaker;

struct PanelSections {
    bool general = false;      // type, coils, name, Zn, Dn, Df, Pt, Am, Dm, Offset, Dfl, Sfl, PMax
    bool parameters = false;   // D, Xmx, Re, Fs, Mms, Vas, Cms, Qts, Qes, Qms, Bxl, Spl
    bool le = false;           // Le, FLe
    bool response = false;     // Fa, Qa, Slope
    bool measurement = false;  // Zo, Z12, F1, F2, Ma, FMa

    static PanelSections All() { return {true, true, true, true, true}; }
};

// Driver to boxes. On every call, whatever the sections: the coil list is
// rebuilt from the coil flag, the type list is enabled and set to the
// driver's type (running the type rule as a display), and the off-axis angle
// box shows parameter 48. Defaults written into the driver: a negative type
// becomes 0; with the Le section an FLe of 0 becomes the type's default
// (1 kHz woofer, 10 kHz otherwise); with the response section Fa <= 0 becomes
// 99999 and Qa <= 0 becomes 0.707. The measurement boxes are filled only when
// the driver's Zo is above 0. A driver of type 3 or 4 leaves the type list
// without a selection.
void CaricaParametri(ParameterFields& fields, clsLoudspeaker& driver, const PanelSections& sections);

// The boxes of the given parameters, each with its box's decimals, and
// nothing else: after a command that changed those parameters of the driver
// alone. A parameter without a box of its own is passed over.
void ShowParameters(ParameterFields& fields, const clsLoudspeaker& driver, const std::vector<int>& parameters);

// Boxes to driver: every box of the chosen sections is stored, an empty or
// non-numeric box as 0; the name and the description without surrounding
// blanks; FLe as the FLe box divided by 1000. The type is stored from the
// type list, and kept when the list has no selection; the coil flag is False
// for the single-coil item (index 0), True for items 1 and 2, and kept when
// nothing is selected. The parameter section keeps the area (Sd) with the
// diameter stored (AreaFollowsDiameter).
void LeggiParametri(const ParameterFields& fields, clsLoudspeaker& driver, const PanelSections& sections);

// Who changed the type list's selection.
enum class TypeChange {
    ByUser,     // the user chose a type: FLe takes the type's default
    ByProgram,  // the program shows a driver: FLe takes the default only when it is 0
};

// The type rule, run whenever the type list's selection changes. Woofer: FLe
// default 1 kHz, coil item 0 selected, the coil list usable only while the
// specs panel is open. Midrange and tweeter: FLe default 10 kHz, the
// coil list disabled. The FLe box shows 1000 x FLe. Nothing happens while the
// list has no selection.
void ApplyTypeRule(ParameterFields& fields, clsLoudspeaker& driver, TypeChange change);

// The coil list for a coil flag taken as an integer: True (-1) the three
// items, 0 or empty the single-coil item, any other value the two-coil item.
CoilList CoilListFor(const Variant& doubleCoil);

// The FLe box text for a driver: 1000 x FLe with 0 decimals, "1000" when that
// is 0 or less.
std::string FleBoxText(const clsLoudspeaker& driver);

}  // namespace zeph
