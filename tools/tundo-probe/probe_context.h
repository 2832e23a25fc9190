#pragma once
// A program context for the probe: no dialogs, and the messages the file
// procedures would show collected as text.
#include <string>

#include "common/program_context.h"

namespace zeph::probe {

class CollectingUi : public NullUiServices {
public:
    std::string messages;
    // Each line of a message box stays a line of its own: a CR or CR LF
    // between them (the file line of a file error) becomes a line feed.
    void ShowMessage(const std::string& text, MessageIcon) override {
        if (!messages.empty()) messages += "; ";
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r') {
                messages += text[i];
                continue;
            }
            messages += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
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
