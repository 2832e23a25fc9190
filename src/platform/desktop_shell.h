#pragma once
// The shell services on the desktop: documents and links open through the
// desktop's URL opener; another program runs through QProcess with its
// argument list (no shell) while the caller's windows keep painting.
#include "common/shell.h"

namespace zeph {

class DesktopShell : public ShellServices {
public:
    bool OpenLocalFile(const std::string& path) override;
    // Through the desktop's opener (xdg-open) where there is one, whose exit
    // tells whether it found a program for the file.
    void OpenLocalFileOr(const std::string& path, std::function<void()> failed) override;
    // Only http, https and mailto addresses are opened.
    bool OpenUrl(const std::string& url) override;
    RunResult RunAndWait(const std::string& program, const std::vector<std::string>& arguments,
                         int timeoutSeconds) override;
};

}  // namespace zeph
