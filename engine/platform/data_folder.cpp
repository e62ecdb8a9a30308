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

// The folder SDL gave last, and the environment it gave it for.
struct Known {
    std::string folder, environment;
};
Known& known() {
    static Known k;
    return k;
}

// What SDL's answer follows from.
std::string environment() {
    std::string env;
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        env += v ? v : "";
        env += '\0';
    }
    return env;
}
}  // namespace

std::string dataFolder() {
    if (!overrideFolder().empty()) return overrideFolder();
    // SDL creates the folder, making every folder of its path on each call; it works
    // without SDL_Init. While the environment is unchanged and the folder SDL gave still
    // stands, one look at the folder does.
    std::string env = environment();
    Known& k = known();
    struct stat st {};
    if (!k.folder.empty() && env == k.environment && ::stat(k.folder.c_str(), &st) == 0 &&
        S_ISDIR(st.st_mode))
        return k.folder;
    char* pref = SDL_GetPrefPath("Ragbrawl", "Ragbrawl");
    if (pref) {
        k = {withoutTrailingSeparator(pref), std::move(env)};
        SDL_free(pref);
        return k.folder;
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

std::string knownDataFolder() {
    if (!overrideFolder().empty()) return overrideFolder();
    const Known& k = known();
    if (!k.folder.empty() && environment() == k.environment) return k.folder;
    return dataFolder();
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
