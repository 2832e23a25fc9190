// Fixed-point text of doubles: the texts below were written by the first,
// decimal-string form of FormatFixed and must stay exactly as they are.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "common/rounding.h"

namespace zeph {
namespace {

// Short names for the two half rules, used in every table row and in the checks below.
constexpr HalfRule kEven = HalfRule::Even;
// AwayFromZero differs from Even only on exact halves: 0.5 with 0 decimals gives "1" here and "0"
// under Even, and -0.5 gives "-1" against "0".
constexpr HalfRule kAway = HalfRule::AwayFromZero;

// One expected call: FormatFixed(value, decimals, rule, separator) must return text, character for
// character.
struct FixedCase {
    // Written as a hexadecimal float literal so the row names one exact double;
    // 0x1.5666666666666p+1 is 2.67499999999999982236, just under the half, so its two-decimal text
    // is 2,67 under both rules.
    double value;
    // The rows use 0, 2, 4 and 20 decimals; 20 shows the exact expansion cut off, and a larger
    // count also gives 20, as the range test below shows.
    int decimals;
    // Only decides true halves: 0.125 with 2 decimals is 0,12 under Even and 0,13 away from zero,
    // while the double nearest 0.135 lies just above the half and is 0,14 under both.
    HalfRule rule;
    // The character between whole and fractional digits; with 0 decimals no separator appears at
    // all, as in "2".
    char separator;
    // Expected text; a negative value whose result is all zeros carries no minus sign, so -0.5
    // with 0 decimals under Even gives "0", and -0 gives "0".
    const char* text;
};

// Halves of both rules, carries into a new digit, signs of results that
// round to zero, the largest float, subnormals, values on both sides of
// 2^52 and 2^53, and the float values the value boxes show.
constexpr FixedCase kFixedCases[] = {
        {0x0p+0, 0, kEven, '.', "0"},
        {0x0p+0, 0, kAway, '.', "0"},
        {0x0p+0, 2, kEven, ',', "0,00"},
        {0x0p+0, 2, kAway, ',', "0,00"},
        {0x0p+0, 4, kAway, '.', "0.0000"},
        {0x0p+0, 20, kEven, '.', "0.00000000000000000000"},
        {-0x0p+0, 0, kEven, '.', "0"},
        {-0x0p+0, 0, kAway, '.', "0"},
        {-0x0p+0, 2, kEven, ',', "0,00"},
        {-0x0p+0, 2, kAway, ',', "0,00"},
        {-0x0p+0, 4, kAway, '.', "0.0000"},
        {-0x0p+0, 20, kEven, '.', "0.00000000000000000000"},
        {0x1p-1, 0, kEven, '.', "0"},
        {0x1p-1, 0, kAway, '.', "1"},
        {0x1p-1, 2, kEven, ',', "0,50"},
        {0x1p-1, 2, kAway, ',', "0,50"},
        {0x1p-1, 4, kAway, '.', "0.5000"},
        {0x1p-1, 20, kEven, '.', "0.50000000000000000000"},
        {-0x1p-1, 0, kEven, '.', "0"},
        {-0x1p-1, 0, kAway, '.', "-1"},
        {-0x1p-1, 2, kEven, ',', "-0,50"},
        {-0x1p-1, 2, kAway, ',', "-0,50"},
        {-0x1p-1, 4, kAway, '.', "-0.5000"},
        {-0x1p-1, 20, kEven, '.', "-0.50000000000000000000"},
        {0x1.8p+0, 0, kEven, '.', "2"},
        {0x1.8p+0, 0, kAway, '.', "2"},
        {0x1.8p+0, 2, kEven, ',', "1,50"},
        {0x1.8p+0, 2, kAway, ',', "1,50"},
        {0x1.8p+0, 4, kAway, '.', "1.5000"},
        {0x1.8p+0, 20, kEven, '.', "1.50000000000000000000"},
        {0x1.4p+1, 0, kEven, '.', "2"},
        {0x1.4p+1, 0, kAway, '.', "3"},
        {0x1.4p+1, 2, kEven, ',', "2,50"},
        {0x1.4p+1, 2, kAway, ',', "2,50"},
        {0x1.4p+1, 4, kAway, '.', "2.5000"},
        {0x1.4p+1, 20, kEven, '.', "2.50000000000000000000"},
        {-0x1.4p+1, 0, kEven, '.', "-2"},
        {-0x1.4p+1, 0, kAway, '.', "-3"},
        {-0x1.4p+1, 2, kEven, ',', "-2,50"},
        {-0x1.4p+1, 2, kAway, ',', "-2,50"},
        {-0x1.4p+1, 4, kAway, '.', "-2.5000"},
        {-0x1.4p+1, 20, kEven, '.', "-2.50000000000000000000"},
        {0x1p-3, 0, kEven, '.', "0"},
        {0x1p-3, 0, kAway, '.', "0"},
        {0x1p-3, 2, kEven, ',', "0,12"},
        {0x1p-3, 2, kAway, ',', "0,13"},
        {0x1p-3, 4, kAway, '.', "0.1250"},
        {0x1p-3, 20, kEven, '.', "0.12500000000000000000"},
        {-0x1p-3, 0, kEven, '.', "0"},
        {-0x1p-3, 0, kAway, '.', "0"},
        {-0x1p-3, 2, kEven, ',', "-0,12"},
        {-0x1p-3, 2, kAway, ',', "-0,13"},
        {-0x1p-3, 4, kAway, '.', "-0.1250"},
        {-0x1p-3, 20, kEven, '.', "-0.12500000000000000000"},
        {0x1.147ae147ae148p-3, 0, kEven, '.', "0"},
        {0x1.147ae147ae148p-3, 0, kAway, '.', "0"},
        {0x1.147ae147ae148p-3, 2, kEven, ',', "0,14"},
        {0x1.147ae147ae148p-3, 2, kAway, ',', "0,14"},
        {0x1.147ae147ae148p-3, 4, kAway, '.', "0.1350"},
        {0x1.147ae147ae148p-3, 20, kEven, '.', "0.13500000000000000888"},
        {0x1.5666666666666p+1, 0, kEven, '.', "3"},
        {0x1.5666666666666p+1, 0, kAway, '.', "3"},
        {0x1.5666666666666p+1, 2, kEven, ',', "2,67"},
        {0x1.5666666666666p+1, 2, kAway, ',', "2,67"},
        {0x1.5666666666666p+1, 4, kAway, '.', "2.6750"},
        {0x1.5666666666666p+1, 20, kEven, '.', "2.67499999999999982236"},
        {0x1.3fd70a3d70a3dp+3, 0, kEven, '.', "10"},
        {0x1.3fd70a3d70a3dp+3, 0, kAway, '.', "10"},
        {0x1.3fd70a3d70a3dp+3, 2, kEven, ',', "9,99"},
        {0x1.3fd70a3d70a3dp+3, 2, kAway, ',', "9,99"},
        {0x1.3fd70a3d70a3dp+3, 4, kAway, '.', "9.9950"},
        {0x1.3fd70a3d70a3dp+3, 20, kEven, '.', "9.99499999999999921840"},
        {0x1.8ffae147ae148p+6, 0, kEven, '.', "100"},
        {0x1.8ffae147ae148p+6, 0, kAway, '.', "100"},
        {0x1.8ffae147ae148p+6, 2, kEven, ',', "100,00"},
        {0x1.8ffae147ae148p+6, 2, kAway, ',', "100,00"},
        {0x1.8ffae147ae148p+6, 4, kAway, '.', "99.9950"},
        {0x1.8ffae147ae148p+6, 20, kEven, '.', "99.99500000000000454747"},
        {-0x1.8ffae147ae148p+6, 0, kEven, '.', "-100"},
        {-0x1.8ffae147ae148p+6, 0, kAway, '.', "-100"},
        {-0x1.8ffae147ae148p+6, 2, kEven, ',', "-100,00"},
        {-0x1.8ffae147ae148p+6, 2, kAway, ',', "-100,00"},
        {-0x1.8ffae147ae148p+6, 4, kAway, '.', "-99.9950"},
        {-0x1.8ffae147ae148p+6, 20, kEven, '.', "-99.99500000000000454747"},
        {0x1.47ae147ae147bp-8, 0, kEven, '.', "0"},
        {0x1.47ae147ae147bp-8, 0, kAway, '.', "0"},
        {0x1.47ae147ae147bp-8, 2, kEven, ',', "0,01"},
        {0x1.47ae147ae147bp-8, 2, kAway, ',', "0,01"},
        {0x1.47ae147ae147bp-8, 4, kAway, '.', "0.0050"},
        {0x1.47ae147ae147bp-8, 20, kEven, '.', "0.00500000000000000010"},
        {0x1.70a3d70a3d70ap-5, 0, kEven, '.', "0"},
        {0x1.70a3d70a3d70ap-5, 0, kAway, '.', "0"},
        {0x1.70a3d70a3d70ap-5, 2, kEven, ',', "0,04"},
        {0x1.70a3d70a3d70ap-5, 2, kAway, ',', "0,04"},
        {0x1.70a3d70a3d70ap-5, 4, kAway, '.', "0.0450"},
        {0x1.70a3d70a3d70ap-5, 20, kEven, '.', "0.04499999999999999833"},
        {0x1.0147ae147ae14p+0, 0, kEven, '.', "1"},
        {0x1.0147ae147ae14p+0, 0, kAway, '.', "1"},
        {0x1.0147ae147ae14p+0, 2, kEven, ',', "1,00"},
        {0x1.0147ae147ae14p+0, 2, kAway, ',', "1,00"},
        {0x1.0147ae147ae14p+0, 4, kAway, '.', "1.0050"},
        {0x1.0147ae147ae14p+0, 20, kEven, '.', "1.00499999999999989342"},
        {0x1.34a456d5cfaadp+10, 0, kEven, '.', "1235"},
        {0x1.34a456d5cfaadp+10, 0, kAway, '.', "1235"},
        {0x1.34a456d5cfaadp+10, 2, kEven, ',', "1234,57"},
        {0x1.34a456d5cfaadp+10, 2, kAway, ',', "1234,57"},
        {0x1.34a456d5cfaadp+10, 4, kAway, '.', "1234.5678"},
        {0x1.34a456d5cfaadp+10, 20, kEven, '.', "1234.56780000000003383320"},
        {-0x1.34a456d5cfaadp+10, 0, kEven, '.', "-1235"},
        {-0x1.34a456d5cfaadp+10, 0, kAway, '.', "-1235"},
        {-0x1.34a456d5cfaadp+10, 2, kEven, ',', "-1234,57"},
        {-0x1.34a456d5cfaadp+10, 2, kAway, ',', "-1234,57"},
        {-0x1.34a456d5cfaadp+10, 4, kAway, '.', "-1234.5678"},
        {-0x1.34a456d5cfaadp+10, 20, kEven, '.', "-1234.56780000000003383320"},
        {0x1.e847ffffeb075p+19, 0, kEven, '.', "1000000"},
        {0x1.e847ffffeb075p+19, 0, kAway, '.', "1000000"},
        {0x1.e847ffffeb075p+19, 2, kEven, ',', "1000000,00"},
        {0x1.e847ffffeb075p+19, 2, kAway, ',', "1000000,00"},
        {0x1.e847ffffeb075p+19, 4, kAway, '.', "1000000.0000"},
        {0x1.e847ffffeb075p+19, 20, kEven, '.', "999999.99999000004027038813"},
        {0x1.999999999999ap-4, 0, kEven, '.', "0"},
        {0x1.999999999999ap-4, 0, kAway, '.', "0"},
        {0x1.999999999999ap-4, 2, kEven, ',', "0,10"},
        {0x1.999999999999ap-4, 2, kAway, ',', "0,10"},
        {0x1.999999999999ap-4, 4, kAway, '.', "0.1000"},
        {0x1.999999999999ap-4, 20, kEven, '.', "0.10000000000000000555"},
        {0x1.6666666666666p-1, 0, kEven, '.', "1"},
        {0x1.6666666666666p-1, 0, kAway, '.', "1"},
        {0x1.6666666666666p-1, 2, kEven, ',', "0,70"},
        {0x1.6666666666666p-1, 2, kAway, ',', "0,70"},
        {0x1.6666666666666p-1, 4, kAway, '.', "0.7000"},
        {0x1.6666666666666p-1, 20, kEven, '.', "0.69999999999999995559"},
        {0x1.a36e2eb1c432dp-15, 0, kEven, '.', "0"},
        {0x1.a36e2eb1c432dp-15, 0, kAway, '.', "0"},
        {0x1.a36e2eb1c432dp-15, 2, kEven, ',', "0,00"},
        {0x1.a36e2eb1c432dp-15, 2, kAway, ',', "0,00"},
        {0x1.a36e2eb1c432dp-15, 4, kAway, '.', "0.0001"},
        {0x1.a36e2eb1c432dp-15, 20, kEven, '.', "0.00005000000000000000"},
        {-0x1.a36e2eb1c432dp-15, 0, kEven, '.', "0"},
        {-0x1.a36e2eb1c432dp-15, 0, kAway, '.', "0"},
        {-0x1.a36e2eb1c432dp-15, 2, kEven, ',', "0,00"},
        {-0x1.a36e2eb1c432dp-15, 2, kAway, ',', "0,00"},
        {-0x1.a36e2eb1c432dp-15, 4, kAway, '.', "-0.0001"},
        {-0x1.a36e2eb1c432dp-15, 20, kEven, '.', "-0.00005000000000000000"},
        {0x1.8b0a3ep+3, 0, kEven, '.', "12"},
        {0x1.8b0a3ep+3, 0, kAway, '.', "12"},
        {0x1.8b0a3ep+3, 2, kEven, ',', "12,35"},
        {0x1.8b0a3ep+3, 2, kAway, ',', "12,35"},
        {0x1.8b0a3ep+3, 4, kAway, '.', "12.3450"},
        {0x1.8b0a3ep+3, 20, kEven, '.', "12.34500026702880859375"},
        {0x1.8b5c28p+3, 0, kEven, '.', "12"},
        {0x1.8b5c28p+3, 0, kAway, '.', "12"},
        {0x1.8b5c28p+3, 2, kEven, ',', "12,35"},
        {0x1.8b5c28p+3, 2, kAway, ',', "12,35"},
        {0x1.8b5c28p+3, 4, kAway, '.', "12.3550"},
        {0x1.8b5c28p+3, 20, kEven, '.', "12.35499954223632812500"},
        {0x1p-7, 0, kEven, '.', "0"},
        {0x1p-7, 0, kAway, '.', "0"},
        {0x1p-7, 2, kEven, ',', "0,01"},
        {0x1p-7, 2, kAway, ',', "0,01"},
        {0x1p-7, 4, kAway, '.', "0.0078"},
        {0x1p-7, 20, kEven, '.', "0.00781250000000000000"},
        {0x1.fffffffffffffp+51, 0, kEven, '.', "4503599627370496"},
        {0x1.fffffffffffffp+51, 0, kAway, '.', "4503599627370496"},
        {0x1.fffffffffffffp+51, 2, kEven, ',', "4503599627370495,50"},
        {0x1.fffffffffffffp+51, 2, kAway, ',', "4503599627370495,50"},
        {0x1.fffffffffffffp+51, 4, kAway, '.', "4503599627370495.5000"},
        {0x1.fffffffffffffp+51, 20, kEven, '.', "4503599627370495.50000000000000000000"},
        {0x1p+52, 0, kEven, '.', "4503599627370496"},
        {0x1p+52, 0, kAway, '.', "4503599627370496"},
        {0x1p+52, 2, kEven, ',', "4503599627370496,00"},
        {0x1p+52, 2, kAway, ',', "4503599627370496,00"},
        {0x1p+52, 4, kAway, '.', "4503599627370496.0000"},
        {0x1p+52, 20, kEven, '.', "4503599627370496.00000000000000000000"},
        {0x1p+53, 0, kEven, '.', "9007199254740992"},
        {0x1p+53, 0, kAway, '.', "9007199254740992"},
        {0x1p+53, 2, kEven, ',', "9007199254740992,00"},
        {0x1p+53, 2, kAway, ',', "9007199254740992,00"},
        {0x1p+53, 4, kAway, '.', "9007199254740992.0000"},
        {0x1p+53, 20, kEven, '.', "9007199254740992.00000000000000000000"},
        {0x1.cbe991a14587ep+36, 0, kEven, '.', "123456789012"},
        {0x1.cbe991a14587ep+36, 0, kAway, '.', "123456789012"},
        {0x1.cbe991a14587ep+36, 2, kEven, ',', "123456789012,35"},
        {0x1.cbe991a14587ep+36, 2, kAway, ',', "123456789012,35"},
        {0x1.cbe991a14587ep+36, 4, kAway, '.', "123456789012.3457"},
        {0x1.cbe991a14587ep+36, 20, kEven, '.', "123456789012.34567260742187500000"},
        {0x1.5af1d78b58c4p+66, 0, kEven, '.', "100000000000000000000"},
        {0x1.5af1d78b58c4p+66, 0, kAway, '.', "100000000000000000000"},
        {0x1.5af1d78b58c4p+66, 2, kEven, ',', "100000000000000000000,00"},
        {0x1.5af1d78b58c4p+66, 2, kAway, ',', "100000000000000000000,00"},
        {0x1.5af1d78b58c4p+66, 4, kAway, '.', "100000000000000000000.0000"},
        {0x1.5af1d78b58c4p+66, 20, kEven, '.', "100000000000000000000.00000000000000000000"},
        {0x1.fffffep+127, 0, kEven, '.', "340282346638528859811704183484516925440"},
        {0x1.fffffep+127, 0, kAway, '.', "340282346638528859811704183484516925440"},
        {0x1.fffffep+127, 2, kEven, ',', "340282346638528859811704183484516925440,00"},
        {0x1.fffffep+127, 2, kAway, ',', "340282346638528859811704183484516925440,00"},
        {0x1.fffffep+127, 4, kAway, '.', "340282346638528859811704183484516925440.0000"},
        {0x1.fffffep+127, 20, kEven, '.', "340282346638528859811704183484516925440.00000000000000000000"},
        {0x0.0000000000001p-1022, 0, kEven, '.', "0"},
        {0x0.0000000000001p-1022, 0, kAway, '.', "0"},
        {0x0.0000000000001p-1022, 2, kEven, ',', "0,00"},
        {0x0.0000000000001p-1022, 2, kAway, ',', "0,00"},
        {0x0.0000000000001p-1022, 4, kAway, '.', "0.0000"},
        {0x0.0000000000001p-1022, 20, kEven, '.', "0.00000000000000000000"},
        {0x1.56e1fc2f8f359p-997, 0, kEven, '.', "0"},
        {0x1.56e1fc2f8f359p-997, 0, kAway, '.', "0"},
        {0x1.56e1fc2f8f359p-997, 2, kEven, ',', "0,00"},
        {0x1.56e1fc2f8f359p-997, 2, kAway, ',', "0,00"},
        {0x1.56e1fc2f8f359p-997, 4, kAway, '.', "0.0000"},
        {0x1.56e1fc2f8f359p-997, 20, kEven, '.', "0.00000000000000000000"},
        {0x1.fffffffffffffp-1, 0, kEven, '.', "1"},
        {0x1.fffffffffffffp-1, 0, kAway, '.', "1"},
        {0x1.fffffffffffffp-1, 2, kEven, ',', "1,00"},
        {0x1.fffffffffffffp-1, 2, kAway, ',', "1,00"},
        {0x1.fffffffffffffp-1, 4, kAway, '.', "1.0000"},
        {0x1.fffffffffffffp-1, 20, kEven, '.', "0.99999999999999988898"},
        {0x1.e666666666666p-1, 0, kEven, '.', "1"},
        {0x1.e666666666666p-1, 0, kAway, '.', "1"},
        {0x1.e666666666666p-1, 2, kEven, ',', "0,95"},
        {0x1.e666666666666p-1, 2, kAway, ',', "0,95"},
        {0x1.e666666666666p-1, 4, kAway, '.', "0.9500"},
        {0x1.e666666666666p-1, 20, kEven, '.', "0.94999999999999995559"},
        {0x1.0000000000001p-21, 0, kEven, '.', "0"},
        {0x1.0000000000001p-21, 0, kAway, '.', "0"},
        {0x1.0000000000001p-21, 2, kEven, ',', "0,00"},
        {0x1.0000000000001p-21, 2, kAway, ',', "0,00"},
        {0x1.0000000000001p-21, 4, kAway, '.', "0.0000"},
        {0x1.0000000000001p-21, 20, kEven, '.', "0.00000047683715820313"},
        {0x1.1ad70ap+6, 0, kEven, '.', "71"},
        {0x1.1ad70ap+6, 0, kAway, '.', "71"},
        {0x1.1ad70ap+6, 2, kEven, ',', "70,71"},
        {0x1.1ad70ap+6, 2, kAway, ',', "70,71"},
        {0x1.1ad70ap+6, 4, kAway, '.', "70.7100"},
        {0x1.1ad70ap+6, 20, kEven, '.', "70.70999908447265625000"},
        {0x1.69fbe8p-1, 0, kEven, '.', "1"},
        {0x1.69fbe8p-1, 0, kAway, '.', "1"},
        {0x1.69fbe8p-1, 2, kEven, ',', "0,71"},
        {0x1.69fbe8p-1, 2, kAway, ',', "0,71"},
        {0x1.69fbe8p-1, 4, kAway, '.', "0.7070"},
        {0x1.69fbe8p-1, 20, kEven, '.', "0.70700001716613769531"},
        {0x1.8feb86p+5, 0, kEven, '.', "50"},
        {0x1.8feb86p+5, 0, kAway, '.', "50"},
        {0x1.8feb86p+5, 2, kEven, ',', "49,99"},
        {0x1.8feb86p+5, 2, kAway, ',', "49,99"},
        {0x1.8feb86p+5, 4, kAway, '.', "49.9900"},
        {0x1.8feb86p+5, 20, kEven, '.', "49.99000167846679687500"},
};

// Each table row is checked; EXPECT_EQ keeps going after a mismatch, so one run lists every text
// that changed.
TEST(FixedText, TextsStayAsTheDecimalExpansionWroteThem) {
    for (const FixedCase& c : kFixedCases) {
        // The failure message prints the value with std::hexfloat, the same notation as the table,
        // so the failing row can be found.
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.rule, c.separator), c.text)
            << std::hexfloat << c.value << " with " << c.decimals << " decimals";
    }
}

