#include "engine/platform/data_folder.h"

#include <SDL.h>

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
    // SDL creates the folder; it works without SDL_Init.
    char* pref = SDL_GetPrefPath("Ragbrawl", "Ragbrawl");
    if (pref) {
        std::string path = withoutTrailingSeparator(pref);
        SDL_free(pref);
        return path;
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
