/*
 * Fills in what a screen lacks when it runs without the game around it. Both components act once,
 * in awake, and begin with a search: if the game's own menu or settings controller turns up, they
 * return and change nothing.
 */
#include "modes/menus/alone_parts.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "modes/menus/setting_menu_ui.h"
#include "progression/setting_controller_ui.h"

void AloneParts::awake() {
    if (getComponentInParent<SettingMenuUI>(true)) return;
    for (const eng::Ref<eng::Object>& part : parts)
        if (part) scene().instantiate(*part, &object()).setActive(true);
}

void AloneParts::describe(eng::TypeInfo<AloneParts>& t) { t.field("parts", &AloneParts::parts); }

void SettingsAlone::awake() {
    if (scene().findObjectOfType<SettingControllerUI>(true)) return;
    // Reached only when the scene holds no such controller, so a second one never competes with
    // it. The toggles take whatever the path lookup returns, while the two buttons need a
    // component of the found object and are tested first.
    auto& c = object().addComponent<SettingControllerUI>();
    const auto at = [this](const char* path) { return eng::Ref<eng::Object>(object().find(path)); };
    c.onSound = at("Panel/Sound/On");
    c.offSound = at("Panel/Sound/Off");
    c.onVibration = at("Panel/Vibration/On");
    c.offVibration = at("Panel/Vibration/Off");
    c.onLeftC = at("Panel/Joystick/On");
    c.offLeftC = at("Panel/Joystick/Off");
    c.numberCoinsRate = at("Panel/Rate/Reward");
    c.numberCoinsLike = at("Panel/Like/Reward");
    if (eng::Object* rate = object().find("Panel/Rate")) c.Rate = rate->getComponent<eng::Button>();
    if (eng::Object* like = object().find("Panel/Like")) c.Like = like->getComponent<eng::Button>();
    c.coins = scene().findObjectOfType<Coins>(true);
}
