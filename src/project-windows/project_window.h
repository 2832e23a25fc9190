#pragma once
// The logic of the project window as the models see it: the twenty numbered
// value boxes of the current box type's panel, the box-type, alignment and
// absorbent lists, the sealed box's empty/filled options and the drive-level
// boxes. The models read and write the boxes by number.
#include <array>
#include <string>

#include "common/control_state.h"
#include "common/variant.h"

namespace zeph {

struct Progetto;

class ProjectWindow {
public:
    static constexpr int kFieldCount = 20;

    bool Loaded = false;
    bool Visible = false;

    // txtValue(i): box i holds the value of panel row i.
    std::array<TextBoxState, kFieldCount> txtValue;
    // Index of the value box that holds the focus; -1 when none does.
    int FocusedField = -1;

    ComboBoxState cmbFunzionamento;  // box type: sealed, vented, symmetric band-pass
    ComboBoxState cmbAllineamento;   // "---", then the names of the box type's alignments
    LabelState lblAllineamento;
    ComboBoxState cmbAssorbente1;    // entry 1: chamber 1 is filled with absorbent
    ComboBoxState cmbAssorbente2;
    OptionState optPiena;            // sealed box: the filled column is drawn
    OptionState optVuota;            // sealed box: the empty column is drawn

    TextBoxState txtPg;  // amplifier power, W
    TextBoxState txtFlm; // lower limit of the excursion search, Hz
    TextBoxState txtVg;  // generator voltage, V (a result)

    // The text of box i, and its number through ParseNumber.
    const std::string& Text(int field) const;
    float Value(int field) const;
    void SetText(int field, std::string text);
    // Writes a value with FormatNumber and the given decimals.
    void SetValue(int field, const Variant& value, int decimals = 2);

    // Moves the focus to box i (-1: away from the value boxes).
    void SetFocus(int field);
    // Paints box i as valid or invalid; an invalid box that is visible and
    // enabled takes the focus. A hidden box is left as it is.
    void EvidenziaCampo(int field, bool invalid);
    // True when the absorbent list of chamber 1 shows "filled".
    bool Chamber1Filled() const { return cmbAssorbente1.ListIndex() == 1; }

    // Pg with no decimals into txtPg, Flm and Vg with two into txtFlm and
    // txtVg; txtPg and txtFlm black on white and bold.
    void RefreshProjectValues(const Progetto& project);
};

}  // namespace zeph
