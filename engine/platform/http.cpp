#include "engine/platform/http.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#endif

#include "engine/platform/log.h"

namespace eng::http {

// The page fetches through the browser instead (http_browser.cpp); both share the encoder.
#ifndef __EMSCRIPTEN__

namespace {

/// libcurl, opened the first time a request is made: most runs never download, and the
/// library with its TLS and directory chain costs every start milliseconds to map and bind.
/// The functions are the system library's own, found by name; every call goes through here.
struct Curl {
    bool loaded = false;
    std::string error;  // why the library could not be used, when it could not
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    void (*easy_cleanup)(CURL*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_cleanup)(CURLM*);
};

template <typename F>
bool bind(void* lib, const char* name, F& out, std::string& error) {
    void* symbol = dlsym(lib, name);
    if (!symbol) {
        if (error.empty()) error = std::string("libcurl has no ") + name;
        return false;
    }
    out = reinterpret_cast<F>(symbol);
    return true;
}

/// The library, loaded and initialised once; `loaded` false (with `error`) when the system
/// has none, and then every request fails as one that could not start.
const Curl& lib() {
    static const Curl loaded = [] {
        Curl c{};
        void* handle = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!handle) {
            c.error = "libcurl cannot be loaded";
            return c;
        }
        // Kept open for the rest of the run: transfers may be alive until the end.
        bool ok = bind(handle, "curl_global_init", c.global_init, c.error);
        ok = bind(handle, "curl_easy_init", c.easy_init, c.error) && ok;
        ok = bind(handle, "curl_easy_setopt", c.easy_setopt, c.error) && ok;
        ok = bind(handle, "curl_easy_perform", c.easy_perform, c.error) && ok;
        ok = bind(handle, "curl_easy_getinfo", c.easy_getinfo, c.error) && ok;
        ok = bind(handle, "curl_easy_strerror", c.easy_strerror, c.error) && ok;
        ok = bind(handle, "curl_easy_cleanup", c.easy_cleanup, c.error) && ok;
        ok = bind(handle, "curl_multi_init", c.multi_init, c.error) && ok;
        ok = bind(handle, "curl_multi_add_handle", c.multi_add_handle, c.error) && ok;
        ok = bind(handle, "curl_multi_remove_handle", c.multi_remove_handle, c.error) && ok;
        ok = bind(handle, "curl_multi_perform", c.multi_perform, c.error) && ok;
        ok = bind(handle, "curl_multi_info_read", c.multi_info_read, c.error) && ok;
        ok = bind(handle, "curl_multi_cleanup", c.multi_cleanup, c.error) && ok;
        if (ok && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            c.error = "libcurl could not be initialised";
            ok = false;
        }
        c.loaded = ok;
        return c;
    }();
    return loaded;
}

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

/// Sets a request up the way every GET goes: redirects off, http(s) only, time-outs on,
/// the body into `sink`, the error text into `errorText`.
void configure(CURL* curl, const std::string& url, const Options& options, Sink& sink,
               char* errorText) {
    lib().easy_setopt(curl, CURLOPT_URL, url.c_str());
    lib().easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    lib().easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    lib().easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    lib().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib().easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    lib().easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    lib().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
}

/// Fills in the status and the failure, if any, once curl is done with the request.
void finish(CURL* curl, CURLcode code, const Sink& sink, const char* errorText,
            const std::string& url, const Options& options, Response& r) {
    lib().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    if (sink.overflow) {
        r.error = "response larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = errorText[0] ? errorText : lib().easy_strerror(code);
    }
    if (!r.error.empty()) {
        r.body.clear();
        log::error("HTTP GET " + url + " failed: " + r.error);
    }
}

const char* kCannotStart = "could not start a request";

/// Why no request can start at all, logged with the failure; "" when the library is there.
std::string missingLibrary() {
    return lib().loaded ? "" : " (" + lib().error + ")";
}
}  // namespace

Response get(const std::string& url, const Options& options) {
    Response r;
    CURL* curl = lib().loaded ? lib().easy_init() : nullptr;
    if (!curl) {
        r.error = kCannotStart;
        log::error("HTTP GET " + url + " failed: " + r.error + missingLibrary());
        return r;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    Sink sink{&r.body, options.maxBodyBytes};
    configure(curl, url, options, sink, errorText);
    CURLcode code = lib().easy_perform(curl);
    finish(curl, code, sink, errorText, url, options, r);
    lib().easy_cleanup(curl);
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

// The library is opened by the first request, not by the service.
Downloads::Downloads() = default;

Downloads::~Downloads() {
    for (auto& t : running_) {
        lib().multi_remove_handle(static_cast<CURLM*>(multi_), t->curl);
        lib().easy_cleanup(t->curl);
    }
    if (multi_) lib().multi_cleanup(static_cast<CURLM*>(multi_));
}

void Downloads::start(const std::string& url, Done done, const Options& options) {
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->options = options;
    t->sink.max = options.maxBodyBytes;
    t->done = std::move(done);
    if (!multi_ && lib().loaded) multi_ = lib().multi_init();
    t->curl = multi_ ? lib().easy_init() : nullptr;
    if (!t->curl) {
        log::error("HTTP GET " + url + " failed: " + kCannotStart + missingLibrary());
        fail(kCannotStart, std::move(t->done));
        return;
    }
    configure(t->curl, url, options, t->sink, t->errorText);
    lib().easy_setopt(t->curl, CURLOPT_PRIVATE, t.get());
    if (lib().multi_add_handle(static_cast<CURLM*>(multi_), t->curl) != CURLM_OK) {
        lib().easy_cleanup(t->curl);
        log::error("HTTP GET " + url + " failed: " + kCannotStart);
        fail(kCannotStart, std::move(t->done));
        return;
    }
    running_.push_back(std::move(t));
}

void Downloads::update() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (multi && !running_.empty()) {
        int stillRunning = 0;
        lib().multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* m = lib().multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            lib().easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            finish(t->curl, m->data.result, t->sink, t->errorText, t->url, t->options,
                   t->response);
            lib().multi_remove_handle(multi, t->curl);
            lib().easy_cleanup(t->curl);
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
