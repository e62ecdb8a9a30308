// Synthesises every sound of the game into <out>/<name>.wav and lists the names in
// <out>/manifest.txt. Usage: ragbrawl_sounds --out <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/sounds/library.h"

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s --out <folder>\n", argv[0]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s --out <folder>\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "sounds: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    // A manifest from an earlier run must not vouch for sounds this run may not finish.
    std::filesystem::remove(out + "/manifest.txt", ec);
    std::string manifest;
    uint32_t seed = 1;
    for (const snd::SoundRecipe& recipe : snd::library()) {
        snd::seedNoise(seed++ * 2654435761u);
        const std::string path = out + "/" + recipe.name + ".wav";
        if (!snd::writeWav(path, recipe.make())) {
            std::fprintf(stderr, "sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        manifest += recipe.name + "\n";
    }
    // The manifest is written last: its presence means every sound before it is complete.
    const std::string manifestPath = out + "/manifest.txt";
    std::ofstream file(manifestPath, std::ios::trunc);
    file << manifest;
    if (!file.flush()) {
        std::fprintf(stderr, "sounds: cannot write %s\n", manifestPath.c_str());
        return 1;
    }
    return 0;
}