// Inputs outside the table: NaN and infinities get fixed words, and a decimals count outside 0 to
// 20 is pulled to the nearest end.
TEST(FixedText, NotFiniteValuesAndDecimalsOutOfRange) {
    // NaN gives "NaN" with either sign and either rule; these three-argument calls use the default
    // separator.
    EXPECT_EQ(FormatFixed(std::nan(""), 2, kEven), "NaN");
    EXPECT_EQ(FormatFixed(-std::nan(""), 2, kAway), "NaN");
    // HUGE_VAL is positive infinity here; -HUGE_VAL keeps its sign as "-Inf".
    EXPECT_EQ(FormatFixed(HUGE_VAL, 2, kEven), "Inf");
    EXPECT_EQ(FormatFixed(-HUGE_VAL, 0, kAway), "-Inf");
    // Negative decimals act as 0: 2.5 is then an exact half, so Even gives "2" and away from zero
    // gives "3".
    EXPECT_EQ(FormatFixed(2.5, -3, kEven), "2");
    EXPECT_EQ(FormatFixed(2.5, -3, kAway), "3");
    // 25 decimals give the same 20 digits as the 20-decimal row for 0x1.999999999999ap-4, and the
    // default separator is '.'.
    EXPECT_EQ(FormatFixed(0.1, 25, kEven), "0.10000000000000000555");
}

