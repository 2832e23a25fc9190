// The two shipped alignment files: each row reproduces the alignment it is
// named after, checked against published theory.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <complex>
#include <functional>
#include <string>

#include "box-designer/acoustics/alignment_tables.h"

namespace zeph {
namespace {

using cd = std::complex<double>;
const std::string kFolder = std::string(ZEPH_SOURCE_DIR) + "/resources/Tundo5";

AlignmentTables Load(const char* language) {
    AlignmentTables t;
    CaricaAllineamenti(t, kFolder, language);
    return t;
}

double Db(double magnitude) { return 20 * std::log10(magnitude); }

// The first x (from below) where |h(x)|^2 reaches one half, by bisection.
double HalfPower(const std::function<double(double)>& magnitude, double from = 0.01) {
    double x = from;
    while (magnitude(x) * magnitude(x) < 0.5) x *= 1.001;
    double lo = x / 1.001, hi = x;
    for (int k = 0; k < 100; ++k) {
        const double mid = (lo + hi) / 2;
        (magnitude(mid) * magnitude(mid) < 0.5 ? lo : hi) = mid;
    }
    return hi;
}

// The files write "." whatever the user's locale: a program running under a
// locale whose separator is "," (as the windowed programs do, since Qt takes
// the C locale from the environment) reads them all the same.
TEST(ShippedAlignments, ReadTheSameUnderACommaLocale) {
    const AlignmentTables before = Load("italiano.lng");
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool set = false;
    for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            set = true;
            break;
        }
    }
    if (!set) GTEST_SKIP() << "no locale with a decimal comma on this machine";
    AlignmentTables under;
    EXPECT_NO_THROW(CaricaAllineamenti(under, kFolder, "italiano.lng"));
    std::setlocale(LC_NUMERIC, previous.c_str());
    ASSERT_EQ(under.NumeroAllineamenti(0), before.NumeroAllineamenti(0));
    EXPECT_GT(before.NumeroAllineamenti(0), 0);
}

TEST(ShippedAlignments, BothLanguagesHoldTheSameNumbers) {
    const AlignmentTables en = Load("english.lng");
    const AlignmentTables it = Load("italiano.lng");
    const int counts[4] = {6, 6, 3, 3};
    for (int t = 0; t < 4; ++t) {
        ASSERT_EQ(en.NumeroAllineamenti(t), counts[t]) << t;
        ASSERT_EQ(it.NumeroAllineamenti(t), counts[t]) << t;
        for (int r = 1; r <= counts[t]; ++r) {
            EXPECT_FALSE(en.NomiAllineamenti(t, r).empty());
            EXPECT_FALSE(it.NomiAllineamenti(t, r).empty());
            for (int c = 1; c <= kAlignmentColumns[static_cast<std::size_t>(t)]; ++c)
                EXPECT_EQ(en.ColumnValue(t, c, r), it.ColumnValue(t, c, r)) << t << " " << r << " " << c;
        }
    }
    // The vented rows carry the names the project files know, in their order.
    const char* vented[] = {"", "QB3 n.1", "QB3 n.4", "B4", "C4", "BL4", "B6"};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(en.NomiAllineamenti(1, r), vented[r]);
        EXPECT_EQ(it.NomiAllineamenti(1, r), vented[r]);
    }
}

struct VentedDesign {
    double q, h, alpha;
};

// The row's design for a leakage Q (0: lossless).
VentedDesign Design(const AlignmentTables& t, int row, double ql) {
    const double inv = ql > 0 ? 1 / ql : 0;
    auto c = [&](int k) { return static_cast<double>(t.ColonneReflex(k, row)); };
    return {1 / (1 / c(1) - c(2) * inv), c(3) + c(4) * inv, c(5) - c(6) * inv};
}

