#include "engine/app/presentation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/app.h"
#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "engine/render/png.h"

namespace eng {

Presentation::~Presentation() {
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        // The last one out also releases what SDL keeps for the whole process (its
        // desktop-bus connection among others).
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
}

bool Presentation::screenshot(const std::string& file) {
    std::vector<uint8_t> px;
    Size size;
    if (!render || !render->capture(px, size)) {
        log::error("cannot write " + file + ": this renderer keeps no pixels");
        return false;
    }
    if (!writePng(file, size.w, size.h, px)) return false;
    log::info("screenshot written to " + file);
    return true;
}

bool Presentation::resize(Size size) {
    if (window) {
        SDL_SetWindowSize(window, size.w, size.h);
        return true;
    }
    if (!headlessSize) return false;
    *headlessSize = size;
    return true;
}

namespace {

/// Window pixels to drawable pixels (high-density screens), for the pointers.
void updatePointerScale(Presentation& p) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(p.window, &ww, &wh);
    const Size s = p.renderer->outputSize();
    if (ww > 0 && wh > 0)
        p.input->setPointerScale(static_cast<float>(s.w) / ww, static_cast<float>(s.h) / wh);
}

}  // namespace

void Presentation::handleEvent(const SDL_Event& e) {
    if (window && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        updatePointerScale(*this);
    input->push(e);
}

namespace {

/// A renderer that draws through another and reports the size it is given: a headless
/// screen that can change its size, as a window can.
class ResizableRenderer final : public Renderer {
  public:
    ResizableRenderer(std::unique_ptr<Renderer> inner, Size size)
        : size(size), inner_(std::move(inner)) {}
    Size size;
    Size outputSize() const override { return size; }
    TextureId createTexture(int w, int h, const uint8_t* rgba) override {
        return inner_->createTexture(w, h, rgba);
    }
    bool keepsPixels() const override { return inner_->keepsPixels(); }
    void destroyTexture(TextureId id) override { inner_->destroyTexture(id); }
    void clear(Color c) override { inner_->clear(c); }
    void drawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override {
        inner_->drawTriangles(texture, vertices, vertexCount, indices, indexCount);
    }
    void setClip(int x, int y, int w, int h) override { inner_->setClip(x, y, w, h); }
    void present() override { inner_->present(); }
    bool readPixels(std::vector<uint8_t>& rgba) override { return inner_->readPixels(rgba); }

  private:
    std::unique_ptr<Renderer> inner_;
};

/// The simulated ads, drawn over everything: the banner strip along the bottom edge, and
/// the interstitial or rewarded "video" over the whole screen with its skip button.
struct AdsOverlay {
    RenderSystem& render;

    static void bannerArea(Size s, float& x, float& y, float& w, float& h) {
        const float k = s.h / 720.0f;
        h = 50 * k, w = std::min(s.w * 1.0f, 728 * k);
        x = (s.w - w) * 0.5f, y = s.h - h;
    }

    static void skipArea(Size s, float& x, float& y, float& w, float& h) {
        const float k = s.h / 720.0f;
        w = 150 * k, h = 56 * k;
        x = s.w - w - 24 * k, y = 24 * k;
    }

    void draw(Painter& p, Size s) const {
        const Ads* ads = Ads::instance();
        if (!ads) return;
        const float k = s.h / 720.0f;
        TextCache& text = render.text();
        auto label = [&](const std::string& t, float size, float cx, float cy, Color c) {
            if (const TextImage* img =
                    text.get(t, static_cast<int>(std::lround(size * k)), TextCache::Align::Center))
                p.rect(img->texture, cx - img->width * 0.5f, cy - img->height * 0.5f,
                       static_cast<float>(img->width), static_cast<float>(img->height), c);
        };
        if (ads->bannerVisible() && ads->overlay() == Ads::Overlay::None) {
            float x, y, w, h;
            bannerArea(s, x, y, w, h);
            p.rect(0, x, y, w, h, Color{245, 245, 245, 0.95f});
            p.rect(0, x, y, w, 2 * k, Color{200, 60, 60, 1});
            label("Ad  ·  Ragbrawl sponsor banner", 20, s.w * 0.5f, y + h * 0.55f,
                  Color{40, 40, 40, 1});
        }
        if (ads->overlay() == Ads::Overlay::None) return;
        p.rect(0, 0, 0, static_cast<float>(s.w), static_cast<float>(s.h), Color{12, 12, 16, 0.94f});
        const bool video = ads->overlay() == Ads::Overlay::RewardedVideo;
        label(video ? "Rewarded video" : "Advertisement", 44, s.w * 0.5f, s.h * 0.42f,
              Color{255, 255, 255, 1});
        const int left = static_cast<int>(std::ceil(std::max(0.0f, ads->secondsLeft())));
        label(std::to_string(left) + " s", 30, s.w * 0.5f, s.h * 0.55f, Color{200, 200, 210, 1});
        if (video)
            label("Watch to the end for your reward", 22, s.w * 0.5f, s.h * 0.64f,
                  Color{170, 170, 180, 1});
        float x, y, w, h;
        skipArea(s, x, y, w, h);
        p.rect(0, x, y, w, h, Color{255, 255, 255, ads->skipRequested() ? 0.3f : 0.85f});
        label("Skip", 26, x + w * 0.5f, y + h * 0.5f, Color{20, 20, 20, 1});
    }
};

}  // namespace

Presentation& installPresentation(App& app) {
    if (app.presentation_) return *app.presentation_;
    app.presentation_ = std::make_unique<Presentation>();
    Presentation& p = *app.presentation_;
    const AppConfig& cfg = app.config();
    const Size size = cfg.size;
    if (!cfg.headless) {
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0) {
            p.videoStarted = true;
            p.window = SDL_CreateWindow("Ragbrawl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        size.w, size.h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        }
        if (!p.window) log::error(std::string("cannot open the window: ") + SDL_GetError());
        if (p.window) {
            SDL_SetWindowMinimumSize(p.window, std::min(480, size.w), std::min(270, size.h));
            p.renderer = makeWindowRenderer(p.window);
        }
    } else if (app.wantsPixels()) {
        p.renderer = makeSoftwareRenderer(size);
    }
    if (!p.renderer && cfg.headless && cfg.monkey > 0) {
        auto resizable = std::make_unique<ResizableRenderer>(makeNullRenderer(size), size);
        p.headlessSize = &resizable->size;
        p.renderer = std::move(resizable);
    }
    if (!p.renderer) p.renderer = makeNullRenderer(size);

    Scene& scene = app.scene();
    p.render = &scene.addSystem<RenderSystem>(scene, *p.renderer);
    // Headless, nothing looks at a frame unless a screenshot is taken, and a screenshot
    // draws the frame it shows.
    p.render->drawEveryFrame = !cfg.headless;
    p.ui = &scene.addSystem<UISystem>(scene, p.render);
    InputBindings bindings;
    std::string error;
    if (!InputBindings::load(cfg.bindingsFile, bindings, error)) log::error(error);
    p.input = &scene.addSystem<InputSystem>(scene, *p.ui, std::move(bindings));

    auto overlay = std::make_shared<AdsOverlay>(AdsOverlay{*p.render});
    p.render->addOverlay([overlay](Painter& painter, Size s) { overlay->draw(painter, s); });
    // A running ad takes every press (the one on its skip button skips it); the banner
    // takes the presses on its strip.
    p.input->setPointerFilter([&p](Vec2 at) {
        Ads* ads = Ads::instance();
        if (!ads) return false;
        const Size s = p.render->screenSize();
        float x, y, w, h;
        auto inside = [&] { return at.x >= x && at.x <= x + w && at.y >= y && at.y <= y + h; };
        if (ads->overlay() == Ads::Overlay::None) {
            AdsOverlay::bannerArea(s, x, y, w, h);
            return ads->bannerVisible() && inside();
        }
        AdsOverlay::skipArea(s, x, y, w, h);
        if (inside()) ads->skip();
        return true;
    });
    p.input->setDevicesBlocked([] {
        const Ads* ads = Ads::instance();
        return ads && ads->overlay() != Ads::Overlay::None;
    });
    if (p.window) updatePointerScale(p);
    return p;
}

}  // namespace eng
