#pragma once
// A program context for the probe: no dialogs, and the messages the file
// procedures would show collected as text.
#include <string>

#include "common/program_context.h"

namespace zeph::probe {

class CollectingUi : public NullUiServices {
public:
    std::string messages;
    void ShowMessage(const std::string& text, MessageIcon) override {
        if (!messages.empty()) messages += "; ";
        messages += text;
    }
};

struct ProbeContext {
    ProbeContext();
    // What went wrong with `path`: the messages shown, or a plain reason.
    std::string Failure(const std::string& path) const;

    CollectingUi ui;
    ProgramContext ctx;
};

}  // namespace zeph::probe
