// `tundo-probe project FILE [--curves OUT.csv] [--store OUT.tundo]`: opens a
// project with the plain logic objects of the windows (no window is shown),
// recomputes it and prints the 201 slots; the curves of both graphs go to a
// CSV file, and the opened project can be stored again.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "common/files.h"
#include "common/settings_file.h"
#include "data/loudspeaker.h"
#include "data/project_files.h"
#include "data/project_slots.h"
#include "box-designer/state/graph_window.h"
#include "box-designer/models/active_filter.h"
#include "box-designer/acoustics/alignment_tables.h"
#include "box-designer/models/passive_filter.h"
#include "box-designer/models/room_gain.h"
#include "box-designer/procedures/project_open.h"
#include "box-designer/procedures/project_panels.h"
#include "box-designer/procedures/project_session.h"
#include "box-designer/models/simulation_driver.h"
#include "probe.h"
#include "probe_context.h"

namespace zeph::probe {

namespace {

// The header names follow the order of response curve indices 0 to 19 in CurvesCsv. Only the first
// six impedance curves have names; the rest are numbered.
const char* const kResponseNames[20] = {
    "TotalSpl",          "TotalPhase",         "TotalExcursion", "MaxPower",  "MaxSpl",     "RoomGain",
    "RoomPhase",         "ActiveFilterGain",   "ActiveFilterPhase", "PassiveFilterGain", "PassiveFilterPhase",
    "BoxSpl",            "BoxPhase",           "BoxExcursion",   "Port1Spl",  "Port1Phase", "Port2Spl",
    "Port2Phase",        "Response18",         "Response19"};
const char* const kImpedanceNames[6] = {"TotalImpedance", "TotalImpedancePhase", "FilterImpedance",
                                        "FilterImpedancePhase", "BoxImpedance", "BoxImpedancePhase"};

// This gives the same shortest fixed text as the driver probe, for floats only.
std::string Number(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// There are 41 columns: frequency, 20 response curves and 20 impedance curves. There are kGridLast
// + 1 rows, each ending in CR LF. The frequency column comes from the response graph alone, and
// both graphs are read at the same index.
std::string CurvesCsv(ProjectSession& s) {
    std::ostringstream csv;
    csv << "frequency";
    for (const char* name : kResponseNames) csv << ',' << name;
    // Impedance columns 6 to 19 are named Impedance6 to Impedance19.
    for (int c = 0; c < 20; ++c) csv << ',' << (c < 6 ? kImpedanceNames[c] : "Impedance" + std::to_string(c));
    csv << "\r\n";
    for (int i = 0; i <= kGridLast; ++i) {
        csv << Number(s.Response().Frequency(i));
        for (int c = 0; c < 20; ++c) csv << ',' << Number(s.Response().Curves(c, i));
        for (int c = 0; c < 20; ++c) csv << ',' << Number(s.Impedance().Curves(c, i));
        csv << "\r\n";
    }
    return csv.str();
}

// The alignment tables shipped beside the box designer, when the probe finds them.
void LoadAlignments(ProjectSession& s) {
    const char* dir = std::getenv("TUNDO_PROGRAM_FOLDER");
    std::vector<std::string> folders;
    if (dir && *dir) folders.emplace_back(dir);
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The error code keeps read_symlink from throwing where /proc/self/exe cannot be read; that
    // folder is then simply not tried.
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

int RunProjectCompute(const std::string& file, const std::string& curvesFile, const std::string& storeFile,
                      std::ostream& out, std::ostream& err) {
    ProbeContext probe;
    SettingsArray environment{};
    // Settings the default table does not list stay value-initialized.
    for (const SettingDefault& d : TundoSettingDefaults()) environment[static_cast<std::size_t>(d.index)] = d.value;
    ProjectSession s(probe.ctx, environment);
    InstallProjectWindowHandlers(s);
    LoadAlignments(s);
    // The alignment tables and the project's initial state are set up before OpenProject, whose
    // recompute runs inside the open.
    InizializzaProgetto(s.P(), probe.ctx, environment);

    // The open of the box designer: the record, the driver, the box type's
    // panel, the filters and the room as stored, then the recompute.
    std::string path = file;
    OpenProject(s, path, true);
    // Failure is signalled by the ErroreCalcolo flag on the context, not by a return value.
    if (s.ctx.ErroreCalcolo) {
        err << "tundo-probe: " << probe.Failure(file) << '\n';
        return 1;
    }

    for (const SlotInfo& info : ProjectSlotTable()) {
        const std::string value = PrintableValue(s.P().Valori[static_cast<std::size_t>(info.index)]);
        out << info.index << ' ' << (info.name.empty() ? "Slot" + std::to_string(info.index) : std::string(info.name));
        if (!value.empty()) out << ' ' << value;
        out << '\n';
    }
    // Messages collected during a successful open are reported on err, but they do not change the
    // exit code.
    if (!probe.ui.messages.empty()) err << "tundo-probe: " << probe.ui.messages << '\n';
    if (!curvesFile.empty()) {
        std::string error;
        // The slots have already been printed when a failed curve file returns 1.
        if (!WriteFileAtomic(curvesFile, CurvesCsv(s), &error)) {
            err << "tundo-probe: cannot write " << curvesFile << ": " << error << '\n';
            return 1;
        }
    }
    if (!storeFile.empty()) {
        // The messages are cleared so that a failed store reports only its own messages, not those
        // left over from the open.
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
