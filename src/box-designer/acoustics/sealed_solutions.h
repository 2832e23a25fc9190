#pragma once
// The three inverse solutions of the sealed box: from its net volume, its
// resonance or its total Q.
namespace zeph {

class clsLoudspeaker;

// The values one solution of the sealed box takes and gives.
struct RisultatoChiusa {
    float Vc = 0;        // net volume, dm3 (input of CalcolaChiusaDaVolume)
    float Fc = 0;        // box resonance, Hz (input of CalcolaChiusaDaFrequenza)
    float Qtc = 0;       // total Q (input of CalcolaChiusaDaQtc)
    float Qec = 0;       // electrical Q
    float Qmc = 0;       // mechanical Q
    float X0 = 0;        // static peak excursion at the generator voltage, mm
    float Res = 0;       // motional resistance at resonance, ohm
    float V8 = 0;        // from the volume: the filled box's effective volume 1.6667 Vc;
                         // from the resonance or the Q: the filled box's net volume
    float FcPiena = 0;   // the filled box's resonance, Hz
    float QtcPiena = 0;  // its total Q
    float QecPiena = 0;
    float QmcPiena = 0;
    float X0Piena = 0;
    float ResPiena = 0;
};

enum class SealedSolution {
    Solved,   // every item but the input is set
    Refused,  // the input lies outside the range the solution accepts; nothing written
    Failed    // an arithmetic step failed (a division by zero, a root out of range); nothing written
};

// The inverse solutions, shared with the symmetric band-pass model's sealed
// chamber. They read Fs, Re, Mms, Vas, Qts, Qes and Bl of `driver` (the
// configured driver) and the generator voltage `vg` (V), and touch no slot
// and no window.
//   from the net volume: Vc must be greater than 0;
//   from the resonance: Fc must be greater than Fs;
//   from the total Q: Qtc must be greater than Qts.
SealedSolution CalcolaChiusaDaVolume(RisultatoChiusa& r, const clsLoudspeaker& driver, float vg);
SealedSolution CalcolaChiusaDaFrequenza(RisultatoChiusa& r, const clsLoudspeaker& driver, float vg);
SealedSolution CalcolaChiusaDaQtc(RisultatoChiusa& r, const clsLoudspeaker& driver, float vg);

}  // namespace zeph
