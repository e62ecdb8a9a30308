#include "game/game_scene.h"

#include "engine/platform/log.h"
#include "game/adventure.h"
#include "modes/local.h"
#include "modes/phase.h"

#include "modes/menus/load_data.h"
#include "modes/menus/setting_menu_ui.h"
#include "modes/star_controller.h"

eng::Object* placeGame(eng::Scene& scene, const eng::TemplateLibrary& templates, std::string& error) {
    const eng::Object* game = templates.find(kGameTemplate);
    const eng::Object* levels = templates.find("screens/levels");
    if (!game || !levels) {
        error = std::string("the content lacks the templates \"") + kGameTemplate +
                "\" and \"screens/levels\"";
        return nullptr;
    }
    // A fresh game is not paused, whatever a game before it in this process left.
    SettingMenuUI::GameIsPaused = false;
    // Made under a hidden holder, so that nothing wakes before the level select is in
    // place and the start-up loader knows its star controller.
    eng::Object& holder = scene.createObject("GameHolder");
    holder.setActive(false);
    eng::Object& menu = scene.instantiate(*game, &holder);
    eng::Object* slot = menu.find(kLevelSlot);
    if (!slot) {
        error = std::string("the game has no ") + kLevelSlot;
        return nullptr;
    }
    eng::Object& select = scene.instantiate(*levels, slot);
    select.setActive(true);
    if (auto* load = menu.getComponent<LoadData>())
        load->starController = select.getComponent<StarController>();
    menu.setParent(nullptr, false);
    scene.destroy(holder);
    menu.setActive(true);
    return &menu;
}

std::string buildGame(eng::App& app, const GameContent& content) {
    std::string error;
    placeGame(app.scene(), *content.templates, error);
    return error;
}

std::string buildGameAtLevel(eng::App& app, const GameContent& content, int level,
                             bool autopilot) {
    std::string error;
    eng::Object* menu = placeGame(app.scene(), *content.templates, error);
    if (!menu) return error;
    const std::string name = "Level" + std::to_string(level);
    Phase* button = nullptr;
    for (Phase* p : menu->getComponentsInChildren<Phase>(true))
        if (p->object().name() == name) button = p;
    if (!button) return "the level select has no button " + name;
    // The menu lays its screens out in its first frame; the press comes after it, so that
    // the battle's screens are what the menu shows from then on.
    eng::Ref<Phase> pressed = button;
    afterFirstFrame(app, [&app, pressed, level, autopilot] {
        if (!pressed) return;
        pressed->ActionWave();
        Local* local = pressed->running();
        const std::string e = local ? watchLevel(app.scene(), *local, level, autopilot)
                                    : "level " + std::to_string(level) + " did not start";
        if (!e.empty()) eng::log::error(e);
    });
    return "";
}

void afterFirstFrame(eng::App& app, std::function<void()> press) {
    app.afterFrame = [&app, press = std::move(press)]() mutable {
        // Once: the hook is cleared before the press runs, so the press is moved out first.
        const std::function<void()> run = std::move(press);
        app.afterFrame = nullptr;
        run();
    };
}
