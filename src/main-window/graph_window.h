#pragma once
// The logic of the graph window: its two graphs (response and impedance),
// the flag and auto-refresh check boxes and the undo image. The graphs exist
// for the whole run, whether the window is shown or not; the models write
// their curves into them by the numbers below.
#include <array>
#include <memory>

#include "common/control_state.h"
#include "graph/model/bode_graph.h"

namespace zeph {

// Curves of the response graph.
namespace rc {
constexpr int TotalSpl = 0;
constexpr int TotalPhase = 1;
constexpr int TotalExcursion = 2;  // 20 log10 of the excursion in mm
constexpr int MaxPower = 3;        // 10 log10 of the power in W
constexpr int MaxSpl = 4;
constexpr int RoomGain = 5;
constexpr int RoomPhase = 6;
constexpr int ActiveFilterGain = 7;
constexpr int ActiveFilterPhase = 8;
constexpr int PassiveFilterGain = 9;
constexpr int PassiveFilterPhase = 10;
constexpr int BoxSpl = 11;
constexpr int BoxPhase = 12;
constexpr int BoxExcursion = 13;  // 20 log10 of the excursion in mm at the drive level
constexpr int Port1Spl = 14;
constexpr int Port1Phase = 15;
constexpr int Port2Spl = 16;
constexpr int Port2Phase = 17;
}  // namespace rc

// Curves of the impedance graph.
namespace ic {
constexpr int TotalImpedance = 0;
constexpr int TotalImpedancePhase = 1;
constexpr int FilterImpedance = 2;
constexpr int FilterImpedancePhase = 3;
constexpr int BoxImpedance = 4;
constexpr int BoxImpedancePhase = 5;
}  // namespace ic

// Picture names of the undo image's two looks.
inline constexpr const char* kPictureUndoEnabled = "undo-enabled";
inline constexpr const char* kPictureUndoDisabled = "undo-disabled";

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

    bool Visible = false;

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
