#pragma once
// A disk that takes no more bytes, for the lifetime of the guard: every write
// past `room` bytes of a file fails, as on a full disk, although with the
// system's "file too large" in place of "no space left". No privileges are
// needed. The signal such a write raises is ignored meanwhile.
#include <signal.h>
#include <sys/resource.h>

#include <stdexcept>

namespace zeph::testing {

class FullDisk {
public:
    explicit FullDisk(rlim_t room = 0) {
        if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0) throw std::runtime_error("getrlimit failed");
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = room;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit previous_{};
    sighandler_t previousSignal_ = SIG_DFL;
};

}  // namespace zeph::testing
