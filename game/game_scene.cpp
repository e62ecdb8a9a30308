#include "game/game_scene.h"

#include "modes/menus/setting_menu_ui.h"

std::string buildGame(eng::App& app, const GameContent& content) {
    const eng::Object* game = content.templates->find(kGameTemplate);
    if (!game) return std::string("the content has no template \"") + kGameTemplate + "\"";
    // A fresh game is not paused, whatever a game before it in this process left.
    SettingMenuUI::GameIsPaused = false;
    app.scene().instantiate(*game).setActive(true);
    return "";
}
