#pragma once
// What the plain code needs of the desktop: file dialogs, message boxes, the
// mouse pointer and the beep. The platform layer implements it with Qt; tests
// use a scripted fake.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zeph {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// A question answered by choosing one of a list of answers, each a whole
// text of a line or two: the first `shownFirst` of them are shown, the
// others when the user asks for them all (0: all are shown).
struct ChoiceQuestion {
    std::string text;
    std::vector<std::string> choices;
    std::size_t shownFirst = 0;
    std::string showAll;  // the switch that shows every answer
    // The button that takes the answer chosen from the list; empty for a
    // question of a few whole answers, a button each.
    std::string take;
    std::string cancel;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // The open dialog. `filter` is "description|pattern;pattern|..." and
    // `defaultExtension` a pattern such as "*.PGT" or "". Returns the chosen
    // path, or "" when the user cancels.
    virtual std::string OpenFileDialog(const std::string& folder, const std::string& filter,
                                       const std::string& defaultExtension) = 0;
    // The save dialog, opened on `proposedName`; it does not ask about
    // overwriting (the caller does).
    virtual std::string SaveFileDialog(const std::string& folder, const std::string& proposedName,
                                       const std::string& filter, const std::string& defaultExtension) = 0;

    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
    // A message box with a title of its own (the program's title when the
    // services have no other way to show one).
    virtual void ShowTitledMessage(const std::string& text, MessageIcon icon, const std::string& title) {
        (void)title;
        ShowMessage(text, icon);
    }
    virtual bool AskYesNo(const std::string& text, MessageIcon icon) = 0;
    virtual MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon) = 0;
    // The index of the answer chosen, -1 for cancel. A question of whole
    // answers, a button each, takes cancel by Return as by Esc: the answer
    // that loses nothing. Services that cannot ask answer cancel.
    virtual int AskChoice(const ChoiceQuestion& question) {
        (void)question;
        return -1;
    }

    virtual void Beep() = 0;
    // Puts the mouse pointer back to the default arrow.
    virtual void RestorePointer() = 0;

    // Runs `show`, message boxes or a question whose answer nothing but
    // `show` itself waits for (the error report's), now; where the message
    // boxes are held back until their window is there, it waits with them,
    // in its place among them.
    virtual void ShowWhenSeen(std::function<void()> show) { show(); }
};

// Passes everything on to other services; a subclass overrides what it adds
// to a call.
class ForwardingUiServices : public UiServices {
public:
    explicit ForwardingUiServices(UiServices& inner) : inner_(inner) {}
    std::string OpenFileDialog(const std::string& folder, const std::string& filter,
                               const std::string& defaultExtension) override {
        return inner_.OpenFileDialog(folder, filter, defaultExtension);
    }
    std::string SaveFileDialog(const std::string& folder, const std::string& proposedName, const std::string& filter,
                               const std::string& defaultExtension) override {
        return inner_.SaveFileDialog(folder, proposedName, filter, defaultExtension);
    }
    void ShowMessage(const std::string& text, MessageIcon icon) override { inner_.ShowMessage(text, icon); }
    void ShowTitledMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        inner_.ShowTitledMessage(text, icon, title);
    }
    bool AskYesNo(const std::string& text, MessageIcon icon) override { return inner_.AskYesNo(text, icon); }
    MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon) override {
        return inner_.AskYesNoCancel(text, icon);
    }
    int AskChoice(const ChoiceQuestion& question) override { return inner_.AskChoice(question); }
    void Beep() override { inner_.Beep(); }
    void RestorePointer() override { inner_.RestorePointer(); }
    void ShowWhenSeen(std::function<void()> show) override { inner_.ShowWhenSeen(std::move(show)); }

private:
    UiServices& inner_;
};

// Passes everything on and counts the message boxes shown, which tell of a
// refusal. A quiet one counts them without showing them, and keeps its beeps
// from sounding too.
class CountingUiServices : public ForwardingUiServices {
public:
    explicit CountingUiServices(UiServices& inner, bool quiet = false) : ForwardingUiServices(inner), quiet_(quiet) {}
    void ShowMessage(const std::string& text, MessageIcon icon) override {
        ++shown;
        if (!quiet_) ForwardingUiServices::ShowMessage(text, icon);
    }
    void ShowTitledMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        ++shown;
        if (!quiet_) ForwardingUiServices::ShowTitledMessage(text, icon, title);
    }
    void Beep() override {
        if (!quiet_) ForwardingUiServices::Beep();
    }
    int shown = 0;

private:
    bool quiet_;
};

// Answers nothing and shows nothing: for headless tools.
class NullUiServices : public UiServices {
public:
    std::string OpenFileDialog(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string SaveFileDialog(const std::string&, const std::string&, const std::string&,
                               const std::string&) override { return {}; }
    void ShowMessage(const std::string&, MessageIcon) override {}
    bool AskYesNo(const std::string&, MessageIcon) override { return false; }
    MessageAnswer AskYesNoCancel(const std::string&, MessageIcon) override { return MessageAnswer::Cancel; }
    void Beep() override {}
    void RestorePointer() override {}
};

}  // namespace zeph
