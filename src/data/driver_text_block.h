#pragma once
// The driver lines of the text format "3.0": lines 2 to 11 and the
// description lines of a .spk or .mis file, which the .pgt project file
// repeats as its driver block.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/text_record.h"
#include "data/file_types.h"

namespace zeph {

struct DriverTextBlock {
    float D = 0, Fs = 0, Re = 0, Mms = 0, Vas = 0, Cms = 0, Xmx = 0;  // line 2
    float Qts = 0, Qms = 0, Qes = 0, Bxl = 0, Spl = 0;                // line 3
    float Le = 0, Qa = 0, Fa = 0, Slope = 0;                          // line 4
    float Zo = 0, Z12 = 0, F1 = 0, F2 = 0, MaTest = 0, FMa = 0;       // line 5
    float Type = 0, Zn = 0, Dn = 0, Df = 0;                           // line 6
    std::string Date, Text2, Text8, PMax;                             // line 7
    float Pt = 0, ZFLe = 0, FLe = 0, Sd = 0;                          // line 8
    int LastDescriptionLine = 9;                                      // line 9
    float DoubleCoil = 0, Am = 0, Dm = 0;
    std::string Offset, Dfl, Sfl, OffAxisAngle;  // line 10
    std::vector<std::string> Description;        // one text per line
    // The file line of the block's first item (D), once read; 0 otherwise.
    int FirstLine = 0;
};

// How numbers and dates are taken from the parameters.
enum class DriverBlockStyle {
    DriverFile,    // numbers through ParseNumber of their text; the date as "DD/MM/YY"
    DriverProgram, // as DriverFile, but the formatted items from the values as numbers
    ProjectFile    // numbers as the values' single-precision numbers; the date in ISO form;
                   // always ten description lines
};

// Collects the block from driver parameters 0..50. Formatted items carry the
// locale's decimal separator.
DriverTextBlock BlockFromParameters(const DriverParameterValues& parameters, DriverBlockStyle style);

// Writes lines 2 to 11 and the description lines.
void WriteDriverBlock(TextRecordWriter& writer, const DriverTextBlock& block);
// Reads lines 2 to 11 and the description lines. A description count of 0
// reads ten lines; a count beyond the cap throws TextRecordError. A refusal
// names the first of lines 2 to 11 up to its own that holds another count of
// values than its layout, if one does ("Line 2: 7 values were expected.").
DriverTextBlock ReadDriverBlock(TextRecordReader& reader);

// The parameters a block sets, with the shared fix-ups (FLe 0 is 1 kHz, an
// Sd of 0 comes from D, a ZFLe of 0 from Re, Le and FLe, Sd2Cms from Sd and
// Cms; DoubleCoil from its item or from "sw"/"sub" in the name or notes;
// an empty OffAxisAngle is 30). Date is left as the text read. Parameters the
// block does not hold are nothing.
std::array<std::optional<Variant>, kDriverParameterCount> ParametersFromBlock(const DriverTextBlock& block,
                                                                               const std::string& name);

}  // namespace zeph
