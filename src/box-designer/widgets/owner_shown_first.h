#pragma once
// Stand-ins that the main window puts in front of the desktop's dialogs
// while its start-up's first action runs: what that action says or asks
// shows over the main window, which each of them first puts on the screen.
#include <functional>
#include <string>
#include <utility>

#include "common/ui_services.h"
#include "box-designer/state/window_host.h"

namespace zeph {

// Passes everything on to the desktop; each dialog, message box and question
// first puts its owner, the main window, on the screen.
class OwnerShownFirst : public ForwardingUiServices {
public:
    OwnerShownFirst(UiServices& inner, std::function<void()> showOwner)
        : ForwardingUiServices(inner), showOwner_(std::move(showOwner)) {}
    std::string OpenFileDialog(const std::string& folder, const std::string& filter,
                               const std::string& defaultExtension) override {
        showOwner_();
        return ForwardingUiServices::OpenFileDialog(folder, filter, defaultExtension);
    }
    std::string SaveFileDialog(const std::string& folder, const std::string& proposedName, const std::string& filter,
                               const std::string& defaultExtension) override {
        showOwner_();
        return ForwardingUiServices::SaveFileDialog(folder, proposedName, filter, defaultExtension);
    }
    void ShowMessage(const std::string& text, MessageIcon icon) override {
        showOwner_();
        ForwardingUiServices::ShowMessage(text, icon);
    }
    void ShowTitledMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        showOwner_();
        ForwardingUiServices::ShowTitledMessage(text, icon, title);
    }
    bool AskYesNo(const std::string& text, MessageIcon icon) override {
        showOwner_();
        return ForwardingUiServices::AskYesNo(text, icon);
    }
    MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon) override {
        showOwner_();
        return ForwardingUiServices::AskYesNoCancel(text, icon);
    }

private:
    std::function<void()> showOwner_;
};

// The same for the dialogs of the box designer's own windows (the project
// properties that a new project begins with).
class DialogOwnerShownFirst : public WindowHost {
public:
    DialogOwnerShownFirst(WindowHost& inner, std::function<void()> showOwner)
        : inner_(inner), showOwner_(std::move(showOwner)) {}
    void ShowWindow(ChildWindow window) override { inner_.ShowWindow(window); }
    void UnloadWindow(ChildWindow window) override { inner_.UnloadWindow(window); }
    bool IsLoaded(ChildWindow window) const override { return inner_.IsLoaded(window); }
    bool ShowDialog(ChildWindow window) override {
        showOwner_();
        return inner_.ShowDialog(window);
    }

private:
    WindowHost& inner_;
    std::function<void()> showOwner_;
};

}  // namespace zeph
