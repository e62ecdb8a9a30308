/*
 * Checks the blocking `eng::http::get` over real loopback sockets, and `percentEncode` on its own.
 * Each network test owns a `TestServer`, whose thread answers one connection at a time while the
 * test thread makes the requests. Expected answers must come back with an empty error and a quiet
 * log; failures must give an error text, no body and a log line. The two threads share the
 * listening socket and a stop flag, which ends every wait of the server.
 */
#include "engine/platform/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/log.h"

namespace {

// A tiny HTTP server on 127.0.0.1, one connection at a time, on its own thread:
//   /ok?...     200, the body echoes the request target
//   /missing    404 with a body
//   /moved      302 to /ok
//   /big        200 with a 64 KiB body
//   /silent     accepts, then never answers
class TestServer {
  public:
    // The zeroed address leaves the port at 0, so the kernel picks a free one and `getsockname`
    // reads it back. The thread starts last, when `listener_` is set and listening; a client that
    // connects earlier waits in the backlog.
    TestServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 8);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // The flag must be set before the join, or `serve` would never return. The socket is closed
    // only after the join, so the thread cannot poll a closed descriptor.
    ~TestServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    // Also true when the peer hung up, in which case the `recv` that follows returns 0 or less. A
    // time-out and a failed poll both give false.
    bool readable(int fd, int ms) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, ms) > 0;
    }
    void serve() {
        while (!stop_) {
            // The short wait lets the loop notice `stop_` about every 20 ms instead of blocking in
            // `accept`.
            if (!readable(listener_, 20)) continue;
            int c = accept(listener_, nullptr, nullptr);
            if (c >= 0) {
                handle(c);
                close(c);
            }
        }
    }
    void handle(int c) {
        std::string request;
        char buf[2048];
        // A request may arrive in pieces, so bytes are gathered until the blank line that ends the
        // headers.
        while (request.find("\r\n\r\n") == std::string::npos && !stop_) {
            if (!readable(c, 20)) continue;
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, static_cast<size_t>(n));
        }
        // The target lies between the first two spaces: in "GET /ok HTTP/1.1" `start` is 4 and the
        // target "/ok".
        size_t start = request.find(' ') + 1;
        std::string target = request.substr(start, request.find(' ', start) - start);
        if (target == "/silent") {
            // Hold the connection until the client gives up (or the test ends).
            while (!stop_) {
                if (readable(c, 20) && recv(c, buf, sizeof buf, 0) <= 0) return;
            }
            return;
        }
        std::string status = "200 OK", body = "got " + target, extra;
        if (target == "/missing") {
            status = "404 Not Found";
            body = "no such sheet";
        } else if (target == "/moved") {
            status = "302 Found";
            extra = "Location: /ok\r\n";
            body = "";
        } else if (target == "/big") {
            body.assign(65536, 'x');
        }
        std::string response = "HTTP/1.1 " + status +
                               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
                               extra + "Connection: close\r\n\r\n" + body;
        // Without MSG_NOSIGNAL, a client that has already hung up would end the whole test process
        // with SIGPIPE.
        send(c, response.data(), response.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The echoed "%20" shows that the target is sent as given, and the 302 with an empty body that
// redirects are not followed.
TEST(Http, AnswersFromALocalServer) {
    TestServer server;
    struct Case {
        const char* path;
        long status;
        const char* body;
        bool ok;
    };
    eng::log::LogCapture capture;
    for (const Case& c :
         {Case{"/ok?sheet=a%20b", 200, "got /ok?sheet=a%20b", true},
          Case{"/missing", 404, "no such sheet", false}, Case{"/moved", 302, "", false}}) {
        SCOPED_TRACE(c.path);
        eng::http::Response r = eng::http::get(server.url(c.path));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.ok(), c.ok);
    }
    EXPECT_TRUE(capture.lines().empty()) << "an answer, even a 404, is not a failure";
}

TEST(Http, FailuresComeBackWithAnErrorText) {
    TestServer server;
    // A port with nobody listening: bind one, note it, close it.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    close(s);

    eng::http::Options quick;
    // Must stay well below the 5 s bound checked in the loop.
    quick.totalTimeoutMs = 300;
    eng::http::Options small;
    // /big sends 65536 bytes, far past this limit.
    small.maxBodyBytes = 1000;
    struct Case {
        const char* name;
        std::string url;
        eng::http::Options options;
        const char* reason;  // a part of the error text that names the cause
    };
    // The reasons drop their first letter where its case may vary: "onnect" matches both "Connect"
    // and "connect".
    for (const Case& c : {Case{"refused", refused, {}, "onnect"},
                          Case{"timed out", server.url("/silent"), quick, "timed out"},
                          Case{"body too large", server.url("/big"), small, "larger than 1000"},
                          Case{"not http", "file:///etc/passwd", {}, "rotocol"}}) {
        SCOPED_TRACE(c.name);
        eng::log::LogCapture capture;
        auto start = std::chrono::steady_clock::now();
        eng::http::Response r = eng::http::get(c.url, c.options);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_EQ(r.body, "");
        EXPECT_TRUE(capture.containsError("HTTP GET " + c.url + " failed"));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

// Bytes are encoded one by one, so a two-byte UTF-8 letter gives two escapes, and a space gives
// "%20", not "+".
TEST(Http, PercentEncodesQueryValues) {
    EXPECT_EQ(eng::http::percentEncode("Sheet 1&x=y/z?#%+"), "Sheet%201%26x%3Dy%2Fz%3F%23%25%2B");
    EXPECT_EQ(eng::http::percentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(eng::http::percentEncode("\xc3\xa9\n"), "%C3%A9%0A");
    EXPECT_EQ(eng::http::percentEncode(""), "");
}

}  // namespace
