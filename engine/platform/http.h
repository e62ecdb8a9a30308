#pragma once
/// Blocking HTTP GET over libcurl: time-outs always on, redirects never followed, only
/// http and https, the body capped in size.
#include <cstddef>
#include <string>
#include <string_view>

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

/// Percent-encodes a query value: every byte except the unreserved ones
/// (A-Z a-z 0-9 - . _ ~) becomes %XX.
std::string percentEncode(std::string_view value);

}  // namespace eng::http
