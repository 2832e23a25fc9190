/*
 * Checks that the curl-based report sender posts an error report over HTTP and returns false with
 * a message when the address is refused, the server answers with an error, or nobody listens. A
 * LoopbackServer accepts one connection on a free loopback port, reads one request on its own
 * thread, answers with a fixed status and keeps the raw bytes. Request joins that thread before
 * returning the bytes, so a test reads them only after the exchange is over. Sender options whose
 * first field is true accept a plain http address; default options accept only https.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/error_report.h"
#include "platform/curl_report_sender.h"

using namespace zeph;

namespace {

// A one-request HTTP server on 127.0.0.1: it reads one request, answers with
// `status` and stops. Every wait is bounded.
class LoopbackServer {
public:
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back, so
    // tests running at the same time never collide. The serving thread starts last, once port_ is
    // set, so the socket is already listening when the test sends.
    explicit LoopbackServer(int status) : status_(status) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // Joining before closing keeps Serve from polling a socket that is already closed; if Request
    // already ran, this joins the empty thread it left behind.
    ~LoopbackServer() {
        thread_.join();
        ::close(listen_);
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/reports"; }
    // The whole request as received (available after the client is done).
    std::string Request() {
        // A joined std::thread is no longer joinable, and joining it again in the destructor would
        // throw; the empty thread gives the destructor something to join. Reading request_ after
        // the join means the serving thread has finished writing it.
        thread_.join();
        thread_ = std::thread([] {});
        return request_;
    }

private:
    void Serve() {
        pollfd p{listen_, POLLIN, 0};
        // With no connection within 5 seconds, Serve returns without answering and request_ stays
        // empty.
        if (::poll(&p, 1, 5000) <= 0) return;
        int client = ::accept(listen_, nullptr, nullptr);
        if (client < 0) return;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::string data;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd c{client, POLLIN, 0};
            if (::poll(&c, 1, 200) <= 0) continue;
            char buffer[4096];
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
            // The request is complete once the blank line after the headers has arrived and the
            // body is as long as Content-Length says; 16 is the length of "Content-Length: ". For
            // example, headers ending at offset 100 with a length of 42 stop the loop at 146
            // bytes. With no such header the length is 0, so the headers alone are enough.
            auto end = data.find("\r\n\r\n");
            if (end == std::string::npos) continue;
            auto cl = data.find("Content-Length: ");
            std::size_t length = cl == std::string::npos ? 0 : std::stoul(data.substr(cl + 16));
            if (data.size() >= end + 4 + length) break;
        }
        request_ = data;
        // Content-Length and Connection: close tell the client where the answer ends; MSG_NOSIGNAL
        // turns a client that has already gone into a failed send rather than a SIGPIPE.
        std::string answer = "HTTP/1.1 " + std::to_string(status_) + " X\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(client);
    }

    int status_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string request_;
};

TEST(ReportSender, PostsTheReportToALoopbackServer) {
    LoopbackServer server(200);
    CurlReportSender sender(ReportSenderOptions{true, "", 5});
    const std::string body = ErrorReportText({13, "Type mismatch", "Tundo5"}, "Main", "/tmp/a b.pgt");
    std::string error;
    EXPECT_TRUE(sender.Send(server.Address(), "/errors/tundo5/07-03-2024 09.05.01.txt", body, error)) << error;
    std::string request = server.Request();
    // rfind at position 0 matches only at the start, so this is a starts-with check on the request
    // line.
    EXPECT_EQ(request.rfind("POST /reports HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("X-Report-Name: /errors/tundo5/07-03-2024 09.05.01.txt\r\n"), std::string::npos);
    EXPECT_NE(request.find("Content-Type: text/plain; charset=utf-8\r\n"), std::string::npos);
    EXPECT_EQ(request.substr(request.size() - body.size()), body);
    EXPECT_EQ(request.find("Authorization"), std::string::npos);
}

TEST(ReportSender, ARefusalIsReported) {
    LoopbackServer server(500);
    CurlReportSender sender(ReportSenderOptions{true, "", 5});
    std::string error;
    EXPECT_FALSE(sender.Send(server.Address(), "x", "body", error));
    EXPECT_NE(error.find("500"), std::string::npos);
    server.Request();
}

TEST(ReportSender, OnlyHttpsUnlessAllowed) {
    CurlReportSender sender;  // nothing is sent anywhere: the address is refused first
    std::string error;
    for (const char* address : {"http://127.0.0.1:9/x", "ftp://127.0.0.1/x", "file:///tmp/x", ""}) {
        error.clear();
        EXPECT_FALSE(sender.Send(address, "x", "body", error)) << address;
        EXPECT_NE(error.find("https://"), std::string::npos) << address;
    }
}

// The port was just free for this socket and is closed again before the send, so the connection is
// refused rather than accepted.
TEST(ReportSender, NobodyListeningIsAFailureNotAHang) {
    // Bind a port and close it again, so nothing listens there.
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    CurlReportSender sender(ReportSenderOptions{true, "", 3});
    std::string error;
    EXPECT_FALSE(sender.Send("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", "x", "b", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
