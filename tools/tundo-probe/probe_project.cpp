// `tundo-probe project FILE --dump` and `tundo-probe convert IN OUT`.
#include <algorithm>
#include <cctype>
#include <ostream>

#include "common/files.h"
#include "data/driver_files.h"
#include "data/file_io.h"
#include "data/loudspeaker.h"
#include "data/project_files.h"
#include "data/project_slots.h"
#include "probe.h"
#include "probe_context.h"

namespace zeph::probe {

// The context's dialogs are routed to the collecting ui member, so the file procedures' messages
// end up in ui.messages and not in a window. ui is declared before ctx and so is constructed
// first.
ProbeContext::ProbeContext() {
    ctx.Ui = &ui;
    ctx.LanguageString = [](int n) -> std::string {
        switch (n) {
            // Only these two numbered strings have English text; every other number yields an
            // empty string.
            case kFileErrorString: return "the file could not be read or written, or its data are not valid";
            case kNewerVersionString: return "the project was saved by a newer version of the program";
            default: return std::string();
        }
    };
}

std::string ProbeContext::Failure(const std::string& path) const {
    // Messages shown during the failed step take precedence, because they carry the file
    // procedure's own reason.
    if (!ui.messages.empty()) return ui.messages;
    // What is there in place of a file is named as the programs name it: a
    // folder, a pipe or a device, a loop of links, or nothing at all.
    if (!FileExists(path)) return "cannot open " + path + ": " + NotAFileReason(path);
    return "cannot read " + path;
}

namespace {

// Extensions are compared exactly as given; RunConvertCommand passes them through LowerExtension,
// so .SPK matches as well. .pbs and .crw can be read but are not accepted as output, and the same
// holds for .pbp among projects.
bool IsDriverFile(const std::string& ext) {
    return ext == ".spk" || ext == ".mis" || ext == ".pbs" || ext == ".speaker" || ext == ".crw";
}
bool IsProjectFile(const std::string& ext) { return ext == ".pgt" || ext == ".tundo" || ext == ".pbp"; }

}  // namespace

// Options may come in any order. A --curves or --store without a following value, or a second
// plain word, is reported as an unknown argument.
int RunProjectCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file, curves, store;
    bool dump = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--dump") dump = true;
        else if (a == "--curves" && k + 1 < args.size()) curves = args[++k];
        else if (a == "--store" && k + 1 < args.size()) store = args[++k];
        else if (file.empty() && (a.empty() || a[0] != '-')) file = a;
        else {
            err << "tundo-probe: unknown argument \"" << a << "\"\n";
            return 2;
        }
    }
    // --dump excludes --curves and --store, and a missing file is a wrong command line.
    if (file.empty() || (dump && (!curves.empty() || !store.empty()))) {
        err << "usage: tundo-probe project FILE [--dump | [--curves OUT.csv] [--store OUT.tundo]]\n";
        return 2;
    }
    // Without --dump, the project is opened and recomputed by RunProjectCompute.
    if (!dump) return RunProjectCompute(file, curves, store, out, err);
    ProbeContext probe;
    ProjectFileState state;
    ProjectFileData data;
    std::string fileName = file;
    if (!LoadProject(probe.ctx, state, fileName, data, true)) {
        err << "tundo-probe: " << probe.Failure(file) << '\n';
        return 1;
    }
    for (const SlotInfo& info : ProjectSlotTable()) {
        const std::string value = PrintableValue(data.values[static_cast<std::size_t>(info.index)]);
        // Slots whose table entry has no name print as Slot followed by their index.
        out << info.index << ' ' << (info.name.empty() ? "Slot" + std::to_string(info.index) : std::string(info.name));
        if (!value.empty()) out << ' ' << value;
        out << '\n';
    }
    clsLoudspeaker driver;
    // The stored driver block is copied into a fresh driver, so it prints in the same format as
    // the driver command.
    for (int i = 0; i <= parameter::Last; ++i) driver.SetParameter(i, data.parameters[static_cast<std::size_t>(i)]);
    PrintDriverParameters(driver, out);
    return 0;
}

// The input kind is chosen by the extension, and the output extension is checked before anything
// is read. Wrong names and kinds return 2, and a failed load or save returns 1.
int RunConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: tundo-probe convert IN OUT\n";
        return 2;
    }
    std::string in = args[0], target = args[1];
    const std::string inExt = LowerExtension(in), outExt = LowerExtension(target);
    ProbeContext probe;
    if (IsDriverFile(inExt)) {
        if (outExt != ".spk" && outExt != ".mis" && outExt != ".speaker") {
            err << "tundo-probe: a driver is written as .spk, .mis or .speaker\n";
            return 2;
        }
        clsLoudspeaker driver;
        // The same probe context serves both the load and the save, so its collected messages
        // accumulate across the two steps.
        if (!driver.Load(probe.ctx, in, true)) {
            err << "tundo-probe: " << probe.Failure(in) << '\n';
            return 1;
        }
        if (!driver.Save(probe.ctx, target, true)) {
            err << "tundo-probe: " << probe.Failure(target) << '\n';
            return 1;
        }
    } else if (IsProjectFile(inExt)) {
        if (outExt != ".pgt" && outExt != ".tundo") {
            err << "tundo-probe: a project is written as .pgt or .tundo\n";
            return 2;
        }
        ProjectFileState state;
        ProjectFileData data;
        if (!LoadProject(probe.ctx, state, in, data, true)) {
            err << "tundo-probe: " << probe.Failure(in) << '\n';
            return 1;
        }
        if (!SaveProject(probe.ctx, state, target, data, true)) {
            err << "tundo-probe: " << probe.Failure(target) << '\n';
            return 1;
        }
    } else {
        err << "tundo-probe: \"" << in << "\" is neither a driver nor a project file\n";
        return 2;
    }
    // On success, only the target path is printed, for scripts to pick up.
    out << target << '\n';
    return 0;
}

}  // namespace zeph::probe
