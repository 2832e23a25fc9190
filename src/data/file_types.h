#pragma once
// Staging shapes of the driver and project files: what a reader fills before
// anything in memory changes, and what a writer is given.
#include <array>

#include "common/variant.h"

namespace zeph {

constexpr int kDriverParameterCount = 51;  // parameters 0..50
constexpr int kDriverCurveCount = 4;       // ResponseMod, ResponseArg, ImpedanceMod, ImpedanceArg
constexpr int kGridPointCount = 501;       // grid points 0..500

using DriverParameterValues = std::array<Variant, kDriverParameterCount>;
// Point-major, in the order the files write them: curves 0..3 of point 0,
// then of point 1, and so on.
using DriverCurveTable = std::array<std::array<float, kDriverCurveCount>, kGridPointCount>;
// Curves 0 and 1 of one graph, points 0..500.
using GraphCurvePair = std::array<std::array<float, kGridPointCount>, 2>;

// Driver parameter numbers the files address.
namespace param {
constexpr int Type = 0;
constexpr int Name = 1;
constexpr int Text2 = 2;
constexpr int Zn = 3;
constexpr int Dn = 4;
constexpr int Df = 5;
constexpr int Pt = 6;
constexpr int Date = 7;
constexpr int Text8 = 8;
constexpr int D = 9;
constexpr int Xmx = 10;
constexpr int Fs = 11;
constexpr int Re = 12;
constexpr int ZFLe = 13;
constexpr int Mms = 14;
constexpr int Vas = 15;
constexpr int Cms = 16;
constexpr int Qts = 17;
constexpr int Qes = 18;
constexpr int Qms = 19;
constexpr int Bxl = 20;
constexpr int Spl = 21;
constexpr int Le = 22;
constexpr int FLe = 23;
constexpr int Zo = 24;
constexpr int Z12 = 25;
constexpr int F1 = 26;
constexpr int F2 = 27;
constexpr int MaTest = 28;
constexpr int FMa = 29;
constexpr int Sd = 30;
constexpr int Qa = 31;
constexpr int Fa = 32;
constexpr int Slope = 33;
constexpr int Notes = 34;
constexpr int Am = 37;
constexpr int Dm = 38;
constexpr int Offset = 39;
constexpr int DoubleCoil = 40;
constexpr int Sd2Cms = 41;
constexpr int Dfl = 43;
constexpr int Sfl = 44;
constexpr int MagnetVolume = 45;
constexpr int Width = 47;
constexpr int OffAxisAngle = 48;
constexpr int PMax = 49;
constexpr int CurvesPresent = 50;
}  // namespace param

}  // namespace zeph
