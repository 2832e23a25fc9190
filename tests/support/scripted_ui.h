#pragma once
// The desktop's dialogs and message boxes as a test scripts them: every file
// dialog answers the next scripted path ("" cancels), every question the next
// scripted answer (a default once they run out), and everything shown or
// asked is recorded.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/ui_services.h"

namespace zeph::testing {

struct ShownMessage {
    std::string text;
    MessageIcon icon = MessageIcon::None;
    std::string title;  // "" unless shown with a title of its own
};

struct FileDialogShown {
    bool save = false;
    std::string folder, proposed, filter, defaultExtension;
};

class ScriptedUi : public UiServices {
public:
    // Answers of the open and of the save dialogs, taken first; then answers
    // of either kind in turn; then "" (cancel).
    std::deque<std::string> openAnswers, saveAnswers, files;
    // Answers of the Yes/No questions in turn, then `yesNoDefault`.
    std::deque<bool> answers;
    bool yesNoDefault = false;
    // Answers of the Yes/No/Cancel questions in turn, then `threeWayDefault`.
    std::deque<MessageAnswer> threeWay;
    MessageAnswer threeWayDefault = MessageAnswer::Cancel;
    // Answers of the questions with named choices in turn (-1 cancels),
    // then -1.
    std::deque<int> choices;
    // The open dialog fails with an exception.
    bool openThrows = false;
    // Runs while a message box is up (the user acting before pressing OK).
    std::function<void(const std::string& text)> whileShown;

    std::vector<ShownMessage> shown;          // message boxes
    std::vector<std::string> asked;           // Yes/No questions
    std::vector<std::string> askedThreeWay;   // Yes/No/Cancel questions
    // Questions with named choices: the text, the choices and the cancel.
    std::vector<ChoiceQuestion> askedChoice;
    std::vector<std::string> questions;       // questions of either kind, in order
    std::vector<std::string> said;            // message boxes and questions, in order
    std::vector<FileDialogShown> fileDialogs;
    int dialogs = 0;  // file dialogs
    std::string lastFolder, lastProposed, lastFilter, lastDefaultExtension;
    int beeps = 0;
    int pointerRestores = 0;

    // The save dialogs among the file dialogs.
    std::vector<FileDialogShown> SaveDialogs() const {
        std::vector<FileDialogShown> saves;
        for (const FileDialogShown& d : fileDialogs)
            if (d.save) saves.push_back(d);
        return saves;
    }
    // The texts of the message boxes.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const ShownMessage& m : shown) texts.push_back(m.text);
        return texts;
    }

    std::string OpenFileDialog(const std::string& folder, const std::string& filter,
                               const std::string& defaultExtension) override {
        if (openThrows) throw std::runtime_error("dialog failed");
        Record({false, folder, "", filter, defaultExtension});
        return Next(openAnswers);
    }
    std::string SaveFileDialog(const std::string& folder, const std::string& proposedName, const std::string& filter,
                               const std::string& defaultExtension) override {
        Record({true, folder, proposedName, filter, defaultExtension});
        return Next(saveAnswers);
    }
    void ShowMessage(const std::string& text, MessageIcon icon) override { Show({text, icon, ""}); }
    void ShowTitledMessage(const std::string& text, MessageIcon icon, const std::string& title) override {
        Show({text, icon, title});
    }
    bool AskYesNo(const std::string& text, MessageIcon) override {
        asked.push_back(text);
        questions.push_back(text);
        said.push_back(text);
        if (answers.empty()) return yesNoDefault;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon) override {
        askedThreeWay.push_back(text);
        questions.push_back(text);
        said.push_back(text);
        if (threeWay.empty()) return threeWayDefault;
        const MessageAnswer a = threeWay.front();
        threeWay.pop_front();
        return a;
    }
    int AskChoice(const ChoiceQuestion& question) override {
        askedChoice.push_back(question);
        questions.push_back(question.text);
        said.push_back(question.text);
        if (choices.empty()) return -1;
        const int a = choices.front();
        choices.pop_front();
        return a;
    }
    void Beep() override { ++beeps; }
    void RestorePointer() override { ++pointerRestores; }

private:
    void Show(const ShownMessage& message) {
        shown.push_back(message);
        said.push_back(message.text);
        if (whileShown) whileShown(message.text);
    }
    void Record(const FileDialogShown& dialog) {
        fileDialogs.push_back(dialog);
        ++dialogs;
        lastFolder = dialog.folder;
        lastProposed = dialog.proposed;
        lastFilter = dialog.filter;
        lastDefaultExtension = dialog.defaultExtension;
    }
    std::string Next(std::deque<std::string>& ofItsKind) {
        std::deque<std::string>& from = !ofItsKind.empty() ? ofItsKind : files;
        if (from.empty()) return {};
        std::string answer = from.front();
        from.pop_front();
        return answer;
    }
};

}  // namespace zeph::testing
