#pragma once
// The logic of the report's print dialog (frmStampa): the four section
// boxes, the graph options and the captions. The dialog holds no data of its
// own; every opening starts from the defaults (everything ticked, the fine
// grid), and the print job reads the boxes while the dialog is hidden.
#include <array>
#include <string>

#include "common/control_state.h"
#include "common/program_context.h"

namespace zeph {

// Language strings of the dialog.
namespace print_string {
constexpr int Window = 130;
constexpr int Driver = 16;
constexpr int Project = 12;
constexpr int Response = 43;
constexpr int Impedance = 44;
constexpr int Grid = 208;
constexpr int GridNone = 179;
constexpr int GridMain = 180;
constexpr int GridFine = 181;
constexpr int Title = 207;
constexpr int Scale = 209;
constexpr int Frame = 206;
constexpr int Ok = 15;
constexpr int Cancel = 14;
constexpr int Setup = 167;
constexpr int TextSections = 12;
constexpr int Graphs = 59;
constexpr int GraphOptions = 0;
}  // namespace print_string

class PrintDialog {
public:
    PrintDialog();

    CheckBoxState chkAltoparlante;       // the driver section
    CheckBoxState chkProgetto;           // the project section
    CheckBoxState chkRisposteAcustiche;  // the response graph
    CheckBoxState chkImpedenza;          // the impedance graph
    std::array<OptionState, 3> OptGriglia;  // grid: none, main, fine
    CheckBoxState ChkTitolo;
    CheckBoxState chkScala;
    CheckBoxState chkBordo;

    std::string Caption;
    std::array<std::string, 3> lblFrameCaption;
    std::string OkCaption, CancelCaption, OpzioniCaption;
    // Captions of the boxes, in the order of the members above.
    std::string AltoparlanteCaption, ProgettoCaption, RisposteCaption, ImpedenzaCaption;
    std::array<std::string, 3> GrigliaCaption;  // language string 208, a blank, then 179, 180 or 181
    std::string TitoloCaption, ScalaCaption, BordoCaption;

    // Every box ticked and the fine grid selected.
    void SetDefaults();
    // Captions from the current language.
    void InizializzaCaptions(const ProgramContext& ctx);
    // Selects one grid option and clears the others.
    void SelectGrid(int index);
    // The index of the selected grid option (2 when none is).
    int Griglia() const;
};

}  // namespace zeph
