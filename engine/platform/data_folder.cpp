#include "engine/platform/data_folder.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/platform/log.h"

namespace eng {

namespace {
// The one process-wide choice of folder, set once by the command line.
std::string& overrideFolder() {
    static std::string folder;
    return folder;
}

std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}
}  // namespace

std::string dataFolder() {
    if (!overrideFolder().empty()) return overrideFolder();
    // SDL creates the folder, making every folder of its path on each call; it works
    // without SDL_Init. Its answer follows from the environment: while that is unchanged
    // and the folder SDL gave still stands, one look at the folder does (the game saves in
    // every frame once a battle is decided).
    static std::string known, knownFor;
    std::string env;
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        env += v ? v : "";
        env += '\0';
    }
    struct stat st {};
    if (!known.empty() && env == knownFor && ::stat(known.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return known;
    char* pref = SDL_GetPrefPath("Ragbrawl", "Ragbrawl");
    if (pref) {
        known = withoutTrailingSeparator(pref);
        knownFor = std::move(env);
        SDL_free(pref);
        return known;
    }
    // Without a home folder there is nowhere standard to keep progress: use one next to
    // the working directory rather than scattering files at the file-system root.
    std::string fallback = "ragbrawl-data";
    log::error("Data folder unavailable (" + std::string(SDL_GetError()) + "); using ./" +
               fallback);
    std::error_code ec;
    std::filesystem::create_directories(fallback, ec);
    return fallback;
}

bool setDataFolder(const std::string& dir) {
    if (dir.empty()) {
        log::error("Data folder: an empty path was given");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        log::error("Data folder " + dir +
                   " cannot be created: " + (ec ? ec.message() : std::string("not a directory")));
        return false;
    }
    overrideFolder() = withoutTrailingSeparator(dir);
    return true;
}

void resetDataFolder() {
    overrideFolder().clear();
}

}  // namespace eng
