#include "shared-windows/widgets/background_update_check.h"

#include <QThread>

namespace zeph {

BackgroundUpdateCheck::BackgroundUpdateCheck(QObject* parent) : QObject(parent) {}

BackgroundUpdateCheck::~BackgroundUpdateCheck() {
    if (!thread_) return;
    if (fetcher_ && !thread_->isFinished()) fetcher_->Abort();
    thread_->wait();
    delete thread_;
}

bool BackgroundUpdateCheck::Start(TextFetcher& fetcher, const std::string& address, Done done) {
    if (address.empty() || Running()) return false;
    if (thread_) {
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
    fetcher_ = &fetcher;
    thread_ = QThread::create([this, &fetcher, address, done = std::move(done)] {
        std::string body;
        bool fetched = false;
        try {
            fetched = fetcher.Fetch(address, body);
        } catch (...) {
            fetched = false;  // a failed fetch ends the check silently
        }
        // This object outlives the thread (its destructor waits), and a call
        // still queued when it goes is dropped with it.
        QMetaObject::invokeMethod(
            this, [done, fetched, body = std::move(body)] { done(fetched, body); }, Qt::QueuedConnection);
    });
    thread_->start();
    return true;
}

bool BackgroundUpdateCheck::Running() const { return thread_ && !thread_->isFinished(); }

}  // namespace zeph
