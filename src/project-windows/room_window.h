#pragma once
// The logic of the room window as the room switch and the project open see
// it: its load state, the switch box, the eight value boxes (the room's
// width, height and depth, its volume and surface, and the driver's
// position) and the OK image. The window's box starts clear at every load;
// only the room switch ticks it.
#include <array>

#include "common/control_state.h"
#include "project-windows/filter_windows.h"

namespace zeph {

struct Progetto;
class GraphWindow;

class RoomWindow {
public:
    static constexpr int kFieldCount = 8;
    // The project slot each value box shows: width, height, depth (m),
    // volume (m3), surface (m2), then the driver's position x, y, z (cm).
    static constexpr std::array<int, kFieldCount> kFieldSlots = {150, 151, 152, 159, 168, 153, 154, 155};

    // FinestraAmbienteAperta: true while the window is loaded.
    bool Loaded = false;
    bool Visible = false;

    CheckBoxState chkEnabled;
    std::array<TextBoxState, kFieldCount> txtValue;
    ImageState imgOk{kPictureOkBlue};
    ImageState imgOkBlue{kPictureOkBlue, true, false};

    RoomWindow();

    // Loads the window when needed (the graph window's room box is enabled,
    // the switch box starts clear without running its handler, the boxes show
    // the record) and shows it.
    void Show(const Progetto& project, GraphWindow& graphs);
    // Unloads the window: the graph window's room box is disabled.
    void Unload(GraphWindow& graphs);
    // Each box shows its slot with two decimals.
    void VisualizzaValori(const Progetto& project);
};

}  // namespace zeph
