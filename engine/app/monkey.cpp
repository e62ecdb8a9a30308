#include "engine/app/monkey.h"

#include <SDL_keyboard.h>

#include <algorithm>

#include "engine/app/key_events.h"
#include "engine/app/presentation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace eng {

namespace {

// The finger the monkey presses with, apart from a player's and a script's.
constexpr int64_t kFinger = 0x303E7;
// Error lines the summary quotes; the count goes on past them.
constexpr size_t kQuoted = 5;
// A few keys a restless player hits that no binding names.
constexpr SDL_Keycode kStrayKeys[] = {SDLK_ESCAPE, SDLK_RETURN, SDLK_SPACE, SDLK_BACKSPACE,
                                      SDLK_TAB,    SDLK_F1,     SDLK_q,     SDLK_1};

}  // namespace

std::vector<std::string> canvasScreens(const Scene& scene) {
    std::vector<std::string> names;
    for (const Canvas* c : scene.findObjectsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        const Object* up = c->object().parent();
        if (up && up->getComponentInParent<Canvas>()) continue;  // a canvas inside another
        for (const Object* child : c->object().children())
            if (child->alive() && child->activeInHierarchy()) names.push_back(child->name());
    }
    return names;
}

/// A press that takes frames: down at `from`, moved to `to` over the frames, up at the end.
struct Monkey::Pointer {
    Ref<Selectable> control;
    Vec2 from, to;
    int frames = 0, played = 0;
    int clicksBefore = 0;
};

Monkey::Monkey(Scene& scene, Presentation& presentation, uint64_t seed, MonkeyHooks hooks,
               std::function<bool(Size)> resize)
    : scene_(scene),
      presentation_(presentation),
      seed_(seed),
      hooks_(std::move(hooks)),
      resize_(std::move(resize)),
      random_(seed) {
    std::set<int32_t> keys(std::begin(kStrayKeys), std::end(kStrayKeys));
    const InputBindings& b = presentation_.input->bindings();
    for (const auto& [name, s] : b.sticks)
        for (const auto* side : {&s.up, &s.down, &s.left, &s.right}) keys.insert(side->begin(), side->end());
    for (const auto& [name, a] : b.actions) keys.insert(a.keys.begin(), a.keys.end());
    bindingKeys_.assign(keys.begin(), keys.end());
    resizeRest_ = frames(120, 900);
}

Monkey::~Monkey() = default;

int Monkey::frames(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random_);
}

float Monkey::unit() {
    return std::uniform_real_distribution<float>(0, 1)(random_);
}

std::vector<std::pair<Selectable*, Vec2>> Monkey::reachable() const {
    UISystem& ui = *presentation_.ui;
    const Size screen = ui.screenSize();
    std::vector<std::pair<Selectable*, Vec2>> found;
    for (Selectable* s : ui.controls()) {
        if (!s->isInteractable()) continue;
        const RectTransform* r = s->getComponent<RectTransform>();
        if (!r) continue;
        const Vec2 mid = r->toScreen().apply((r->rectMin() + r->rectMax()) * 0.5f);
        if (mid.x < 0 || mid.y < 0 || mid.x >= screen.w || mid.y >= screen.h) continue;
        if (ui.hit(mid) == s) found.emplace_back(s, mid);
    }
    return found;
}

void Monkey::startPointer() {
    presentation_.ui->layout();  // what a player sees now
    const auto controls = reachable();
    if (controls.empty()) return;
    auto [control, at] = controls[std::uniform_int_distribution<size_t>(0, controls.size() - 1)(random_)];
    auto p = std::make_unique<Pointer>();
    p->control = control;
    p->from = at;
    p->to = at;
    const bool dragged = dynamic_cast<Joystick*>(control) || dynamic_cast<Slider*>(control);
    if (dragged || unit() < 0.15f) {
        // A drag: off toward a random point up to a quarter of the screen away (past the
        // control's edge, even); a stick is held there for a while.
        const Size s = presentation_.ui->screenSize();
        const float reach = 0.25f * std::min(s.w, s.h);
        p->to = at + Vec2{(unit() * 2 - 1) * reach, (unit() * 2 - 1) * reach};
        p->frames = frames(2, dragged ? 120 : 20);
        ++tally_.drags;
    } else {
        ++tally_.taps;
    }
    if (auto* b = dynamic_cast<Button*>(control)) p->clicksBefore = b->clicks();
    // Each action is logged, so that a fault the run meets can be played again by hand.
    log::info("Monkey: " + std::string(p->frames ? "drag " : "press ") + control->object().path());
    presentation_.input->pointerDown(kFinger, p->from);
    if (p->frames == 0) presentation_.input->pointerUp(kFinger, p->from);  // a tap
    pointer_ = std::move(p);
}

