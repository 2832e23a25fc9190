#pragma once
// The sealed box's F-3dB on the response drawn: the point where each column's
// level, with the filters' and the room's gains, rises above -3 dB.

namespace zeph {

struct ModelSession;

// The -3 dB point of both columns on the response drawn, with the active
// filter, the passive filter and the room when they are switched in, as in
// every box type (their curves as they stand on the grid: the passive
// filter's against the box impedance last drawn); with none, each column
// keeps the point of its own response.
void FindSealedF3dB(ModelSession& s);

}  // namespace zeph
