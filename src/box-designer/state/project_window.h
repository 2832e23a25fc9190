#pragma once
// The logic of the project window: the twenty numbered value boxes of the
// current box type's panel with the alignment list and chamber 1's absorbent
// (ProjectValueBoxes, what the models read and write as BoxFields), the box-type and
// chamber 2's absorbent lists, the sealed box's empty/filled options and the
// drive-level boxes. The panel's
// captions, step buttons and headings, the OK image, the focus frame and the
// window's own state (the remembered box, the alignment in progress) live
// here too, so that the widget only shows them.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/control_state.h"
#include "common/variant.h"
#include "box-designer/state/project_panel_layout.h"
#include "box-designer/state/project_value_boxes.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

struct Progetto;

// The two pictures of the OK image.
inline constexpr const char* kOkBluePicture = "imgOkBlue";  // the window is committed
inline constexpr const char* kOkRedPicture = "imgOkRed";    // an edit is pending

// The rectangle drawn around the focused input box or the alignment list, in
// twips of the window.
struct FocusFrame {
    bool Visible = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::int32_t Colour = kBoxDesignerBlue;
};

class ProjectWindow : public ProjectValueBoxes {
public:
    // Every value box carries this tag: a box reading exactly 0 is not
    // stepped down.
    static constexpr const char* kValueBoxTag = "+";

    // Captions, step buttons, vent buttons and the empty/filled label start
    // hidden: the panel builders show them.
    ProjectWindow();

    bool Loaded = false;

    // The panel rows: caption, caption font ("" the window's own), step
    // buttons; and the vent-program buttons beside rows 5 and 15.
    std::array<LabelState, kFieldCount> LblVar;
    std::array<std::string, kFieldCount> LblVarFont;
    // Row `field`'s caption as the window draws it: in the symbol font an
    // "a" is the Greek alpha. The screen and the printed report show this.
    std::string ShownCaption(int field) const;
    std::array<ImageState, kFieldCount> imgPlus;
    std::array<ImageState, kFieldCount> imgMinus;
    std::array<ImageState, 2> imgCallVent;  // beside row 5 and row 15
    std::string CallVentTip;
    ImageState& CallVent(int row) { return imgCallVent[row == 15 ? 1 : 0]; }

    // Captions and headings.
    LabelState lblCaption;   // the window's caption
    LabelState lblAggiorna;  // beside the OK image
    LabelState lblCaptionSistema;  // heading of the drive-level boxes
    LabelState lblCaption1Progetto;
    LabelState lblCaption2Progetto;
    LabelState lblAssorbente;
    std::string CaptionVuota, TipVuota, CaptionPiena, TipPiena;
    std::string TipPg, TipFlm, TipVg;

    // The OK image's picture: red while a box of the window waits (Waiting,
    // DriveLevelWaiting), blue otherwise. It shows the state, it holds none.
    std::string OkPicture() const { return AnyWaiting() ? kOkRedPicture : kOkBluePicture; }
    // The box type whose picture imgSistema shows; -1 none.
    int SystemPicture = -1;
    FocusFrame Shape1;

    // Index of the value box that last had the focus; -1 after an alignment
    // choice of the vented or double-reflex type (the wheel then waits for a
    // box to take the focus).
    int CampoSelezionato = 0;
    // True while an alignment choice is applied: a box taking the focus
    // draws no frame.
    bool AllineamentoInCorso = false;

    ComboBoxState cmbFunzionamento;  // box type: sealed, vented, symmetric band-pass
    LabelState lblAllineamento;
    ComboBoxState cmbAssorbente2;
    OptionState optPiena;            // sealed box: the filled column is drawn
    OptionState optVuota;            // sealed box: the empty column is drawn

    TextBoxState txtPg;  // amplifier power, W
    // The characters txtPg takes: its largest power, 1000 W, with room for
    // two decimals below it ("999.99").
    static constexpr int kPgCharacters = 6;
    TextBoxState txtFlm; // lower limit of the excursion search, Hz
    TextBoxState txtVg;  // generator voltage, V (a result)
    // The drive-level boxes' captions, the same in every language.
    static constexpr const char* kFlmLabel = "Flm (Hz):";
    static constexpr const char* kPgLabel = "Pg (W):";
    static constexpr const char* kVgLabel = "Vg (V):";

    // Pg with no decimals into txtPg, Flm and Vg with two into txtFlm and
    // txtVg; txtPg and txtFlm black on white and bold.
    void RefreshProjectValues(const Progetto& project);
    // Whether txtPg or txtFlm holds a value typed and not yet taken (or
    // refused), which the project does not hold.
    bool DriveLevelWaiting() const;
    // Whether any value or drive-level box waits.
    bool AnyWaiting() const;

    // Rows hidden and emptied, boxes enabled, black and plain, step and
    // vent buttons hidden.
    void PulisciCampi();
    // Lays a panel out: headings, captions and fonts, shown rows, the colour
    // reset, bold inputs with their step buttons, and the vent buttons when
    // `ventProgram` (the vent program is registered). Values are not written.
    void ApplyPanelLayout(const PanelLayout& layout, const std::function<std::string(int)>& languageString,
                          bool ventProgram);
    // The panel's headings, row captions and caption fonts alone; values,
    // colours, shown rows and the focus stay as they are.
    void ApplyPanelCaptions(const PanelLayout& layout, const std::function<std::string(int)>& languageString);
    // Black text in every value box on a white background (a box painted
    // red keeps its white text).
    void RipristinaColoriCampi();

    // The focus frame around value box i, or around the alignment list.
    void FrameValueBox(int field);
    void FrameAlignmentList();

    // The step rule: box `index` moves one step up (direction 1) or down
    // (-1), by 0.01 below 1, 0.1 below 10, 1 below 100, 10 below 1000, else
    // 100, and is rewritten with two decimals; a box reading exactly 0 is not
    // stepped down. An empty box, or another direction, is left alone.
    // Nothing is stored or computed.
    void ScrollTextValue(int index, int direction);
};

}  // namespace zeph
