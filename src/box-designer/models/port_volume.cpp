#include "box-designer/models/port_volume.h"

#include <algorithm>
#include <cmath>

#include "common/model_constants.h"
#include "common/numbers.h"
#include "data/loudspeaker.h"
#include "box-designer/acoustics/driver_volume.h"
#include "box-designer/models/model_session.h"

namespace zeph {

namespace {
constexpr double kPortLengthFactor = 2362;  // Lt = 2362 Dt^2 / (Vb Fb^2): mm, dm3, Hz
constexpr double kEndCorrection = 1.7 / 2;  // times Dt per corrected end
constexpr double kAbsorbentFactor = 1.2;    // a filled chamber acts 1.2 times larger
using constants::kPi;
constexpr double kMillion = 1000000;        // mm3 to dm3

// The drivers' own volume in the box, computed from the magnet when it is
// not given and stored in the configured driver (box-designer/acoustics/driver_volume.h).
float DriverVolume(ModelSession& s) {
    EnsureDriverVolume(s.ConfiguredSpeaker, s.SlotInteger(slot::Configurazione));
    return s.ConfiguredSpeaker.ParameterSingle(parameter::MagnetVolume);
}

float WallThickness(const ModelSession& s) { return static_cast<float>(s.Setting(tundo_settings::SpessoreCondotto)); }

int CorrectedEnd(const Variant& flag) { return flag.toDouble() != 0 ? -1 : 0; }
}  // namespace

float MinimumPortDiameter(const ModelSession& s) {
    const double d = s.ConfiguredSpeaker.ParameterSingle(parameter::D);
    switch (s.SlotInteger(slot::TipoSistema)) {
        case 1: return static_cast<float>(std::floor(d / 2.43));
        case 2:
        case 3: return static_cast<float>(std::floor(d / 2 + 1));
        default: return 0;
    }
}

PortFit PortLength(const PortGeometry& g, float Vb, float Fb, float& Dt, float& Lt) {
    if (Vb == 0 || Fb == 0) return PortFit::AsGiven;
    const float dMin = g.minimumDiameter;
    PortFit fit = Dt < dMin ? PortFit::BelowSmallest : PortFit::AsGiven;
    if (Dt <= 0) {
        Dt = dMin;
        fit = PortFit::SmallestTaken;
    }
    const double dt = Dt;
    const float k = static_cast<float>(dt * 1.7 / 2);
    const float l0 = static_cast<float>((dt * dt * kPortLengthFactor / Vb) / (static_cast<double>(Fb) * Fb));
    // With True = -1, each corrected end shortens the port.
    const double e1 = g.end1 != 0 ? -1.0 : 0.0;
    const double e2 = g.end2 != 0 ? -1.0 : 0.0;
    Lt = static_cast<float>(e1 * k + l0 + e2 * k);
    return fit;
}

void CalcolaLunghezzaCondotto(ModelSession& s, float Vb, float Fb, float& Dt, float& Lt, int end1, int end2) {
    PortGeometry g;
    g.minimumDiameter = MinimumPortDiameter(s);
    g.end1 = end1;
    g.end2 = end2;
    switch (PortLength(g, Vb, Fb, Dt, Lt)) {
        case PortFit::BelowSmallest: s.SolveFailed = true; break;
        case PortFit::SmallestTaken: s.SolveFailed = false; break;
        case PortFit::AsGiven: break;
    }
}

float BuildablePortDiameter(ModelSession& s, float Vb, float Fb, float Dt) {
    if (Vb == 0 || Fb == 0) return Dt;
    const bool failedBefore = s.SolveFailed;
    const int end1 = CorrectedEnd(s.Slot(slot::CorrezioneEstremo1));
    const int end2 = CorrectedEnd(s.Slot(slot::CorrezioneEstremo2));
    const auto length = [&](float& dt) {
        float lt = 0;
        CalcolaLunghezzaCondotto(s, Vb, Fb, dt, lt, end1, end2);
        return lt;
    };
    float dt = Dt;
    if (!(length(dt) <= 0)) {
        s.SolveFailed = failedBefore;
        return Dt;
    }
    // Lt = a Dt^2 - c Dt is above 0 from Dt = c / a on; the single-precision
    // steps may put the first whole millimetre a little further.
    const int ends = (end1 != 0 ? 1 : 0) + (end2 != 0 ? 1 : 0);
    const double a = kPortLengthFactor / Vb / (static_cast<double>(Fb) * Fb);
    float widened = static_cast<float>(std::max(std::floor(kEndCorrection * ends / a) + 1, std::ceil(static_cast<double>(dt))));
    constexpr int kSteps = 1000;
    for (int step = 0; step < kSteps && !(length(widened) > 0); ++step) widened += 1;
    s.SolveFailed = failedBefore;
    return widened;
}

void CalcolaVolumeLordo(ModelSession& s, float Vnet, float Fb, float Dt, float& Vgross, float& Vport,
                        bool withDriver, bool withPort) {
    CalcolaVolumeLordo(s, Vnet, Fb, Dt, Vgross, Vport, withDriver, withPort, s.Fields().Chamber1Filled());
}

namespace {

// The session's geometry of a chamber, with the drivers' volume only when it
// is asked for.
PortGeometry SessionPortGeometry(ModelSession& s, bool withDriver, bool filled) {
    PortGeometry g;
    g.minimumDiameter = MinimumPortDiameter(s);
    g.wallThickness = WallThickness(s);
    g.end1 = CorrectedEnd(s.Slot(slot::CorrezioneEstremo1));
    g.end2 = CorrectedEnd(s.Slot(slot::CorrezioneEstremo2));
    g.filled = filled;
    g.driverVolume = withDriver ? DriverVolume(s) : 0.0f;
    return g;
}

}  // namespace

PortGeometry ChamberOnePortGeometry(ModelSession& s) {
    return SessionPortGeometry(s, true, s.Fields().Chamber1Filled());
}

void GrossVolume(const PortGeometry& g, float Vnet, float Fb, float Dt, float& Vgross, float& Vport, bool withDriver,
                 bool withPort) {
    const float vd = withDriver ? g.driverVolume : 0.0f;
    const float vp = g.filled ? static_cast<float>(Vnet / kAbsorbentFactor) : Vnet;
    if (!withPort) {
        Vgross = static_cast<float>(static_cast<double>(vp) + vd);
        return;
    }
    const float r = static_cast<float>(Dt / 2.0 + g.wallThickness);
    float dt = Dt;
    float lt = 0;
    // The net volume, not the physical one, tunes the port.
    PortLength(g, Vnet, Fb, dt, lt);
    // A port of no length adds no volume to the chamber.
    Vport = lt > 0 ? static_cast<float>(static_cast<double>(r) * r * (lt * kPi) / kMillion) : 0.0f;
    Vgross = static_cast<float>(static_cast<double>(vp) + vd + Vport);
}

void CalcolaVolumeLordo(ModelSession& s, float Vnet, float Fb, float Dt, float& Vgross, float& Vport,
                        bool withDriver, bool withPort, bool filled) {
    GrossVolume(SessionPortGeometry(s, withDriver, filled), Vnet, Fb, Dt, Vgross, Vport, withDriver, withPort);
    if (withPort) s.SolveFailed = false;
}

bool NetVolume(const PortGeometry& g, float Vgross, float Fb, float Dt, float& Vnet, bool withDriver, bool withPort) {
    const float vd = withDriver ? g.driverVolume : 0.0f;
    const double a = g.filled ? kAbsorbentFactor : 1.0;
    float x = 0;  // the physical volume
    if (withPort && Fb != 0) {
        // Vgross = x + Vd + pi r^2 (2362 Dl^2 / (a x Fb^2) - E) / 10^6, with
        // the net volume a x tuning the port: x^2 + B x + K = 0.
        const float r = static_cast<float>(Dt / 2.0 + g.wallThickness);
        const double dl = Dt <= 0 ? g.minimumDiameter : Dt;
        const int ends = (g.end1 != 0 ? 1 : 0) + (g.end2 != 0 ? 1 : 0);
        const float E = static_cast<float>(kEndCorrection * dl * ends);
        const float B = static_cast<float>((static_cast<double>(vd) - Vgross) -
                                           static_cast<double>(r) * r * (E * kPi) / kMillion);
        const float K = static_cast<float>(static_cast<double>(r) * r *
                                           ((dl * dl * kPortLengthFactor / (static_cast<double>(Fb) * Fb)) * kPi) /
                                           kMillion / a);
        // Where the volume without the port leaves the port no length at
        // that net volume, the port adds none: that volume is the one.
        const float bare = static_cast<float>(static_cast<double>(Vgross) - vd);
        const double bareLength = dl * dl * kPortLengthFactor / (bare * a) / (static_cast<double>(Fb) * Fb) - E;
        if (bare > 0 && bareLength <= 0) {
            Vnet = static_cast<float>(bare * a);
            return true;
        }
        const double discriminant = static_cast<double>(B) * B - 4.0 * K;
        if (!(discriminant >= 0)) return false;
        x = static_cast<float>((-static_cast<double>(B) + std::sqrt(discriminant)) / 2);
    } else {
        // Without a port (or without a tuning, which gives it no length).
        x = static_cast<float>(static_cast<double>(Vgross) - vd);
    }
    Vnet = static_cast<float>(x * a);
    return true;
}

bool CalcolaVolumeNetto(ModelSession& s, float Vgross, float Fb, float Dt, float& Vnet, bool withDriver,
                        bool withPort) {
    return NetVolume(SessionPortGeometry(s, withDriver, s.Fields().Chamber1Filled()), Vgross, Fb, Dt, Vnet, withDriver,
                     withPort);
}

}  // namespace zeph
