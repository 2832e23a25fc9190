#pragma once
// The error report. An unexpected error that reaches a reporting handler is
// shown to the user with its number (when it has one), description, source,
// the running procedure and its file, and a question whether to keep a
// report. On Yes the
// report (five lines) is saved in the program's data folder and the user is
// told where; when a report-server address is set, it is also sent there by
// HTTPS POST. No account or password lives in the program.
//
// Nothing here lets an exception out: a failure while reporting is told to
// the user and the caller goes on.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "common/program_context.h"

namespace zeph {

struct ErrorInfo {
    std::int32_t number = 0;
    std::string description;
    std::string source;
};

// The error of a caught exception: its message as the description and
// `source` (the program's name) as the source; a few kinds carry the number
// such errors always had (9 subscript out of range, 7 out of memory, 6
// overflow, 62 input past the end of a file), any other 0.
ErrorInfo ErrorFromException(const std::exception& e, const std::string& source);

inline constexpr const char* kReportQuestion =
    "Do you want to keep a report of this error? It is saved on this computer; nothing is sent.";
// The question of a build that sends reports to a server ("%1" its address).
inline constexpr const char* kReportSendQuestion = "Do you want to keep a report of this error and send it to %1?";
// Language string of the question.
inline constexpr int kReportQuestionString = 312;

// The text of the error box: an empty line, the five "- label: value" lines,
// an empty line and the question.
std::string ErrorBoxText(const ErrorInfo& error, const std::string& routine, const std::string& file,
                         const std::string& question);
// The report file: five lines of a quoted label and a value (the number bare,
// the others quoted), each ending with CR LF.
std::string ErrorReportText(const ErrorInfo& error, const std::string& routine, const std::string& file);
// "DD-MM-YYYY hh.mm.ss" of a date.
std::string ReportStamp(double serialDate);
// "/errors/" + lower case of product and major version + "/" + stamp + ".txt".
std::string ReportRemoteName(const std::string& productName, int majorVersion, const std::string& stamp);

// Sends a report to the report server.
class ReportSender {
public:
    virtual ~ReportSender() = default;
    // Posts `body` (text) to `address`, naming it `reportName`. True when the
    // server accepted it; otherwise `error` tells why.
    virtual bool Send(const std::string& address, const std::string& reportName, const std::string& body,
                      std::string& error) = 0;
};

struct ErrorReportSettings {
    std::string productName;    // "Tundo" or "Kelvra"
    int majorVersion = 0;       // 5 or 2
    std::string reportFolder;   // where reports are saved: the program's data folder
    std::string serverAddress;  // "https://..."; empty: reports are only saved
};

struct ReportOutcome {
    bool saved = false;
    std::string savedPath;
    bool sent = false;
    std::string error;  // why saving or sending failed
};

class ErrorReporter {
public:
    // `sender` may be null (reports are then only saved); `clock` gives the
    // current date (Now by default).
    ErrorReporter(ProgramContext& ctx, ErrorReportSettings settings, ReportSender* sender = nullptr,
                  std::function<double()> clock = {});

    // Shows the error box; on Yes saves (and sends) the report.
    void SegnalaErrore(const ErrorInfo& error) noexcept;
    // What an error trap does with what it caught: a file of the program's
    // own that could not be written (FileWriteFailure) is told plainly
    // (ReportUnwrittenFile); any other failure goes to SegnalaErrore, with
    // `source` as its source.
    void Report(const std::exception& failure, const std::string& source) noexcept;
    // Saves the report, sends it when an address is set, and tells the user
    // the outcome.
    ReportOutcome InviaSegnalazione(const ErrorInfo& error, const std::string& routine,
                                    const std::string& file) noexcept;

    const ErrorReportSettings& Settings() const { return settings_; }
    void SetReportFolder(std::string folder) { settings_.reportFolder = std::move(folder); }

private:
    ProgramContext& ctx_;
    ErrorReportSettings settings_;
    ReportSender* sender_;
    std::function<double()> clock_;
};

}  // namespace zeph
