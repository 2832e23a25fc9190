#pragma once
// Message boxes kept back until their window is there: what the start-up
// says before the main window shows is shown over it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/program_context.h"
#include "common/ui_services.h"

namespace zeph {

// A message box not shown yet: its text, icon and title ("" the program's
// own), and whether a beep came before it; or what ShowWhenSeen was given.
struct HeldMessage {
    std::string text;
    MessageIcon icon = MessageIcon::None;
    std::string title;
    bool titled = false;
    bool beep = false;
    std::function<void()> show;
};

// Passes everything on except the message boxes and what is to be shown when
// seen (the error report's question), which it keeps in order until
// ShowHeldMessages shows them. Any other question needs its answer at once
// and is asked at once; a beep waits with the message after it.
class MessageHolder : public ForwardingUiServices {
public:
    using ForwardingUiServices::ForwardingUiServices;
    void ShowMessage(const std::string& text, MessageIcon icon) override {
        held_.push_back({text, icon, std::string(), false, std::exchange(beep_, false), {}});
    }
    void ShowTitledMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        held_.push_back({text, icon, title, true, std::exchange(beep_, false), {}});
    }
    void Beep() override { beep_ = true; }
    void ShowWhenSeen(std::function<void()> show) override {
        held_.push_back({std::string(), MessageIcon::None, std::string(), false, std::exchange(beep_, false),
                         std::move(show)});
    }
    // The messages held so far, which this holder forgets.
    std::vector<HeldMessage> Take() { return std::exchange(held_, {}); }

private:
    std::vector<HeldMessage> held_;
    bool beep_ = false;
};

// Runs `body` with the program's message boxes held back, then adds them to
// `into`, in the order they came.
template <typename Body>
void HoldMessagesWhile(ProgramContext& ctx, std::vector<HeldMessage>& into, Body&& body) {
    MessageHolder held(*ctx.Ui);
    {
        ScopedFlag<UiServices*> holding(ctx.Ui, &held);
        body();
    }
    for (HeldMessage& message : held.Take()) into.push_back(std::move(message));
}

// Shows held messages on `ui` in the order they came, each with the arrow
// pointer, and empties the list; what was held from ShowWhenSeen shows on
// the program's services of the moment.
inline void ShowHeldMessages(UiServices& ui, std::vector<HeldMessage>& messages) {
    const std::vector<HeldMessage> shown = std::exchange(messages, {});
    for (const HeldMessage& m : shown) {
        ui.RestorePointer();
        if (m.beep) ui.Beep();
        if (m.show) m.show();
        else if (m.titled) ui.ShowTitledMessage(m.text, m.icon, m.title);
        else ui.ShowMessage(m.text, m.icon);
    }
}

}  // namespace zeph
