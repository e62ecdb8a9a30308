#ifdef __EMSCRIPTEN__
#include "engine/app/browser.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng::browser {

namespace {
/// The page runs one program; its loop and what the page has measured of it.
struct Loop {
    App* app = nullptr;
    Presentation* presentation = nullptr;
    std::function<bool()> turn;
    std::function<void()> finish;
    std::function<bool(float)> step;
    long frames = 0;         // turns since the figures were last reset
    double turnSeconds = 0;  // their total time, the frame drawn included
    bool drawn = false;
};
Loop& loop() {
    static Loop l;
    return l;
}

/// Runs `run` as one turn of the figures: timed as a whole and counted. The page's own
/// clock: std::chrono's passes through the script several times a call here (its 64-bit
/// result and its error path), which the figure would count.
template <class F>
bool timedTurn(Loop& l, F&& run) {
    const double began = emscripten_get_now();
    const bool goOn = run();
    l.turnSeconds += (emscripten_get_now() - began) / 1000.0;
    ++l.frames;
    return goOn;
}

void oneTurn(void*) {
    Loop& l = loop();
    const bool goOn = timedTurn(l, l.turn);
    if (!l.drawn) {
        l.drawn = true;
        EM_ASM(if (Module.ragbrawlFirstFrame) Module.ragbrawlFirstFrame(););
    }
    if (!goOn) {
        emscripten_cancel_main_loop();
        if (l.finish) l.finish();
        EM_ASM(if (Module.ragbrawlEnded) Module.ragbrawlEnded(););
    }
}

Object* find(const char* path) {
    Loop& l = loop();
    return l.app && path ? l.app->scene().findPath(path) : nullptr;
}
}  // namespace

void runLoop(App& app, Presentation& p, std::function<bool()> turn, std::function<void()> finish,
             std::function<bool(float)> step) {
    Loop& l = loop();
    l.app = &app;
    l.presentation = &p;
    l.turn = std::move(turn);
    l.finish = std::move(finish);
    l.step = std::move(step);
    // 0 frames per second: the browser's animation frames set the pace. The last argument
    // leaves for the browser by a JavaScript throw, which passes the callers' frames without
    // running their destructors (the build uses JavaScript exceptions for that), so the
    // game they hold stays alive.
    emscripten_set_main_loop_arg(oneTurn, nullptr, 0, 1);
    __builtin_unreachable();
}

}  // namespace eng::browser

