#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

#include "shared-windows/widgets/background_update_check.h"
#include "shared-windows/widgets/curl_text_fetcher.h"
#include "support/silent_server.h"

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

// A server that takes the connection and never answers holds a fetch until
// libcurl's time limit (10 s); the program's exit must not wait for it. Abort
// ends the transfer at once, from another thread, and every later fetch
// fails without touching the network.
TEST(CurlTextFetcherAbort, EndsAFetchHeldByASilentServerAtOnce) {
    zeph::testing::SilentServer server;
    CurlTextFetcher fetcher;
    std::atomic<bool> returned{false};
    bool fetched = true;
    std::chrono::steady_clock::time_point end;
    std::thread worker([&] {
        std::string body;
        fetched = fetcher.Fetch(server.Address() + "/lastversion.txt", body);
        end = std::chrono::steady_clock::now();
        returned = true;
    });
    // Connected, and waiting for an answer that never comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Spoken(); }, 5000));
    QTest::qWait(100);
    EXPECT_FALSE(returned);
    const auto start = std::chrono::steady_clock::now();
    fetcher.Abort();
    worker.join();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count();
    // The transfer ends at once (its clean-up takes a few hundred
    // milliseconds in a sanitized build); the bound only guards against
    // waiting out the time limit on a loaded machine.
    EXPECT_LT(ms, 3000) << ms << " ms";
    RecordProperty("abort_ms", static_cast<int>(ms));
    EXPECT_FALSE(fetched);
    std::string body;
    EXPECT_FALSE(fetcher.Fetch(server.Address() + "/lastversion.txt", body));
    EXPECT_EQ(server.Accepted(), 1);
}

// Going away while the fetch is held by a silent server aborts it: the
// owner's destruction (the program's exit) does not wait for the network.
TEST(BackgroundUpdateCheck, DestroyedWhileASilentServerHoldsTheFetchEndsAtOnce) {
    zeph::testing::SilentServer server;
    CurlTextFetcher fetcher;
    bool answered = false;
    auto check = std::make_unique<BackgroundUpdateCheck>();
    ASSERT_TRUE(check->Start(fetcher, server.Address() + "/lastversion.txt",
                             [&](bool, const std::string&) { answered = true; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Spoken(); }, 5000));
    const auto start = std::chrono::steady_clock::now();
    check.reset();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(ms, 3000) << ms << " ms";
    RecordProperty("abort_ms", static_cast<int>(ms));
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

}  // namespace
