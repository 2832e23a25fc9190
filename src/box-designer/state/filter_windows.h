#pragma once
// The logic of the two filter windows as the filter models see them: their
// load state, enable check boxes, value boxes and OK image. The windows keep
// this state while they are closed, so that it shows when they next open.
// The widget of a window mirrors this state; the procedures of the windows
// (box-designer/procedures/tool_windows.h) change it.
#include <functional>
#include <string>

#include "common/control_state.h"

namespace zeph {

struct Progetto;
class GraphWindow;
class MainWindow;

inline constexpr const char* kPictureOkBlue = "ok-blue";
inline constexpr const char* kPictureOkGreyed = "ok-greyed";
inline constexpr const char* kPictureOkRed = "ok-red";

// Language string n of the current language.
using LanguageText = std::function<std::string(int)>;

// What the three tool windows share: the title strip's texts and the
// requests their procedures leave for the widget.
struct ToolWindowFrame {
    LabelState lblCaption;
    LabelState lblAggiorna;
    std::string imgCloseToolTip;
    // Raised by one each time the window is to come to the front.
    int FrontRequests = 0;
    // The value box that is to take the focus (-1: none); the widget gives
    // it the focus and clears the request.
    int FocusRequest = -1;
    // The value box the window's last commit refused (-1: none).
    int RefusedBox = -1;

    // Box `index` of the window, `box`, is refused: painted so, and asked
    // to take the focus when it can.
    void MarkRefused(TextBoxState& box, int index) {
        RefusedBox = index;
        if (EvidenziaCampo(box, true)) FocusRequest = index;
    }
};

// What the two filter windows hold besides their values: the load state,
// the title strip, the switch box and the OK image with the pictures it
// takes.
struct FilterWindowControls {
    // FinestraFiltroAttivoAperta, FinestraFiltroPassivoAperta: true while
    // the window is loaded.
    bool Loaded = false;
    bool Visible = false;

    ToolWindowFrame frame;
    CheckBoxState chkEnabled;
    ImageState imgOk{kPictureOkBlue};
    ImageState imgOkBlue{kPictureOkBlue, true, false};
    ImageState imgOkGreyed{kPictureOkGreyed, true, false};
    ImageState imgOkRed{kPictureOkRed, true, false};
};

class ActiveFilterWindow : public FilterWindowControls {
public:
    // Ft and Qt show at least two decimals wherever they come from (the
    // record at a load, a proposal, an alignment), and as many more, up to
    // four, as a typed value needs: a value reads the same after a save and
    // a reopen as when it was proposed or typed.
    static constexpr int kDecimals = 2;

    // Read by the layout manager.
    int LayoutOrder = 2;

    CheckBoxState chkInvert;
    std::string chkInvertCaption;
    TextBoxState txtFtf;  // Ft, Hz
    TextBoxState txtQtf;  // Qt
    // The boxes' labels.
    static constexpr const char* kBoxLabels[2] = {"Ft (Hz):", "Qt:"};
    // The boxes, marked pending, show the window's proposal, which the user
    // has not typed over: no filter of the project yet, and no value typed.
    bool ShowsProposal = false;

    // Loads the window when needed and shows it: the graph window's flag box
    // is enabled, the boxes show Ft and Qt and the
    // invert box the record's inversion, without running its handler. The
    // main window's host then shows the window's widget.
    void Show(const Progetto& project, GraphWindow& graphs, MainWindow& main);
    // The record's Ft, Qt and inversion in the boxes, as a load shows them.
    void ShowValues(const Progetto& project);
    // Unloads the window: the graph window's flag box is disabled and the
    // host closes the widget.
    void Unload(GraphWindow& graphs, MainWindow& main);
    // Title, apply label, close tooltip and the invert box's caption.
    void InizializzaCaptions(const LanguageText& text);
    // The value box by number: 0 Ft, 1 Qt.
    TextBoxState& Box(int index) { return index == 0 ? txtFtf : txtQtf; }
    // Whether a box shows a text that is not the value in force: typed,
    // pasted, deleted, or refused and left in it; a proposal typed over
    // counts, one not typed over does not (ShowsProposal).
    bool Waiting() const;
};

class PassiveFilterWindow : public FilterWindowControls {
public:
    // C and L show at least one decimal, and as many more, up to four, as a
    // typed value needs (0.47 uF, 0.068 mH).
    static constexpr int kDecimals = 1;

    int LayoutOrder = 3;

    TextBoxState txtC;  // µF
    TextBoxState txtL;  // mH
    // The boxes' labels.
    static constexpr const char* kBoxLabels[2] = {"C (\xC2\xB5" "F):", "L (mH):"};

    // Loads the window when needed and shows it: the graph window's flag box
    // is enabled and the boxes show C and L with 1 decimal.
    void Show(const Progetto& project, GraphWindow& graphs, MainWindow& main);
    // The record's C and L in the boxes, as a load shows them.
    void ShowValues(const Progetto& project);
    void Unload(GraphWindow& graphs, MainWindow& main);
    void InizializzaCaptions(const LanguageText& text);
    // The value box by number: 0 C, 1 L.
    TextBoxState& Box(int index) { return index == 0 ? txtC : txtL; }
    // Whether a box shows a text that is not the value in force.
    bool Waiting() const;
    // The diagram draws a component as present while its box holds a value
    // above 0, as typed, before any commit.
    static bool ComponentPresent(const std::string& text);
};

}  // namespace zeph
