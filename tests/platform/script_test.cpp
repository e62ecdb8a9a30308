// A key rebound on the settings screen and played with, by the program itself, over two
// starts on one data folder.
#include <gtest/gtest.h>

#include "tests/fixtures/run_program.h"
#include "tests/fixtures/temp_folder.h"

namespace {

std::string play(const std::string& data, const char* script) {
    return "--headless --data-dir " + data + " --script " + RAGBRAWL_SOURCE_DIR +
           "/tests/platform/scripts/" + script;
}

TEST(PlatformScripts, AReboundPauseKeyPausesTheBattleAndIsKeptUntilDefaults) {
    fixtures::TempFolder data;
    const fixtures::Outcome first = fixtures::ragbrawl(play(data.path(), "rebind_pause.script"));
    EXPECT_EQ(first.code, 0) << first.out;
    const fixtures::Outcome next = fixtures::ragbrawl(play(data.path(), "rebind_pause_kept.script"));
    EXPECT_EQ(next.code, 0) << next.out;
}

}  // namespace
