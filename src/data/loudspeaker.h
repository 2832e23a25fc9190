#pragma once
// The driver object: one loudspeaker driver with its 51 numbered parameters,
// its four stored measurement curves on the shared 501-point frequency grid,
// the parameter derivation, the driver configurations and the driver's own
// impedance and response models.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/variant.h"
#include "common/frequency_grid.h"

namespace zeph {

// Parameter numbers. The numbers are fixed: the driver and project files store
// the parameters in this order.
namespace parameter {
constexpr int Type = 0;            // 0 woofer, 1 midrange, 2 tweeter, 3 and 4 further types
constexpr int Name = 1;            // text
constexpr int Text2 = 2;           // text
constexpr int Zn = 3;              // ohm, nominal impedance
constexpr int Dn = 4;              // mm, nominal diameter
constexpr int Df = 5;              // mm, mounting dimension
constexpr int Pt = 6;              // mm, depth
constexpr int Date = 7;            // text or date
constexpr int Text8 = 8;           // text
constexpr int D = 9;               // mm, effective diaphragm diameter
constexpr int Xmx = 10;            // mm, maximum linear excursion
constexpr int Fs = 11;             // Hz, resonance frequency
constexpr int Re = 12;             // ohm, voice-coil DC resistance
constexpr int ZFLe = 13;           // ohm, impedance magnitude at FLe
constexpr int Mms = 14;            // g, moving mass
constexpr int Vas = 15;            // dm3, equivalent compliance volume
constexpr int Cms = 16;            // mm/N, suspension compliance
constexpr int Qts = 17;
constexpr int Qes = 18;
constexpr int Qms = 19;
constexpr int Bxl = 20;            // T*m, force factor Bl
constexpr int Spl = 21;            // dB at 1 m for 2.83 V
constexpr int Le = 22;             // mH
constexpr int FLe = 23;            // kHz; 0 means 1 kHz
constexpr int Zo = 24;             // ohm, impedance maximum at Fs
constexpr int Z12 = 25;            // ohm, sqrt(Re * Zo)
constexpr int F1 = 26;             // Hz, lower frequency where |Z| = Z12
constexpr int F2 = 27;             // Hz, upper frequency where |Z| = Z12
constexpr int MaTest = 28;         // g, test mass
constexpr int FMa = 29;            // Hz, resonance with the test mass
constexpr int Sd = 30;             // cm2, diaphragm area
constexpr int Qa = 31;             // Q of the upper roll-off
constexpr int Fa = 32;             // Hz, upper roll-off; 0 means 99999 Hz
constexpr int Slope = 33;          // dB/octave
constexpr int Notes = 34;          // text, several lines
constexpr int Reserved35 = 35;
constexpr int Reserved36 = 36;
constexpr int Am = 37;             // mm, magnet height
constexpr int Dm = 38;             // mm, magnet diameter
constexpr int Offset = 39;         // mm
constexpr int DoubleCoil = 40;     // Boolean
constexpr int Sd2Cms = 41;         // (Sd/10000)^2 * Cms
constexpr int FJoinResponse = 42;  // Hz
constexpr int Dfl = 43;            // mm
constexpr int Sfl = 44;            // mm
constexpr int MagnetVolume = 45;   // dm3
constexpr int FJoinImpedance = 46; // Hz
constexpr int Width = 47;          // mm, 0 for a round diaphragm
constexpr int OffAxisAngle = 48;   // degrees, 0..90
constexpr int PMax = 49;           // W
constexpr int CurvesPresent = 50;  // non-zero: measured curves are stored
constexpr int Last = 50;
constexpr int Count = 51;
}  // namespace parameter

// The off-axis angle of a driver that has none (an empty text in a driver
// file reads as this), in degrees.
constexpr int kDefaultOffAxisAngle = 30;

// Curve numbers of the stored measurement curves.
namespace stored_curve {
constexpr int ResponseMod = 0;   // dB above the response model
constexpr int ResponseArg = 1;   // degrees added to the model's phase
constexpr int ImpedanceMod = 2;  // ohm added to the model's magnitude
constexpr int ImpedanceArg = 3;  // degrees added to the model's phase
constexpr int Last = 3;
constexpr int Count = 4;
}  // namespace stored_curve

// Name and unit of parameter i ("" outside 0..50; "" for a parameter without unit).
std::string_view SpeakerParameterName(int index);
// The caption of the force factor's box, one unit in both programs.
inline constexpr const char* kBxlCaption = "Bxl (T\xC2\xB7m):";
std::string_view SpeakerParameterUnit(int index);
// Whether a driver's Q values agree with each other (1/Qts = 1/Qes +
// 1/Qms): Qts above 0 and below both Qes and Qms. Qts at or above either
// (0.5 typed with Qes 0.4, or with a Bl that gives Qes 0.42) would take a
// negative Q, which no driver has.
inline bool QValuesAgree(float qts, float qes, float qms) { return qts > 0.0f && qes > qts && qms > qts; }

// Parameter number of a name, compared without regard to case; -1 when none.
int SpeakerParameterIndex(std::string_view name);

// Caller's curve array of the array forms of the models: column c, grid point
// 0..500. The caller sizes it (ComputesCurvesInArray needs columns 0..4).
using SpeakerCurveArray = std::vector<std::array<float, kGridPoints>>;

// A destination of the models with a frequency axis of its own (a graph's,
// say): points 0..Points(), the curve numbering the destination's. Whoever
// holds such a destination adapts it; the driver knows none of them.
class DriverCurveTarget {
public:
    virtual ~DriverCurveTarget() = default;
    virtual int Points() const = 0;
    virtual float Frequency(int point) const = 0;
    // The point nearest to `frequency` on this axis.
    virtual int Search(float frequency) const = 0;
    // Points per octave as the slope of a driver's response counts them.
    virtual double PointsPerOctave() const = 0;
    virtual void Write(int curve, int point, float value) = 0;
    virtual float Read(int curve, int point) const = 0;
};

struct ProgramContext;
struct DriverFileOptions;

class clsLoudspeaker {
public:
    clsLoudspeaker();

