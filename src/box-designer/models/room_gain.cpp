/*
 * Works out the listening room's figures from its sizes and wall absorptions, and the boundary
 * gain at the source, into the record's slots and the response graph's room-gain curve.
 * CalcolaAmbiente reads the slots and calls CurvaAmbiente, which, at each grid frequency, adds the
 * dB gain of the three near walls to that of the three opposite ones. ReflectionPaths and SetGain
 * build each set's gain. ComputeRoomOfProject zeroes the curve when the room has no place.
 */
#include "box-designer/models/room_gain.h"

#include <array>
#include <cmath>

#include "common/model_constants.h"
#include "graph/model/bode_graph.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/model_session.h"

namespace zeph {

namespace {
// 1 plus the seven sin(u)/u terms of one set stays above 0.07 for every
// source position; the floor only keeps the logarithm defined.
constexpr double kGainFloorRatio = 1e-6;

// The seven reflection paths of a source at distances a, b and c from three
// walls meeting in a corner: one wall, two walls and the corner, each as
// its length times k.
using PathTerms = std::array<float, 7>;
// A source on a wall (a = 0) gives a term of 0, whose Sinc is 1 at every frequency.
PathTerms ReflectionPaths(float k, float a, float b, float c) {
    return {k * a,
            k * b,
            k * c,
            k * std::sqrt(a * a + b * b),
            k * std::sqrt(a * a + c * c),
            k * std::sqrt(b * b + c * c),
            k * std::sqrt(a * a + b * b + c * c)};
}

// At the lowest frequencies every Sinc is near 1, so the sum approaches 8.
double SetGain(const PathTerms& k, float f) {
    double sum = 1;
    for (float ki : k) sum += Sinc(f * ki);
    if (sum < kGainFloorRatio) sum = kGainFloorRatio;
    return constants::kDecibelFactor * std::log(sum);
}

// The room is worked out when it has all three sizes or the second position
// all three coordinates.
bool RoomHasPlace(ModelSession& s) {
    const bool sized =
        s.SlotSingle(slot::Larghezza) != 0 && s.SlotSingle(slot::Altezza) != 0 && s.SlotSingle(slot::Profondita) != 0;
    const bool secondPosition = s.SlotSingle(slot::Posizione2X) != 0 && s.SlotSingle(slot::Posizione2Y) != 0 &&
                                s.SlotSingle(slot::Posizione2Z) != 0;
    return sized || secondPosition;
}
}  // namespace

float Sinc(float u) {
    if (u == 0) return 1.0f;
    return std::sin(u) / u;
}

void CurvaAmbiente(float H, float W, float D, float x, float y, float z, BodeGraph& graph, int curve) {
    const float K = 9.869606f / constants::kSpeedOfSound;
    const PathTerms near = ReflectionPaths(K, x, y, z);
    // The opposite walls count only in a fully sized room; otherwise their gain is 0 dB.
    const bool useFar = H > 0 && W > 0 && D > 0;
    const float e1 = W - x, e2 = D - y, e3 = H - z;
    const PathTerms far = ReflectionPaths(K, e1, e2, e3);
    for (int i = 0; i <= graph.Points(); ++i) {
        const float f = graph.Frequency(i);
        const double gn = SetGain(near, f);
        const double gf = useFar ? SetGain(far, f) : 0.0;
        graph.Curves(curve, i, static_cast<float>(gn + gf));
    }
}

void CalcolaAmbiente(ModelSession& s) {
    const float W = s.SlotSingle(slot::Larghezza);
    const float H = s.SlotSingle(slot::Altezza);
    const float D = s.SlotSingle(slot::Profondita);
    // The source position is stored in cm and turned into m here.
    const float x = s.SlotSingle(slot::PosizioneX) / 100.0f;
    const float y = s.SlotSingle(slot::PosizioneY) / 100.0f;
    const float z = s.SlotSingle(slot::PosizioneZ) / 100.0f;
    if (!RoomHasPlace(s)) return;

    // Example: W = 4, D = 5, H = 2.5 m give face areas 20, 10 and 12.5, S = 85 and V = 50; with
    // every absorption at 0.2, A = 17, the mean is 0.2 and RT60 = 0.161 × 50 / 17 ≈ 0.47 s.
    const double awd = static_cast<double>(W) * D, awh = static_cast<double>(W) * H, adh = static_cast<double>(D) * H;
    const double S = 2 * awd + 2 * awh + 2 * adh;
    const double V = static_cast<double>(W) * D * H;
    const double A = awd * s.SlotSingle(slot::Assorbimento1) + awd * s.SlotSingle(slot::Assorbimento2) +
                     awh * s.SlotSingle(slot::Assorbimento3) + awh * s.SlotSingle(slot::Assorbimento4) +
                     adh * s.SlotSingle(slot::Assorbimento5) + adh * s.SlotSingle(slot::Assorbimento6);
    // The guards write 0 rather than divide by a surface or absorption of 0, which a room placed
    // only by its second position may have.
    const double meanAbsorption = S > 0 ? A / S : 0.0;
    const double rt60 = A > 0 ? 0.161 * V / A : 0.0;
    s.Slot(slot::VolumeAmbiente) = Variant(static_cast<float>(V));
    s.Slot(slot::AssorbimentoMedio) = Variant(static_cast<float>(meanAbsorption));
    s.Slot(slot::RT60) = Variant(static_cast<float>(rt60));
    s.Slot(slot::SuperficieAmbiente) = Variant(static_cast<float>(S));

    BodeGraph& r = s.Response();
    CurvaAmbiente(H, W, D, x, y, z, r, response_curve::RoomGain);
    r.CurveEnabled(response_curve::RoomGain, true);
    r.CurveVisible(response_curve::RoomGain, true);
    r.CurveEnabled(response_curve::RoomPhase, false);
    r.CurveVisible(response_curve::RoomPhase, false);
}

void ComputeRoomOfProject(ModelSession& s) {
    if (RoomHasPlace(s)) CalcolaAmbiente(s);
    else s.Response().Curve(response_curve::RoomGain).Values.fill(0.0f);
}

void RoomChangedInBox(ModelSession& s) {
    const int type = s.SlotInteger(slot::TipoSistema);
    // A type outside the model table, or an entry with no RoomChanged handler, does nothing.
    if (type < 0 || type >= static_cast<int>(s.boxModels.size())) return;
    if (auto changed = s.boxModels[static_cast<std::size_t>(type)].RoomChanged) changed(s);
}

void AggiornaCurvaAmbiente(ModelSession& s, bool on) {
    BodeGraph& r = s.Response();
    r.CurveVisible(response_curve::RoomGain, on);
    r.CurveEnabled(response_curve::RoomGain, on);
    r.CurveVisible(response_curve::RoomPhase, false);
    // The room curve's lower bound is the box SPL curve's, less the driver's SPL.
    r.CurveYMin(response_curve::RoomGain,
                r.CurveYMin(response_curve::BoxSpl) - s.ConfiguredSpeaker.ParameterSingle(parameter::Spl));
}

}  // namespace zeph
