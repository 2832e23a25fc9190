// `tundo-probe project FILE [--curves OUT.csv] [--store OUT.tundo]`: opens a
// project as the box designer does, with the logic objects of its windows
// (no window is shown), recomputes it and prints the 201 slots; optionally
// writes the curves of both graphs as CSV and stores the opened project.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "common/files.h"
#include "common/settings_file.h"
#include "data/project_files.h"
#include "data/project_record.h"
#include "data/project_slots.h"
#include "models/alignment_tables.h"
#include "models/project_open.h"
#include "models/session.h"
#include "probe.h"
#include "probe_context.h"

namespace zeph::probe {

namespace {

std::string CsvNumber(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Frequency, then curves 0..19 of the response graph and 0..19 of the
// impedance graph, one row a grid point.
std::string GraphCurvesCsv(ProjectSession& s) {
    std::ostringstream csv;
    csv << "frequency";
    for (int c = 0; c <= kGraphLastCurve; ++c) csv << ",response" << c;
    for (int c = 0; c <= kGraphLastCurve; ++c) csv << ",impedance" << c;
    csv << "\r\n";
    for (int i = 0; i < kGridPoints; ++i) {
        csv << CsvNumber(s.Response().Frequency(i));
        for (int c = 0; c <= kGraphLastCurve; ++c) csv << ',' << CsvNumber(s.Response().Curves(c, i));
        for (int c = 0; c <= kGraphLastCurve; ++c) csv << ',' << CsvNumber(s.Impedance().Curves(c, i));
        csv << "\r\n";
    }
    return csv.str();
}

// The alignment tables shipped beside the box designer, when the probe
// finds them: the folder named by TUNDO_PROGRAM_FOLDER, else the box
// designer's build folder beside the probe's.
void ReadAlignmentTables(ProjectSession& s) {
    std::vector<std::string> folders;
    if (const char* dir = std::getenv("TUNDO_PROGRAM_FOLDER"); dir && *dir) folders.emplace_back(dir);
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) folders.push_back((self.parent_path() / "Tundo5").string());
    for (const std::string& folder : folders) {
        try {
            CaricaAllineamenti(s.Allineamenti, folder, "english.lng");
            return;
        } catch (const AlignmentFileError&) {
        }
    }
}

}  // namespace

int RunProjectOpen(const std::string& file, const std::string& curvesFile, const std::string& storeFile,
                   std::ostream& out, std::ostream& err) {
    ProbeContext probe;
    SettingsArray environment{};
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession s(probe.ctx, environment);
    ReadAlignmentTables(s);
    InizializzaProgetto(s.P(), probe.ctx, environment);

    std::string path = file;
    OpenProject(s, path, true);
    if (s.ctx.ErroreCalcolo) {
        err << "tundo-probe: " << probe.Failure(file) << '\n';
        return 1;
    }
    // What the models reported while the project was computed.
    if (!probe.ui.messages.empty()) err << "tundo-probe: " << probe.ui.messages << '\n';

    for (const SlotInfo& info : ProjectSlotTable()) {
        const std::string value = PrintableValue(s.P().Valori[static_cast<std::size_t>(info.index)]);
        out << info.index << ' ' << (info.name.empty() ? "Slot" + std::to_string(info.index) : std::string(info.name));
        if (!value.empty()) out << ' ' << value;
        out << '\n';
    }

    if (!curvesFile.empty()) {
        std::string error;
        if (!WriteFileAtomic(curvesFile, GraphCurvesCsv(s), &error)) {
            err << "tundo-probe: cannot write " << curvesFile << ": " << error << '\n';
            return 1;
        }
    }
    if (!storeFile.empty()) {
        probe.ui.messages.clear();
        std::string target = storeFile;
        StoreProject(s, target, true);
        if (s.ctx.ErroreCalcolo) {
            err << "tundo-probe: " << probe.Failure(storeFile) << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace zeph::probe