// The text of the exact value rounded by `rule`: the standard library's
// fixed form rounds the exact value with halves to even; a true half shows
// in the expansion to 1100 digits, more than any double has.
std::string ReferenceText(double value, int decimals, HalfRule rule) {
    // Room for the longest text asked for: a sign, up to 309 whole digits of the largest double,
    // the point and 1100 fraction digits, 1411 characters in all.
    char buffer[1600];
    // This is already the answer for Even, and for every value that is not a true half under
    // either rule; ptr marks the end of the written text.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    std::string text(buffer, end);
    // Away from zero differs from Even only when the dropped part is exactly half a unit of the
    // last kept place, so only that case is redone.
    if (rule == kAway) {
        // The smallest subnormal, 2^-1074, has 1074 fraction digits, so this expansion ends in
        // zeros and holds the value exactly.
        auto exactEnd = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1100).ptr;
        const std::string exact(buffer, exactEnd);
        // Index of the first dropped digit: for "2.5000…" with 0 decimals the point is at index 1,
        // so cut is 2 and exact[cut] is '5'.
        const std::size_t cut = exact.find('.') + 1 + static_cast<std::size_t>(decimals);
        // A true half is a 5 followed only by zeros: 0.125 with 2 decimals is one;
        // 0.13500000000000000888 is not, and to_chars has already rounded it up.
        const bool trueHalf = exact[cut] == '5' && exact.find_first_not_of('0', cut + 1) == std::string::npos;
        if (trueHalf) {
            // Away from zero: the truncated digits, one unit up in the last place.
            std::string digits = exact.substr(0, cut);
            // With 0 decimals the kept part ends at the point, so "2." becomes "2".
            if (digits.back() == '.') digits.pop_back();
            // Adds one to the last digit and carries leftward: "0.12" becomes "0.13", "-2" becomes
            // "-3", and "9.9" becomes "0.0" with a carry left over.
            std::size_t i = digits.size();
            bool carry = true;
            while (carry && i > 0) {
                char& d = digits[--i];
                // The point and the minus sign are stepped over without ending the carry.
                if (d < '0' || d > '9') continue;
                carry = d == '9';
                d = carry ? '0' : static_cast<char>(d + 1);
            }
            // A carry past the first digit adds a new leading 1 after any minus sign: "-9.5" with
            // 0 decimals goes "-9", then "-0", then "-10".
            if (carry) digits.insert(digits[0] == '-' ? 1 : 0, "1");
            // The new digits replace the to_chars text, which for a true half had been rounded to
            // even.
            text = digits;
        }
    }
    // A result that rounds to zero has no sign.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    // The result uses '.' as separator, matching FormatFixed called with '.' in the random test.
    return text;
}

