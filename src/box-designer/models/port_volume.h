#pragma once
// The port length and the gross and net volumes of the vented chambers: as
// functions of numbers, and for the configured driver of a session.

namespace zeph {

struct ModelSession;

// What the port and volume formulas take beside the chamber's own numbers.
struct PortGeometry {
    float minimumDiameter = 0;  // the box type's smallest port for the driver, mm
    float wallThickness = 0;    // the port's wall, mm
    int end1 = 0, end2 = 0;     // non-zero: that end of the port is corrected
    bool filled = false;        // absorbent in the chamber: it acts 1.2 times larger
    float driverVolume = 0;     // what the drivers take inside the box, dm3
};

// How a port diameter met the box type's smallest one: as it was, below it
// (used all the same), or 0 or less and replaced by it.
enum class PortFit { AsGiven, BelowSmallest, SmallestTaken };

// The formulas below as functions of numbers, with the ends and the
// smallest diameter of `g` in place of the session's.
PortFit PortLength(const PortGeometry& g, float Vb, float Fb, float& Dt, float& Lt);
void GrossVolume(const PortGeometry& g, float Vnet, float Fb, float Dt, float& Vgross, float& Vport,
                 bool withDriver, bool withPort);
[[nodiscard]] bool NetVolume(const PortGeometry& g, float Vgross, float Fb, float Dt, float& Vnet, bool withDriver,
                             bool withPort);
// The session's port geometry for chamber 1 (its absorbent as the project
// window shows it), with the drivers' own volume computed and stored in the
// configured driver when it is not given.
PortGeometry ChamberOnePortGeometry(ModelSession& s);

// Port length Lt (mm) for a net volume Vb (dm3), tuning Fb (Hz) and diameter
// Dt (mm): 2362 Dt^2 / (Vb Fb^2), 0.85 Dt shorter for each corrected end
// (end1, end2 non-zero). Vb or Fb of 0 changes nothing. A diameter below the
// box type's smallest one sets SolveFailed; one of 0 or less becomes the
// smallest one without an error.
void CalcolaLunghezzaCondotto(ModelSession& s, float Vb, float Fb, float& Dt, float& Lt, int end1, int end2);
// The diameter a port of the project's end corrections is built with for a
// net volume Vb and tuning Fb: Dt (the smallest one for 0 or less), or, where
// its corrected ends alone would be longer than the tuning asks, so that it
// has no length, the smallest whole millimetre that gives it one. The
// length grows with the square of the diameter and its corrections only
// with the diameter, so a wider port always reaches the tuning.
float BuildablePortDiameter(ModelSession& s, float Vb, float Fb, float Dt);
// Gross volume from the net volume: the physical volume (net / 1.2 with
// absorbent in chamber 1), plus the driver volume (computed from the magnet
// and stored in the configured driver when it is not given) and the port's
// outer volume; a port of no length (below 0 for a diameter too wide for
// its tuning) takes none. Clears SolveFailed after its own port-length call.
void CalcolaVolumeLordo(ModelSession& s, float Vnet, float Fb, float Dt, float& Vgross, float& Vport,
                        bool withDriver, bool withPort);
// The same for a chamber whose absorbent the box type keeps in a slot of its
// own: `filled` in place of the project window's absorbent list.
void CalcolaVolumeLordo(ModelSession& s, float Vnet, float Fb, float Dt, float& Vgross, float& Vport,
                        bool withDriver, bool withPort, bool filled);
// Net volume from the gross volume: the exact inverse of CalcolaVolumeLordo
// (the larger root of its port equation, or the volume without the port
// where the port would have no length). False, with Vnet untouched, when
// no net volume gives this gross volume.
[[nodiscard]] bool CalcolaVolumeNetto(ModelSession& s, float Vgross, float Fb, float Dt, float& Vnet,
                                      bool withDriver, bool withPort);

// The smallest port diameter of the box type for the configured driver (mm).
float MinimumPortDiameter(const ModelSession& s);

}  // namespace zeph