// What the page reads of the running game (for its checks and its measurements).
extern "C" {

/// 1 when the object at `path` exists and is shown (active with all its parents).
EMSCRIPTEN_KEEPALIVE int ragbrawl_shown(const char* path) {
    const eng::Object* o = eng::browser::find(path);
    return o && o->activeInHierarchy() ? 1 : 0;
}

/// Where the object at `path` is: {"screen": [x, y], "size": [w, h]} — the centre of a
/// user-interface element, or an object of the game plane as the camera shows it (then
/// with "world": [x, y] too), in pixels of a screen of that size — or "" without one.
EMSCRIPTEN_KEEPALIVE const char* ragbrawl_place(const char* path) {
    static std::string out;
    out.clear();
    eng::browser::Loop& l = eng::browser::loop();
    const eng::Object* o = eng::browser::find(path);
    if (!o || !l.presentation || !l.presentation->ui) return out.c_str();
    const eng::Size s = l.presentation->ui->screenSize();
    char buf[192];
    if (const auto* r = o->getComponent<eng::RectTransform>()) {
        const eng::Vec2 mid = r->toScreen().apply((r->rectMin() + r->rectMax()) * 0.5f);
        std::snprintf(buf, sizeof buf, "{\"screen\": [%.1f, %.1f], \"size\": [%d, %d]}", mid.x,
                      mid.y, s.w, s.h);
    } else if (l.presentation->render && eng::Camera::main(l.app->scene())) {
        const eng::Vec2 world = o->transform().position().xy();
        const eng::Vec2 at = l.presentation->render->view().toScreen(world);
        std::snprintf(buf, sizeof buf,
                      "{\"screen\": [%.1f, %.1f], \"size\": [%d, %d], \"world\": [%.3f, %.3f]}",
                      at.x, at.y, s.w, s.h, world.x, world.y);
    } else {
        return out.c_str();
    }
    out = buf;
    return out.c_str();
}

/// The value (JSON) of the reflected field `field` ("Type.field") of the object at `path`;
/// "" when there is no such object, component or field.
EMSCRIPTEN_KEEPALIVE const char* ragbrawl_field(const char* path, const char* field) {
    static std::string out;
    out.clear();
    const eng::Object* o = eng::browser::find(path);
    const std::string_view name = field ? field : "";
    const size_t dot = name.find('.');
    if (!o || dot == std::string_view::npos) return out.c_str();
    for (const auto& c : o->components()) {
        if (!c->alive() || c->type().name != name.substr(0, dot)) continue;
        if (const eng::FieldDesc* f = c->type().field(name.substr(dot + 1)))
            out = f->write(*c).dump();
        break;
    }
    return out.c_str();
}

/// The paths (a JSON list) of the shown objects with a live `component`, in tree order.
EMSCRIPTEN_KEEPALIVE const char* ragbrawl_with(const char* component) {
    static std::string out;
    nlohmann::json paths = nlohmann::json::array();
    const std::string_view name = component ? component : "";
    eng::browser::Loop& l = eng::browser::loop();
    auto visit = [&](auto& self, const eng::Object& o) -> void {
        if (!o.alive() || !o.activeInHierarchy()) return;
        for (const auto& c : o.components())
            if (c->alive() && c->type().name == name) {
                paths.push_back(o.path());
                break;
            }
        for (const eng::Object* child : o.children()) self(self, *child);
    };
    if (l.app)
        for (const eng::Object* root : l.app->scene().roots()) visit(visit, *root);
    out = paths.dump();
    return out.c_str();
}

/// {"frames": N, "frameMs": mean time of a turn} since the last reset.
EMSCRIPTEN_KEEPALIVE const char* ragbrawl_frame_figures() {
    static char buf[96];
    const eng::browser::Loop& l = eng::browser::loop();
    std::snprintf(buf, sizeof buf, "{\"frames\": %ld, \"frameMs\": %.4f}", l.frames,
                  l.frames ? l.turnSeconds * 1000.0 / static_cast<double>(l.frames) : 0.0);
    return buf;
}

EMSCRIPTEN_KEEPALIVE void ragbrawl_reset_frame_figures() {
    eng::browser::loop().frames = 0;
    eng::browser::loop().turnSeconds = 0;
}

/// Runs `n` frames back to back at the headless frame time (1/60 s), each timed into the
/// figures as a turn, as a native headless run makes them: no events, no waiting for the
/// browser between them. For measuring only: the game jumps ahead by those frames. Returns
/// the frames run (fewer when the program ended).
EMSCRIPTEN_KEEPALIVE int ragbrawl_headless_frames(int n) {
    eng::browser::Loop& l = eng::browser::loop();
    if (!l.app || !l.step) return 0;
    int run = 0;
    while (run < n) {
        const bool goOn =
            eng::browser::timedTurn(l, [&] { return l.step(l.app->config().frameTime); });
        ++run;
        if (!goOn) break;
    }
    return run;
}

/// Turns the drawing of each frame off (0) or back on (1), so that the page can time the
/// same work a headless native frame does; the canvas keeps its last picture meanwhile.
EMSCRIPTEN_KEEPALIVE void ragbrawl_set_drawing(int on) {
    const eng::browser::Loop& l = eng::browser::loop();
    if (l.presentation && l.presentation->render) l.presentation->render->drawEveryFrame = on != 0;
}
}
#endif
