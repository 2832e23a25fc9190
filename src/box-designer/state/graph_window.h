#pragma once
// The logic of the graph window: its two graphs (response and impedance),
// the flag and auto-refresh check boxes and the undo image. The graphs exist
// for the whole run, whether the window is shown or not; the models write
// their curves into them by the numbers of graph_curves.h.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/control_state.h"
#include "common/program_context.h"
#include "graph/model/bode_graph.h"
#include "box-designer/state/graph_curves.h"
#include "shared-windows/state/program_colours.h"

namespace zeph {

// Picture names of the undo image's two looks.
inline constexpr const char* kPictureUndoEnabled = "undo-enabled";
inline constexpr const char* kPictureUndoDisabled = "undo-disabled";

// The background of the graph windows, RGB (240, 240, 240).
inline constexpr std::int32_t kGraphWindowBackColor = 0x00F0F0F0;

// The band of the graph window in the vertical layout.
inline constexpr int kGraphWindowLayoutOrder = 10;

// Language strings of the graph windows.
namespace graph_text {
constexpr int ResponseTitle = 43;
constexpr int ImpedanceTitle = 44;
constexpr int WindowCaption = 59;
constexpr int WindowCaptionFloating = 63;
constexpr int ZoomTip = 77;
constexpr int Port = 82;
constexpr int Phase = 83;
constexpr int Box = 84;
constexpr int ActiveFilter = 88;
constexpr int PassiveFilter = 89;
constexpr int FilterTipPrefix = 91;
constexpr int Memories = 98;
constexpr int RoomTip = 131;
constexpr int ClearCurves = 261;
constexpr int Room = 275;
constexpr int UndoTip = 468;
}  // namespace graph_text

// The main window's View-menu items that the graph windows and the layouts
// tick, show and caption. The main window's menu mirrors them.
struct GraphViewMenu {
    MenuItemState mnuVisualizzaRisposta{true, false, false};
    std::string mnuVisualizzaRispostaCaption;
    MenuItemState mnuVisualizzaImpedenza{true, false, false};
    MenuItemState mnuVisualizzaLayoutVerticale;
    MenuItemState mnuVisualizzaLayoutFloating;
};

// One memory button of the toolbar.
struct MemoryButtonState {
    std::string Caption;
    std::string ToolTip;
    std::int32_t BackColor = kGraphWindowBackColor;
    bool Visible = true;
};

// The pressed look shared by a window's image buttons: a press moves the
// picture one pixel right and down, the release moves it back. Each returns
// true when the picture moves. A second press, or a release without a press
// before it (the second release of a double click), moves nothing.
struct PressedLook {
    bool Pressed = false;
    bool Released = false;
    bool Press() {
        if (Pressed) return false;
        Pressed = true;
        Released = false;
        return true;
    }
    bool Release() {
        if (Released || !Pressed) return false;
        Pressed = false;
        Released = true;
        return true;
    }
};

// Maximised or normal, and the layout in force when the zoom maximised the
// window (0 until the first zoom).
struct WindowZoom {
    bool Maximised = false;
    int SavedLayoutMode = 0;
};

class GraphWindow {
public:
    GraphWindow();
    GraphWindow(const GraphWindow&) = delete;
    GraphWindow& operator=(const GraphWindow&) = delete;

    // BodeGraph1(0) the response graph, BodeGraph1(1) the impedance graph.
    BodeGraph& BodeGraph1(int index) { return *graphs_.at(static_cast<std::size_t>(index)); }
    const BodeGraph& BodeGraph1(int index) const { return *graphs_.at(static_cast<std::size_t>(index)); }
    BodeGraph& Response() { return *graphs_[0]; }
    BodeGraph& Impedance() { return *graphs_[1]; }
    const BodeGraph& Response() const { return *graphs_[0]; }
    const BodeGraph& Impedance() const { return *graphs_[1]; }

    // The graph set-up: axes, drawing limits, and for every curve its unit,
    // scale, colour and flags. Every curve stays disabled until its writer
    // fills it. Runs when the window is created.
    void InizializzaGrafici();

    // The load of the window: the View-menu item, the open flag, the
    // auto-refresh box from its setting, the captions, the graph set-up.
    // The titles and flag boxes follow from the project (SettaTitoliGrafici).
    void Load(const ProgramContext& ctx, bool autoRefreshSetting);
    // The unload: the View-menu item hidden and unticked, the open flag
    // cleared. The graphs have no properties file, so nothing is written.
    void Unload();
    // The texts of the window, its curves and its graph titles in the
    // current language; hides and clears the auto-refresh box; then the
    // window's own resize (Resized) runs once.
    void InizializzaCaptions(const ProgramContext& ctx);
    // The window's activation and deactivation tick the View-menu item.
    void Activated(bool active) { viewMenu.mnuVisualizzaRisposta.Checked = active; }

    bool Visible = false;
    int LayoutOrder = kGraphWindowLayoutOrder;
    bool FinestraGraficiAperta = false;
    // Run by the caption routine; the widget re-places its toolbar.
    std::function<void()> Resized;

    LabelState lblCaption;
    LabelState lblAggiornaGrafici;
    LabelState lblMemory;
    LabelState lblFlagFiltroAttivo;
    LabelState lblFlagFiltroPassivo;
    LabelState lblFlagAmbiente;
    std::string ToolTipZoom;
    std::string ToolTipAggiornaGrafici;
    std::string ToolTipFlagFiltroAttivo;
    std::string ToolTipFlagFiltroPassivo;
    std::string ToolTipFlagAmbiente;
    std::string ToolTipUndo;
    ImageState imgZoom{std::string(), false, true};

    std::array<MemoryButtonState, 10> cmdMemory;
    PressedLook imageButtons;
    WindowZoom zoom;
    GraphViewMenu viewMenu;

    // Ticked: the graph history is emptied at each update.
    CheckBoxState chkAggiornaGrafici;
    // Switch the filters and the room into the totals; each is enabled only
    // while its tool window is loaded.
    CheckBoxState chkFlagFiltroAttivo;
    CheckBoxState chkFlagFiltroPassivo;
    CheckBoxState chkFlagAmbiente;

    ImageState imgUndo{kPictureUndoDisabled, false, true};
    ImageState imgUndoEnabled{kPictureUndoEnabled, true, false};
    ImageState imgUndoDisabled{kPictureUndoDisabled, true, false};

private:
    std::array<std::unique_ptr<BodeGraph>, 2> graphs_;
};

}  // namespace zeph
