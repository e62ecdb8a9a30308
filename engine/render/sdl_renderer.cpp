// The SDL back end: SDL_RenderGeometry on a window's renderer or on SDL's software
// renderer drawing into an off-screen surface.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/platform/log.h"
#include "engine/render/renderer.h"

namespace eng {

namespace {

SDL_Color toSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * 255.0f)};
}

class SdlRenderer final : public Renderer {
  public:
    /// Takes ownership of `renderer` and, when given, of the target `surface`.
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
        : renderer_(renderer), surface_(surface) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~SdlRenderer() override {
        for (auto& [id, t] : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    Size outputSize() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }

    TextureId createTexture(int w, int h, const uint8_t* rgba) override {
        if (w <= 0 || h <= 0 || !rgba) return 0;
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) {
            log::error(std::string("cannot create a texture: ") + SDL_GetError());
            return 0;
        }
        SDL_UpdateTexture(t, nullptr, rgba, w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const TextureId id = next_++;
        textures_[id] = t;
        return id;
    }

    void destroyTexture(TextureId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
    }

    void clear(Color c) override {
        const SDL_Color s = toSdl(c);
        SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
        SDL_RenderClear(renderer_);
        ++stats_.frames;
    }

    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override {
        if (vertexCount <= 0 || indexCount < 3) return;
        SDL_Texture* t = nullptr;
        if (texture) {
            auto it = textures_.find(texture);
            if (it != textures_.end()) t = it->second;
        }
        scratch_.resize(static_cast<size_t>(vertexCount));
        for (int i = 0; i < vertexCount; ++i) {
            const Vertex& v = vertices[i];
            scratch_[i] = {{v.position.x, v.position.y}, toSdl(v.color), {v.uv.x, v.uv.y}};
        }
        SDL_RenderGeometry(renderer_, t, scratch_.data(), vertexCount, indices, indexCount);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<uint64_t>(indexCount / 3);
    }

    void setClip(int x, int y, int w, int h) override {
        if (w <= 0 || h <= 0) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        const SDL_Rect r{x, y, w, h};
        SDL_RenderSetClipRect(renderer_, &r);
    }

    void present() override { SDL_RenderPresent(renderer_); }

    bool readPixels(std::vector<uint8_t>& rgba) override {
        const Size s = outputSize();
        if (s.w <= 0 || s.h <= 0) return false;
        rgba.resize(static_cast<size_t>(s.w) * s.h * 4);
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                    s.w * 4) == 0;
    }

  private:
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    TextureId next_ = 1;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace

std::unique_ptr<Renderer> makeSoftwareRenderer(Size size) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, size.w), std::max(1, size.h), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error(std::string("cannot create the off-screen surface: ") + SDL_GetError());
        return makeNullRenderer(size);
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log::error(std::string("cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return makeNullRenderer(size);
    }
    return std::make_unique<SdlRenderer>(r, surface);
}

std::unique_ptr<Renderer> makeWindowRenderer(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log::error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r, nullptr);
}

}  // namespace eng
