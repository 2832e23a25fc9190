/*
 * Builds, shows, saves and optionally sends reports of unexpected errors. ErrorFromException turns
 * a caught exception into a number, description and source. Report sends file-write failures to
 * ReportUnwrittenFile and everything else to SegnalaErrore, which captures the context's routine
 * and file and queues a yes/no box. On Yes, InviaSegnalazione writes the five-line report under a
 * free stamped name in the report folder. When an address is set, it also hands the report to the
 * sender, then tells the user the outcome. The reporter's methods catch everything, so a failure
 * while reporting does not reach their caller.
 */
#include "common/error_report.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include "common/dates.h"
#include "common/files.h"
#include "common/text_case.h"
#include "common/text_record.h"

namespace zeph {

ErrorInfo ErrorFromException(const std::exception& e, const std::string& source) {
    ErrorInfo info;
    info.description = e.what();
    info.source = source;
    // dynamic_cast also matches derived types, so any exception derived from std::out_of_range
    // gets 9; the first matching branch wins.
    if (dynamic_cast<const std::out_of_range*>(&e)) info.number = 9;
    else if (dynamic_cast<const std::bad_alloc*>(&e)) info.number = 7;
    else if (dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::range_error*>(&e)) info.number = 6;
    else if (dynamic_cast<const TextRecordError*>(&e)) info.number = 62;
    return info;
}

std::string ErrorBoxText(const ErrorInfo& error, const std::string& routine, const std::string& file,
                         const std::string& question) {
    std::string text;
    text += "\r\n";
    // A failure without a number of its own shows none ("0" read as one).
    if (error.number != 0) text += "- Software Error n°: " + std::to_string(error.number) + "\r\n";
    text += "- Description: " + error.description + "\r\n";
    text += "- Environment: " + error.source + "\r\n";
    text += "- Routine: " + routine + "\r\n";
    text += "- File: " + file + "\r\n";
    text += "\r\n";
    text += question;
    return text;
}

std::string ErrorReportText(const ErrorInfo& error, const std::string& routine, const std::string& file) {
    TextRecordWriter w;
    // The order of these records fixes the file's layout, and a number of 0 is still written here,
    // unlike in the error box.
    w.Record({Variant("Software Error n°:"), Variant(static_cast<int>(error.number))});
    w.Record({Variant("Description:"), Variant(error.description)});
    w.Record({Variant("Environment:"), Variant(error.source)});
    w.Record({Variant("Routine:"), Variant(routine)});
    w.Record({Variant("File:"), Variant(file)});
    return w.str();
}

std::string ReportStamp(double serialDate) {
    DateParts p = PartsFromDate(serialDate);
    char buffer[40];
    // The stamp becomes part of the file names in FreeReportPath and ReportRemoteName. For
    // example, 6 May 2004 12:30:05 gives "06-05-2004 12.30.05".
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d %02d.%02d.%02d", p.day, p.month, p.year, p.hour, p.minute,
                  p.second);
    return buffer;
}

std::string ReportRemoteName(const std::string& productName, int majorVersion, const std::string& stamp) {
    // For example, product "Abc", version 5 and the stamp above give "/errors/abc5/06-05-2004
    // 12.30.05.txt".
    return "/errors/" + LowerAscii(productName + std::to_string(majorVersion)) + "/" + stamp + ".txt";
}

// An empty clock falls back to Now, so clock_ can always be called. ctx and sender are held by
// reference and pointer and are not deleted here.
ErrorReporter::ErrorReporter(ProgramContext& ctx, ErrorReportSettings settings, ReportSender* sender,
                             std::function<double()> clock)
    : ctx_(ctx), settings_(std::move(settings)), sender_(sender), clock_(clock ? std::move(clock) : Now) {}

void ErrorReporter::SegnalaErrore(const ErrorInfo& error) noexcept {
    try {
        // The context is taken now: showing the box must not change what is reported.
        std::string routine = ctx_.ProceduraCorrente;
        std::string file = ctx_.FileCorrente;
        // Reports are kept on this computer; only a build with a report
        // server sends them, and then the question says so.
        std::string question = settings_.serverAddress.empty()
                                   ? LanguageTextOr(ctx_, kReportQuestionString, kReportQuestion)
                                   : LanguageTextOr(ctx_, -1, kReportSendQuestion, {settings_.serverAddress});
        // Nothing waits for the answer: during the start-up the question
        // shows over the main window, after what the start-up said before.
        ctx_.Ui->ShowWhenSeen([this, error, routine, file, question] {
            // This callback runs later through `this`, so the reporter must outlive it; error,
            // routine, file and question are captured by value.
            try {
                // Any answer other than Yes ends here, and nothing is saved.
                if (!ctx_.Ui->AskYesNo(ErrorBoxText(error, routine, file, question), MessageIcon::Critical)) return;
                InviaSegnalazione(error, routine, file);
            } catch (...) {
                // Nothing may reach whoever shows it.
            }
        });
    } catch (...) {
        // Nothing may reach the handler that called the report.
    }
}

