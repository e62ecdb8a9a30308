// The remote table reader against a server on 127.0.0.1, answered on the scene's loop.
#include "progression/read_excel_online.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/platform/log.h"
#include "tests/fixtures/net/local_server.h"

namespace {

using Rows = std::vector<ReadExcelOnline::Row>;

TEST(ReadExcelOnline, ParsesLinesAndCells) {
    eng::log::LogCapture quiet;
    struct Case {
        const char* name;
        const char* text;
        Rows rows;
    };
    // A line feed at the very end still opens one more row with a single empty cell, so "a\n"
    // gives {"a"} and {""}. Quoting does not protect the end marker: a quoted "End" stops the
    // table too.
    const Case cases[] = {
        {"stops at End", "a,b\nc,d\nEnd,x\ne,f", {{"a", "b"}, {"c", "d"}}},
        {"CR LF as LF", "a,b\r\nc,d\r\nEnd\r\n", {{"a", "b"}, {"c", "d"}}},
        {"empty lines and cells", "a,,b\n\nc,", {{"a", "", "b"}, {""}, {"c", ""}}},
        {"line feed at the end", "a\n", {{"a"}, {""}}},
        {"quoted cells", "\"a,b\",\"say \"\"hi\"\"\",c\n\"End\",\"x\"", {{"a,b", "say \"hi\"", "c"}}},
        {"a line feed inside quotes", "\"two\nlines\",x\ny", {{"two\nlines", "x"}, {"y"}}},
        {"a quote inside a cell is kept", "a\"b,c", {{"a\"b", "c"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadExcelOnline::parse(c.text), c.rows) << c.name;
}

class Remote : public ::testing::Test {
  protected:
    /// Frames of the scene until the callback has come (at most 5 s of waiting).
    template <class T>
    void await(const std::optional<T>& result) {
        // The steady clock keeps a change of system time from stretching or cutting the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!result && std::chrono::steady_clock::now() < end) {
            // The answer is delivered by the scene's frames, so sleeping alone would not bring it.
            scene.frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(result) << "no answer within 5 s";
    }
    eng::log::LogCapture log;
    eng::Scene scene;
};

TEST_F(Remote, GetsTheSheetsRowsOnTheLoop) {
    // The id "ab/c?d" and the sheet "Sheet 1&x" must arrive percent-encoded: a raw slash, question
    // mark or ampersand would change where the path, the query or the sheet's value ends.
    const std::string target = "/spreadsheets/d/ab%2Fc%3Fd/gviz/tq?tqx=out:csv&sheet=Sheet%201%26x";
    nettest::LocalServer server({{target, {200, "\"id\",\"hp\"\r\n\"1\",\"30\"\r\nEnd\r\nignored"}}});
    // The extra slash after the host must not reach the request, since the recorded target is
    // compared exactly and begins with one slash.
    RemoteTables::of(scene).setHost(server.host() + "/");
    std::optional<ReadExcelOnline::Table> got;
    ReadExcelOnline::GetTable(scene, "ab/c?d", "Sheet 1&x",
                              [&](const ReadExcelOnline::Table& t) { got = t; });
    // The server gets time to answer while no frame runs, so an empty result here shows that the
    // callback waits for the loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(got) << "answered inside the call";
    scene.setTimeScale(0);  // a paused game still gets its answers
    await(got);
    EXPECT_EQ(server.targets(), std::vector<std::string>{target});
    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->rows, (Rows{{"id", "hp"}, {"1", "30"}}));
    EXPECT_TRUE(log.contains("End"));
}

TEST_F(Remote, FailuresAreNeverAnEmptyTable) {
    nettest::LocalServer server({{"/spreadsheets/d/x/gviz/tq?tqx=out:csv&sheet=empty", {200, ""}},
                                 {"/spreadsheets/d/x/gviz/tq?tqx=out:csv&sheet=silent",
                                  {200, "", true}}});
    struct Case {
        const char* sheet;
        std::string host;
        const char* reason;
    };
    // The server has no route for "missing", hence 404. The last case reuses that sheet with an
    // empty host, so its reason has to come from the missing setting and not from a reply.
    for (const Case& c : {Case{"missing", server.host(), "answered 404"},
                          Case{"silent", server.host(), "timed out"},
                          Case{"empty", server.host(), "empty"},
                          Case{"missing", "", "no spreadsheet host is set"}}) {
        SCOPED_TRACE(c.sheet + std::string(" on \"") + c.host + "\"");
        RemoteTables& service = RemoteTables::of(scene);
        service.setHost(c.host);
        // Far below the 5 s that await() allows, so the silent route ends as a reported timeout
        // rather than as a failed wait.
        service.options.totalTimeoutMs = 300;
        std::optional<ReadExcelOnline::Table> got;
        int calls = 0;
        ReadExcelOnline::GetTable(scene, "x", c.sheet, [&](const ReadExcelOnline::Table& t) {
            got = t;
            ++calls;
        });
        await(got);
        // Further frames after the answer would bring out a second callback, which the count below
        // would catch.
        for (int i = 0; i < 5; ++i) scene.frame(0.02f);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(got->ok());
        EXPECT_TRUE(got->rows.empty());
        EXPECT_NE(got->error.find(c.reason), std::string::npos) << got->error;
        EXPECT_TRUE(log.containsError(c.reason));
    }
}

}  // namespace
