/*
 * Tests of clsLoudspeaker's storage: parameters held as Variants, four curves over the points of a
 * fixed frequency grid, and the helpers that derive diaphragm area, magnet volume and double-coil
 * values. Each test builds a fresh driver, writes entries through SetParameter or the curve
 * setters and reads them back. Together they show which writes out of range are dropped, which
 * reads fall back to a default, and how Copy duplicates a driver without sharing its state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/loudspeaker.h"

using namespace zeph;

TEST(LoudspeakerObject, NewDriverIsEmptyWithZeroCurves) {
    clsLoudspeaker spk;
    // ParameterCount and CurveCount return last indexes, not sizes, so these loops run with <= and
    // cover 51 parameters and 4 curves.
    for (int i = 0; i <= spk.ParameterCount(); ++i) EXPECT_TRUE(spk.Parameter(i).isEmpty()) << i;
    for (int c = 0; c <= spk.CurveCount(); ++c)
        for (int x = 0; x <= kGridLast; ++x) ASSERT_EQ(spk.Curve(c, x), 0.0f);
    EXPECT_EQ(spk.Name(), "");
    EXPECT_FALSE(spk.CurvesPresent());
    EXPECT_EQ(spk.ParameterCount(), 50);
    EXPECT_EQ(spk.CurveCount(), 3);
    EXPECT_EQ(spk.SpeakerParametersCount(), 50);
    EXPECT_EQ(spk.SpeakerCurvesCount(), 3);
}

TEST(LoudspeakerObject, ParametersKeepTheirKindAndIgnoreIndexesOutOfRange) {
    clsLoudspeaker spk;
    spk.SetParameter(parameter::Fs, Variant(30.5f));
    spk.SetParameter(parameter::Name, Variant("W20"));
    spk.SetParameter(parameter::DoubleCoil, Variant(true));
    spk.SetParameter(parameter::Notes, Variant("line 1\r\nline 2"));
    EXPECT_EQ(spk.Parameter(parameter::Fs), Variant(30.5f));
    EXPECT_EQ(spk.Parameter(parameter::DoubleCoil), Variant(true));
    EXPECT_EQ(spk.Name(), "W20");
    spk.SetName("W25");
    EXPECT_EQ(spk.Parameter(parameter::Name), Variant("W25"));

    // 51 is one past parameter::Last. A read out of range returns Variant(false), unlike the empty
    // Variant of an unset entry in range, and a write there changes nothing, as the Fs check after
    // the loop confirms.
    for (int bad : {51, -1, 1000}) {
        EXPECT_EQ(spk.Parameter(bad), Variant(false)) << bad;
        spk.SetParameter(bad, Variant(7.0f));
    }
    EXPECT_EQ(spk.Parameter(parameter::Fs), Variant(30.5f));
    EXPECT_EQ(spk.Parameter(parameter::Last), Variant());
}

TEST(LoudspeakerObject, ParameterSingleReadsFailuresAsZero) {
    clsLoudspeaker spk;
    // Text with a decimal comma is parsed, text that is not a number reads as 0, a double too
    // large for float reads as 0, true reads as -1, and an unset entry reads as 0.
    spk.SetParameter(parameter::Re, Variant("6,2"));
    spk.SetParameter(parameter::Fs, Variant("abc"));
    spk.SetParameter(parameter::Qts, Variant(1e300));
    spk.SetParameter(parameter::Spl, Variant(true));
    EXPECT_FLOAT_EQ(spk.ParameterSingle(parameter::Re), 6.2f);
    EXPECT_EQ(spk.ParameterSingle(parameter::Fs), 0.0f);
    EXPECT_EQ(spk.ParameterSingle(parameter::Qts), 0.0f);
    EXPECT_EQ(spk.ParameterSingle(parameter::Spl), -1.0f);
    EXPECT_EQ(spk.ParameterSingle(parameter::Mms), 0.0f);
}

TEST(LoudspeakerObject, TypeIsKeptInItsRange) {
    struct Case {
        Variant in;
        Variant out;
    };
    // Values outside 0..3, fractional values such as 4.5, empty, null, bool and non-numeric text
    // are all stored as Variant(0). A float in range keeps its float kind, and numeric text
    // becomes an integer.
    const Case cases[] = {
        {Variant(7), Variant(0)},       {Variant(-1), Variant(0)},  {Variant(""), Variant(0)},
        {Variant(), Variant(0)},        {Variant(3), Variant(3)},   {Variant(2.0f), Variant(2.0f)},
        {Variant(4.5f), Variant(0)},    {Variant("2"), Variant(2)}, {Variant("woofer"), Variant(0)},
        {Variant(true), Variant(0)},    {Variant::Null(), Variant(0)},
    };
    for (const auto& c : cases) {
        clsLoudspeaker spk;
        spk.SetParameter(parameter::Type, c.in);
        EXPECT_EQ(spk.Parameter(parameter::Type), c.out) << c.in.toText();
    }
}

// Le is given at 1 kHz for a woofer and at 10 kHz for every other kind: the
// coil's term is divided by 1000 or by 100, whichever model reads it. A type
// between kinds, which a text driver file can hold, is no woofer.
TEST(LoudspeakerObject, TheLeTermFollowsTheDriversKind) {
    struct Case {
        Variant type;
        double divisor;
    };
    // The empty Variant and the text "0" both count as a woofer; any other value, including 0.3,
    // gives the divisor 100.
    const Case cases[] = {
        {Variant(0), 1000}, {Variant(0.0f), 1000}, {Variant("0"), 1000}, {Variant(), 1000},
        {Variant(1), 100},  {Variant(2), 100},     {Variant(4), 100},    {Variant(0.3f), 100},
    };
    for (const auto& c : cases) {
        clsLoudspeaker spk;
        spk.SetParameter(parameter::Type, c.type);
        EXPECT_EQ(spk.LeTermDivisor(), c.divisor) << c.type.toText();
    }
}

TEST(LoudspeakerObject, NamesAndUnitsOfTheTable) {
    EXPECT_EQ(SpeakerParameterName(parameter::Fs), "Fs");
    EXPECT_EQ(SpeakerParameterUnit(parameter::Fs), "Hz");
    EXPECT_EQ(SpeakerParameterName(parameter::CurvesPresent), "CurvesPresent");
    EXPECT_EQ(SpeakerParameterName(parameter::Bxl), "Bxl");
    EXPECT_EQ(SpeakerParameterUnit(parameter::Vas), "dm³");
    EXPECT_EQ(SpeakerParameterName(51), "");
    EXPECT_EQ(SpeakerParameterUnit(-1), "");
    // Each name round-trips through SpeakerParameterIndex, and the lookup ignores case, as "qts"
    // and "FS" show below; an unknown name gives -1.
    for (int i = 0; i <= parameter::Last; ++i) {
        EXPECT_FALSE(SpeakerParameterName(i).empty()) << i;
        EXPECT_EQ(SpeakerParameterIndex(SpeakerParameterName(i)), i);
    }
    EXPECT_EQ(SpeakerParameterIndex("qts"), parameter::Qts);
    EXPECT_EQ(SpeakerParameterIndex("FS"), parameter::Fs);
    EXPECT_EQ(SpeakerParameterIndex("nothing"), -1);
}

TEST(LoudspeakerObject, CurveStorageAndRanges) {
    clsLoudspeaker spk;
    spk.SetResponseMod(0, 1.5f);
    spk.SetResponseArg(500, -20.0f);
    spk.SetImpedanceMod(250, 3.0f);
    spk.SetImpedanceArg(1, 45.0f);
    EXPECT_EQ(spk.Curve(stored_curve::ResponseMod, 0), 1.5f);
    EXPECT_EQ(spk.ResponseArg(500), -20.0f);
    EXPECT_EQ(spk.Curve(stored_curve::ImpedanceMod, 250), 3.0f);
    EXPECT_EQ(spk.ImpedanceArg(1), 45.0f);

    // Reads out of range return 0. The three writes below (curve 4, point 501, point -1) are
    // dropped, so only the four setter writes above are nonzero.
    EXPECT_EQ(spk.ResponseMod(501), 0.0f);
    EXPECT_EQ(spk.Curve(4, 0), 0.0f);
    EXPECT_EQ(spk.Curve(0, -1), 0.0f);
    spk.SetCurve(4, 0, 9.0f);
    spk.SetCurve(0, 501, 9.0f);
    spk.SetResponseMod(-1, 9.0f);
    int nonZero = 0;
    for (int c = 0; c <= 3; ++c)
        for (int x = 0; x <= kGridLast; ++x) nonZero += spk.Curve(c, x) != 0.0f;
    EXPECT_EQ(nonZero, 4);
    spk.ClearCurves();
    EXPECT_EQ(spk.ResponseMod(0), 0.0f);
}

TEST(LoudspeakerObject, CurvesPresentReadsEntry50) {
    struct Case {
        Variant value;
        bool present;
    };
    // The flag is true for -1.0f, true and 1, and false for empty, 0.0f, false and null.
    const Case cases[] = {{Variant(), false},      {Variant(0.0f), false}, {Variant(false), false},
                          {Variant(-1.0f), true},  {Variant(true), true},  {Variant(1), true},
                          {Variant::Null(), false}};
    for (const auto& c : cases) {
        clsLoudspeaker spk;
        spk.SetParameter(parameter::CurvesPresent, c.value);
        EXPECT_EQ(spk.CurvesPresent(), c.present) << c.value.toText();
    }
}

TEST(LoudspeakerObject, CopyIsIndependentAndCarriesCurvesAndFlag) {
    clsLoudspeaker spk;
    spk.SetParameter(parameter::Fs, Variant(30.0f));
    spk.SetParameter(parameter::Type, Variant(2));
    spk.SetParameter(parameter::CurvesPresent, Variant(-1.0f));
    spk.SetResponseMod(100, 2.0f);
    spk.SetImpedanceArg(400, -10.0f);

    // The copy carries parameters, curves and the flag; the writes after it show that the two
    // drivers share no storage.
    clsLoudspeaker copy = spk.Copy();
    EXPECT_EQ(copy.Parameter(parameter::Fs), Variant(30.0f));
    EXPECT_EQ(copy.Parameter(parameter::Type), Variant(2));
    EXPECT_TRUE(copy.CurvesPresent());
    EXPECT_EQ(copy.ResponseMod(100), 2.0f);
    EXPECT_EQ(copy.ImpedanceArg(400), -10.0f);

    copy.SetParameter(parameter::Fs, Variant(40.0f));
    copy.SetResponseMod(100, 5.0f);
    EXPECT_EQ(spk.Parameter(parameter::Fs), Variant(30.0f));
    EXPECT_EQ(spk.ResponseMod(100), 2.0f);

    // A new driver's copy: its empty type as SetParameter stores it, every
    // other entry as it was, the last point of the last curve carried.
    clsLoudspeaker blank;
    blank.SetCurve(stored_curve::Last, kGridLast, 3.5f);
    const clsLoudspeaker blankCopy = blank.Copy();
    // Copy passes Type through SetParameter, so the empty type comes back as Variant(0), while
    // every other entry stays empty.
    EXPECT_EQ(blankCopy.Parameter(parameter::Type), Variant(0));
    for (int i = 1; i <= parameter::Last; ++i) EXPECT_TRUE(blankCopy.Parameter(i).isEmpty()) << i;
    EXPECT_EQ(blankCopy.Curve(stored_curve::Last, kGridLast), 3.5f);
}

TEST(LoudspeakerObject, FrequencyGridAndSearch) {
    clsLoudspeaker spk;
    // The grid has 100 points per decade: point 0 is 2 Hz, 100 is 20 Hz, 200 is 200 Hz and 500 is
    // 200 kHz. Frequency clamps indexes below 0 or above 500 to the ends.
    EXPECT_EQ(spk.Frequency(100), 20.0f);
    EXPECT_EQ(spk.Frequency(200), 200.0f);
    EXPECT_EQ(spk.Frequency(300), 2000.0f);
    EXPECT_EQ(spk.Frequency(500), 200000.0f);
    EXPECT_EQ(spk.Frequency(-5), 2.0f);
    EXPECT_EQ(spk.Frequency(900), 200000.0f);
    // FrequencyIndex gives the first point at or above f: 200.001 Hz lands on 201, anything below
    // 2 Hz gives 0, and anything above 200 kHz gives 501, one past the last point.
    EXPECT_EQ(clsLoudspeaker::FrequencyIndex(2.0f), 0);
    EXPECT_EQ(clsLoudspeaker::FrequencyIndex(1.0f), 0);
    EXPECT_EQ(clsLoudspeaker::FrequencyIndex(200.0f), 200);
    EXPECT_EQ(clsLoudspeaker::FrequencyIndex(200.001f), 201);
    EXPECT_EQ(clsLoudspeaker::FrequencyIndex(99999.0f), 470);
    EXPECT_EQ(clsLoudspeaker::FrequencyIndex(250000.0f), 501);
}

TEST(LoudspeakerObject, DiaphragmAreaAndMagnetVolume) {
    clsLoudspeaker spk;
    // With only D set, 314.159 equals pi times 100 squared, divided by 100. Once Width is set the
    // result changes to 200, which equals 200 times 100 divided by 100.
    spk.SetParameter(parameter::D, Variant(200.0f));
    spk.ComputesSd();
    EXPECT_NEAR(spk.ParameterSingle(parameter::Sd), 314.159f, 0.001f);
    spk.SetParameter(parameter::Width, Variant(100.0f));
    spk.ComputesSd();
    EXPECT_FLOAT_EQ(spk.ParameterSingle(parameter::Sd), 200.0f);

    // Dm given as text is parsed. The expected 0.15708 equals pi times 100 squared times 20,
    // divided by 4 and by 1e6. The result is stored as a single, and a missing Am stores 0.0f
    // rather than leaving the entry empty.
    spk.SetParameter(parameter::Dm, Variant("100"));
    spk.SetParameter(parameter::Am, Variant(20.0f));
    spk.ComputesMagnetVolume();
    EXPECT_NEAR(spk.ParameterSingle(parameter::MagnetVolume), 0.15708f, 1e-5f);
    EXPECT_TRUE(spk.Parameter(parameter::MagnetVolume).singleIf() != nullptr);
    spk.SetParameter(parameter::Am, Variant());
    spk.ComputesMagnetVolume();
    EXPECT_EQ(spk.Parameter(parameter::MagnetVolume), Variant(0.0f));
}

TEST(LoudspeakerObject, DoubleCoilConversion) {
    auto make = [] {
        clsLoudspeaker spk;
        spk.SetParameter(parameter::Re, Variant(6.0f));
        spk.SetParameter(parameter::Le, Variant(1.0f));
        spk.SetParameter(parameter::Bxl, Variant(10.0f));
        spk.SetParameter(parameter::Qes, Variant(0.5f));
        spk.SetParameter(parameter::Qms, Variant(2.0f));
        spk.SetParameter(parameter::Qts, Variant(0.4f));
        spk.SetParameter(parameter::Spl, Variant(88.0f));
        return spk;
    };
    struct Case {
        int index;
        Variant doubleCoil;
        float re, le, bl, qes, qts, spl;
    };
    // Index 0 only sets the flag to false. Index 1 doubles Re and Qes, recomputes Qts as
    // Qes*Qms/(Qes+Qms) = 1*2/3 and lowers Spl by 6 dB. Index 2 halves Re and Bxl, quarters Le,
    // gives the same Qes and Qts, and keeps Spl. Indexes 3 and -1 change nothing, and the flag
    // stays empty.
    const Case cases[] = {
        {0, Variant(false), 6, 1, 10, 0.5f, 0.4f, 88},
        {1, Variant(true), 12, 1, 10, 1.0f, 2.0f / 3.0f, 82},
        {2, Variant(true), 3, 0.25f, 5, 1.0f, 2.0f / 3.0f, 88},
        {3, Variant(), 6, 1, 10, 0.5f, 0.4f, 88},
        {-1, Variant(), 6, 1, 10, 0.5f, 0.4f, 88},
    };
    for (const auto& c : cases) {
        clsLoudspeaker spk = make();
        spk.ComputersDoubleCoilParameters(c.index);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(spk.Parameter(parameter::DoubleCoil), c.doubleCoil);
        EXPECT_FLOAT_EQ(spk.ParameterSingle(parameter::Re), c.re);
        EXPECT_FLOAT_EQ(spk.ParameterSingle(parameter::Le), c.le);
        EXPECT_FLOAT_EQ(spk.ParameterSingle(parameter::Bxl), c.bl);
        EXPECT_FLOAT_EQ(spk.ParameterSingle(parameter::Qes), c.qes);
        EXPECT_FLOAT_EQ(spk.ParameterSingle(parameter::Qts), c.qts);
        EXPECT_FLOAT_EQ(spk.ParameterSingle(parameter::Spl), c.spl);
    }
}

TEST(LoudspeakerObject, DoubleCoilWithoutQmsSkipsTheFailingStep) {
    clsLoudspeaker spk;
    spk.SetParameter(parameter::Qts, Variant(0.4f));
    // Only Qts is set, so Qes is 0 before and after the doubling.
    spk.ComputersDoubleCoilParameters(1);
    // Qes 0 and Qms 0: Qes*Qms/(Qes+Qms) divides by zero and Qts keeps its value.
    EXPECT_FLOAT_EQ(spk.ParameterSingle(parameter::Qts), 0.4f);
    EXPECT_EQ(spk.Parameter(parameter::DoubleCoil), Variant(true));
}
