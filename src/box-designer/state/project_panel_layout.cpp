/*
 * Maps a box-type number to one of four fixed panel layouts, each built once as a function-local
 * static, so a caller may keep the returned reference. Each layout lists its rows by panel row
 * number (0 to 9 in the left column, 10 to 19 in the right). For each row it gives the project
 * slot shown, whether the row is an input, a result or hidden, and its caption and font. It then
 * lists the rows whose colours are reset and the rows that offer a vent-program button.
 * ProjectWindow::ApplyPanelLayout consumes these lists; nothing here writes values.
 */
#include "box-designer/state/project_panel_layout.h"

#include <stdexcept>

#include "data/project_slots.h"

namespace zeph {

// The layouts are built on the first call; C++ makes that initialisation thread-safe. The range
// check comes before indexing, so a type of 4 or -1 throws instead of reading outside the
// four-entry table.
const PanelLayout& PanelLayoutOf(int type) {
    using K = RowKind;
    // Language strings of the headings.
    constexpr int kEmptyBox = 80, kFilledBox = 81, kVentedBox = 149, kSealedChamber = 46, kBox1 = 135, kBox2 = 136;
    // Sealed box: the left column is the empty box and the right column the filled box. Only Vc,
    // Fc and Qtc are inputs, so colourReset lists exactly those three and no row has a vent
    // button. Rows 6 and 16 both show the driver level through kSplRow rather than a slot.
    static const PanelLayout sealed{
        kEmptyBox,
        kFilledBox,
        {{0, slot::Vc, K::Input, "Vc (dm³):", ""},
         {1, slot::VolumeLordo1, K::Hidden, "Vcl (dm³):", ""},
         {2, slot::Fc, K::Input, "Fc (Hz):", ""},
         {3, slot::Qtc, K::Input, "Qtc:", ""},
         {4, slot::Qec, K::Result, "Qec:", ""},
         {5, slot::Qmc, K::Result, "Qmc:", ""},
         {6, kSplRow, K::Result, "dB SPL:", ""},
         {7, slot::F3dB, K::Result, "F-3dB (Hz):", ""},
         {8, slot::FXMax, K::Result, "FXMax (Hz):", ""},
         {9, slot::XMax, K::Result, "XMax (mm):", ""},
         {10, slot::VcPiena, K::Result, "Vc (dm³):", ""},
         {11, slot::VolumeLordo2, K::Hidden, "Vcl (dm³):", ""},
         {12, slot::FcPiena, K::Result, "Fc (Hz):", ""},
         {13, slot::QtcPiena, K::Result, "Qtc:", ""},
         {14, slot::QecPiena, K::Result, "Qec:", kPlainCaptionFont},
         {15, slot::QmcPiena, K::Result, "Qmc:", ""},
         {16, kSplRow, K::Result, "dB SPL:", ""},
         {17, slot::F3dBPiena, K::Result, "F-3dB (Hz):", ""},
         {18, slot::FXMaxPiena, K::Result, "FXMax (Hz):", ""},
         {19, slot::XMaxPiena, K::Result, "XMax (mm):", ""}},
        {0, 2, 3},
        {}};
    // Vented box: only the left column (rows 0 to 9) is filled. A right heading of -1 leaves that
    // heading empty. Row 5, the port length Lt, is the only row offering the vent program.
    static const PanelLayout vented{
        kVentedBox,
        -1,
        {{0, slot::Vb, K::Input, "Vb (dm³):", ""},
         {1, slot::VolumeLordo1, K::Hidden, "Vbl (dm³):", ""},
         {2, slot::Fb, K::Input, "Fb (Hz):", ""},
         {3, slot::Ql, K::Input, "Ql:", ""},
         {4, slot::Dt, K::Input, "Dt (mm):", ""},
         {5, slot::Lt, K::Result, "Lt (mm):", ""},
         {6, kSplRow, K::Result, "dB SPL:", ""},
         {7, slot::F3dB, K::Result, "F-3dB (Hz):", ""},
         {8, slot::FXMax, K::Result, "FXMax (Hz):", ""},
         {9, slot::XMax, K::Result, "XMax (mm):", ""}},
        {0, 2, 3, 4},
        {5}};
    // Symmetric band-pass: row 16 is absent, so the clear done before building keeps it hidden.
    // Row 14's caption "a" uses kSymbolFont so that ShownCaption turns it into alpha. colourReset
    // also names hidden rows 1 and 11.
    static const PanelLayout symmetric{
        kVentedBox,
        kSealedChamber,
        {{0, slot::VbSim, K::Input, "Vb (dm³):", ""},
         {1, slot::VolumeLordo1, K::Hidden, "Vbl (dm³):", ""},
         {2, slot::FbSim, K::Input, "Fb (Hz):", ""},
         {3, slot::QlSim, K::Input, "Ql:", ""},
         {4, slot::DtSim, K::Input, "Dt (mm):", ""},
         {5, slot::LtSim, K::Result, "Lt (mm):", ""},
         {6, kSplRow, K::Result, "dB SPL:", ""},
         {7, slot::F3dB, K::Result, "F-3dB (Hz):", ""},
         {8, slot::FXMax, K::Result, "FXMax (Hz):", ""},
         {9, slot::XMax, K::Result, "XMax (mm):", ""},
         {10, slot::VcSim, K::Input, "Vc (dm³):", ""},
         {11, slot::VolumeLordo2, K::Hidden, "Vcl (dm³):", ""},
         {12, slot::FcSim, K::Input, "Fc (Hz):", ""},
         {13, slot::QtcSim, K::Input, "Qtc:", ""},
         {14, slot::AlfaSim, K::Input, "a:", kSymbolFont},
         {15, slot::QSim, K::Input, "q:", ""},
         {17, slot::F3dBu, K::Result, "F-3dBu (Hz):", ""}},
        {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 15, 17},
        {5}};
    // Double-reflex: rows 1 and 11 are shown as results here, while the other types hide them.
    // Both port lengths, rows 5 and 15, get vent buttons.
    static const PanelLayout doubleReflex{
        kBox1,
        kBox2,
        {{0, slot::Vb1, K::Input, "Vb1 (dm³):", ""},
         {1, slot::VolumeLordo1, K::Result, "Vb1l (dm³):", ""},
         {2, slot::Fb1, K::Input, "Fb1 (Hz):", ""},
         {3, slot::Ql1, K::Input, "Ql1:", ""},
         {4, slot::Dt1, K::Input, "Dt1 (mm):", ""},
         {5, slot::Lt1, K::Result, "Lt1 (mm):", ""},
         {6, kSplRow, K::Result, "dB SPL:", ""},
         {7, slot::F3dB, K::Result, "F-3dB (Hz):", ""},
         {8, slot::FXMax, K::Result, "FXMax (Hz):", ""},
         {9, slot::XMax, K::Result, "XMax (mm):", ""},
         {10, slot::Vb2, K::Input, "Vb2 (dm³):", ""},
         {11, slot::VolumeLordo2, K::Result, "Vb2l (dm³):", ""},
         {12, slot::Fb2, K::Input, "Fb2 (Hz):", ""},
         {13, slot::Ql2, K::Input, "Ql2:", ""},
         {14, slot::Dt2, K::Input, "Dt2 (mm):", kPlainCaptionFont},
         {15, slot::Lt2, K::Result, "Lt2 (mm):", ""},
         {17, slot::F3dBu, K::Result, "F-3dBU (Hz):", ""}},
        {0, 2, 3, 4, 10, 12, 13, 14},
        {5, 15}};
    // The table order must match the box-type numbers in the header: 0 sealed, 1 vented, 2
    // symmetric, 3 double-reflex.
    static const PanelLayout* const layouts[] = {&sealed, &vented, &symmetric, &doubleReflex};
    if (type < 0 || type > 3) throw std::out_of_range("box type out of range");
    return *layouts[type];
}

}  // namespace zeph
