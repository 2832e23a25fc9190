#include "box-designer/models/passive_filter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/frequency_grid.h"
#include "common/model_constants.h"
#include "data/batch_math.h"
#include "data/loudspeaker.h"
#include "box-designer/state/graph_curves.h"
#include "box-designer/models/model_session.h"

namespace zeph {

namespace {
constexpr double kOpen = 10000000;     // ohm of an open element
using constants::kPi;

bool Present(float value) { return value >= 0.01f && value != 1000000.0f; }
bool SeriesPosition(int i) { return i % 2 == 1; }

}  // namespace

void NormalizzaFiltro(RetePassiva& n) {
    for (int i = 1; i <= 7; ++i) {
        ElementoRete& r = n.ResistenzaRamo[static_cast<std::size_t>(i)];
        if (Present(r.Valore)) {
            r.Tipo = 4;
        } else if (SeriesPosition(i)) {
            r.Tipo = 1;
        } else {
            r.Tipo = (n.ElementoPrincipale[static_cast<std::size_t>(i)].Valore > 0 ||
                      n.ElementoAggiuntivo[static_cast<std::size_t>(i)].Valore > 0)
                         ? 1
                         : 0;
        }
    }
    for (int i = 1; i <= 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ElementoRete& parallel = n.ElementoParallelo[k];
        ElementoRete& main = n.ElementoPrincipale[k];
        ElementoRete& extra = n.ElementoAggiuntivo[k];
        if (SeriesPosition(i)) {
            if (!Present(parallel.Valore)) parallel.Tipo = 0;
            if (!Present(main.Valore)) main.Tipo = 1;
        } else {
            if (!Present(parallel.Valore)) parallel.Tipo = 0;
            if (!Present(main.Valore)) main.Tipo = extra.Tipo != 0 ? 1 : 0;
            if (!Present(extra.Valore)) extra.Tipo = (n.ResistenzaRamo[k].Tipo != 0 || main.Tipo != 0) ? 1 : 0;
        }
    }
}

Complex ImpedenzaComponente(const ElementoRete& element, double omega) {
    switch (element.Tipo) {
        case 0: return {kOpen, 0};
        case 1: return {0, 0};
        case 2: return {0, omega * element.Valore / 1000};
        case 3:
            if (element.Valore <= 0) return {0, kOpen};
            return {0, -1000000 / (omega * element.Valore)};
        default: return {0, 0};
    }
}

Complex ImpedenzaRamo(const RetePassiva& n, int i, double omega) {
    const auto k = static_cast<std::size_t>(i);
    const Complex resistance{n.ResistenzaRamo[k].Valore, 0};
    Complex z = ComplexAdd(ComplexParallel(ImpedenzaComponente(n.ElementoParallelo[k], omega), resistance),
                           ImpedenzaComponente(n.ElementoPrincipale[k], omega));
    if (i == 2 || i == 4 || i == 6) z = ComplexAdd(z, ImpedenzaComponente(n.ElementoAggiuntivo[k], omega));
    return z;
}

void RisolviScala(const std::array<Complex, 8>& z, const Complex& load, Complex& transfer, Complex& inputImpedance) {
    const Complex p3 = ComplexParallel(z[6], ComplexAdd(z[7], load));
    const Complex p2 = ComplexParallel(z[4], ComplexAdd(z[5], p3));
    const Complex p1 = ComplexParallel(z[2], ComplexAdd(z[3], p2));
    inputImpedance = ComplexAdd(z[1], p1);
    transfer = ComplexMul(ComplexMul(ComplexDiv(p1, ComplexAdd(z[1], p1)), ComplexDiv(p2, ComplexAdd(z[3], p2))),
                          ComplexMul(ComplexDiv(p3, ComplexAdd(z[5], p3)), ComplexDiv(load, ComplexAdd(z[7], load))));
}

namespace {

bool Reactive(const ElementoRete& e) { return e.Tipo == 2 || e.Tipo == 3; }

// The branch impedances of one network over frequency. Only inductors and
// capacitors depend on the frequency: every other part of a branch is
// worked out once, and the sums are formed in the same order as
// ImpedenzaRamo forms them.
class LadderBranches {
public:
    explicit LadderBranches(const RetePassiva& n) : n_(n) {
        for (int i = 1; i <= 6; ++i) {
            const auto k = static_cast<std::size_t>(i);
            parallelVaries_[k] = Reactive(n.ElementoParallelo[k]);
            if (!parallelVaries_[k]) {
                parallel_[k] = ComplexParallel(ImpedenzaComponente(n.ElementoParallelo[k], 1.0),
                                               Complex{n.ResistenzaRamo[k].Valore, 0});
            }
            mainVaries_[k] = Reactive(n.ElementoPrincipale[k]);
            if (!mainVaries_[k]) main_[k] = ImpedenzaComponente(n.ElementoPrincipale[k], 1.0);
            extraVaries_[k] = Reactive(n.ElementoAggiuntivo[k]);
            if (!extraVaries_[k]) extra_[k] = ImpedenzaComponente(n.ElementoAggiuntivo[k], 1.0);
        }
        std::array<Complex, 8> z{};
        At(1.0, z);
        for (int i = 2; i <= 6; i += 2) {
            const auto k = static_cast<std::size_t>(i);
            shuntVaries_[k] = parallelVaries_[k] || mainVaries_[k] || extraVaries_[k];
            if (!shuntVaries_[k]) shuntAdmittance_[k] = ComplexDiv(Complex{1, 0}, z[k]);
        }
    }

