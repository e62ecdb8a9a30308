#include "engine/app/presentation.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/ads.h"
#include "engine/platform/log.h"
#include "engine/render/png.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

Presentation::~Presentation() {
    rememberPlacement();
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

bool isFullscreenKey(const SDL_KeyboardEvent& k) {
    const bool enter = k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER;
    return k.keysym.sym == SDLK_F11 || (enter && (k.keysym.mod & KMOD_ALT));
}

}  // namespace

void Presentation::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (window) updatePointerScale(*this);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setAway(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setAway(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setAway(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setAway(false);
            break;
        case SDL_KEYDOWN:
            if (window && isFullscreenKey(e.key)) {
                if (!e.key.repeat) setFullscreen(!fullscreen_);
                return;  // the game never sees the window's own keys
            }
            showPointer(false);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            showPointer(false);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) showPointer(true);
            break;
        default:
            break;
    }
    input->push(e);
}

float Presentation::frameTime(float measured) {
    if (away_) return 0;
    if (back_) {
        back_ = false;
        return 0;
    }
    return measured;
}

void Presentation::setAway(bool away) {
    if (away_ == away) return;
    away_ = away;
    if (!away) back_ = true;
    log::info(away ? "the application went away" : "the application is back");
    if (!scene_) return;
    if (auto* audio = scene_->system<AudioSystem>()) audio->setPaused(away);
    if (away) rememberPlacement();
    // Handlers may create and destroy objects: the receivers are taken first.
    std::vector<Ref<Object>> receivers;
    scene_->forEachObject([&](Object& o) {
        if (o.activeInHierarchy()) receivers.emplace_back(&o);
    });
    for (const Ref<Object>& o : receivers)
        if (o && o->activeInHierarchy()) o->sendMessage("OnApplicationPause", away ? 1.0f : 0.0f);
}

void Presentation::showPointer(bool shown) {
    if (pointerShown_ == shown) return;
    pointerShown_ = shown;
    if (window) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void Presentation::setFullscreen(bool on) {
    if (!window) return;
    if (on) rememberPlacement();  // the window's own size, before it fills the screen
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::error(std::string("cannot change to ") + (on ? "fullscreen: " : "a window: ") +
                   SDL_GetError());
        return;
    }
    fullscreen_ = on;
    prefs_->setInt(kFullscreenKey, on ? 1 : 0);
    // Not every video driver gives the window back its own size and place.
    if (!on && prefs_->hasKey(kWindowWidthKey) && prefs_->hasKey(kWindowHeightKey)) {
        SDL_SetWindowSize(window, prefs_->getInt(kWindowWidthKey), prefs_->getInt(kWindowHeightKey));
        if (prefs_->hasKey(kWindowXKey) && prefs_->hasKey(kWindowYKey))
            SDL_SetWindowPosition(window, prefs_->getInt(kWindowXKey), prefs_->getInt(kWindowYKey));
    }
    updatePointerScale(*this);
}

