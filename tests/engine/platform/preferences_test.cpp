/*
 * These tests drive a key-value store that keeps integers and texts in one JSON file, each inside
 * its own temporary folder. Most change values through one Preferences and then build another on
 * the same path, so that a check sees what reached the disk and not what the first store holds in
 * memory. Some tests put damaged or replaced files under the store, or block its writes, and check
 * both the values and the logged error. A log capture has to exist before the step whose message
 * it checks.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/data_folder.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "tests/fixtures/temp_folder.h"

using eng::Preferences;
using fixtures::TempFolder;

namespace {

// Binary mode keeps the bytes exactly as given. The stream is a temporary, so the file is flushed
// and closed when the statement ends, before a store opens it.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Preferences, AbsentKeysReadAsZeroAndEmpty) {
    TempFolder tmp;
    Preferences prefs(tmp / "prefs.json");
    EXPECT_EQ(prefs.getInt("AllCoins"), 0);
    EXPECT_EQ(prefs.getString("rate"), "");
    EXPECT_FALSE(prefs.hasKey("AllCoins"));
    EXPECT_FALSE(eng::files::exists(tmp / "prefs.json")) << "reading writes nothing";
}

TEST(Preferences, ValuesSurviveReopening) {
    TempFolder tmp;
    {
        // The inner scope destroys this store before the file is opened again, so the checks below
        // can be met only from disk.
        Preferences prefs(tmp / "prefs.json");
        prefs.setInt("AllCoins", 1250);
        prefs.setInt("level", -7);
        // The largest signed 32-bit integer has to pass through the file unchanged.
        prefs.setInt("max", 2147483647);
        prefs.setString("rate", "true");
        // The two bytes c3 a9 are one UTF-8 character, while the quotes and the newline need
        // escaping inside JSON text.
        prefs.setString("like", "caf\xc3\xa9 \"quoted\"\n");
        prefs.setString("videoStore", "text first");
        prefs.setInt("videoStore", 3);  // a key holds one value, of the last type set
        prefs.setInt("gone", 1);
        prefs.deleteKey("gone");
        prefs.deleteKey("never there");
    }
    Preferences prefs(tmp / "prefs.json");
    EXPECT_EQ(prefs.getInt("AllCoins"), 1250);
    EXPECT_EQ(prefs.getInt("level"), -7);
    EXPECT_EQ(prefs.getInt("max"), 2147483647);
    EXPECT_EQ(prefs.getString("rate"), "true");
    EXPECT_EQ(prefs.getString("like"), "caf\xc3\xa9 \"quoted\"\n");
    EXPECT_EQ(prefs.getInt("videoStore"), 3);
    EXPECT_EQ(prefs.getString("videoStore"), "");
    EXPECT_EQ(prefs.getInt("rate"), 0) << "a text reads as integer 0";
    EXPECT_TRUE(prefs.hasKey("rate"));
    EXPECT_FALSE(prefs.hasKey("gone"));
}

TEST(Preferences, DefaultFileLivesInTheDataFolder) {
    TempFolder tmp;
    ASSERT_TRUE(eng::setDataFolder(tmp.path()));
    {
        Preferences prefs;
        prefs.setInt("CountVideo", 2);
    }
    // After the reset the file is opened by its full path, which proves that the default store
    // wrote prefs.json into the folder set above.
    eng::resetDataFolder();
    EXPECT_EQ(Preferences(tmp / "prefs.json").getInt("CountVideo"), 2);
}

TEST(Preferences, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
    // Each entry breaks a different rule of the format. 4294967296 is 2^32 and would turn into 0
    // if it were simply cut to 32 bits, so the reader has to check the range.
    const char* damaged[] = {
        "{\"AllCoins\": 12",           // cut short
        "[1, 2]",                      // not an object
        "{\"AllCoins\": 1.5}",         // not an integer
        "{\"AllCoins\": 4294967296}",  // past 32 bits
        "{\"rate\": true}",            // neither integer nor text
        "\xff\xfe garbage",            // not text at all
        "",                            // empty
    };
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        TempFolder tmp;
        std::string path = tmp / "prefs.json";
        writeText(path, content);
        // The file is read, and the damage logged, while the store is being constructed, so the
        // capture must come first.
        eng::log::LogCapture capture;
        Preferences prefs(path);
        EXPECT_TRUE(capture.containsError("damaged"));
        EXPECT_FALSE(prefs.hasKey("AllCoins"));
        EXPECT_FALSE(eng::files::exists(path));
        // An assertion that stops the test here, because the contents of the moved file are
        // dereferenced further down.
        ASSERT_TRUE(eng::files::exists(path + ".corrupt"));
        // The store works on from empty, and the damaged copy is kept as it was.
        prefs.setInt("AllCoins", 5);
        EXPECT_EQ(Preferences(path).getInt("AllCoins"), 5);
        auto aside = eng::files::readAll(path + ".corrupt");
        EXPECT_EQ(std::string(aside->begin(), aside->end()), content);
    }
}

TEST(Preferences, FailedWriteKeepsTheFileAndIsRetried) {
    TempFolder tmp;
    std::string path = tmp / "prefs.json";
    Preferences prefs(path);
    prefs.setInt("AllCoins", 10);
    // Make every write fail: a non-empty folder where the temporary file's rename lands.
    std::filesystem::rename(path, tmp / "saved.json");
    // A rename cannot put a file over a folder, so the last step of the write fails. The good file
    // was moved away first, still holding 10.
    std::filesystem::create_directories(path + "/blocker");
    eng::log::LogCapture capture;
    prefs.setInt("AllCoins", 20);
    EXPECT_FALSE(prefs.lastWriteOk());
    EXPECT_TRUE(capture.containsError("Could not write"));
    EXPECT_EQ(prefs.getInt("AllCoins"), 20) << "the value stays in memory";
    std::filesystem::remove_all(path);
    std::filesystem::rename(tmp / "saved.json", path);
    EXPECT_EQ(Preferences(path).getInt("AllCoins"), 10);
    // Setting the same value again is written now, since the last write failed.
    prefs.setInt("AllCoins", 20);
    EXPECT_TRUE(prefs.lastWriteOk());
    EXPECT_EQ(Preferences(path).getInt("AllCoins"), 20);
}

TEST(Preferences, StoresOnOneFileSeeEachOthersChanges) {
    TempFolder tmp;
    const std::string path = tmp / "prefs.json";
    // Both stores are open before the file exists, so neither can rely on what it read at the
    // start.
    Preferences wallet(path), store(path);  // two screens, each with its own store
    wallet.setInt("AllCoins", 100);
    wallet.setInt("CountVideo", 3);
    EXPECT_EQ(store.getInt("CountVideo"), 3);
    store.deleteKey("CountVideo");
    EXPECT_FALSE(wallet.hasKey("CountVideo"));
    wallet.setInt("AllCoins", 150);  // must not write the deleted key back
    store.setString("rate", "true");
    // The text was set through the other store after this one's last write, so the moved store
    // must still follow the file.
    Preferences moved = std::move(wallet);
    EXPECT_EQ(moved.getString("rate"), "true");

    Preferences reopened(path);
    EXPECT_FALSE(reopened.hasKey("CountVideo"));
    EXPECT_EQ(reopened.getInt("AllCoins"), 150);
    EXPECT_EQ(reopened.getString("rate"), "true");
}

// Whatever replaced or removed the file, a store open on it forgets what the file no longer
// holds instead of reading (or writing back) its own stale copy.
TEST(Preferences, StoreForgetsValuesItsFileNoLongerHolds) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
    } cases[] = {
        {"replaced by another store's file",
         [](const std::string& path) {
             // With the old file gone, the second store starts empty and its file holds just
             // "level".
             std::filesystem::remove(path);
             Preferences(path).setInt("level", 2);
         }},
        {"removed", [](const std::string& path) { std::filesystem::remove(path); }},
        {"replaced by a damaged file another store moved aside",
         [](const std::string& path) {
             writeText(path + ".new", "{\"AllCoins\": 12");
             std::filesystem::rename(path + ".new", path);
             eng::log::LogCapture quiet;
             // Constructing this store is enough to move the damaged file aside, so the path is
             // vacant when the first store looks again.
             Preferences other(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        const std::string path = tmp / "prefs.json";
        Preferences prefs(path);
        prefs.setInt("AllCoins", 100);
        prefs.setString("rate", "true");
        ASSERT_EQ(prefs.getInt("AllCoins"), 100);
        c.change(path);
        EXPECT_FALSE(prefs.hasKey("AllCoins"));
        EXPECT_EQ(prefs.getString("rate"), "");
        // This write must start from what the file holds now. Saving the old values in memory
        // along with it would bring "AllCoins" back, which the reopened store would show.
        prefs.setInt("CountVideo", 1);
        Preferences reopened(path);
        EXPECT_FALSE(reopened.hasKey("AllCoins")) << "a stale value was written back";
        EXPECT_EQ(reopened.getInt("CountVideo"), 1);
    }
}

}  // namespace
