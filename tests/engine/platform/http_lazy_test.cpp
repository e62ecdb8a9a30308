// libcurl is opened by the first request and never before: a run that downloads nothing
// (every start of the game without the spreadsheet tool) maps none of its library chain.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/platform/http.h"
#include "engine/platform/log.h"
#include "tests/fixtures/net/local_server.h"

namespace {

bool curlMapped() {
    for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4"})
        if (void* h = dlopen(name, RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(h);
            return true;
        }
    return false;
}

/// Exit code of the fresh process: 0 when every step held, else the step that failed.
int lazyStepsInAFreshProcess() {
    if (curlMapped()) return 1;  // the program itself links it
    {
        eng::log::LogCapture quiet;
        eng::http::Downloads d;
        bool answered = false;
        d.fail("refused by its caller", [&](const eng::http::Response&) { answered = true; });
        d.update();
        if (!answered) return 2;
        if (curlMapped()) return 3;  // the service or a failure it never sent opened it
    }
    nettest::LocalServer server({{"/a", {200, "first"}}});
    const eng::http::Response r = eng::http::get(server.host() + "/a");
    if (!r.ok() || r.body != "first") return 4;
    return curlMapped() ? 0 : 5;
}

TEST(HttpLibrary, OpenedByTheFirstRequestOnly) {
    // A re-run of this test alone: other tests of the binary may have opened it already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(_exit(lazyStepsInAFreshProcess()), testing::ExitedWithCode(0), "");
}

}  // namespace