// Compares FormatFixed with ReferenceText over 200000 drawn values, decimals and rules.
TEST(FixedText, AgreesWithTheExactExpansionOverRandomValues) {
    // A fixed seed makes every run draw the same values, so a failure repeats.
    std::mt19937_64 random(2024);
    for (int i = 0; i < 200000; ++i) {
        double value = 0;
        // The three kinds of value take turns by the remainder of i.
        switch (i % 3) {
            // Any 32-bit pattern read as a float, which covers every float exponent and the
            // subnormals; widening to double is exact. Patterns for NaN and infinity are dropped
            // below.
            case 0: value = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(random()))); break;
            case 1:
                // A 53-bit whole number (the top 53 of 64 bits) scaled by 2 to a power from -120
                // to 29, so values run from tiny fractions up to near 2^82.
                value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 150) - 120);
                break;
            default:
                // Many true halves: whole numbers of half units of the last place.
                value = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                        std::pow(2.0, static_cast<double>(random() % 12));
                // Whole numbers from -1000000 to 1000000 divided by 2^0 to 2^11 are exact doubles
                // whose decimal expansion ends in 5; 3/8 = 0.375 with 2 decimals, for one, is a
                // true half.
                break;
        }
        // NaN and infinity are checked by the other test; their turns are skipped.
        if (!std::isfinite(value)) continue;
        // The sign is drawn apart from the value, so both signs of each kind appear, negative zero
        // among them.
        if (random() & 1) value = -value;
        // Decimals from 0 to 20, the range FormatFixed keeps.
        const int decimals = static_cast<int>(random() % 21);
        const HalfRule rule = (random() & 1) ? kEven : kAway;
        // ASSERT_EQ stops at the first mismatch instead of reporting thousands; the message gives
        // the hexfloat value, decimals and rule so the case can be rerun alone.
        ASSERT_EQ(FormatFixed(value, decimals, rule, '.'), ReferenceText(value, decimals, rule))
            << std::hexfloat << value << " with " << decimals << " decimals, "
            << (rule == kEven ? "even" : "away");
    }
}

}  // namespace
}  // namespace zeph
