#pragma once
/// Pictures by name, loaded once from "<art folder>/<name>.png" with the size, pivot and
/// nine-slice borders the art tool lists in "sprites.json". A picture that cannot be
/// loaded is logged once with its name and drawn as a magenta square. For a back end that
/// keeps no pixels (the null one) a picture is only measured from its PNG header, never
/// decoded.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/renderer.h"

namespace eng {

struct SpriteInfo {
    TextureId texture = 0;
    int width = 0, height = 0;              // pixels
    Vec2 pivot{0.5f, 0.5f};                 // fractions of the size, from the top-left corner
    std::array<int, 4> border{0, 0, 0, 0};  // nine-slice: left, top, right, bottom
    bool placeholder = false;
};

class Textures {
  public:
    static constexpr int kPlaceholderSize = 64;

    explicit Textures(Renderer& r, std::string artDir = RAGBRAWL_ASSET_DIR "/art");
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    /// The picture of that name; the placeholder when it cannot be loaded.
    const SpriteInfo& sprite(std::string_view name);
    const SpriteInfo& placeholder();
    /// World pixels per unit from the art folder's listing (100 when it has none).
    float pixelsPerUnit() const {
        readListing();
        return pixelsPerUnit_;
    }
    const std::string& artDir() const { return dir_; }
    /// Different for every cache made, so that holders of a picture can tell it is theirs.
    uint64_t id() const { return id_; }

  private:
    /// Reads "sprites.json" once, when a picture or the scale is first asked for: a run
    /// that draws nothing never parses it.
    void readListing() const;

    Renderer& r_;
    std::string dir_;
    uint64_t id_;
    mutable bool listingRead_ = false;
    mutable float pixelsPerUnit_ = 100;
    struct Meta {
        Vec2 pivot{0.5f, 0.5f};
        std::array<int, 4> border{0, 0, 0, 0};
    };
    mutable std::unordered_map<std::string, Meta> meta_;
    // Looked up by view: drawing asks for every sprite's picture in every frame.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SpriteInfo, NameHash, std::equal_to<>> cache_;
    SpriteInfo placeholder_;
};

}  // namespace eng
