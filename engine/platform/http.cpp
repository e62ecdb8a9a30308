#include "engine/platform/http.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <mutex>
#endif

#include "engine/platform/log.h"

namespace eng::http {

// The page fetches through the browser instead (http_browser.cpp); both share the encoder.
#ifndef __EMSCRIPTEN__

namespace {
struct Sink {
    std::string* body;
    size_t max;
    bool overflow = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body->size() + n > sink->max) {
        sink->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, n);
    return n;
}

void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// Sets a request up the way every GET goes: redirects off, http(s) only, time-outs on,
/// the body into `sink`, the error text into `errorText`.
void configure(CURL* curl, const std::string& url, const Options& options, Sink& sink,
               char* errorText) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
}

/// Fills in the status and the failure, if any, once curl is done with the request.
void finish(CURL* curl, CURLcode code, const Sink& sink, const char* errorText,
            const std::string& url, const Options& options, Response& r) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    if (sink.overflow) {
        r.error = "response larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    if (!r.error.empty()) {
        r.body.clear();
        log::error("HTTP GET " + url + " failed: " + r.error);
    }
}

const char* kCannotStart = "could not start a request";
}  // namespace

Response get(const std::string& url, const Options& options) {
    globalInit();
    Response r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = kCannotStart;
        log::error("HTTP GET " + url + " failed: " + r.error);
        return r;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&r.body, options.maxBodyBytes};
    configure(curl, url, options, sink, errorText);
    CURLcode code = curl_easy_perform(curl);
    finish(curl, code, sink, errorText, url, options, r);
    curl_easy_cleanup(curl);
    return r;
}

// ---- Downloads ----

struct Downloads::Transfer {
    CURL* curl = nullptr;
    std::string url;
    Options options;
    Response response;
    Sink sink{&response.body, 0};
    char errorText[CURL_ERROR_SIZE] = {};
    Done done;
};

Downloads::Downloads() {
    globalInit();
    multi_ = curl_multi_init();
}

Downloads::~Downloads() {
    for (auto& t : running_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->curl);
        curl_easy_cleanup(t->curl);
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void Downloads::start(const std::string& url, Done done, const Options& options) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->options = options;
    t->sink.max = options.maxBodyBytes;
    t->done = std::move(done);
    t->curl = multi_ ? curl_easy_init() : nullptr;
    if (!t->curl) {
        log::error("HTTP GET " + url + " failed: " + kCannotStart);
        fail(kCannotStart, std::move(t->done));
        return;
    }
    configure(t->curl, url, options, t->sink, t->errorText);
    curl_easy_setopt(t->curl, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), t->curl) != CURLM_OK) {
        curl_easy_cleanup(t->curl);
        log::error("HTTP GET " + url + " failed: " + kCannotStart);
        fail(kCannotStart, std::move(t->done));
        return;
    }
    running_.push_back(std::move(t));
}

void Downloads::fail(std::string error, Done done) {
    Response r;
    r.error = std::move(error);
    due_.emplace_back(std::move(r), std::move(done));
}

void Downloads::update() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (multi && !running_.empty()) {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            finish(t->curl, m->data.result, t->sink, t->errorText, t->url, t->options,
                   t->response);
            curl_multi_remove_handle(multi, t->curl);
            curl_easy_cleanup(t->curl);
            due_.emplace_back(std::move(t->response), std::move(t->done));
            std::erase_if(running_, [t](const auto& r) { return r.get() == t; });
        }
    }
    // Requests a callback starts are answered at a later update.
    std::vector<std::pair<Response, Done>> due;
    due.swap(due_);
    for (auto& [response, done] : due)
        if (done) done(response);
}

size_t Downloads::pending() const {
    return running_.size() + due_.size();
}
#endif

std::string percentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace eng::http
