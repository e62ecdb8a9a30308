/*
 * Finds pictures by name, loads each at its first request and keeps the answer, failures included.
 * A new name first makes sure the listing has been read, then gets its texture from decoded
 * pixels, or from the size in the file header when the renderer keeps no pixels, and last takes
 * its pivot and border from the listing. Names that fail get a copy of one shared placeholder.
 * Entries are never erased, so references to them stay valid as long as the cache lives.
 */
#include "engine/render/textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/platform/log.h"
#include "engine/render/png.h"

namespace eng {

namespace {
// Starts at 1 so that 0, which a SpriteRenderer holds before its first lookup, matches no cache.
uint64_t nextCacheId = 1;

/// The width and height a PNG file's header gives; nothing for a file that does not start
/// as a PNG does (signature, then the IHDR chunk) or gives no usable size.
std::optional<Size> pngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // Eight signature bytes, four of chunk length, four of chunk type, then width at 16 and height
    // at 20.
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Big-endian: bytes 0, 0, 1, 44 make 256 + 44 = 300. The casts come before the shifts because
    // a byte of 128 or more shifted by 24 would not fit an int.
    auto be32 = [&](int at) {
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
               uint32_t(h[at + 3]);
    };
    const uint32_t w = be32(16), hh = be32(20);
    // The format's own bound, which also keeps the size an int.
    constexpr uint32_t kMax = 0x7fffffffu;
    if (w == 0 || hh == 0 || w > kMax || hh > kMax) return std::nullopt;
    return Size{static_cast<int>(w), static_cast<int>(hh)};
}
}  // namespace

Textures::Textures(Renderer& r, std::string artDir)
    : r_(r), dir_(std::move(artDir)), id_(nextCacheId++) {}

Textures::~Textures() {
    // Placeholder entries are copies sharing one texture, which is destroyed once, after the loop.
    for (auto& [name, s] : cache_)
        if (!s.placeholder && s.texture) r_.destroyTexture(s.texture);
    if (placeholder_.texture) r_.destroyTexture(placeholder_.texture);
}

void Textures::readListing() const {
    if (listingRead_) return;
    // Set before the file is opened, so a missing or broken listing is not tried again and the
    // defaults stay.
    listingRead_ = true;
    std::ifstream in(dir_ + "/sprites.json");
    if (!in) return;
    // With exceptions off, a parse error gives a discarded value, which is not an object and so is
    // caught by the next test.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        log::error("unreadable picture listing: " + dir_ + "/sprites.json");
        return;
    }
    if (j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() &&
        j["pixelsPerUnit"].get<float>() > 0)
        pixelsPerUnit_ = j["pixelsPerUnit"].get<float>();
    if (!j.contains("sprites") || !j["sprites"].is_object()) return;
    for (const auto& [name, e] : j["sprites"].items()) {
        Meta m;
        // Malformed values are passed over silently: the pivot stays at the centre and a border
        // width at 0, which negative widths also become.
        if (e.contains("pivot") && e["pivot"].is_array() && e["pivot"].size() == 2 &&
            e["pivot"][0].is_number() && e["pivot"][1].is_number())
            m.pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
        if (e.contains("border") && e["border"].is_array() && e["border"].size() == 4) {
            for (size_t i = 0; i < 4; ++i)
                if (e["border"][i].is_number_integer())
                    m.border[i] = std::max(0, e["border"][i].get<int>());
        }
        meta_[name] = m;
    }
}

const SpriteInfo& Textures::placeholder() {
    if (!placeholder_.texture) {
        const int n = kPlaceholderSize;
        std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = 255;
            px[i + 1] = 0;
            px[i + 2] = 255;
            px[i + 3] = 255;
        }
        placeholder_.texture = r_.createTexture(n, n, px.data());
        placeholder_.width = placeholder_.height = n;
        placeholder_.placeholder = true;
    }
    return placeholder_;
}

const SpriteInfo& Textures::sprite(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const std::string key(name);
    readListing();

    SpriteInfo info;
    // Names are paths under the art folder; a name that climbs out of it is refused.
    const bool safe = !key.empty() && key.find("..") == std::string::npos && key[0] != '/' &&
                      key.find('\\') == std::string::npos;
    const std::string file = dir_ + "/" + key + ".png";
    if (safe && !r_.keepsPixels()) {
        if (const std::optional<Size> size = pngSize(file)) {
            info.texture = r_.createTexture(size->w, size->h, nullptr);
            info.width = size->w;
            info.height = size->h;
        }
    } else if (safe) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        const std::optional<RgbaPicture> pic = loaded ? rgbaPixels(loaded) : std::nullopt;
        if (loaded) SDL_FreeSurface(loaded);
        if (pic) {
            info.texture = r_.createTexture(pic->w, pic->h, pic->px.data());
            info.width = pic->w;
            info.height = pic->h;
        }
    }
    if (info.texture) {
        if (auto m = meta_.find(key); m != meta_.end()) {
            info.pivot = m->second.pivot;
            info.border = m->second.border;
        }
    }
    if (!info.texture) {
        log::error("missing picture: " + key);
        // The copied flag tells the destructor to skip this texture and SpriteRenderer to ignore
        // its region; storing the copy also keeps the error to one line per name.
        info = placeholder();
    }
    return cache_.emplace(key, info).first->second;
}

}  // namespace eng
