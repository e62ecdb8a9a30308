// HTTP GET in the page, through the browser's fetch. The answers are those of the native
// client (status, body, error text, the size cap, http and https only), with the browser's
// own rules on top: it follows redirects itself and answers only what the other site's
// cross-origin policy lets the page read. A page may not wait for the network, so `get`
// refuses; `Downloads` runs as the frames go on.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/http.h"
#include "engine/platform/log.h"

namespace eng::http {

namespace {
bool webScheme(const std::string& url) {
    auto starts = [&](const char* scheme) {
        const size_t n = std::strlen(scheme);
        return url.size() > n && std::equal(scheme, scheme + n, url.begin(), [](char a, char b) {
                   return a == (b | 0x20);
               });
    };
    return starts("http://") || starts("https://");
}

Response failed(const std::string& url, std::string error) {
    Response r;
    r.error = std::move(error);
    log::error("HTTP GET " + url + " failed: " + r.error);
    return r;
}
}  // namespace

Response get(const std::string& url, const Options&) {
    return failed(url, "the page cannot wait for an answer; it downloads alongside its frames");
}

struct Downloads::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    std::string url;
    Options options;
    Done done;
    uint64_t finished = 0;  // when it finished, in finishing order; 0 while it runs
    Response response;
};

Downloads::Downloads() = default;

Downloads::~Downloads() {
    (void)multi_;  // the native client's; the browser keeps its requests itself
    for (auto& t : running_)
        if (t->fetch) emscripten_fetch_close(t->fetch);  // cancels: no callback follows
}

void Downloads::start(const std::string& url, Done done, const Options& options) {
    if (!webScheme(url)) {
        failed(url, "only http and https addresses are fetched");
        fail("only http and https addresses are fetched", std::move(done));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->url = url;
    t->options = options;
    t->done = std::move(done);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, options.totalTimeoutMs));
    attr.userData = t.get();
    attr.onsuccess = attr.onerror = [](emscripten_fetch_t* f) {
        static uint64_t finishing = 0;
        auto* t = static_cast<Transfer*>(f->userData);
        t->finished = ++finishing;
        t->response.status = f->status;
        if (f->numBytes > t->options.maxBodyBytes)
            t->response = failed(t->url, "the answer is larger than " +
                                             std::to_string(t->options.maxBodyBytes) + " bytes");
        else if (f->status == 0)
            t->response = failed(t->url, "no answer (the network failed, the time ran out or "
                                         "the site does not let this page read it)");
        else
            t->response.body.assign(f->data, static_cast<size_t>(f->numBytes));
        emscripten_fetch_close(f);
        t->fetch = nullptr;
    };
    t->fetch = emscripten_fetch(&attr, url.c_str());
    running_.push_back(std::move(t));
}

void Downloads::update() {
    std::vector<Transfer*> finished;
    for (auto& t : running_)
        if (t->finished) finished.push_back(t.get());
    std::sort(finished.begin(), finished.end(),
              [](const Transfer* a, const Transfer* b) { return a->finished < b->finished; });
    for (Transfer* t : finished) due_.emplace_back(std::move(t->response), std::move(t->done));
    std::erase_if(running_, [](const auto& t) { return t->finished != 0; });
    // Requests a callback starts are answered at a later update.
    std::vector<std::pair<Response, Done>> due;
    due.swap(due_);
    for (auto& [response, done] : due)
        if (done) done(response);
}

size_t Downloads::pending() const {
    return running_.size() + due_.size();
}

}  // namespace eng::http
#endif
