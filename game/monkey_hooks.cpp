#include "game/monkey_hooks.h"

#include "fighters/system_damage.h"
#include "modes/local.h"
#include "modes/pvp/local_for_pvp.h"
#include "modes/survival/local_for_survival.h"

namespace {

eng::Object* runningBattle(eng::Scene& scene) {
    if (auto* c = scene.findObjectOfType<Local>()) return &c->object();
    if (auto* c = scene.findObjectOfType<LocalForSurvival>()) return &c->object();
    if (auto* c = scene.findObjectOfType<LocalForPVP>()) return &c->object();
    // The sandbox has no controller: its referee stands for the battle.
    if (SystemDamage* referee = SystemDamage::instance.get()) return &referee->object();
    return nullptr;
}

/// The menu switches its screens under the home screen's holder; the rest (the wheel, the
/// pause menu, a battle's HUD) sit right under their canvases.
std::vector<std::string> shownScreens(const eng::Scene& scene) {
    std::vector<std::string> names = eng::canvasScreens(scene);
    if (const eng::Object* holder = scene.findPath("/Menu/Canvas/HomeMenuUI/MainScreenUI"))
        for (const eng::Object* child : holder->children())
            if (child->alive() && child->activeInHierarchy()) names.push_back(child->name());
    return names;
}

bool battleOver(const eng::Object& battle) {
    if (const auto* pvp = battle.getComponent<LocalForPVP>(); pvp && pvp->winner != 0) return true;
    const SystemDamage* referee = battle.getComponentInChildren<SystemDamage>(true);
    if (!referee) referee = SystemDamage::instance.get();
    return referee && (referee->victory || referee->loser || referee->trueDeath);
}

}  // namespace

void installMonkeyHooks(eng::App& app) {
    app.monkeyHooks.screens = shownScreens;
    app.monkeyHooks.battle = runningBattle;
    app.monkeyHooks.battleOver = battleOver;
}