    // --- Parameters -------------------------------------------------------
    // Entry 0..50; any other index reads as the Boolean False.
    Variant Parameter(int index) const;
    // Stores entry 0..50 and ignores any other index; storing entry 0 runs
    // CheckType.
    void SetParameter(int index, const Variant& value);
    // Entry read as a single-precision number: empty, non-numeric and values
    // beyond single precision read as 0.
    float ParameterSingle(int index) const;
    // What the voice coil's loss term 8 (pi Le)^2 is divided by: Le is given
    // at 1 kHz for a woofer (type 0) and at 10 kHz for every other kind, so
    // 1000 for a woofer and 100 otherwise. Every model of the coil uses it.
    double LeTermDivisor() const;

    // Entry 1 as text ("" when empty); the setter stores a text.
    std::string Name() const;
    void SetName(const std::string& name);

    // Entry 50 as a Boolean: empty, 0 and False give false, any other number true.
    bool CurvesPresent() const;

    // Last parameter index (50) and last curve index (3): loop 0..these inclusive.
    int ParameterCount() const { return parameter::Last; }
    int CurveCount() const { return stored_curve::Last; }
    int SpeakerParametersCount() const { return parameter::Last; }
    int SpeakerCurvesCount() const { return stored_curve::Last; }

    // --- Curves -----------------------------------------------------------
    // Curve 0..3 at grid point 0..500; reads 0 outside, a store outside does nothing.
    float Curve(int curve, int point) const;
    void SetCurve(int curve, int point, float value);
    float ResponseMod(int point) const { return Curve(stored_curve::ResponseMod, point); }
    float ResponseArg(int point) const { return Curve(stored_curve::ResponseArg, point); }
    float ImpedanceMod(int point) const { return Curve(stored_curve::ImpedanceMod, point); }
    float ImpedanceArg(int point) const { return Curve(stored_curve::ImpedanceArg, point); }
    void SetResponseMod(int point, float value) { SetCurve(stored_curve::ResponseMod, point, value); }
    void SetResponseArg(int point, float value) { SetCurve(stored_curve::ResponseArg, point, value); }
    void SetImpedanceMod(int point, float value) { SetCurve(stored_curve::ImpedanceMod, point, value); }
    void SetImpedanceArg(int point, float value) { SetCurve(stored_curve::ImpedanceArg, point, value); }
    // Curve 0..3 over the whole grid (all 0 for another curve), for loops
    // that run over every point. The column is the driver's own: it changes
    // with SetCurve and lives as long as the driver.
    const std::array<float, kGridPoints>& CurveColumn(int curve) const;
    // Sets every curve value to 0.
    void ClearCurves();

    // --- Grid -------------------------------------------------------------
    // The driver's frequency grid, the same 501 points as the graphs'.
    float Frequency(int point) const;
    // First grid point whose frequency is at or above `frequency`; 501 when none is.
    static int FrequencyIndex(float frequency);

    // --- Helpers ----------------------------------------------------------
    // An independent copy of every parameter and curve point, its type as
    // SetParameter stores it (an empty type reads 0).
    clsLoudspeaker Copy() const;
    // True when every parameter (0 to 50) equals the other driver's; the
    // curves are not compared.
    bool SameParameters(const clsLoudspeaker& other) const;
    // A driver a box can be designed with: Fs, Qts and Vas above 0. The box
    // designer refuses any other, and the driver editor gives none back to it.
    bool BoxDesignable() const;
    // Entry 0 becomes the integer 0 when it is empty, not a number, or a
    // number outside 0..4; any other value stays as it is.
    void CheckType();
    // Sd (30) from D (9) and Width (47).
    void ComputesSd();
    // MagnetVolume (45) from Am (37) and Dm (38), read through ParseNumber of their text.
    void ComputesMagnetVolume();
    // Double voice coil conversion by the list index of the coil choice:
    // 0 single coil, 1 two coils in series, 2 two coils in parallel; any other
    // index changes nothing.
    void ComputersDoubleCoilParameters(int coilIndex);

