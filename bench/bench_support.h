#pragma once
// What the window benchmarks share: the event loop run until it settles, a
// private home for the settings a run writes, and main() around the
// benchmarks with a Qt application on the offscreen platform.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <functional>
#include <string>

#include "platform/application_style.h"
#include "support/temp_folder.h"

namespace zeph::bench {

// Runs what the event loop has waiting: layouts, paints, deferred deletes.
inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A temporary folder made the home ($HOME) while it lives, so a run finds
// no settings or recent projects of another run or of the user.
class PrivateHome : public testing::TempFolder {
public:
    explicit PrivateHome(const std::string& prefix) : TempFolder(prefix) { setenv("HOME", path().c_str(), 1); }
};

// The offscreen platform with one 1920 x 1080 screen: a program placing its
// main window on it starts at that size, as on a user's full-HD screen.
inline const std::string kFullHdOffscreen =
    "offscreen:configfile=" + std::string(ZEPH_SOURCE_DIR) + "/bench/offscreen_1920x1080.json";

// main() of a window benchmark: the Qt application (offscreen on a 1920 x
// 1080 screen unless QT_QPA_PLATFORM names another platform), then `run`,
// which runs the benchmarks asked for, with whatever they need around them.
inline int RunQtBenchmarks(int argc, char** argv,
                           const std::function<void()>& run = [] { benchmark::RunSpecifiedBenchmarks(); }) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", kFullHdOffscreen.c_str(), 1);
    QApplication app(argc, argv);
    UseApplicationStyle();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    run();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zeph::bench
