#pragma once
// A server on the loopback address that accepts connections and never
// answers: what a hung update server looks like to the program. It listens
// on 127.0.0.1 only, on a port the system picks.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zeph::testing {

class SilentServer {
public:
    SilentServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(listener_);
            throw std::runtime_error("cannot listen on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Accept(); });
    }
    ~SilentServer() {
        stop_ = true;
        thread_.join();
        for (int c : connections_) ::close(c);
        ::close(listener_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return port_; }
    // "https://127.0.0.1:PORT"
    std::string Address() const { return "https://127.0.0.1:" + std::to_string(port_); }
    // Connections accepted so far.
    int Accepted() const { return accepted_; }
    // True once a client has sent its first bytes (for https, its hello):
    // from then on it waits for an answer.
    bool Spoken() const { return spoken_; }

private:
    void Accept() {
        std::vector<int> quiet;  // accepted, nothing received yet
        while (!stop_) {
            std::vector<pollfd> watched{{listener_, POLLIN, 0}};
            for (int c : quiet) watched.push_back({c, POLLIN, 0});
            if (::poll(watched.data(), watched.size(), 20) <= 0) continue;
            for (std::size_t i = 1; i < watched.size(); ++i) {
                if (!(watched[i].revents & POLLIN)) continue;
                spoken_ = true;  // what was sent is never read
                std::erase(quiet, watched[i].fd);
            }
            if (!(watched[0].revents & POLLIN)) continue;
            const int c = ::accept(listener_, nullptr, nullptr);
            if (c < 0) continue;
            connections_.push_back(c);  // held open, never answered
            quiet.push_back(c);
            ++accepted_;
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::atomic<bool> spoken_{false};
    std::vector<int> connections_;
    std::thread thread_;
};

}  // namespace zeph::testing
