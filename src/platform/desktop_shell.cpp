#include "platform/desktop_shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace zeph {

bool DesktopShell::OpenLocalFile(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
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
