// The folders' include direction: engine ← core ← progression ← fighters ← enemies ←
// weapons ← modes ← shop and menus ← game. A file may include its own folder's headers and
// those of lower folders, never a higher one; no game folder includes SDL or Box2D.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(RAGBRAWL_TEST_FIXTURES).parent_path().parent_path();

// The layer of a path below the source root ("weapons/effects/x.h"), by its longest
// matching folder; -1 for a path outside the layered folders.
int layerOf(const std::string& path) {
    static const std::vector<std::pair<std::string, int>> layers = {
        {"engine/", 0},  {"core/", 1},  {"progression/", 2}, {"fighters/", 3}, {"enemies/", 4},
        {"weapons/", 5}, {"modes/", 6}, {"modes/menus/", 7}, {"shop/", 7},     {"game/", 8},
    };
    int layer = -1;
    size_t matched = 0;
    for (const auto& [folder, rank] : layers)
        if (path.starts_with(folder) && folder.size() > matched) {
            layer = rank;
            matched = folder.size();
        }
    return layer;
}

TEST(Layering, NoFolderIncludesAHigherOneOrTheLibrariesUnderTheEngine) {
    const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    const std::regex system(R"(^\s*#\s*include\s*<(SDL|box2d)[^>]*>)");
    std::vector<std::string> faults;
    size_t files = 0;
    for (const char* top : {"engine", "core", "progression", "fighters", "enemies", "weapons",
                            "modes", "shop", "game"}) {
        if (!fs::exists(kRoot / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            ++files;
            const std::string file = fs::relative(entry.path(), kRoot).generic_string();
            const int own = layerOf(file);
            std::ifstream in(entry.path());
            std::smatch m;
            for (std::string line; std::getline(in, line);) {
                if (own > 0 && std::regex_search(line, m, system))
                    faults.push_back(file + " includes the library <" + m[1].str() + "...>");
                if (!std::regex_search(line, m, quoted)) continue;
                const std::string target = m[1].str();
                const int theirs = layerOf(target);
                if (theirs > own) faults.push_back("upward include: " + file + " -> " + target);
            }
        }
    }
    EXPECT_GT(files, 100u) << "the source folders were not found under " << kRoot;
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
