#pragma once
/// HTTP GET over libcurl: time-outs always on, redirects never followed, only http and
/// https, the body capped in size. `get` waits for the answer; `Downloads` runs requests
/// while the caller goes on with its frames.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::http {

struct Options {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    size_t maxBodyBytes = size_t{8} << 20;
};

struct Response {
    long status = 0;    ///< the HTTP status; 0 when no response arrived
    std::string body;   ///< the response body (also for error statuses)
    std::string error;  ///< why the request did not complete; empty when it did

    /// Completed with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// GETs `url` and waits for the answer. Failures (refused, timed out, body too large,
/// another scheme) come back with `error` set and are logged.
Response get(const std::string& url, const Options& options = {});

/// GETs that run alongside a loop, without threads: `start` only sets a request going,
/// and `update` (once a frame) moves every transfer on without waiting and calls `done` of
/// each request that finished, in the order they finished, never from inside `start`.
/// The answers, failures included, are those of `get`. Requests still running when the
/// service goes are dropped without a call.
class Downloads {
  public:
    using Done = std::function<void(const Response&)>;

    Downloads();
    ~Downloads();
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;

    void start(const std::string& url, Done done, const Options& options = {});
    /// Answers `done` with a failure at the next `update`, for a request its caller
    /// found impossible before it began.
    void fail(std::string error, Done done) {
        Response r;
        r.error = std::move(error);
        due_.emplace_back(std::move(r), std::move(done));
    }
    void update();
    /// Requests started and not yet answered.
    size_t pending() const;

  private:
    struct Transfer;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> running_;
    std::vector<std::pair<Response, Done>> due_;
};

/// Percent-encodes a query value: every byte except the unreserved ones
/// (A-Z a-z 0-9 - . _ ~) becomes %XX.
std::string percentEncode(std::string_view value);

}  // namespace eng::http
