// The content loader on any bytes in one of the files it reads: it never crashes, and a
// fault always names a file and says what is wrong. The first byte picks the file, the rest
// replaces it in a copy of the shipped content.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/log.h"
#include "fuzz/harness.h"
#include "game/content.h"

namespace {

namespace fs = std::filesystem;

// The order is part of the input format: the first byte modulo the 12 entries picks the file, so
// byte 13 picks entry 1, `catalogue/weapons.json`. Reordering or adding entries changes what
// stored inputs mean.
const char* const kFiles[] = {
    "config.json",           "catalogue/weapons.json",       "catalogue/costumes.json",
    "catalogue/wheel.json",  "catalogue/packages.json",      "resources/CotsumesDataNew.csv",
    "battle/layers.json",    "input/bindings.json",          "templates/arena.json",
    "templates/fighters/player.json", "templates/hud/controls_left.json",
    "templates/weapons/shuriken.json",
};

const fs::path& copy() {
    // The initializer runs on the first call only, so all inputs of a process share one copy.
    static const fs::path dir = [] {
        const fs::path content = fuzz::scratchFolder() / "content";
        fs::copy(RAGBRAWL_CONTENT_DIR, content, fs::copy_options::recursive);
        return content;
    }();
    return dir;
}

// Reads from the shipped folder, not the copy, whose file may hold fuzzed bytes at that moment.
std::string shipped(const char* file) {
    std::ifstream in(fs::path(RAGBRAWL_CONTENT_DIR) / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the bytes are written out before the
// loader opens the file.
void put(const char* file, const char* data, size_t size) {
    std::ofstream(copy() / file, std::ios::binary | std::ios::trunc)
        .write(data, static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to pick a file with, and `size - 1` below would wrap
    // around.
    if (size == 0) return 0;
    const char* file = kFiles[data[0] % std::size(kFiles)];
    put(file, reinterpret_cast<const char*>(data) + 1, size - 1);
    {
        eng::log::LogCapture quiet;
        GameContent content;
        eng::Loaded<> loaded = content.read(copy());
        if (loaded) {
            if (!content.catalogue || !content.templates)
                fuzz::fail("content that loaded without its catalogue or templates");
        } else {
            const std::string text = loaded.fault().text();
            if (text.find(".json") == std::string::npos && text.find(".csv") == std::string::npos &&
                text.find("templates") == std::string::npos)
                fuzz::fail("a content fault that names no file");
        }
    }
    // Putting the shipped bytes back keeps runs independent, so a failure depends on its own input
    // and not on earlier ones.
    const std::string original = shipped(file);
    put(file, original.data(), original.size());
    return 0;
}

namespace fuzz {

std::vector<std::vector<uint8_t>> seeds() {
    std::vector<std::vector<uint8_t>> out;
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        // The index is below the number of files, so the modulo leaves it unchanged and each seed
        // loads its own file as shipped.
        std::vector<uint8_t> s{static_cast<uint8_t>(i)};
        const std::string text = shipped(kFiles[i]);
        s.insert(s.end(), text.begin(), text.end());
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace fuzz
