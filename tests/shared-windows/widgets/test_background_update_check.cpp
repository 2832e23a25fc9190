#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "shared-windows/widgets/background_update_check.h"

using namespace zeph;

namespace {

class WaitingFetcher : public TextFetcher {
public:
    std::atomic<bool> hold{true};
    std::atomic<int> calls{0};
    std::atomic<QThread*> thread{nullptr};
    bool Fetch(const std::string& url, std::string& body) override {
        thread = QThread::currentThread();
        ++calls;
        while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        body = "fetched " + url;
        return true;
    }
};

TEST(BackgroundUpdateCheck, FetchesOnAWorkerAndAnswersOnTheOwnersThread) {
    WaitingFetcher fetcher;
    BackgroundUpdateCheck check;
    int answers = 0;
    QThread* answeredOn = nullptr;
    std::string received;
    ASSERT_TRUE(check.Start(fetcher, "https://updates.example.org/v.txt", [&](bool fetched, const std::string& body) {
        ++answers;
        answeredOn = QThread::currentThread();
        EXPECT_TRUE(fetched);
        received = body;
    }));
    // Start returned while the fetch is still waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetcher.calls == 1; }, 5000));
    EXPECT_TRUE(check.Running());
    EXPECT_FALSE(check.Start(fetcher, "https://updates.example.org/v.txt", [](bool, const std::string&) {}));
    EXPECT_EQ(answers, 0);
    fetcher.hold = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers == 1; }, 5000));
    EXPECT_NE(fetcher.thread.load(), QThread::currentThread());
    EXPECT_EQ(answeredOn, QThread::currentThread());
    EXPECT_EQ(received, "fetched https://updates.example.org/v.txt");
}

TEST(BackgroundUpdateCheck, NoAddressStartsNothing) {
    WaitingFetcher fetcher;
    BackgroundUpdateCheck check;
    EXPECT_FALSE(check.Start(fetcher, "", [](bool, const std::string&) { ADD_FAILURE(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(fetcher.calls, 0);
    EXPECT_FALSE(check.Running());
}

// Going away while a fetch still runs waits for it and drops its answer.
TEST(BackgroundUpdateCheck, DestroyedWhileFetchingDropsTheAnswer) {
    WaitingFetcher fetcher;
    bool answered = false;
    {
        BackgroundUpdateCheck check;
        ASSERT_TRUE(check.Start(fetcher, "https://x.example.org/v.txt", [&](bool, const std::string&) { answered = true; }));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fetcher.calls == 1; }, 5000));
        fetcher.hold = false;
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

}  // namespace
