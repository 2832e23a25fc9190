/*
 * Sets the print dialog's boxes to their defaults, fills its captions from the language strings
 * and selects one grid option at a time. The constructor applies the defaults; SelectGrid changes
 * the grid choice and Griglia reads it back.
 */
#include "box-designer/state/print_dialog.h"

namespace zeph {

PrintDialog::PrintDialog() { SetDefaults(); }

void PrintDialog::SetDefaults() {
    for (CheckBoxState* box : {&chkAltoparlante, &chkProgetto, &chkRisposteAcustiche, &chkImpedenza, &ChkTitolo,
                               &chkScala, &chkBordo})
        box->SetTicked(true);
    // Index 2 is the fine grid, the last of the none, main and fine options.
    SelectGrid(2);
}

void PrintDialog::InizializzaCaptions(const ProgramContext& ctx) {
    Caption = ctx.LanguageString(print_string::Window);
    lblFrameCaption = {ctx.LanguageString(print_string::TextSections), ctx.LanguageString(print_string::Graphs),
                       ctx.LanguageString(print_string::GraphOptions)};
    OkCaption = ctx.LanguageString(print_string::Ok);
    CancelCaption = ctx.LanguageString(print_string::Cancel);
    OpzioniCaption = ctx.LanguageString(print_string::Setup);
    AltoparlanteCaption = ctx.LanguageString(print_string::Driver);
    ProgettoCaption = ctx.LanguageString(print_string::Project);
    RisposteCaption = ctx.LanguageString(print_string::Response);
    ImpedenzaCaption = ctx.LanguageString(print_string::Impedance);
    const int grids[3] = {print_string::GridNone, print_string::GridMain, print_string::GridFine};
    for (std::size_t i = 0; i < 3; ++i)
        GrigliaCaption[i] = ctx.LanguageString(print_string::Grid) + " " + ctx.LanguageString(grids[i]);
    TitoloCaption = ctx.LanguageString(print_string::Title);
    ScalaCaption = ctx.LanguageString(print_string::Scale);
    BordoCaption = ctx.LanguageString(print_string::Frame);
}

void PrintDialog::SelectGrid(int index) {
    // An index outside 0 to 2 leaves the current selection as it was.
    if (index < 0 || index > 2) return;
    for (int i = 0; i < 3; ++i)
        if (i != index) OptGriglia[static_cast<std::size_t>(i)].SetValue(false);
    OptGriglia[static_cast<std::size_t>(index)].SetValue(true);
}

int PrintDialog::Griglia() const {
    for (int i = 0; i < 3; ++i)
        if (OptGriglia[static_cast<std::size_t>(i)].Value()) return i;
    // With no option set, the fine grid is reported, the same as the default.
    return 2;
}

}  // namespace zeph
