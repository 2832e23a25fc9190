#pragma once
// The passive filter: a series capacitor C (slot 110, µF) and inductor L
// (slot 113, mH) between the amplifier and the driver in its box, solved as
// a seven-position ladder network. The transfer goes into response curves 9
// and 10, the input impedance into impedance curves 2 and 3; slot 119
// switches it into the totals.
#include <array>
#include <cstddef>

#include "data/complex.h"

namespace zeph {

struct ModelSession;

// One element of the ladder network. Tipo 0 open, 1 short, 2 inductor (mH),
// 3 capacitor (µF); for a branch resistance 4 present, else 1 or 0.
struct ElementoRete {
    long Tipo = 0;
    float Valore = 0;
};

// Positions 1..7 (index 0 unused). Positions 1, 3, 5 and 7 are series
// branches and 2, 4 and 6 shunt branches, counted from the amplifier; the
// load follows position 7.
struct RetePassiva {
    std::array<ElementoRete, 8> ResistenzaRamo{};
    std::array<ElementoRete, 8> ElementoPrincipale{};
    std::array<ElementoRete, 8> ElementoParallelo{};
    std::array<ElementoRete, 8> ElementoAggiuntivo{};
};

// Sets the element types from their values: a missing series element is a
// short, a missing shunt element stays open.
void NormalizzaFiltro(RetePassiva& network);
Complex ImpedenzaComponente(const ElementoRete& element, double omega);
Complex ImpedenzaRamo(const RetePassiva& network, int position, double omega);
// Solves the ladder for the branch impedances Z1..Z7 (z[1]..z[7]) and the load.
void RisolviScala(const std::array<Complex, 8>& z, const Complex& load, Complex& transfer, Complex& inputImpedance);
// Transfer (dB, degrees) and input impedance (ohm, degrees) at one frequency
// with the load |ZL| at angle thetaL (degrees).
void RispostaFiltroPassivo(const RetePassiva& network, float loadMagnitude, float loadPhase, float frequency,
                           float& transferDb, float& transferPhase, float& inputMagnitude, float& inputPhase);

// Curve 9 is never drawn; its scale follows the box response's.
void ImpostaCurvaFiltroPassivo(ModelSession& s);
// Builds the network from C and L and writes the four curves, with the box
// impedance curves 4 and 5 as the load: the box model's own impedance when
// it handed one for them, else formed from the curves.
void CalcolaCurveFiltroPassivo(ModelSession& s);
// A box model that has just written the impedance curves hands the n points
// of the impedance they show, resistance and reactance, to the filter; a
// model that cannot (n short of the grid) hands nothing.
void HandBoxLoad(ModelSession& s, const double* re, const double* im, std::size_t n);

}  // namespace zeph
