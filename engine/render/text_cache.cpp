/*
 * Draws strings in white with SDL_ttf and keeps each result as a renderer texture, keyed by size,
 * alignment, wrap width and text. A lookup stamps its entry with the current frame number; ending
 * a frame advances that number and drops entries whose stamp is too old. Returned images point
 * into the map, so they last only until their entry is pruned.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/png.h"

namespace eng {

namespace {
constexpr uint64_t kKeepFrames = 120;
constexpr size_t kMaxEntries = 1024;
constexpr int kMaxPixelSize = 512;
}  // namespace

TextCache::TextCache(Renderer& r, std::string fontPath) : r_(r), path_(std::move(fontPath)) {
    // The font library counts its users: every cache starts it and stops it once.
    if (TTF_Init() != 0) {
        log::error(std::string("cannot start the font library: ") + TTF_GetError());
        fontMissing_ = true;
        return;
    }
    ttfOwned_ = true;
}

TextCache::~TextCache() {
    // The renderer must outlive this cache, and the fonts must be closed before the library stops.
    for (auto& [k, e] : entries_) r_.destroyTexture(e.image.texture);
    for (auto& [s, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfOwned_) TTF_Quit();
}

// Opens each size once. One failure marks the font missing for all sizes, yet texts already cached
// are still found, since get looks there first.
TTF_Font* TextCache::font(int pixelSize) {
    if (fontMissing_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!f) {
        log::error("missing font: " + path_);
        fontMissing_ = true;
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

const TextImage* TextCache::get(std::string_view text, int pixelSize, Align align, int wrapWidth) {
    if (text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapWidth = std::max(0, wrapWidth);
    // Each number ends in a colon and the text comes last, so colons in the text cannot make two
    // keys alike: size 24, left, no wrap and "Hi" give "24:0:0:Hi".
    std::string key = std::to_string(pixelSize) + ':' + std::to_string(static_cast<int>(align)) +
                      ':' + std::to_string(wrapWidth) + ':';
    key.append(text);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.image;
    }
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                        : TTF_WRAPPED_ALIGN_RIGHT);
    const std::string s(text);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
    if (!drawn) return nullptr;
    const std::optional<RgbaPicture> pic = rgbaPixels(drawn);
    SDL_FreeSurface(drawn);
    if (!pic) return nullptr;
    Entry e;
    e.image = {r_.createTexture(pic->w, pic->h, pic->px.data()), pic->w, pic->h};
    e.lastUsed = frame_;
    if (!e.image.texture) return nullptr;
    // Makes room by dropping whatever this frame has not used; when all entries are in use the map
    // grows past the limit.
    if (entries_.size() >= kMaxEntries) prune(1);
    return &entries_.emplace(std::move(key), e).first->second.image;
}

void TextCache::endFrame() {
    ++frame_;
    // The counter has already moved, so entries used in the frame just ended have age 1: a full
    // cache keeps only those, otherwise an entry goes after 120 frames without use.
    prune(entries_.size() >= kMaxEntries ? 2 : kKeepFrames + 1);
}

void TextCache::prune(uint64_t minAge) {
    // Entries drawn in this frame (age 0) stay: their textures may still be in a batch.
    minAge = std::max<uint64_t>(minAge, 1);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed >= minAge) {
            r_.destroyTexture(it->second.image.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
