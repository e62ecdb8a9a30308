#include "modes/battle_hud.h"

#include "enemies/enemy_manager.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "fighters/controller_hp_bar.h"
#include "fighters/pull.h"
#include "fighters/system_damage.h"
#include "modes/battle_ui.h"
#include "modes/local.h"
#include "modes/pvp/controller_pvp.h"
#include "modes/pvp/local_for_pvp.h"
#include "modes/survival/local_for_survival.h"
#include "progression/saved_screen.h"
#include "weapons/set_skill_controller.h"

namespace {

eng::Object& canvasOf(eng::Scene& scene) {
    if (eng::Object* c = scene.findPath(BattleHud::kCanvas)) return *c;
    eng::Object* menu = scene.findPath("/Menu");
    if (!menu) menu = &scene.createObject("Menu");
    eng::Object& canvas = scene.createObject("Canvas", menu);
    auto& rect = canvas.addComponent<eng::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    canvas.addComponent<eng::Canvas>();
    return canvas;
}

/// The HUD screen at `path`, placed from `source` when the scene has none; a placed one is
/// shown when `shown`.
eng::Object* screen(eng::Scene& scene, const char* path, const eng::Ref<eng::Object>& source,
                    const char* name, bool shown) {
    if (eng::Object* o = scene.findPath(path)) return o;
    if (!source) return nullptr;
    eng::Object& copy = scene.instantiate(*source, &canvasOf(scene));
    copy.setName(name);
    copy.setActive(shown);
    return &copy;
}

template <class T>
T* under(eng::Object* o, const char* path) {
    eng::Object* found = o ? o->find(path) : nullptr;
    return found ? found->getComponent<T>() : nullptr;
}

/// Every `T` of the scene but `mine` lets go of `ui`, if it still holds it.
template <class T>
void letGo(eng::Scene& scene, const T* mine, const BattleUI* ui) {
    for (T* other : scene.findObjectsOfType<T>(true))
        if (other != mine && other->battleUI.get() == ui) other->battleUI = nullptr;
}

}  // namespace

void BattleHud::awake() {
    eng::Object& battle = object().parent() ? *object().parent() : object();
    auto* pvp = battle.getComponent<LocalForPVP>();
    eng::Scene& s = scene();
    eng::Object* one = screen(s, kHud, hud, "BattleUI", !pvp);
    eng::Object* two = screen(s, kHudPVP, hudPVP, "BattleUIPVP", pvp != nullptr);

    if (auto* pull = battle.getComponentInChildren<Pull>(true)) {
        pull->JS = under<eng::Joystick>(one, "ControlsLeft/Joystick");
        pull->JS2 = under<eng::Joystick>(one, "ControlsRight/Joystick");
        pull->P1 = under<eng::Joystick>(two, "JoystickP1");
        pull->P2 = under<eng::Joystick>(two, "JoystickP2");
    }
    auto* referee = battle.getComponentInChildren<SystemDamage>(true);
    // Health bars start full with their damage trail, as each battle's own bars did.
    if (eng::Object* used = pvp ? two : one)
        for (ControllerHPBar* bar : used->getComponentsInChildren<ControllerHPBar>(true)) bar->start();

    if (pvp) {
        auto* controller = two ? two->getComponent<ControllerPvP>() : nullptr;
        pvp->PVP = controller;
        if (controller) {
            controller->system = referee;
            // What its start did for the round its copy came with.
            controller->stopAllRoutines();
            controller->start();
        }
        return;
    }

    // The enemies standing at start were copied with the battle's template; they show
    // their hit points on this HUD's bar.
    if (auto* bar = under<eng::Slider>(one, "EnemyBar"))
        for (EnemyManager* e : battle.getComponentsInChildren<EnemyManager>(true)) e->Slider = bar;
    // The power buttons spend from, and save through, this battle's power and quest lists;
    // their counters start from what is stored now, as each battle's did.
    auto* powers = under<SavedScreen>(&battle, "Screens/PowerStore");
    auto* quests = under<SavedScreen>(&battle, "Screens/Quests");
    if (one)
        for (SetSkillController* layout : one->getComponentsInChildren<SetSkillController>(true)) {
            layout->powerUI = powers;
            layout->questControllerUI = quests;
            layout->start();
        }

    auto* ui = one ? one->getComponent<BattleUI>() : nullptr;
    if (!ui) return;
    auto* local = battle.getComponent<Local>();
    auto* survival = battle.getComponent<LocalForSurvival>();
    if (!local && !survival) return;  // a battle without popups (the sandbox)
    // The HUD is one battle's at a time. A battle ended by a restart goes only at the end of
    // the frame and its referee still asks for its popups until then: its loss would show
    // over the new battle, which a player must then restart again.
    letGo(s, referee, ui);
    letGo(s, local, ui);
    letGo(s, survival, ui);
    if (local) local->battleUI = ui;
    if (survival) survival->battleUI = ui;
    if (referee) referee->battleUI = ui;
    ui->system = referee;
    ui->newBattle();
}

void BattleHud::describe(eng::TypeInfo<BattleHud>& t) {
    t.ref("hud", &BattleHud::hud).ref("hudPVP", &BattleHud::hudPVP);
}
