#pragma once
// The numbers of the curves of Tundo5's two graphs: the models write their
// curves into the graphs by these numbers, the graph window shows them.

namespace zeph {

// Curves of the response graph.
namespace response_curve {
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
}  // namespace response_curve

// Curves of the impedance graph.
namespace impedance_curve {
constexpr int TotalImpedance = 0;
constexpr int TotalImpedancePhase = 1;
constexpr int FilterImpedance = 2;
constexpr int FilterImpedancePhase = 3;
constexpr int BoxImpedance = 4;
constexpr int BoxImpedancePhase = 5;
}  // namespace impedance_curve

}  // namespace zeph
