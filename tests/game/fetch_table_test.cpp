// `ragbrawl --fetch-table ID SHEET` against a spreadsheet service on 127.0.0.1, named by a
// copy of the content whose settings point at it: the rows a line each, and every failure
// an exit code with its reason, never an empty table.
#include "game/fetch_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/fixtures/net/local_server.h"
#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kSheet = "/spreadsheets/d/id%201/gviz/tq?tqx=out:csv&sheet=Levels";

/// The shipped content with the remote table host set to `host`.
std::string contentFor(const fixtures::TempFolder& folder, const std::string& host) {
    const fs::path copy = fs::path(folder.path()) / "content";
    fs::copy(RAGBRAWL_CONTENT_DIR, copy, fs::copy_options::recursive);
    nlohmann::json config = nlohmann::json::parse(std::ifstream(copy / "config.json"));
    config["remoteTable"]["host"] = host;
    std::ofstream(copy / "config.json", std::ios::trunc) << config.dump();
    return copy.string();
}

TEST(FetchTable, PrintsTheRowsOrSaysWhyNot) {
    nettest::LocalServer server(
        {{kSheet, {200, "\"level\",\"hp\"\r\n\"1\",\"30\"\r\n\"2\",\"34\"\r\nEnd\r\n\"3\",\"38\""}},
         {"/spreadsheets/d/id%201/gviz/tq?tqx=out:csv&sheet=Empty", {200, ""}}});
    fixtures::TempFolder folder;
    const std::string content = contentFor(folder, server.host());
    struct Case {
        const char* name;
        std::string args;
        int code;
        std::string out;  // the whole output, or a part of it for a failure
    };
    const Case cases[] = {
        {"the rows", "\"id 1\" Levels", 0, "[\"level\",\"hp\"]\n[\"1\",\"30\"]\n[\"2\",\"34\"]\n"},
        {"no such sheet", "\"id 1\" Units", 1, "ragbrawl: --fetch-table: "},
        {"an empty answer", "\"id 1\" Empty", 1, "ragbrawl: --fetch-table: "},
        {"no sheet name", "\"id 1\"", 2, "usage: ragbrawl --fetch-table ID SHEET"},
        {"an empty sheet name", "\"id 1\" \"\"", 2, "usage: ragbrawl --fetch-table ID SHEET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fixtures::Outcome run =
            fixtures::ragbrawl("--fetch-table " + c.args + " --content " + content);
        EXPECT_EQ(run.code, c.code) << run.out;
        if (c.code == 0)
            EXPECT_EQ(run.out, c.out);
        else
            EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    }
    EXPECT_EQ(server.targets().front(), kSheet) << "id and sheet are percent-encoded";
}

TEST(FetchTable, ContentThatDoesNotLoadStopsBeforeAnyDownload) {
    fixtures::TempFolder folder;
    const std::string content = contentFor(folder, "ftp://127.0.0.1");
    const fixtures::Outcome run = fixtures::ragbrawl("--fetch-table x y --content " + content);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("ragbrawl: content error: "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("/remoteTable/host"), std::string::npos) << run.out;
}

TEST(FetchTable, AServerThatNeverAnswersIsATimeOut) {
    nettest::LocalServer server({{kSheet, {200, "", true}}});
    eng::http::Options quick;
    quick.totalTimeoutMs = 400;
    std::ostringstream out, err;
    EXPECT_EQ(fetchTable(server.host(), "id 1", "Levels", out, err, quick), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("timed out"), std::string::npos) << err.str();
}

}  // namespace
