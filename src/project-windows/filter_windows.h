#pragma once
// The logic of the two filter windows as the filter models see them: their
// load state, enable check boxes, value boxes and OK image. The windows keep
// this state while they are closed, so that it shows when they next open.
#include "common/control_state.h"

namespace zeph {

struct Progetto;
class GraphWindow;
class MainWindow;

inline constexpr const char* kPictureOkBlue = "ok-blue";
inline constexpr const char* kPictureOkGreyed = "ok-greyed";

class ActiveFilterWindow {
public:
    // FinestraFiltroAttivoAperta: true while the window is loaded.
    bool Loaded = false;
    bool Visible = false;

    CheckBoxState chkEnabled;
    CheckBoxState chkInvert;
    TextBoxState txtFtf;  // Ft, Hz
    TextBoxState txtQtf;  // Qt
    ImageState imgOk{kPictureOkBlue};
    ImageState imgOkBlue{kPictureOkBlue, true, false};
    ImageState imgOkGreyed{kPictureOkGreyed, true, false};

    // Loads the window when needed and shows it: the graph window's flag box
    // is enabled and the boxes show Ft (1 decimal) and Qt (2 decimals).
    void Show(const Progetto& project, GraphWindow& graphs, MainWindow& main);
    // Unloads the window: the graph window's flag box is disabled.
    void Unload(GraphWindow& graphs, MainWindow& main);
};

class PassiveFilterWindow {
public:
    // FinestraFiltroPassivoAperta: true while the window is loaded.
    bool Loaded = false;
    bool Visible = false;

    CheckBoxState chkEnabled;
    TextBoxState txtC;  // µF
    TextBoxState txtL;  // mH
    ImageState imgOk{kPictureOkBlue};
    ImageState imgOkBlue{kPictureOkBlue, true, false};
    ImageState imgOkGreyed{kPictureOkGreyed, true, false};

    // Loads the window when needed and shows it: the graph window's flag box
    // is enabled and the boxes show C and L with 1 decimal.
    void Show(const Progetto& project, GraphWindow& graphs, MainWindow& main);
    void Unload(GraphWindow& graphs, MainWindow& main);
};

}  // namespace zeph
