// A first-time player's whole journey through the real program, on one data folder: from the
// home screen through every mode and store (content/scripts/journey.script), a restart that
// finds every change still there, and the next battle with the bought weapon and costume,
// which puts every screen passed on one contact sheet. To keep the pictures and the sheet (journey-sheet.png):
//   RAGBRAWL_JOURNEY_PICTURES=/tmp/journey ctest -R Journey
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Step {
    std::string options;
    std::string script;  // under content/scripts/ for journey.script, else tests/journey/
};

std::string scriptPath(const std::string& name) {
    const std::string content = RAGBRAWL_CONTENT_DIR;
    return name == "journey.script" ? content + "/scripts/" + name
                                    : content + "/../tests/journey/" + name;
}

/// True when a line the run printed starts with "error: ".
bool printsAnError(const std::string& out) {
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("error: ")) return true;
    return false;
}

TEST(Journey, AFirstTimePlayersWholeJourneyIsStillThereAfterARestart) {
    fixtures::TempFolder data, scratch;
    const char* keep = std::getenv("RAGBRAWL_JOURNEY_PICTURES");
    const std::string pictures = keep && *keep ? keep : scratch.path();
    fs::create_directories(pictures);
    fs::remove(fs::path(pictures) / "journey-sheet.png");  // a kept folder's older sheet
    // The scripts write their pictures in the current folder.
    struct InFolder {
        fs::path was = fs::current_path();
        ~InFolder() { fs::current_path(was); }
    } back;
    fs::current_path(pictures);

    // One calendar day throughout: the wheel's free turns are the day's.
    const std::string common = "--headless --data-dir " + data.path() + " --date 2027-01-01 --seed 1 ";
    const std::vector<Step> steps = {
        {"--ads-outcome always", "journey.script"},
        {"", "journey_restart.script"},
        {"", "journey_next_battle.script"},
    };
    for (const Step& r : steps) {
        SCOPED_TRACE(r.script);
        const fixtures::Outcome run = fixtures::ragbrawl(
            "--script " + scriptPath(r.script) + " " + common + r.options + " --size 1280x720");
        for (const char* report : {"runtime error:", "AddressSanitizer", "LeakSanitizer"})
            EXPECT_EQ(run.out.find(report), std::string::npos) << report << "\n" << run.out;
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_FALSE(printsAnError(run.out)) << run.out;
    }

    // The contact sheet holds the journey's 21 pictures, a quarter of 1280x720 each, four to
    // a row with 8 pixels around each.
    std::ifstream sheet(pictures + "/journey-sheet.png", std::ios::binary);
    ASSERT_TRUE(sheet) << "no contact sheet in " << pictures;
    unsigned char head[24] = {};
    sheet.read(reinterpret_cast<char*>(head), sizeof head);
    auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), 8 + 4 * (320 + 8));
    EXPECT_EQ(be32(20), 8 + 6 * (180 + 8));

    // Whatever was saved loads, as an export reads it.
    fixtures::TempFolder backup;
    const fixtures::Outcome check =
        fixtures::ragbrawl("--data-dir " + data.path() + " --export-saves " + backup.path());
    EXPECT_EQ(check.code, 0) << check.out;
}

}  // namespace
