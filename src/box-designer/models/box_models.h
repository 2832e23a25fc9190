#pragma once
// The models of the four box types as the simulation driver runs them. Each
// box model lives in its own file and fills its entry of the table in
// box_models.cpp; an empty entry runs nothing.
#include <array>

namespace zeph {

struct ModelSession;

// Calcola(session, field, readFields, fromAlignment): the entry of the box
// model. `field` is the value box that drives the calculation (the double
// reflex ignores it); `readFields` reads and checks the project window's
// boxes first; `fromAlignment` keeps the alignment list as it is.
// CalcolaAllineamento(session): applies the alignment whose number the box
// type's alignment slot holds (nothing for 0); false when it was refused
// with its message said and changed nothing (the vented box's leakage Q
// clamp aside), or when the box it gives then cannot be computed (the
// caller, AlignmentListChanged, applies it to a candidate and drops what it
// wrote).
// ActiveFilterChanged(session): the results that the active filter enters
// follow it once it was switched or its values changed.
// RoomChanged(session): the results that the room enters follow it once it
// was switched or its values changed.
// TotalsChanged(session): the totals were drawn again, the passive filter's
// curves with them against the box drawn: the results read on them follow.
struct BoxModelEntry {
    void (*Calcola)(ModelSession&, int field, bool readFields, bool fromAlignment) = nullptr;
    bool (*CalcolaAllineamento)(ModelSession&) = nullptr;
    void (*ActiveFilterChanged)(ModelSession&) = nullptr;
    void (*RoomChanged)(ModelSession&) = nullptr;
    void (*TotalsChanged)(ModelSession&) = nullptr;
};

// By box type: 0 sealed, 1 vented, 2 symmetric band-pass, 3 double-reflex band-pass.
using BoxModelTable = std::array<BoxModelEntry, 4>;
const BoxModelTable& BoxModels();

// The entries of the box models, defined in their own files:
//   sealed_box.cpp:    CalcolaChiusa, CalcolaAllineamentoChiusa, SealedActiveFilterChanged (also
//                      the room's), SealedTotalsChanged
//   vented_box.cpp:    CalcolaReflex, CalcolaAllineamentoReflex
//   symmetric_bandpass.cpp: CalcolaSimmetrico, CalcolaAllineamentoSimmetrico
//   double_reflex.cpp: CalcolaDoppioReflex, CalcolaAllineamentoDoppioReflex
void CalcolaChiusa(ModelSession& s, int mode, bool leggiCampi, bool daAllineamento);
bool CalcolaAllineamentoChiusa(ModelSession& s);
void SealedActiveFilterChanged(ModelSession& s);
// The F-3dB of both columns read again on the response with the filters and
// the room switched in (a passive filter switched out leaves each column its
// own point), with the largest excursions, into the window; nothing for a
// box showing no results or one whose solve failed.
void SealedTotalsChanged(ModelSession& s);
void CalcolaReflex(ModelSession& s, int campo, bool leggiCampi, bool daAllineamento);
bool CalcolaAllineamentoReflex(ModelSession& s);
void CalcolaSimmetrico(ModelSession& s, int campo, bool leggiCampi, bool daAllineamento);
bool CalcolaAllineamentoSimmetrico(ModelSession& s);
void CalcolaDoppioReflex(ModelSession& s, int campo, bool leggiCampi, bool daAllineamento);
bool CalcolaAllineamentoDoppioReflex(ModelSession& s);

}  // namespace zeph
