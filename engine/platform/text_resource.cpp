/*
 * Finds text files by a name without extension and reads them whole. load() checks the name, lets
 * locate() pick the file and copies its bytes into the result. The content root is shared state,
 * so changing it affects later lookups but not resources already loaded.
 */
#include "engine/platform/text_resource.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::string& root() {
    static std::string r = RAGBRAWL_CONTENT_DIR;
    return r;
}

}  // namespace

void TextResource::setContentRoot(std::string r) {
    root() = std::move(r);
}
const std::string& TextResource::contentRoot() {
    return root();
}

std::optional<std::string> TextResource::locate(std::string_view name, const std::string& from) {
    if (!files::staysBelow(name)) return std::nullopt;
    fs::path full = fs::path(from.empty() ? root() : from) / "resources" / fs::path(std::string(name));
    // The last part of the name is compared with file stems: "tables/Balance" matches Balance.json
    // but not Balance.v2.json, whose stem is "Balance.v2".
    std::string stem = full.filename().string();
    std::vector<fs::path> matches;
    std::error_code ec;
    // The error-code overloads turn a missing folder into an empty search instead of an exception.
    for (fs::directory_iterator it(full.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.stem().string() == stem && p.has_extension() && it->is_regular_file(ec))
            matches.push_back(p);
    }
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified, so the smallest path is taken to make the choice repeatable.
    return std::min_element(matches.begin(), matches.end())->string();
}

std::optional<TextResource> TextResource::load(std::string_view name) {
    if (!files::staysBelow(name)) {
        log::error("Text resource name rejected: " + std::string(name));
        return std::nullopt;
    }
    std::optional<std::string> path = locate(name);
    if (!path) {
        log::error("Text resource not found: " + std::string(name));
        return std::nullopt;
    }
    auto bytes = files::readAll(*path);
    if (!bytes) return std::nullopt;
    return TextResource{std::string(name), *path, std::string(bytes->begin(), bytes->end())};
}

}  // namespace eng