void ErrorReporter::Report(const std::exception& failure, const std::string& source) noexcept {
    // File-write failures skip the error box and the number mapping; their call has its own guard
    // because this method is noexcept.
    if (const auto* unwritten = dynamic_cast<const FileWriteFailure*>(&failure)) {
        try {
            ReportUnwrittenFile(ctx_, unwritten->Path(), unwritten->Reason());
        } catch (...) {
            // Nothing may reach the handler that called the report.
        }
        return;
    }
    SegnalaErrore(ErrorFromException(failure, source));
}

namespace {

// A report name that no earlier report uses: "stamp.txt", else "stamp (2).txt"...
std::string FreeReportPath(const std::string& folder, const std::string& stamp) {
    // Suffixes 2 to 999 are tried; if all are taken, the name with 999 is returned and saving
    // replaces that file.
    std::string path = JoinPath(folder, stamp + ".txt");
    for (int n = 2; FileExists(path, false) && n < 1000; ++n)
        path = JoinPath(folder, stamp + " (" + std::to_string(n) + ").txt");
    return path;
}

}  // namespace

ReportOutcome ErrorReporter::InviaSegnalazione(const ErrorInfo& error, const std::string& routine,
                                               const std::string& file) noexcept {
    ReportOutcome outcome;
    try {
        std::string body = ErrorReportText(error, routine, file);
        std::string reason;
        if (settings_.reportFolder.empty()) {
            outcome.error = "the program's data folder is unknown";
        } else if (!CreateFolders(settings_.reportFolder)) {
            outcome.error = "the folder " + settings_.reportFolder + " cannot be created";
        } else {
            outcome.savedPath = FreeReportPath(settings_.reportFolder, ReportStamp(clock_()));
            outcome.saved = WriteFileAtomic(outcome.savedPath, body, &reason);
            if (!outcome.saved) outcome.error = reason;
        }

        // Sending is tried even when saving failed, so one place may still receive the report.
        std::string sendError;
        if (!settings_.serverAddress.empty()) {
            if (!sender_) {
                sendError = "no way to send reports is available";
            } else {
                // The clock is read again, so the remote stamp can differ from the saved file's
                // stamp by a second.
                std::string remote = ReportRemoteName(settings_.productName, settings_.majorVersion,
                                                      ReportStamp(clock_()));
                try {
                    // Send can fail by returning false or by throwing, and either path fills
                    // sendError.
                    outcome.sent = sender_->Send(settings_.serverAddress, remote, body, sendError);
                } catch (const std::exception& e) {
                    sendError = e.what();
                } catch (...) {
                    sendError = "unknown failure";
                }
                // A plain false with no reason still gets one, so the message never ends in an
                // empty reason.
                if (!outcome.sent && sendError.empty()) sendError = "the server did not accept it";
            }
        }

        std::string message;
        if (outcome.saved) {
            message = "The error report was saved as:\r\n" + outcome.savedPath;
        } else {
            message = "The error report could not be saved: " + outcome.error;
        }
        if (outcome.sent) {
            message += "\r\n\r\nIt was sent to " + settings_.serverAddress + ".";
        } else if (!settings_.serverAddress.empty()) {
            message += "\r\n\r\nIt could not be sent: " + sendError;
            // The send reason becomes the outcome's error only when saving gave none, so a save
            // failure takes precedence.
            if (outcome.error.empty()) outcome.error = sendError;
        }
        ctx_.Ui->RestorePointer();
        // Information when the report reached either place; Exclamation only when neither saving
        // nor sending succeeded.
        ctx_.Ui->ShowMessage(message, outcome.saved || outcome.sent ? MessageIcon::Information
                                                                      : MessageIcon::Exclamation);
    } catch (const std::exception& e) {
        // An exception before ShowMessage means nothing more is shown; the outcome keeps the
        // fields set so far, with this message as its error.
        outcome.error = e.what();
    } catch (...) {
        outcome.error = "unknown failure";
    }
    return outcome;
}

}  // namespace zeph
