#pragma once
// The box designer's window host as a test scripts it: windows are loaded
// and unloaded as asked, every request is logged, and each dialog answers
// the next scripted OK or Cancel (a default once they run out); the test may
// act in the dialog while it is up.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "box-designer/state/window_host.h"

namespace zeph::testing {

class RecordingHost : public WindowHost {
public:
    std::vector<bool> loaded = std::vector<bool>(kChildWindowCount, false);
    // "show N", "unload N" and "dialog N", N the window's number.
    std::vector<std::string> log;
    int shows = 0;
    int dialogs = 0;
    // OK (true) or Cancel of each dialog in turn, then `dialogDefault`.
    std::deque<bool> dialogAnswers;
    bool dialogDefault = false;
    // Runs while a dialog is up (the user acting in it).
    std::function<void(ChildWindow)> whileDialog;

    void ShowWindow(ChildWindow w) override {
        loaded[Index(w)] = true;
        ++shows;
        log.push_back("show " + std::to_string(Index(w)));
    }
    void UnloadWindow(ChildWindow w) override {
        loaded[Index(w)] = false;
        log.push_back("unload " + std::to_string(Index(w)));
    }
    bool IsLoaded(ChildWindow w) const override { return loaded[Index(w)]; }
    bool ShowDialog(ChildWindow w) override {
        log.push_back("dialog " + std::to_string(Index(w)));
        ++dialogs;
        if (whileDialog) whileDialog(w);
        if (dialogAnswers.empty()) return dialogDefault;
        const bool a = dialogAnswers.front();
        dialogAnswers.pop_front();
        return a;
    }

private:
    static std::size_t Index(ChildWindow w) { return static_cast<std::size_t>(w); }
};

}  // namespace zeph::testing
