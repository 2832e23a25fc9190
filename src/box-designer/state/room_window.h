#pragma once
// The logic of the room window as the room switch and the project open see
// it: its load state, the switch box, the eight value boxes (the room's
// width, height and depth, its volume and surface, and the driver's
// position) and the OK image. The window's box starts clear at every load;
// only the room switch ticks it.
#include <array>

#include "common/control_state.h"
#include "common/window_placement.h"
#include "box-designer/state/filter_windows.h"

namespace zeph {

struct Progetto;
class GraphWindow;
class MainWindow;

class RoomWindow {
public:
    static constexpr int kFieldCount = 8;
    // The project slot each value box shows: width, height, depth (m),
    // volume (m3), surface (m2), then the driver's position x, y, z (cm).
    static constexpr std::array<int, kFieldCount> kFieldSlots = {150, 151, 152, 159, 168, 153, 154, 155};

    // The boxes typed into; boxes 3 and 4 show the model's results.
    static constexpr bool Editable(int box) { return box != 3 && box != 4; }
    // The step rule's tag of a box: the sizes and the position never step
    // down from 0.
    static constexpr const char* Tag(int box) { return Editable(box) ? "+" : ""; }
    // What the window takes in a box: a size above 0 m, a position of 0 cm
    // or more (data/project_value_limits.h); the results anything.
    static bool Accepts(int box, float value);
    // The first box whose value in the record the window would refuse, -1
    // when it takes them all: only such a room can be switched in.
    static int FirstRefusedInRecord(const Progetto& project);

    // FinestraAmbienteAperta: true while the window is loaded.
    bool Loaded = false;
    bool Visible = false;
    int LayoutOrder = 20;

    ToolWindowFrame frame;
    LabelState lblCaptionAmbiente;
    LabelState lblCaptionPosizione;
    // The boxes' labels: the room's sizes in the language in use, the
    // driver's position by its axes.
    std::array<LabelState, kFieldCount> LblSigla;
    CheckBoxState chkEnabled;
    std::array<TextBoxState, kFieldCount> txtValue;
    ImageState imgOk{kPictureOkBlue};
    ImageState imgOkBlue{kPictureOkBlue, true, false};
    ImageState imgOkRed{kPictureOkRed, true, false};
    // The box that last took the focus; the mouse wheel steps only it.
    int RememberedBox = 0;
    // The window's place when it was last closed, in twips of the main
    // window's client area; the window-placement file stores it as its
    // second record. The window itself always opens at 240, 240 twips.
    PosizioneFinestra PosizioneFinestraAmbiente;
    static constexpr int kOpeningLeft = 240;
    static constexpr int kOpeningTop = 240;

    RoomWindow();

    // Loads the window when needed (the switch box starts clear without
    // running its handler, the boxes show the record) and shows it.
    // The main window's host then shows the window's widget. The graph
    // window's room box stays as it is: it is enabled while a project is
    // open, and opens and closes this window.
    void Show(const Progetto& project, GraphWindow& graphs, MainWindow& main);
    // Unloads the window: the host closes the widget.
    void Unload(GraphWindow& graphs, MainWindow& main);
    // Window title, apply label, the two frame titles, the boxes' labels and
    // the close tooltip.
    void InizializzaCaptions(const LanguageText& text);
    // Each box shows its slot with two decimals.
    void VisualizzaValori(const Progetto& project);
    // Whether a box typed into shows a text that is not the value in force.
    bool Waiting() const;
};

}  // namespace zeph
