#include "platform/desktop_shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace zeph {

bool DesktopShell::OpenLocalFile(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void DesktopShell::OpenLocalFileOr(const std::string& path, std::function<void()> failed) {
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (path.empty() || path[0] != '/' || opener.isEmpty()) {
        if (!OpenLocalFile(path) && failed) failed();
        return;
    }
    // The opener is started and left to run; it tells its outcome when it
    // ends (without a program for the file it ends at once, failing). A
    // browser it runs in the foreground keeps it until the browser closes.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({QUrl::fromLocalFile(QString::fromStdString(path)).toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto told = std::make_shared<bool>(false);
    auto fail = [told, failed] {
        if (*told) return;
        *told = true;
        if (failed) failed();
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        fail();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, fail](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0) fail();
                         process->deleteLater();
                     });
    process->start();
}

bool DesktopShell::OpenUrl(const std::string& url) {
    if (!IsOpenableLink(url)) return false;
    QUrl address(QString::fromStdString(url), QUrl::TolerantMode);
    if (!address.isValid()) return false;
    return QDesktopServices::openUrl(address);
}

RunResult DesktopShell::RunAndWait(const std::string& program, const std::vector<std::string>& arguments,
                                   int timeoutSeconds) {
    RunResult result;
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);

    // On the heap: a program still running after a time-out is left to run,
    // and its QProcess goes when it ends.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QString::fromStdString(program));
    process->setArguments(args);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    process->start();
    if (!process->waitForStarted(-1)) {
        result.error = process->errorString().toStdString();
        delete process;
        return result;
    }
    result.started = true;

    bool ended = process->state() == QProcess::NotRunning;
    if (!ended) {
        if (QCoreApplication::instance()) {
            // A local loop that paints the caller's windows and runs its timers,
            // but takes no user input while the program runs.
            QEventLoop loop;
            QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
            QTimer timer;
            if (timeoutSeconds > 0) {
                timer.setSingleShot(true);
                QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
                timer.start(timeoutSeconds * 1000);
            }
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            process->waitForFinished(timeoutSeconds > 0 ? timeoutSeconds * 1000 : -1);
        }
        ended = process->state() == QProcess::NotRunning;
    }

    if (!ended) {
        result.timedOut = true;
        result.error = "the program was still running after " + std::to_string(timeoutSeconds) + " s";
        // Left to run: its QProcess goes when it ends (with an application)
        // or when the program itself ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return result;
    }
    if (process->exitStatus() == QProcess::NormalExit) {
        result.finished = true;
        result.exitCode = process->exitCode();
    } else {
        result.error = "the program ended abnormally";
    }
    delete process;
    return result;
}

}  // namespace zeph
