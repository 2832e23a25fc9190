#pragma once
// The listening room: a rectangular room of width W, height H and depth D
// (slots 150..152, m) with the source at x, y, z (slots 153..155, cm). Its
// volume, surface, mean absorption and reverberation time go into slots 159,
// 168, 166 and 167, and the low-frequency gain of the nearby boundaries into
// response curve 5.
namespace zeph {

struct ModelSession;
class BodeGraph;

// sin(u)/u, and 1 at u = 0 (a source on a boundary keeps its gain there).
float Sinc(float u);
// The room figures and the gain curve; nothing happens unless the room has
// all three sizes or the second position all three coordinates.
void CalcolaAmbiente(ModelSession& s);
// The gain of the project's own room, for a room switched into the totals:
// as `CalcolaAmbiente`, and a room without those sizes gives no gain (0 dB
// at every point), never the gain of a room worked out before.
void ComputeRoomOfProject(ModelSession& s);
// Writes the gain (dB) at every grid point into `curve` of `graph`; lengths
// in m.
void CurvaAmbiente(float H, float W, float D, float x, float y, float z, BodeGraph& graph, int curve);
// Shows or hides the room curve, with its 0 dB line on the driver's level.
void AggiornaCurvaAmbiente(ModelSession& s, bool on);
// The results of the box type that the room enters follow a room switched,
// or worked out anew (BoxModelEntry::RoomChanged).
void RoomChangedInBox(ModelSession& s);

}  // namespace zeph
