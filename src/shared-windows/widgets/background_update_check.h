#pragma once
// Runs the update check's fetch on a worker thread, so that a slow or silent
// server never holds up the windows. The outcome is handed back to the
// thread that owns this object through a queued call; only there are
// windows and settings touched.
#include <QObject>
#include <functional>
#include <string>

#include "shared-windows/widgets/update_check.h"

class QThread;

namespace zeph {

class BackgroundUpdateCheck : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(bool fetched, const std::string& body)>;

    explicit BackgroundUpdateCheck(QObject* parent = nullptr);
    // Aborts a fetch still running (TextFetcher::Abort) and waits for its
    // worker, so that the program's exit never waits on the network.
    ~BackgroundUpdateCheck() override;

    // Starts fetching `address` with `fetcher`, which must outlive this
    // object, and returns at once; `done` runs later on this object's thread.
    // Nothing starts (false) for an empty address or while a fetch runs.
    bool Start(TextFetcher& fetcher, const std::string& address, Done done);
    bool Running() const;

private:
    QThread* thread_ = nullptr;
    TextFetcher* fetcher_ = nullptr;  // of the last fetch started
};

}  // namespace zeph
