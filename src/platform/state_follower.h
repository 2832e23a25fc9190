#pragma once
// Windows that show plain state which other code changes (the models, other
// windows) bring themselves up to date here instead of polling it on a
// timer. Once the event loop has handled something that may have changed the
// state (input, a command, a timer or a queued call) and is about to wait for
// more, every registered mirror runs once. With nothing happening nothing
// runs, so an untouched program does not wake.
#include <QObject>
#include <functional>
#include <vector>

namespace zeph {

class StateFollower : public QObject {
public:
    // The one follower of the application, made on first use.
    static StateFollower& Instance();

    // Runs `mirror` after every batch of events that may have changed the
    // state, for as long as `owner` lives.
    void Follow(QObject* owner, std::function<void()> mirror);
    // Marks the state as changed by a way that brings no event.
    void Changed() { pending_ = true; }
    // Runs every mirror now if something may have changed.
    void RunPending();
    // How many times the mirrors ran, for tests.
    int Runs() const { return runs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StateFollower();
    void Forget(QObject* owner);

    struct Entry {
        QObject* owner;
        std::function<void()> mirror;
    };
    std::vector<Entry> entries_;
    bool pending_ = false;
    bool running_ = false;
    int runs_ = 0;
};

}  // namespace zeph