    // --- Derivation and configurations -------------------------------------
    // Completes the Thiele/Small parameters: data-sheet mode (false) or
    // measured mode (true). False, with the driver's values left as they
    // were, in data-sheet mode when no pair of Q, force factor and
    // sensitivity values is known, and in either mode when the Q values
    // worked out contradict each other (Qts not below Qes and Qms, which
    // would take a negative or no Q).
    bool ComputesParameters(bool measuredMode);
    // The equivalent single driver of an arrangement: confIndex 0 one driver,
    // 1 two side by side, 2 two isobaric, 3 one with two voice coils; bobine
    // 0 parallel, 1 series; added resistance `ra` (ohm) and mass `ma` (g).
    // No object when confIndex lies outside 0..3 or bobine outside 0..1.
    // `massUnitWord` is the word shown after the mass in the new name
    // (language string 292 of the box-design program). When Sd is 0 it is
    // computed from D and written back into this driver.
    std::optional<clsLoudspeaker> ComputesConfiguration(int confIndex, int bobine, float ra, float ma,
                                                        const std::string& massUnitWord);

    // --- Models -----------------------------------------------------------
    // Each model writes nothing unless Fs, Qts, Qms, Spl and Re are all > 0.
    // Array forms, on the driver's own grid. A column outside the caller's
    // array throws std::out_of_range before anything is written; a negative
    // off-axis column computes no off-axis curve.
    // Columns: 0 level dB, 1 phase deg, 2 |Z| ohm, 3 Z phase deg, 4 off-axis level dB.
    void ComputesCurvesInArray(SpeakerCurveArray& curves) const;
    void ComputesImpedanceInArray(SpeakerCurveArray& curves, int impedanceIndex, int phaseIndex) const;
    void ComputesResponseInArray(SpeakerCurveArray& curves, int responseIndex, int phaseIndex,
                                 int offAxisIndex) const;

    // Target forms, on the target's own frequency axis, points 0..Points():
    // impedance magnitude into `impedanceIndex` and its phase into
    // `phaseIndex` (nothing when impedanceIndex is negative); response level
    // into `responseIndex`, its phase into `phaseIndex` and the off-axis
    // level at OffAxisAngle into `offAxisIndex` (none when it is negative).
    // The graph forms of the driver program build on these.
    void ComputesImpedanceInto(DriverCurveTarget& target, int impedanceIndex, int phaseIndex) const;
    void ComputesResponseInto(DriverCurveTarget& target, int responseIndex, int phaseIndex, int offAxisIndex) const;
    // The off-axis level into `offAxisIndex` from the response level the
    // target holds in `responseIndex` (the model's, or one joined with a
    // measurement), as ComputesResponseInto derives it from the model's.
    void ComputesOffAxisInto(DriverCurveTarget& target, int responseIndex, int offAxisIndex) const;

    // The base that the stored measured curves are deviations from, at every
    // grid point: column 0 the response level of the model that the stored
    // ResponseMod is added to (high-pass level plus Spl), column 1 its phase,
    // column 2 the impedance magnitude and column 3 its phase. A measured
    // curve M is stored as M minus this base, so that the models give M back.
    // Empty when the driver's Fs, Qts, Qms, Spl and Re are not all positive.
    SpeakerCurveArray MeasuredCurveBase() const;

    // --- Driver files (driver_files.h) ---------------------------------------
    // Load reads a .spk, .mis, .pbs, .speaker or .crw file into this driver,
    // Save writes a .spk, .mis or .speaker file. Unless silent, the open or
    // save dialog chooses the file and `fileName` receives it. True when a
    // file was read or written; a failure leaves this driver as it was.
    bool Load(ProgramContext& ctx, std::string& fileName, bool silent);
    bool Load(ProgramContext& ctx, std::string& fileName, bool silent, const DriverFileOptions& options);
    bool Save(ProgramContext& ctx, std::string& fileName, bool silent);
    bool Save(ProgramContext& ctx, std::string& fileName, bool silent, const DriverFileOptions& options);

private:
    std::array<Variant, parameter::Count> parameters_;
    // One column a curve, so that the models read a curve in place.
    std::array<std::array<float, kGridPoints>, stored_curve::Count> curves_{};
};

}  // namespace zeph