void Presentation::rememberPlacement() {
    if (!window || fullscreen_ || !prefs_) return;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return;
    // X11 reports where the inside of the window is but places a new window's frame where
    // asked: the frame's corner is kept, or every start would move the window down by
    // its title bar.
    const char* driver = SDL_GetCurrentVideoDriver();
    int top = 0, left = 0;
    if (driver && std::string_view(driver) == "x11" &&
        SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0)
        x -= left, y -= top;
    prefs_->setInt(kWindowXKey, x);
    prefs_->setInt(kWindowYKey, y);
    prefs_->setInt(kWindowWidthKey, w);
    prefs_->setInt(kWindowHeightKey, h);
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

/// While the keyboard drives the game, each bound control a press can reach carries a small
/// tag with its key in its lower right corner.
struct KeyLabels {
    Presentation& p;

    void draw(Painter& painter, Size s) const {
        if (p.input->lastDevice() != InputSystem::Device::Keyboard) return;
        const float k = s.h / 720.0f;
        const float padX = 6 * k, padY = 2 * k;
        for (Selectable* c : p.ui->controls()) {
            if (c->binding.empty() || !c->isInteractable()) continue;
            const std::string label = p.input->bindings().keyLabel(c->binding);
            const auto* rect = c->object().getComponent<RectTransform>();
            if (label.empty() || !rect) continue;
            // A control under a popup or the pause menu shows no tag over it.
            const Xform2 toScreen = rect->toScreen();
            if (p.ui->hit(toScreen.apply((rect->rectMin() + rect->rectMax()) * 0.5f)) != c) continue;
            const TextImage* img = p.render->text().get(
                label, static_cast<int>(std::lround(16 * k)), TextCache::Align::Left);
            if (!img) continue;
            // The rectangle's lower right corner (its local y points up).
            const Vec2 corner = toScreen.apply({rect->rectMax().x, rect->rectMin().y});
            const float w = img->width + 2 * padX, h = img->height + 2 * padY;
            const float x = corner.x - w, y = corner.y - h;
            painter.rect(0, x, y, w, h, Color{20, 22, 30, 0.85f});
            painter.rect(img->texture, x + padX, y + padY, static_cast<float>(img->width),
                         static_cast<float>(img->height), Color{255, 255, 255, 1});
        }
    }
};

/// Applies the player's stored volumes and ads switch at the start of the first frame,
/// when the game's sound and ads services are in place.
class StoredHabits final : public SceneSystem {
  public:
    StoredHabits(Scene& scene, Preferences& prefs) : scene_(scene), prefs_(prefs) {}
    void beginFrame() override {
        if (applied_) return;
        applied_ = true;
        if (auto* audio = scene_.system<AudioSystem>()) audio->loadVolumes(prefs_);
        if (Ads* ads = Ads::instance())
            ads->setAdsShown(!prefs_.hasKey(Ads::kShowAdsKey) || prefs_.getInt(Ads::kShowAdsKey) != 0);
    }

  private:
    Scene& scene_;
    Preferences& prefs_;
    bool applied_ = false;
};

/// Where the window opens: the stored size (unless --size was given) and position (when it
/// is still on a screen), centred otherwise.
SDL_Rect windowPlace(const Preferences& prefs, Size configured, bool sizeGiven) {
    SDL_Rect r{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
               configured.w, configured.h};
    auto stored = [&](const char* key, int lo, int hi, int& out) {
        if (!prefs.hasKey(key)) return false;
        const int v = prefs.getInt(key);
        if (v < lo || v > hi) return false;
        out = v;
        return true;
    };
    int w = 0, h = 0, x = 0, y = 0;
    if (!sizeGiven && stored(Presentation::kWindowWidthKey, 320, 16384, w) &&
        stored(Presentation::kWindowHeightKey, 180, 16384, h))
        r.w = w, r.h = h;
    if (stored(Presentation::kWindowXKey, -65536, 65536, x) &&
        stored(Presentation::kWindowYKey, -65536, 65536, y)) {
        // Kept only when the window's top left corner is on one of today's screens.
        const SDL_Rect corner{x, y, std::min(r.w, 64), std::min(r.h, 64)};
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_HasIntersection(&corner, &bounds)) {
                r.x = x, r.y = y;
                break;
            }
        }
    }
    return r;
}

}  // namespace

Presentation& installPresentation(App& app) {
    if (app.presentation_) return *app.presentation_;
    app.presentation_ = std::make_unique<Presentation>();
    Presentation& p = *app.presentation_;
    const AppConfig& cfg = app.config();
    p.scene_ = &app.scene();
    p.prefs_ = std::make_unique<Preferences>();
    Preferences& prefs = *p.prefs_;
    Size size = cfg.size;
    if (!cfg.headless) {
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0) {
            p.videoStarted = true;
            const SDL_Rect place = windowPlace(prefs, size, app.options().has("--size"));
            size = {place.w, place.h};
            p.window = SDL_CreateWindow("Ragbrawl", place.x, place.y, place.w, place.h,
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
    if (!p.renderer && cfg.headless && (cfg.monkey > 0 || cfg.resizableScreen)) {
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
    p.input = &scene.addSystem<InputSystem>(*p.ui, bindings);
    if (prefs.hasKey(InputSystem::kControlsKey)) {
        // The player's changes over the shipped table; damaged ones leave it as shipped.
        if (bindings.overlay(prefs.getString(InputSystem::kControlsKey), error))
            p.input->setBindings(std::move(bindings));
        else
            log::error(error);
    }
    scene.addSystem<StoredHabits>(scene, prefs);

    auto labels = std::make_shared<KeyLabels>(KeyLabels{p});
    p.render->addOverlay([labels](Painter& painter, Size s) { labels->draw(painter, s); });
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
    if (p.window) {
        if (prefs.getInt(Presentation::kFullscreenKey) == 1) p.setFullscreen(true);
        updatePointerScale(p);
    }
    return p;
}

}  // namespace eng
