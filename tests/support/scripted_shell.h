#pragma once
// The desktop's shell as a test scripts it: documents and addresses are
// recorded and accepted (or refused), and a program run is recorded with
// what its first argument looked like while it ran; the test may act as the
// program in the meantime.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/shell.h"

namespace zeph::testing {

class ScriptedShell : public ShellServices {
public:
    struct Run {
        std::string program;
        std::vector<std::string> arguments;
        bool firstArgumentExisted = false;  // the first argument named a file or folder
        unsigned folderMode = 0;            // the mode bits of the first argument's folder
    };

    bool acceptsFiles = true;  // what OpenLocalFile answers
    // The desktop's opener takes a file and then finds no program for it:
    // the failure it reports later waits here until the test delivers it.
    bool openerFailsLater = false;
    std::vector<std::function<void()>> lateOpenFailures;
    bool acceptsUrls = true;   // what OpenUrl answers
    bool startable = true;     // false: no program starts, with `startError`
    std::string startError = "No such file or directory";
    bool mayRun = true;        // false: running any program is a test failure
    // The program's work while it runs, given its first argument.
    std::function<void(const std::string& firstArgument)> whileRunning;

    std::vector<std::string> files;   // local files and folders opened
    std::vector<std::string> urls;    // addresses opened
    std::vector<std::string> opened;  // both, in order
    std::vector<Run> runs;

    bool OpenLocalFile(const std::string& path) override {
        files.push_back(path);
        opened.push_back(path);
        return acceptsFiles;
    }
    void OpenLocalFileOr(const std::string& path, std::function<void()> failed) override {
        if (!OpenLocalFile(path)) {
            if (failed) failed();
        } else if (openerFailsLater && failed) {
            lateOpenFailures.push_back(std::move(failed));
        }
    }
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        opened.push_back(url);
        return acceptsUrls;
    }
    RunResult RunAndWait(const std::string& program, const std::vector<std::string>& arguments, int) override {
        if (!mayRun) ADD_FAILURE() << "no program may run here, yet " << program << " was";
        Run run{program, arguments};
        RunResult result;
        if (!startable) {
            result.error = startError;
            runs.push_back(run);
            return result;
        }
        if (!arguments.empty()) {
            const std::filesystem::path first(arguments[0]);
            std::error_code ec;
            run.firstArgumentExisted = std::filesystem::exists(first, ec);
            struct stat st {};
            if (::stat(first.parent_path().c_str(), &st) == 0) run.folderMode = st.st_mode & 07777;
            runs.push_back(run);
            if (whileRunning) whileRunning(arguments[0]);
        } else {
            runs.push_back(run);
        }
        result.started = result.finished = true;
        return result;
    }
};

}  // namespace zeph::testing
