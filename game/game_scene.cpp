#include "game/game_scene.h"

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
