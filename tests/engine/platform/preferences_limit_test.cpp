// The preference file never grows past what its reader accepts: a change that would make
// it larger is refused, and every other key survives the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "tests/fixtures/temp_folder.h"

namespace {

// The file with "AllCoins" at 500 and a text under "big" is this long plus the text.
constexpr size_t kOverhead = 33;

TEST(PreferencesLimit, WriterAndReaderAgreeOnTheLargestFile) {
    struct Case {
        const char* name;
        long beyondLimit;
        bool accepted;
    } cases[] = {{"exactly the limit", 0, true}, {"one byte more", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixtures::TempFolder tmp;
        const std::string path = tmp / "prefs.json";
        const std::string big(eng::Preferences::kMaxFileBytes - kOverhead + c.beyondLimit, 'x');
        eng::log::LogCapture log;
        {
            eng::Preferences prefs(path);
            prefs.setInt("AllCoins", 500);
            prefs.setString("big", big);
            EXPECT_EQ(prefs.lastWriteOk(), c.accepted);
            EXPECT_EQ(prefs.hasKey("big"), c.accepted) << "a refused change is not kept";
            EXPECT_EQ(log.containsError("was refused"), !c.accepted);
        }
        EXPECT_LE(std::filesystem::file_size(path), eng::Preferences::kMaxFileBytes);
        eng::Preferences next(path);  // the next start
        EXPECT_EQ(next.getInt("AllCoins"), 500);
        EXPECT_EQ(next.getString("big").size(), c.accepted ? big.size() : 0);
        EXPECT_FALSE(eng::files::exists(path + ".corrupt"));
    }
}

TEST(PreferencesLimit, ARefusedChangeLeavesTheStoreWritable) {
    fixtures::TempFolder tmp;
    eng::log::LogCapture log;
    eng::Preferences prefs(tmp / "prefs.json");
    prefs.setString("rate", "true");
    prefs.setString("rate", std::string(eng::Preferences::kMaxFileBytes, 'y'));
    EXPECT_EQ(prefs.getString("rate"), "true");
    prefs.setInt("AllCoins", 42);  // later changes are written as before
    EXPECT_TRUE(prefs.lastWriteOk());
    eng::Preferences next(tmp / "prefs.json");
    EXPECT_EQ(next.getString("rate"), "true");
    EXPECT_EQ(next.getInt("AllCoins"), 42);
}

}  // namespace