// Small 1973: the vented box response at x = f/Fs for a driver of Qts = q.
cd VentedResponse(const VentedDesign& d, double ql, double x) {
    const double sh = std::sqrt(d.h);
    double a1, a2, a3;
    if (ql > 0) {
        a1 = (ql + d.h * d.q) / (sh * ql * d.q);
        a2 = (d.h + (d.alpha + 1 + d.h * d.h) * ql * d.q) / (d.h * ql * d.q);
        a3 = (d.h * ql + d.q) / (sh * ql * d.q);
    } else {
        a1 = 1 / (sh * d.q);
        a2 = (d.alpha + 1 + d.h * d.h) / d.h;
        a3 = sh / d.q;
    }
    const cd s(0, x / sh);
    return std::pow(s, 4) / (std::pow(s, 4) + a1 * std::pow(s, 3) + a2 * s * s + a3 * s + 1.0);
}

cd HighPass2(double x, double q) {
    const cd s(0, x);
    return s * s / (s * s + s / q + 1.0);
}

TEST(ShippedAlignments, VentedRowsReproduceTheirAlignments) {
    const AlignmentTables t = Load("english.lng");
    struct Reference {
        int row;
        VentedDesign lossless, leaky;  // Ql infinite and 7
        double f3Lossless, f3Leaky;
    } references[] = {
        {1, {0.25, 1.4606, 4.8667}, {0.25, 1.5629, 4.5822}, 1.8494, 1.9667},
        {2, {0.40, 0.9644, 1.1949}, {0.40, 1.0106, 1.1141}, 0.9215, 1.0214},
        {3, {0.3827, 1, 1.4142}, {0.4048, 1, 1.0613}, 1.0, 1.0},
        {5, {0.3162, 0.9759, 2.3333}, {0.3312, 0.9735, 1.9076}, 1.4959, 1.4941},
    };
    for (const Reference& r : references) {
        for (double ql : {0.0, 7.0}) {
            const VentedDesign d = Design(t, r.row, ql);
            const VentedDesign& expected = ql > 0 ? r.leaky : r.lossless;
            EXPECT_NEAR(d.q, expected.q, 1e-4) << r.row << " " << ql;
            EXPECT_NEAR(d.h, expected.h, 1e-4) << r.row << " " << ql;
            EXPECT_NEAR(d.alpha, expected.alpha, 1e-4) << r.row << " " << ql;
            const double f3 = HalfPower([&](double x) { return std::abs(VentedResponse(d, ql, x)); });
            EXPECT_NEAR(f3, ql > 0 ? r.f3Leaky : r.f3Lossless, 2e-4) << r.row << " " << ql;
            EXPECT_NEAR(f3, t.ColonneReflex(ql > 0 ? 10 : 9, r.row), 2e-4) << r.row;
        }
    }
    // B4, lossless, Fb = Fs: -3.01 dB at Fb and flat above.
    const VentedDesign b4 = Design(t, 3, 0);
    EXPECT_NEAR(Db(std::abs(VentedResponse(b4, 0, 1.0))), -3.0103, 1e-3);
    EXPECT_NEAR(Db(std::abs(VentedResponse(b4, 0, 2.0))), Db(1 / std::sqrt(1 + std::pow(0.5, 8))), 1e-3);
    // C4: the passband rises 0.1 dB above the asymptote and no more.
    const VentedDesign c4 = Design(t, 4, 0);
    double peak = -100;
    for (double x = 0.3; x < 30; x *= 1.002) peak = std::max(peak, Db(std::abs(VentedResponse(c4, 0, x))));
    EXPECT_NEAR(peak, 0.1, 2e-3);
    EXPECT_NEAR(t.ColonneReflex(9, 4), HalfPower([&](double x) { return std::abs(VentedResponse(c4, 0, x)); }),
                2e-4);
}

