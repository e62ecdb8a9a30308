// The preference file on any bytes: the store never crashes, a damaged file is moved aside,
// and whatever the store writes after it the next store reads back.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::log::LogCapture quiet;
    const std::string path = (fuzz::scratchFolder() / "prefs.json").string();
    std::filesystem::remove(path + ".corrupt");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The last bytes, as a text the game might store (also one that is not UTF-8).
    const std::string text(reinterpret_cast<const char*>(data) + size - std::min<size_t>(size, 48),
                           std::min<size_t>(size, 48));
    int32_t written = 0;
    {
        eng::Preferences prefs(path);
        const int32_t coins = prefs.getInt("AllCoins");
        (void)prefs.getString("rate");
        (void)prefs.hasKey("level");
        prefs.setInt("AllCoins", coins < INT32_MAX ? coins + 1 : 0);
        prefs.setString("like", text);
        prefs.deleteKey("videoStore");
        if (!prefs.lastWriteOk()) return 0;
        written = prefs.getInt("AllCoins");
    }
    std::filesystem::remove(path + ".corrupt");  // the fuzzed file, when it was damaged
    eng::Preferences next(path);
    if (std::filesystem::exists(path + ".corrupt"))
        fuzz::fail("the next store refused the file the store wrote");
    if (next.getInt("AllCoins") != written || !next.hasKey("like") || next.hasKey("videoStore"))
        fuzz::fail("the next store reads other values than were written");
    if (std::filesystem::file_size(path) > eng::Preferences::kMaxFileBytes)
        fuzz::fail("the store wrote a file larger than it reads");
    return 0;
}

namespace fuzz {

std::vector<std::vector<uint8_t>> seeds() {
    std::vector<std::vector<uint8_t>> out;
    for (const char* s : {"{\n\t\"AllCoins\": 1250,\n\t\"rate\": \"true\",\n\t\"level\": 3\n}\n",
                          "{}", "", "{\"like\": \"caf\\u00e9\", \"numberVideo\": -7}"})
        out.emplace_back(s, s + std::char_traits<char>::length(s));
    return out;
}

}  // namespace fuzz
