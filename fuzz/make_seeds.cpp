// Writes the small seed corpus of each fuzz target into the folder given on
// the command line: FOLDER/<target>/seed-N.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/dates.h"
#include "common/files.h"
#include "data/driver_files.h"
#include "data/project_files.h"
#include "data/typed_values.h"

using namespace zeph;

namespace {

// Set by main before any Seed call; every seed path is built from it.
std::filesystem::path root;

// Creates FOLDER/<target> if needed and writes seed-N atomically. Writing the same target and n
// again replaces the file.
void Seed(const std::string& target, int n, const std::string& bytes) {
    std::filesystem::create_directories(root / target);
    WriteFileAtomic((root / target / ("seed-" + std::to_string(n))).string(), bytes);
}

// Twelve numeric parameters, a date, a two-line note with CRLF line ends and a boolean flag. The
// same driver is reused for the driver seeds and for the project's parameters.
clsLoudspeaker Driver() {
    clsLoudspeaker d;
    d.SetName("Seed woofer 8");
    const std::pair<int, float> values[] = {{parameter::D, 165},    {parameter::Fs, 32.5}, {parameter::Re, 5.6},
                                            {parameter::Mms, 22.7}, {parameter::Vas, 48},  {parameter::Qts, 0.38},
                                            {parameter::Qes, 0.42}, {parameter::Qms, 3.9}, {parameter::Spl, 88},
                                            {parameter::Le, 0.85},  {parameter::Sd, 214},  {parameter::PMax, 100}};
    // Each pair is a parameter index and its float value.
    for (auto [i, v] : values) d.SetParameter(i, Variant(v));
    d.SetParameter(parameter::Date, Variant::FromDate(DateFromParts({2004, 5, 6, 10, 30, 0})));
    d.SetParameter(parameter::Notes, Variant("line one\r\nline two"));
    d.SetParameter(parameter::DoubleCoil, Variant(true));
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    root = argv[1];
    clsLoudspeaker d = Driver();
    Seed("spk", 0, EncodeSpk(ParametersOf(d)));
    // spk seed 1 is the same driver with an empty note.
    d.SetParameter(parameter::Notes, Variant(""));
    Seed("spk", 1, EncodeSpk(ParametersOf(d)));

    d.SetParameter(parameter::CurvesPresent, Variant(-1.0f));
    // p % 4 spreads the grid points over curves 0..3 with sine values.
    for (int p = 0; p < kGridPoints; ++p) d.SetCurve(p % 4, p, std::sin(0.05f * p));
    Seed("speaker", 0, EncodeSpeaker(ParametersOf(d), CurvesOf(d)));

    std::string pbs;
    // The typed encodings of parameters 0..21, concatenated.
    for (int i = 0; i < 22; ++i) pbs += EncodeTypedValue(d.Parameter(i));
    Seed("pbs", 0, pbs);

    std::string crw = "\"Seed crw\"\r\n";
    for (int i = 0; i < 8; ++i) {
        // The frequency is 20·10^(i/4): 20 at i = 0 and 200 at i = 4. The other columns rise or
        // fall linearly with i.
        const double f = 20 * std::pow(10.0, i / 4.0);
        crw += std::to_string(f) + "," + std::to_string(85 + i) + ",-" + std::to_string(10 * i) + "," +
               std::to_string(6 + i) + "," + std::to_string(5 * i) + "\r\n";
    }
    // A fixed final row of eleven numbers.
    crw += "5.6,32.5,3.9,0.42,0.048,0.00027,0,0,0.004,100,0.0214\r\n";
    Seed("crw", 0, crw);

    ProjectFileData project;
    project.values[slot::NomeProgetto] = Variant("Seed box");
    project.values[slot::Note] = Variant("note\r\nsecond");
    project.values[slot::Pg] = Variant(100.0f);
    project.values[slot::Ft] = Variant(25.0f);
    project.values[slot::Qt] = Variant(0.7f);
    project.values[slot::FiltroAttivoAbilitato] = Variant(true);
    project.values[slot::Configurazione] = Variant(1);
    project.values[slot::AllineamentoPbp] = Variant(2);
    project.values[slot::Data] = Variant::FromDate(DateFromParts({2026, 1, 2, 3, 4, 5}));
    // Slot 120 is the last of the 121 values written into the pbp seed below; it is set to a null
    // value.
    project.values[120] = Variant::Null();
    for (int s : {slot::Vc, slot::Vb, slot::Fb, slot::VcSim, slot::VbSim, slot::QSim}) project.values[static_cast<std::size_t>(s)] = Variant(20.5f);
    project.parameters = ParametersOf(Driver());
    // Types -1..3 give pgt seeds 0..4.
    for (int type = -1; type <= 3; ++type) {
        project.values[slot::TipoSistema] = Variant(type);
        Seed("pgt", type + 1, EncodePgt(project));
    }
    project.parameters[parameter::CurvesPresent] = Variant(-1.0f);
    project.curves[3][2] = 1.5f;
    Seed("tundo", 0, EncodeTundo(project));
    // A second tundo seed that differs from seed 0 only in its first byte.
    std::string v1 = EncodeTundo(project);
    v1[0] = '1';
    Seed("tundo", 1, v1);

    std::string pbp;
    // 121 project values followed by the 22 driver parameters, each typed-encoded.
    for (int i = 0; i < 121; ++i) pbp += EncodeTypedValue(project.values[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 22; ++i) pbp += EncodeTypedValue(project.parameters[static_cast<std::size_t>(i)]);
    Seed("pbp", 0, pbp);
    return 0;
}