    // The admittance of shunt branch i (2, 4 or 6) whose impedance is z.
    Complex ShuntAdmittance(int i, const Complex& z) const {
        const auto k = static_cast<std::size_t>(i);
        return shuntVaries_[k] ? ComplexDiv(Complex{1, 0}, z) : shuntAdmittance_[k];
    }

    void At(double omega, std::array<Complex, 8>& z) const {
        for (int i = 1; i <= 6; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const Complex a = parallelVaries_[k]
                                  ? ComplexParallel(ImpedenzaComponente(n_.ElementoParallelo[k], omega),
                                                    Complex{n_.ResistenzaRamo[k].Valore, 0})
                                  : parallel_[k];
            const Complex b = mainVaries_[k] ? ImpedenzaComponente(n_.ElementoPrincipale[k], omega) : main_[k];
            z[k] = ComplexAdd(a, b);
            if (i == 2 || i == 4 || i == 6) {
                z[k] = ComplexAdd(z[k], extraVaries_[k] ? ImpedenzaComponente(n_.ElementoAggiuntivo[k], omega)
                                                        : extra_[k]);
            }
        }
        z[7] = Complex{n_.ResistenzaRamo[7].Valore, 0};
    }

private:
    const RetePassiva& n_;
    std::array<bool, 8> parallelVaries_{}, mainVaries_{}, extraVaries_{}, shuntVaries_{};
    std::array<Complex, 8> parallel_{}, main_{}, extra_{}, shuntAdmittance_{};
};

// The ladder worked back from the load with a unit current through it:
// every series branch adds its voltage, every shunt branch its current. Two
// divisions give the transfer and the input impedance, where the nested
// parallels of RisolviScala take seven; the result is the same to rounding
// (and to the divisor guard of those seven).
// A shunt close to a short would need an admittance beyond reach: false, and
// the caller takes RisolviScala, whose guarded divisions handle it.
bool SolveFromLoad(const LadderBranches& branches, const std::array<Complex, 8>& z, const Complex& load,
                   Complex& transfer, Complex& inputImpedance) {
    constexpr double kLeastShunt = 1e-3;  // ohm squared
    if (z[2].re * z[2].re + z[2].im * z[2].im < kLeastShunt || z[4].re * z[4].re + z[4].im * z[4].im < kLeastShunt ||
        z[6].re * z[6].re + z[6].im * z[6].im < kLeastShunt) {
        return false;
    }
    Complex current{1, 0};
    Complex voltage = load;
    for (int shunt = 6; shunt >= 2; shunt -= 2) {
        voltage = ComplexAdd(voltage, ComplexMul(z[static_cast<std::size_t>(shunt + 1)], current));
        current = ComplexAdd(current, ComplexMul(voltage, branches.ShuntAdmittance(shunt, z[static_cast<std::size_t>(shunt)])));
    }
    voltage = ComplexAdd(voltage, ComplexMul(z[1], current));
    // Plain quotients: the divisor guard of ComplexDiv is sized for
    // impedances and would show against a unit current. A network that
    // brings either divisor near zero is left to RisolviScala.
    constexpr double kLeastDivisor = 1e-12;
    const double voltageNorm = voltage.re * voltage.re + voltage.im * voltage.im;
    const double currentNorm = current.re * current.re + current.im * current.im;
    if (voltageNorm < kLeastDivisor || currentNorm < kLeastDivisor) return false;
    transfer = {(load.re * voltage.re + load.im * voltage.im) / voltageNorm,
                (voltage.re * load.im - load.re * voltage.im) / voltageNorm};
    inputImpedance = {(voltage.re * current.re + voltage.im * current.im) / currentNorm,
                      (current.re * voltage.im - voltage.re * current.im) / currentNorm};
    return true;
}

// The reactance factors of the filter's two elements, -1000000 / C and
// L / 1000, and the admittance of each open shunt.
struct SeriesPair {
    double capacitorFactor, inductorFactor, admittance;
};

// The working columns of one run, on the stack: nothing is allocated.
struct FilterColumns {
    // The load's resistance and reactance, where the box model handed none.
    std::array<double, kGridPoints> loadRe, loadIm;
    // |H| + 1e-6, then its logarithm.
    std::array<double, kGridPoints> levels;
    // The argument quotients of H, then of the input impedance; then their
    // arctangents.
    std::array<double, 2 * kGridPoints> quotients;
    // Values of the sign of the real parts of H, then of the input
    // impedance, which set the arguments' quadrants.
    std::array<double, 2 * kGridPoints> realSigns;
};

// The angular frequencies of the grid, 2 pi f, and their reciprocals.
struct GridOmegas {
    std::array<double, kGridPoints> omegas, reciprocals;
};
const GridOmegas& GridOmegaColumns() {
    static const GridOmegas columns = [] {
        GridOmegas w{};
        const std::array<float, kGridPoints>& f = FrequencyGrid();
        for (std::size_t k = 0; k < f.size(); ++k) {
            w.omegas[k] = 2 * kPi * f[k];
            w.reciprocals[k] = 1 / w.omegas[k];
        }
        return w;
    }();
    return columns;
}

// Whether two curves hold the same values, bit for bit.
bool SameBits(const std::array<float, kGridPoints>& a, const std::array<float, kGridPoints>& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

ZEPH_COLUMN_KERNEL void AnglesInRadians(const float* __restrict degrees, std::size_t n, double* __restrict radians) {
    for (std::size_t k = 0; k < n; ++k) radians[k] = RadiansFromDegrees(degrees[k]);
}

// The load's rectangular form from its magnitudes and the cosines and sines
// of its angles, in place.
ZEPH_COLUMN_KERNEL void ScaleByMagnitudes(const float* __restrict magnitudes, std::size_t n, double* __restrict cosines,
                                          double* __restrict sines) {
    for (std::size_t k = 0; k < n; ++k) {
        const double m = magnitudes[k];
        cosines[k] = cosines[k] * m;
        sines[k] = m * sines[k];
    }
}

// The ladder of the series pair at every grid point (see
// SolveSeriesPairColumn), with the load's resistance and reactance: the levels, the
// argument quotients and their real parts' signs, and the input impedance's
// magnitude. False when a divisor comes near zero or a value is not a
// finite number anywhere.
ZEPH_COLUMN_KERNEL bool SeriesPairKernel(const SeriesPair& pair, const GridOmegas& grid,
                                         const double* __restrict loadRe, const double* __restrict loadIm,
                                         FilterColumns& __restrict columns, float* __restrict inputMagnitudes) {
    constexpr double kLeastDivisor = 1e-12;
    // The norms stay far enough below the largest double that their
    // products below are finite; a column beyond is the general solver's.
    constexpr double kLargestColumnNorm = 1e140;
    // The bounds of the product of the four divisors, whose reciprocal is a
    // normal double.
    constexpr double kLeastProduct = 1e-300, kLargestProduct = 1e300;
    constexpr std::size_t n = kGridPoints;
    const double capacitorFactor = pair.capacitorFactor, inductorFactor = pair.inductorFactor;
    const double admittance = pair.admittance;
    const double* __restrict omegas = grid.omegas.data();
    const double* __restrict reciprocalOmegas = grid.reciprocals.data();
    double* __restrict levels = columns.levels.data();
    double* __restrict quotients = columns.quotients.data();
    double* __restrict realSigns = columns.realSigns.data();
    // An integer flag: the loop also stores singles, and a select on a
    // double would then keep it off vector lanes, as would a sum of doubles.
    std::int64_t missed = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double x1 = capacitorFactor * reciprocalOmegas[k];
        const double x3 = omegas[k] * inductorFactor;
        const double lr = loadRe[k], li = loadIm[k];
        // Unit current through the load; shunts 6 and 4 see the load's voltage.
        double ir = 1 + lr * admittance, ii = li * admittance;
        ir += lr * admittance;
        ii += li * admittance;
        // Series branch 3, shunt 2, series branch 1.
        double vr = lr - x3 * ii, vi = li + x3 * ir;
        ir += vr * admittance;
        ii += vi * admittance;
        vr -= x1 * ii;
        vi += x1 * ir;
        const double voltageNorm = vr * vr + vi * vi;
        const double currentNorm = ir * ir + ii * ii;
        // H = ZL / V and Zin = V / I, as the numerators of ZL conj(V) and
        // V conj(I): the magnitudes take the norms of V and I, the argument
        // quotients the real parts of the numerators (1 where one is 0, and
        // the quotient is then 0). The four divisions are one reciprocal.
        const double transferRe = lr * vr + li * vi, transferIm = vr * li - lr * vi;
        const double inputRe = vr * ir + vi * ii, inputIm = ir * vi - vr * ii;
        const double transferDivisor = NonZeroDivisor(transferRe), inputDivisor = NonZeroDivisor(inputRe);
        const double norms = voltageNorm * currentNorm, divisors = transferDivisor * inputDivisor;
        const double product = norms * divisors;
        // The divisors, checked once for the column.
        const bool within = voltageNorm >= kLeastDivisor && voltageNorm <= kLargestColumnNorm &&
                            currentNorm >= kLeastDivisor && currentNorm <= kLargestColumnNorm &&
                            std::fabs(product) >= kLeastProduct && std::fabs(product) <= kLargestProduct;
        missed |= within ? 0 : 1;
        const double reciprocal = 1 / product;
        const double reciprocalNorms = divisors * reciprocal, reciprocalDivisors = norms * reciprocal;
        levels[k] = std::sqrt((lr * lr + li * li) * currentNorm * reciprocalNorms) + 1e-6;
        inputMagnitudes[k] = static_cast<float>(std::sqrt(voltageNorm * voltageNorm * reciprocalNorms));
        const double transferNonZero = static_cast<double>(transferRe != 0.0);
        const double inputNonZero = static_cast<double>(inputRe != 0.0);
        quotients[k] = transferIm * (inputDivisor * reciprocalDivisors) * transferNonZero;
        quotients[n + k] = inputIm * (transferDivisor * reciprocalDivisors) * inputNonZero;
        realSigns[k] = transferRe;
        realSigns[n + k] = inputRe;
    }
    return missed == 0;
}

// The filter's own network, a capacitor at position 1 and an inductor at
// position 3 with every shunt open, over a whole column: the ladder worked
// back from the load as SolveFromLoad works it, with the branches that carry
// nothing left out and the reactances formed in place. False when the
// network is another or a divisor comes near zero at any point (or a value
// is not a finite number): the column is then the general solver's.
bool SolveSeriesPairColumn(const LadderBranches& branches, const RetePassiva& n, const double* loadRe,
                           const double* loadIm, FilterColumns& columns, float* inputMagnitudes) {
    std::array<Complex, 8> z{};
    branches.At(1.0, z);
    // Everything but the two series elements is fixed: three equal real
    // shunt admittances and empty series branches 5 and 7.
    const Complex y = branches.ShuntAdmittance(2, z[2]);
    for (int shunt = 4; shunt <= 6; shunt += 2) {
        const Complex other = branches.ShuntAdmittance(shunt, z[static_cast<std::size_t>(shunt)]);
        if (other.re != y.re || other.im != 0 || y.im != 0) return false;
    }
    constexpr double kLeastShunt = 1e-3;  // ohm squared, as SolveFromLoad
    if (z[2].re * z[2].re < kLeastShunt) return false;
    for (int series : {5, 7}) {
        const Complex& zs = z[static_cast<std::size_t>(series)];
        if (zs.re != 0 || zs.im != 0) return false;
    }
    const ElementoRete& c = n.ElementoPrincipale[1];
    const ElementoRete& l = n.ElementoPrincipale[3];
    const bool capacitor = c.Tipo == 3, inductor = l.Tipo == 2;
    if ((!capacitor && c.Tipo != 1) || (!inductor && l.Tipo != 1) || (capacitor && !(c.Valore > 0)) ||
        z[1].re != 0 || z[3].re != 0 || n.ElementoParallelo[1].Tipo != 0 || n.ElementoParallelo[3].Tipo != 0 ||
        n.ResistenzaRamo[1].Valore != 0 || n.ResistenzaRamo[3].Valore != 0) {
        return false;
    }
    // Reactance factors: the reactances are -1000000 / (omega C) and
    // omega L / 1000, or 0 for an element that is a plain wire.
    const double capacitorFactor = capacitor ? -1000000.0 / static_cast<double>(c.Valore) : 0.0;
    const double inductorFactor = inductor ? static_cast<double>(l.Valore) / 1000 : 0.0;
    return SeriesPairKernel({capacitorFactor, inductorFactor, y.re}, GridOmegaColumns(), loadRe, loadIm, columns,
                            inputMagnitudes);
}

// The level and the phases from the logarithms and arctangents of the
// columns. The arguments are formed in double precision first: a select
// between values converted to single precision would have to narrow its
// conditions from one lane width to the other.
ZEPH_COLUMN_KERNEL void WriteFilterCurves(FilterColumns& __restrict columns, float* __restrict gain,
                                          float* __restrict phase, float* __restrict inputPhase) {
    constexpr std::size_t n = kGridPoints;
    const double* __restrict levels = columns.levels.data();
    double* __restrict arguments = columns.quotients.data();
    const double* __restrict realSigns = columns.realSigns.data();
    for (std::size_t k = 0; k < 2 * n; ++k) arguments[k] = ArgumentDegrees(realSigns[k], arguments[k]);
    for (std::size_t k = 0; k < n; ++k) {
        gain[k] = static_cast<float>(constants::kDecibelFactor * levels[k]);
        phase[k] = static_cast<float>(arguments[k]);
        inputPhase[k] = static_cast<float>(arguments[n + k]);
    }
}

void SolveComplex(const LadderBranches& branches, const Complex& load, float frequency, Complex& transfer,
                  Complex& inputImpedance) {
    std::array<Complex, 8> z{};
    branches.At(2 * kPi * frequency, z);
    if (!SolveFromLoad(branches, z, load, transfer, inputImpedance)) RisolviScala(z, load, transfer, inputImpedance);
}

void Solve(const LadderBranches& branches, float loadMagnitude, float loadPhase, float frequency, float& transferDb,
           float& transferPhase, float& inputMagnitude, float& inputPhase) {
    Complex h, zin;
    SolveComplex(branches, ComplexFromPolar(loadMagnitude, loadPhase), frequency, h, zin);
    transferDb = static_cast<float>(constants::kDecibelFactor * std::log(ComplexAbs(h) + 1e-6));
    transferPhase = static_cast<float>(ComplexArgDeg(h));
    inputMagnitude = static_cast<float>(ComplexAbs(zin));
    inputPhase = static_cast<float>(ComplexArgDeg(zin));
}

}  // namespace

void RispostaFiltroPassivo(const RetePassiva& network, float loadMagnitude, float loadPhase, float frequency,
                           float& transferDb, float& transferPhase, float& inputMagnitude, float& inputPhase) {
    Solve(LadderBranches(network), loadMagnitude, loadPhase, frequency, transferDb, transferPhase, inputMagnitude,
          inputPhase);
}

void ImpostaCurvaFiltroPassivo(ModelSession& s) {
    BodeGraph& r = s.Response();
    r.CurveEnabled(response_curve::PassiveFilterGain, false);
    r.CurveYMin(response_curve::PassiveFilterGain,
                r.CurveYMin(response_curve::BoxSpl) - s.ConfiguredSpeaker.ParameterSingle(parameter::Spl));
}

void CalcolaCurveFiltroPassivo(ModelSession& s) {
    RetePassiva network;
    network.ElementoPrincipale[1] = {3, s.SlotSingle(slot::C)};
    network.ResistenzaRamo[1] = {1, 0};
    network.ElementoPrincipale[3] = {2, s.SlotSingle(slot::L)};
    network.ResistenzaRamo[3] = {4, 0};
    NormalizzaFiltro(network);

    BodeGraph& r = s.Response();
    BodeGraph& z = s.Impedance();
    const auto& loadMagnitude = z.Curve(impedance_curve::BoxImpedance).Values;
    const auto& loadPhase = z.Curve(impedance_curve::BoxImpedancePhase).Values;
    auto& gain = r.Curve(response_curve::PassiveFilterGain).Values;
    auto& phase = r.Curve(response_curve::PassiveFilterPhase).Values;
    auto& inputMagnitude = z.Curve(impedance_curve::FilterImpedance).Values;
    auto& inputPhase = z.Curve(impedance_curve::FilterImpedancePhase).Values;

    // The curves depend only on C, L and the load: when none of them, nor
    // the curves themselves, changed since the last run, they are current.
    PassiveFilterMemo& memo = s.passiveFilterMemo;
    const float c = network.ElementoPrincipale[1].Valore, l = network.ElementoPrincipale[3].Valore;
    if (memo.valid && memo.c == c && memo.l == l && memo.loadMagnitude == loadMagnitude &&
        memo.loadPhase == loadPhase && memo.gain == gain && memo.phase == phase &&
        memo.inputMagnitude == inputMagnitude && memo.inputPhase == inputPhase) {
        return;
    }

    // The load's rectangular form, the levels and the phases are formed a
    // whole column at a time, as Solve forms them for one point. The load is
    // the box model's own where it handed it for the curves that stand.
    static_assert(kGridPoints == kGridLast + 1);
    constexpr std::size_t n = kGridPoints;
    FilterColumns columns;
    const BoxLoad& handed = s.boxLoad;
    const double* loadRe = handed.re.data();
    const double* loadIm = handed.im.data();
    if (!(handed.valid && SameBits(handed.magnitude, loadMagnitude) && SameBits(handed.phase, loadPhase))) {
        AnglesInRadians(loadPhase.data(), n, columns.loadIm.data());
        SinCosBatch(columns.loadIm.data(), columns.loadIm.data(), columns.loadRe.data(), n);
        ScaleByMagnitudes(loadMagnitude.data(), n, columns.loadRe.data(), columns.loadIm.data());
        loadRe = columns.loadRe.data();
        loadIm = columns.loadIm.data();
    }
    const LadderBranches branches(network);
    if (!SolveSeriesPairColumn(branches, network, loadRe, loadIm, columns, inputMagnitude.data())) {
        // A column that comes near a zero divisor somewhere is solved point
        // by point, with the general ladder's guarded divisions.
        for (std::size_t k = 0; k < n; ++k) {
            const Complex load{loadRe[k], loadIm[k]};
            Complex hk, zk;
            SolveComplex(branches, load, r.Frequency(static_cast<int>(k)), hk, zk);
            columns.levels[k] = ComplexAbs(hk) + 1e-6;
            columns.quotients[k] = ArgumentQuotient(hk.re, hk.im);
            columns.quotients[n + k] = ArgumentQuotient(zk.re, zk.im);
            columns.realSigns[k] = hk.re;
            columns.realSigns[n + k] = zk.re;
            inputMagnitude[k] = static_cast<float>(ComplexAbs(zk));
        }
    }
    LogBatch(columns.levels.data(), columns.levels.data(), n);
    AtanBatch(columns.quotients.data(), columns.quotients.data(), 2 * n);
    WriteFilterCurves(columns, gain.data(), phase.data(), inputPhase.data());
    memo.valid = true;
    memo.c = c;
    memo.l = l;
    memo.loadMagnitude = loadMagnitude;
    memo.loadPhase = loadPhase;
    memo.gain = gain;
    memo.phase = phase;
    memo.inputMagnitude = inputMagnitude;
    memo.inputPhase = inputPhase;
}

void HandBoxLoad(ModelSession& s, const double* re, const double* im, std::size_t n) {
    BoxLoad& load = s.boxLoad;
    load.valid = n == kGridPoints;
    if (!load.valid) return;
    std::copy_n(re, n, load.re.begin());
    std::copy_n(im, n, load.im.begin());
    load.magnitude = s.Impedance().Curve(impedance_curve::BoxImpedance).Values;
    load.phase = s.Impedance().Curve(impedance_curve::BoxImpedancePhase).Values;
}

}  // namespace zeph
