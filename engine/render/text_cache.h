#pragma once
/// Rendered text kept as textures, so that a label that does not change costs one quad per
/// frame. Entries unused for a while are dropped. A font that cannot be opened is logged
/// once and its text is drawn as a magenta block.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct TextImage {
    TextureId texture = 0;
    int width = 0, height = 0;  // pixels
};

class TextCache {
  public:
    enum class Align { Left, Center, Right };

    explicit TextCache(Renderer& r, std::string fontPath = kDefaultFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// White text of `pixelSize`, lines broken at "\n" and, when `wrapWidth` > 0, to fit
    /// that many pixels. nullptr for empty text or when the font is missing.
    const TextImage* get(std::string_view text, int pixelSize, Align align = Align::Left,
                         int wrapWidth = 0);
    bool fontMissing() const { return fontMissing_; }
    /// Drops the entries no frame has used for a while.
    void endFrame();
    size_t size() const { return entries_.size(); }

  private:
    TTF_Font* font(int pixelSize);
    void prune(uint64_t minAge);

    Renderer& r_;
    std::string path_;
    bool ttfOwned_ = false;
    bool fontMissing_ = false;
    std::unordered_map<int, TTF_Font*> fonts_;
    struct Entry {
        TextImage image;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace eng