TEST(ShippedAlignments, B6WithItsFilterIsASixthOrderButterworth) {
    const AlignmentTables t = Load("english.lng");
    EXPECT_EQ(t.ColonneReflex(7, 6), 1.0f);
    for (double ql : {0.0, 7.0}) {
        const VentedDesign d = Design(t, 6, ql);
        const double fb = d.h;  // Fb/Fs
        for (double x : {0.3, 0.7, 1.0, 1.5, 4.0}) {
            const cd h = VentedResponse(d, ql, x) * HighPass2(x / (fb * t.ColonneReflex(7, 6)), t.ColonneReflex(8, 6));
            const double y = x / std::sqrt(d.h);
            EXPECT_NEAR(Db(std::abs(h)), Db(std::pow(y, 6) / std::sqrt(1 + std::pow(y, 12))), 2e-3) << ql << " " << x;
        }
    }
    // Only B6 brings an assisting filter.
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(t.ColonneReflex(7, r) * t.ColonneReflex(8, r), 0.0f) << r;
}

TEST(ShippedAlignments, SealedRowsGiveTheirQAndFilter) {
    const AlignmentTables t = Load("english.lng");
    const double qtc[] = {0, 0.5, 0.57735, 0.70711, 1.0, 0.54120, 0.70711};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_NEAR(t.ColonneChiusa(1, r), qtc[r], 1e-5) << r;
        const double ratio = t.ColonneChiusa(2, r), q = t.ColonneChiusa(3, r);
        auto whole = [&](double x) {
            cd h = HighPass2(x, t.ColonneChiusa(1, r));
            if (ratio > 0 && q > 0) h *= HighPass2(x / ratio, q);
            return std::abs(h);
        };
        EXPECT_NEAR(HalfPower(whole), t.ColonneChiusa(4, r), 1e-4) << r;
        EXPECT_NEAR(Db(whole(1.0)), t.ColonneChiusa(5, r), 1e-4) << r;
    }
    // Qtc 0.707 alone: -3 dB at Fc; Qtc 0.5: F3 = 1.5538 Fc; Qtc 1: 0.7862 Fc.
    EXPECT_NEAR(t.ColonneChiusa(4, 3), 1.0, 1e-5);
    EXPECT_NEAR(t.ColonneChiusa(4, 1), 1.5538, 1e-4);
    EXPECT_NEAR(t.ColonneChiusa(4, 4), 0.7862, 1e-4);
    // Butterworth 4th order: |H|^2 = x^8 / (1 + x^8) with box and filter together.
    for (double x : {0.5, 1.0, 2.0}) {
        const double h = std::abs(HighPass2(x, t.ColonneChiusa(1, 5)) * HighPass2(x, t.ColonneChiusa(3, 5)));
        EXPECT_NEAR(h, std::pow(x, 4) / std::sqrt(1 + std::pow(x, 8)), 1e-5) << x;
    }
    // Linkwitz-Riley: -6 dB at Fc.
    EXPECT_NEAR(t.ColonneChiusa(5, 6), -6.0206, 1e-4);
}

TEST(ShippedAlignments, SymmetricRowsAreBandPassTransformsOfTheirLowPass) {
    const AlignmentTables t = Load("english.lng");
    const double q[] = {0, 0.57735, 0.70711, 1.0};
    for (int r = 1; r <= 3; ++r) {
        const double qs = t.ColonneSimmetrico(1, r), alpha = t.ColonneSimmetrico(2, r);
        EXPECT_NEAR(qs, q[r], 1e-5);
        const double qtc = qs / std::sqrt(alpha);
        // Port output of the vented chamber tuned to Fc: s^2 / D(s).
        auto band = [&](double x) {
            const cd s(0, x);
            return std::abs(s * s / (std::pow(s, 4) + std::pow(s, 3) / qtc + (alpha + 2) * s * s + s / qtc + 1.0));
        };
        const double centre = band(1.0);
        EXPECT_NEAR(Db(centre), t.ColonneSimmetrico(5, r), 1e-4);
        auto relative = [&](double x) { return band(x) / centre; };
        // The half-power points: the lower one from below, the upper one from the top down.
        const double lower = HalfPower(relative);
        double x = 100;
        while (relative(x) * relative(x) < 0.5) x /= 1.0001;
        EXPECT_NEAR(lower, t.ColonneSimmetrico(3, r), 2e-4) << r;
        EXPECT_NEAR(x, t.ColonneSimmetrico(4, r), 2e-4) << r;
        EXPECT_NEAR(lower * t.ColonneSimmetrico(4, r), 1.0, 1e-4);  // symmetric about Fc
    }
}

