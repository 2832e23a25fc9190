// Kelvra2's language switch (a click on the other flag) with a driver open,
// on the offscreen platform, until the window is painted again: median at
// most 15 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_support.h"

#include "common/program_context.h"
#include "data/loudspeaker.h"
#include "driver-editor/procedures/kelvra_program.h"
#include "driver-editor/procedures/kelvra_woofer.h"
#include "driver-editor/widgets/kelvra_main_window.h"
#include "platform/qt_ui_services.h"

namespace {

using namespace zeph;
using namespace zeph::bench;

// A woofer whose model draws curves, saved where the program opens it.
std::string WriteWoofer(const std::string& path) {
    clsLoudspeaker d;
    zeph::testing::SetKelvraWoofer(d);
    ProgramContext ctx;
    std::string file = path;
    d.Save(ctx, file, true);
    return file;
}

void LanguageSwitchKelvra(benchmark::State& state) {
    PrivateHome privateHome("bench-kelvra");
    const std::string& home = privateHome.path();
    for (const char* f : {"appdata", "docs", "tmp"}) std::filesystem::create_directories(home + "/" + f);
    KelvraStartupEnvironment env;
    env.identity.productName = kKelvraProductName;
    env.identity.folderWord = kKelvraFolderWord;
    env.identity.programFile = "/opt/zeph/Kelvra2/Kelvra2";
    env.identity.appDataFolder = home + "/appdata";
    env.identity.documentsFolder = home + "/docs";
    env.programFolder = std::string(ZEPH_SOURCE_DIR) + "/resources/Kelvra2";
    env.systemLanguage = [] { return std::string("english"); };
    env.temporaryFolder = home + "/tmp";
    env.screen = ScreenMetrics{1920 * 15, 1080 * 15, 15, 15};
    {
        KelvraMainWindow window;
        KelvraSession& session = window.Session();
        QtUiServices ui(&window, kKelvraProgramName);
        session.ctx.Ui = &ui;
        std::string driver = WriteWoofer(home + "/docs/W20.spk");
        // Started as a user starts it on a driver file: its start action opens it.
        if (!window.StartUp(env, {"/s", driver})) {
            state.SkipWithError("the program ended at its start-up");
            return;
        }
        window.Start(env, "");
        Settle();
        if (session.Altoparlante.Name().empty()) {
            state.SkipWithError("the driver did not open");
            return;
        }
        int language = 1;
        for (auto _ : state) {
            window.FlagClicked(language);
            Settle();
            language ^= 1;
        }
    }
}
BENCHMARK(LanguageSwitchKelvra)->Name("BM_LanguageSwitch/Kelvra2")->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return zeph::bench::RunQtBenchmarks(argc, argv); }
