#pragma once
/// Starting a mode's battle the way its home button does: the game scene first, the battle
/// pressed into being after the first frame, the fighters watched from then on.
#include <string>

#include "engine/app/app.h"
#include "game/battle_stage.h"
#include "game/content.h"
#include "game/game_scene.h"
#include "game/mode_watch.h"

/// Builds the game scene, watches the battle `Launcher` (the mode's battle maker on the
/// game's menu root) has running, and calls `press` on it after the first frame, as the
/// home button does. Headless, one autopilot plays, or two with `twoPilots`. Returns "" or
/// what is missing.
template <class Launcher>
std::string startFromHome(eng::App& app, GameContent& content, bool autopilot, bool twoPilots,
                          void (Launcher::*press)()) {
    if (std::string e = addModeBattles(content); !e.empty()) return e;
    std::string error;
    eng::Object* menu = placeGame(app.scene(), *content.templates, error);
    if (!menu) return error;
    auto* create = menu->getComponent<Launcher>();
    if (!create) return std::string("the game has no ") + Launcher::typeName();
    eng::Ref<Launcher> launcher = create;
    watchMode(
        app.scene(),
        [launcher]() -> eng::Object* {
            auto* running = launcher ? launcher->running() : nullptr;
            return running ? &running->object() : nullptr;
        },
        autopilot, twoPilots);
    afterFirstFrame(app, [launcher, press] {
        if (launcher) (launcher.get()->*press)();
    });
    return "";
}