// The radiated level of the double-reflex circuit with the losses its solver
// sets (leakage Q 7, port Q 100000, no absorption), for a unit driving
// pressure (0 dB: the driver's own mass-controlled level).
double DoubleReflexLevel(double f, double fs, double qts, double vas, double vb1, double fb1, double vb2, double fb2) {
    const double rc2 = 1.18 * 345.0 * 345.0, ql = 7, qp = 100000;
    const double w = 2 * M_PI * f, ws = 2 * M_PI * fs;
    const double cas = vas / 1000 / rc2, mad = 1 / (ws * ws * cas), rat = 1 / (ws * cas * qts);
    auto chamber = [&](double vb, double fb, cd& share) {
        const double cab = vb / 1000 / rc2, tau = 1 / (2 * M_PI * fb), mav = tau * tau / cab;
        const cd zb(0, -1 / (w * cab)), zv(tau / (cab * qp), w * mav - 1 / w);
        const cd zp = zv * (ql * tau / cab) / (zv + ql * tau / cab);
        share = zb / (zp + zb);
        return zp * zb / (zp + zb);
    };
    cd s1, s2;
    const cd z1 = chamber(vb1, fb1, s1), z2 = chamber(vb2, fb2, s2);
    const cd u = 1.0 / (cd(rat, w * mad - 1 / (w * cas)) + z1 + z2);
    return Db(std::abs(cd(0, w * mad) * (u * s2 - u * s1)));
}

TEST(ShippedAlignments, DoubleReflexRowsGiveAFlatBandOfTheirWidthForDriversOfEveryUsualQts) {
    const AlignmentTables t = Load("english.lng");
    ASSERT_EQ(t.NumeroAllineamenti(3), 3);
    const double width[] = {0, 1, 1.5, 2};  // octaves
    const double fs = 30;
    for (int r = 1; r <= 3; ++r) {
        auto c = [&](int k) { return static_cast<double>(t.ColonneDoppioReflex(k, r)); };
        for (double qts : {0.3, 0.4, 0.5}) {
            for (double vas : {25.0, 100.0}) {
                SCOPED_TRACE(::testing::Message() << "row " << r << ", Qts " << qts << ", Vas " << vas);
                const double fb1 = fs * c(1) / qts, vb1 = vas * qts * qts * c(2);
                const double fb2 = fb1 * c(3) / std::pow(qts, c(4)), vb2 = vas * std::pow(fb2 / fs, c(5));
                EXPECT_LT(fb1, fb2);
                // The band within 3 dB of the peak, on a sweep of 400 points a decade.
                std::vector<double> f, level;
                for (double x = 5; x < 2000; x *= std::pow(10.0, 1 / 400.0)) {
                    f.push_back(x);
                    level.push_back(DoubleReflexLevel(x, fs, qts, vas, vb1, fb1, vb2, fb2));
                }
                const auto peak = std::max_element(level.begin(), level.end()) - level.begin();
                auto lo = peak, hi = peak;
                while (lo > 0 && level[lo - 1] >= level[peak] - 3) --lo;
                while (hi + 1 < static_cast<long>(level.size()) && level[hi + 1] >= level[peak] - 3) ++hi;
                EXPECT_NEAR(std::log2(f[hi] / f[lo]), width[r], 0.3);
                // No dip inside the band deeper than 0.8 dB.
                double dip = 0;
                for (auto i = lo + 1; i < hi; ++i) {
                    const double left = *std::max_element(level.begin() + lo, level.begin() + i);
                    const double right = *std::max_element(level.begin() + i + 1, level.begin() + hi + 1);
                    dip = std::max(dip, std::min(left, right) - level[i]);
                }
                EXPECT_LT(dip, 0.8);
            }
        }
    }
}

}  // namespace
}  // namespace zeph
