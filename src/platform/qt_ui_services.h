#pragma once
// The desktop services of the plain code on Qt: the open and save dialogs,
// message boxes, the beep and the mouse pointer.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "common/ui_services.h"

namespace zeph {

class QtUiServices : public UiServices {
public:
    // `owner` is the main window: every dialog and message box belongs to it
    // (the active window when none is given). `title` is the program's title
    // on message boxes (the application's display name when empty).
    explicit QtUiServices(QWidget* owner = nullptr, std::string title = std::string());

    void SetOwner(QWidget* owner) { owner_ = owner; }

    // The open dialog, titled "Open": only existing files can be chosen.
    std::string OpenFileDialog(const std::string& folder, const std::string& filter,
                               const std::string& defaultExtension) override;
    // The save dialog, titled "Save As" (in the language of Qt's texts), opened on `proposedName`. It does not
    // ask about overwriting; ShowFileDialog does.
    std::string SaveFileDialog(const std::string& folder, const std::string& proposedName,
                               const std::string& filter, const std::string& defaultExtension) override;

    void ShowMessage(const std::string& text, MessageIcon icon) override;
    // An empty title takes the program's title.
    void ShowTitledMessage(const std::string& text, MessageIcon icon, const std::string& title) override;
    bool AskYesNo(const std::string& text, MessageIcon icon) override;
    MessageAnswer AskYesNoCancel(const std::string& text, MessageIcon icon) override;
    // The question in a dialog of its own (ChoiceDialog).
    int AskChoice(const ChoiceQuestion& question) override;

    void Beep() override;
    void RestorePointer() override;

    // Object names of the dialogs, for tests that answer them.
    static constexpr const char* kOpenDialogName = "OpenFileDialog";
    static constexpr const char* kSaveDialogName = "SaveFileDialog";
    static constexpr const char* kMessageBoxName = "ProgramMessageBox";

private:
    QWidget* Owner() const;
    QString Title() const;
    std::string RunFileDialog(bool save, const std::string& folder, const std::string& proposedName,
                              const std::string& filter, const std::string& defaultExtension);

    QPointer<QWidget> owner_;
    std::string title_;
};

}  // namespace zeph
