// Saving a project as the Save command writes it: the vented test project
// through the save procedure, over the file saved before (the overwrite
// question answered Yes), into a folder of the tests' temporary place on the
// machine's disk. The write goes through a temporary file that is synced,
// renamed over the old file and its folder synced. Target: median well under
// a frame (16 ms) on an ordinary disk.
#include <benchmark/benchmark.h>

#include <string>

#include "common/program_context.h"
#include "common/ui_services.h"
#include "data/project_files.h"
#include "support/temp_folder.h"

namespace {

using namespace zeph;

// Says Yes to the overwrite question; nothing else is asked of a silent save.
class ReplaceAnswer : public NullUiServices {
public:
    bool AskYesNo(const std::string&, MessageIcon) override { return true; }
};

void BM_SaveProject(benchmark::State& state) {
    testing::TempFolder folder("bench-save");
    ReplaceAnswer ui;
    ProgramContext ctx;
    ctx.Ui = &ui;
    ProjectFileState files;
    ProjectFileData data;
    std::string source = std::string(ZEPH_SOURCE_DIR) + "/tests/box-designer/models/data/projects/vented.tundo";
    if (!LoadProject(ctx, files, source, data, true)) {
        state.SkipWithError("the test project could not be read");
        return;
    }
    const std::string target = folder / "vented.tundo";
    for (auto _ : state) {
        std::string fileName = target;
        if (!SaveProject(ctx, files, fileName, data, true)) {
            state.SkipWithError("the project could not be saved");
            return;
        }
    }
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