void Monkey::startKeys() {
    if (bindingKeys_.empty()) return;
    // One to three keys at once: a direction, or a direction and a button, or a chord.
    const int n = frames(1, 3);
    for (int i = 0; i < n; ++i) {
        const int32_t k = bindingKeys_[std::uniform_int_distribution<size_t>(0, bindingKeys_.size() - 1)(random_)];
        if (std::find(keys_.begin(), keys_.end(), k) != keys_.end()) continue;
        keys_.push_back(k);
        pushKey(*presentation_.input, k, true);
    }
    keysLeft_ = frames(1, 120);
    ++tally_.keyHolds;
    std::string names;
    for (int32_t k : keys_) names += std::string(names.empty() ? "" : ", ") + SDL_GetKeyName(k);
    log::info("Monkey: hold " + names);
}

void Monkey::resizeNow() {
    const Size to = kMonkeySizes[std::uniform_int_distribution<size_t>(0, std::size(kMonkeySizes) - 1)(random_)];
    if (!resize_ || !resize_(to)) return;
    ++tally_.resizes;
    log::info("Monkey: screen " + std::to_string(to.w) + "x" + std::to_string(to.h));
}

void Monkey::beforeFrame() {
    InputSystem& input = *presentation_.input;
    if (pointer_) {
        Pointer& p = *pointer_;
        if (p.played < p.frames) {
            ++p.played;
            const float t = static_cast<float>(p.played) / p.frames;
            input.pointerMove(kFinger, p.from + (p.to - p.from) * t);
            if (p.played == p.frames) input.pointerUp(kFinger, p.to);
        } else {
            // The press has had its frame: see whether it clicked, then rest a little.
            auto* b = p.control ? dynamic_cast<Button*>(p.control.get()) : nullptr;
            if (b && b->clicks() != p.clicksBefore) ++tally_.buttonsPressed;
            pointer_.reset();
            pointerRest_ = frames(0, 40);
        }
    } else if (pointerRest_ > 0) {
        --pointerRest_;
    } else {
        startPointer();
        if (!pointer_) pointerRest_ = frames(5, 30);  // nothing to press: look again later
    }

    if (!keys_.empty()) {
        if (--keysLeft_ <= 0) {
            for (int32_t k : keys_) pushKey(input, k, false);
            keys_.clear();
            keysRest_ = frames(0, 90);
        }
    } else if (keysRest_ > 0) {
        --keysRest_;
    } else {
        startKeys();
    }

    if (--resizeRest_ <= 0) {
        resizeNow();
        resizeRest_ = frames(120, 900);
    }
}

void Monkey::afterFrame() {
    ++frames_;
    for (const std::string& name : hooks_.screens ? hooks_.screens(scene_) : canvasScreens(scene_))
        tally_.screens.insert(name);

    if (hooks_.battle) {
        Object* now = hooks_.battle(scene_);
        if (now && now != battle_.get()) {
            battle_ = now;
            battleCounted_ = false;
            ++tally_.battlesStarted;
        }
        if (battle_ && !battleCounted_ && hooks_.battleOver && hooks_.battleOver(*battle_)) {
            battleCounted_ = true;
            ++tally_.battlesFinished;
        }
    }

    // Lines are counted and let go of each frame, so that a long run keeps none.
    for (const log::Line& line : log_.lines()) {
        if (line.level != log::Level::Error) continue;
        ++tally_.errorLines;
        if (tally_.firstErrors.size() < kQuoted) tally_.firstErrors.push_back(line.text);
    }
    log_.clear();
}

void Monkey::release() {
    InputSystem& input = *presentation_.input;
    if (pointer_ && pointer_->played < pointer_->frames) input.pointerUp(kFinger, pointer_->to);
    pointer_.reset();
    for (int32_t k : keys_) pushKey(input, k, false);
    keys_.clear();
}

nlohmann::ordered_json Monkey::summary() const {
    const Tally& t = tally_;
    return {{"monkey",
             {{"seed", seed_},
              {"frames", frames_},
              {"screens", std::vector<std::string>(t.screens.begin(), t.screens.end())},
              {"buttonsPressed", t.buttonsPressed},
              {"taps", t.taps},
              {"drags", t.drags},
              {"keyHolds", t.keyHolds},
              {"resizes", t.resizes},
              {"battlesStarted", t.battlesStarted},
              {"battlesFinished", t.battlesFinished},
              {"errorLines", t.errorLines},
              {"errors", t.firstErrors}}}};
}

}  // namespace eng
