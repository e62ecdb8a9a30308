// The SDL back end: SDL_RenderGeometry on a window's renderer or on SDL's software
// renderer drawing into an off-screen surface. Off screen, batches of parallelograms
// (nearly everything) are drawn straight into the surface instead (see soft_quad.h).
#include <SDL.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/render/soft_quad.h"

namespace eng {

namespace {

// Channels come in as 0–255 and opacity as 0–1, and both leave as bytes, clamped and then rounded
// to nearest: opacity 0.5 becomes 127.5 + 0.5 = 128, and a channel of 300 becomes 255.
SDL_Color toSdl(Color c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * 255.0f)};
}

// One class serves both targets. With a surface_, drawTriangles first tries drawSoftly, which
// writes the pixels itself; without one, or when a batch does not qualify, the triangles go
// through SDL_RenderGeometry. Both paths have to agree on clipping, blending and counting, so a
// change to one usually needs its match in the other.
class SdlRenderer final : public Renderer {
  public:
    /// Takes ownership of `renderer` and, when given, of the target `surface`.
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
        : renderer_(renderer), surface_(surface) {
        // SDL uses this blend mode for geometry without a texture; textures carry their own, set
        // in createTexture.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ~SdlRenderer() override {
        // The order matters: SDL_DestroyRenderer frees the textures it still has, so destroying
        // them afterwards would use dead handles, and the software renderer needs its surface
        // until it is gone itself.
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
        // Ids start at 1 and count up, which leaves 0 for failure and for untextured triangles.
        const TextureId id = next_++;
        textures_[id] = t;
        // Only the off-screen renderer keeps its own copy of the pixels, for drawSoftly to sample.
        // Larger pictures get no copy and are drawn by SDL.
        if (surface_ && w <= kMaxSoftTexture && h <= kMaxSoftTexture)
            softTextures_[id] = {w, h, std::vector<uint8_t>(rgba, rgba + size_t(w) * h * 4)};
        return id;
    }

    void destroyTexture(TextureId id) override {
        auto it = textures_.find(id);
        if (it == textures_.end()) return;
        SDL_DestroyTexture(it->second);
        textures_.erase(it);
        softTextures_.erase(id);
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
        if (surface_ && drawSoftly(texture, vertices, vertexCount, indices, indexCount)) return;
        SDL_Texture* t = nullptr;
        if (texture) {
            // An id that is unknown or already destroyed leaves `t` null, so its triangles are
            // filled with their vertex colours.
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
            // An empty clip_ tells drawSoftly that drawing is unrestricted, so it is kept in step
            // with SDL's own clip.
            clip_ = {};
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        clip_ = {x, y, w, h};
        SDL_RenderSetClipRect(renderer_, &clip_);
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
    /// Off screen, a batch made only of parallelograms (sprites, pictures, lines) is drawn
    /// straight into the surface, after what SDL still has queued; false leaves it to SDL.
    bool drawSoftly(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount) {
        // Six indices make one parallelogram. A surface that needs locking is left to SDL, because
        // the pixels are written here without a lock.
        if (indexCount % 6 != 0 || SDL_MUSTLOCK(surface_)) return false;
        // The whole batch is checked before a pixel is touched; giving up halfway would make SDL
        // draw the first shapes a second time.
        for (int i = 0; i < indexCount; i += 6)
            if (!isParallelogram(vertices, vertexCount, indices + i)) return false;
        const SoftTexture* tex = nullptr;
        if (texture) {
            auto it = softTextures_.find(texture);
            if (it != softTextures_.end())
                tex = &it->second;
            else if (textures_.count(texture))
                return false;  // a picture too large to copy: SDL draws it
        }
        // SDL may still hold earlier triangles in its queue. They have to reach the surface first,
        // or they would later be drawn over these newer ones.
        SDL_RenderFlush(renderer_);
        SoftTarget target{static_cast<uint8_t*>(surface_->pixels),
                          surface_->pitch,
                          0,
                          0,
                          surface_->w,
                          surface_->h};
        if (clip_.w > 0 && clip_.h > 0) {
            target.clipX0 = std::max(0, clip_.x), target.clipY0 = std::max(0, clip_.y);
            target.clipX1 = std::min(surface_->w, clip_.x + clip_.w);
            target.clipY1 = std::min(surface_->h, clip_.y + clip_.h);
        }
        for (int i = 0; i < indexCount; i += 6)
            drawParallelogram(target, tex, vertices, indices + i);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<uint64_t>(indexCount / 3);
        return true;
    }

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    SDL_Rect clip_{};
    std::unordered_map<TextureId, SoftTexture> softTextures_;
    TextureId next_ = 1;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace

std::unique_ptr<Renderer> makeSoftwareRenderer(Size size) {
    // A width or height of zero or less becomes 1, so that there is a surface to create. Both
    // failures below fall back to the null renderer instead of returning nullptr.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, size.w), std::max(1, size.h), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::error(std::string("cannot create the off-screen surface: ") + SDL_GetError());
        return makeNullRenderer(size);
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        log::error(std::string("cannot create the software renderer: ") + SDL_GetError());
        // No SdlRenderer owns the surface yet, so it is freed here.
        SDL_FreeSurface(surface);
        return makeNullRenderer(size);
    }
    return std::make_unique<SdlRenderer>(r, surface);
}

std::unique_ptr<Renderer> makeWindowRenderer(SDL_Window* window) {
    if (!window) return nullptr;
    // The accelerated renderer presents in step with the display's refresh; the software fallback
    // does not ask for that.
    SDL_Renderer* r =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log::error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    // Without a surface the renderer keeps no pixel copies and never enters drawSoftly.
    return std::make_unique<SdlRenderer>(r, nullptr);
}

}  // namespace eng
