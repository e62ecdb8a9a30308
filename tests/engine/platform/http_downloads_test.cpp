// Downloads running beside a loop against a server on 127.0.0.1: answers come from
// `update`, never from `start`; a silent server holds up only its own request until the
// time-out; requests still running when the service goes are dropped without a call.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/platform/http.h"
#include "engine/platform/log.h"
#include "tests/fixtures/net/local_server.h"

namespace {

using eng::http::Downloads;
using eng::http::Response;
using Clock = std::chrono::steady_clock;

/// Updates `d` every 5 ms until `until` holds or 5 s have passed; true when it held.
template <class F>
bool updateUntil(Downloads& d, F until) {
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (!until() && Clock::now() < end) {
        d.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return until();
}

TEST(Downloads, TwoAtOnceEachAnsweredByUpdateInTheOrderTheyFinish) {
    nettest::LocalServer server({{"/a", {200, "first"}}, {"/silent", {200, "", true}}});
    eng::log::LogCapture log;
    Downloads d;
    std::vector<std::string> order;
    std::optional<Response> a, silent, missing;
    eng::http::Options quick;
    quick.totalTimeoutMs = 600;
    auto keep = [&](std::optional<Response>& into, const char* name) {
        return [&into, &order, name](const Response& r) {
            into = r;
            order.push_back(name);
        };
    };
    d.start(server.host() + "/silent", keep(silent, "silent"), quick);
    d.start(server.host() + "/a", keep(a, "a"));
    d.start(server.host() + "/nothing", keep(missing, "404"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(order.empty()) << "answered without an update";
    EXPECT_EQ(d.pending(), 3u);

    ASSERT_TRUE(updateUntil(d, [&] { return a && missing; }));
    EXPECT_FALSE(silent) << "the silent server held up the others";
    EXPECT_EQ(d.pending(), 1u);
    EXPECT_TRUE(a->ok());
    EXPECT_EQ(a->body, "first");
    // An error status is an answer, not a failure of the download.
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->error, "");
    EXPECT_FALSE(missing->ok());

    const auto waited = Clock::now();
    ASSERT_TRUE(updateUntil(d, [&] { return silent.has_value(); }));
    EXPECT_LT(Clock::now() - waited, std::chrono::seconds(3));
    EXPECT_FALSE(silent->ok());
    EXPECT_NE(silent->error.find("timed out"), std::string::npos) << silent->error;
    EXPECT_EQ(silent->body, "");
    EXPECT_TRUE(log.containsError("HTTP GET " + server.host() + "/silent failed"));
    EXPECT_EQ(order.back(), "silent");
    EXPECT_EQ(d.pending(), 0u);
}

TEST(Downloads, ARequestStartedFromACallbackIsAnsweredAtALaterUpdate) {
    nettest::LocalServer server({{"/a", {200, "one"}}, {"/b", {200, "two"}}});
    Downloads d;
    std::vector<std::string> bodies;
    int updatesAfterA = -1;
    d.start(server.host() + "/a", [&](const Response& r) {
        bodies.push_back(r.body);
        updatesAfterA = 0;
        d.start(server.host() + "/b", [&](const Response& r2) { bodies.push_back(r2.body); });
        // A request refused before it began is answered later too, never in the call.
        d.fail("no address", [&](const Response& r3) { bodies.push_back(r3.error); });
    });
    ASSERT_TRUE(updateUntil(d, [&] {
        if (updatesAfterA >= 0) ++updatesAfterA;
        return bodies.size() == 3;
    }));
    EXPECT_GE(updatesAfterA, 2);
    EXPECT_EQ(bodies.front(), "one");
    EXPECT_EQ(bodies[1], "no address") << "the refusal is due at the very next update";
    EXPECT_EQ(bodies[2], "two");
}

TEST(Downloads, RequestsStillRunningWhenTheServiceGoesAreDroppedWithoutACall) {
    nettest::LocalServer server({{"/silent", {200, "", true}}});
    bool called = false;
    auto d = std::make_unique<Downloads>();
    d->start(server.host() + "/silent", [&](const Response&) { called = true; });
    // Under way: the server holds the request and never answers.
    ASSERT_TRUE(updateUntil(*d, [&] { return !server.targets().empty(); }));
    d->fail("never delivered", [&](const Response&) { called = true; });
    const auto start = Clock::now();
    d.reset();
    EXPECT_FALSE(called);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "the service waited for its request";
}

}  // namespace
