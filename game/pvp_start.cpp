#include "game/pvp_start.h"

#include "engine/ui/button.h"
#include "game/battle_stage.h"
#include "game/mode_watch.h"
#include "modes/pvp/controller_pvp.h"
#include "modes/pvp/create_pvp.h"
#include "modes/pvp/local_for_pvp.h"

namespace {

/// What the menu's switch to the two-player HUD does to the arena's HUD: the one-player
/// controls and bars give way to both players' sticks and the two-player HUD.
void showTwoPlayerHud(eng::Object& canvas) {
    for (const char* name : {"ControlsLeft", "ControlsRight", "PlayerBar", "EnemyBar"})
        if (eng::Object* o = canvas.find(name)) o->setActive(false);
    for (const char* name : {"JoystickP1", "JoystickP2", "HudPVP"})
        if (eng::Object* o = canvas.find(name)) o->setActive(true);
}

}  // namespace

std::string buildPvp(eng::App& app, const GameContent& content, bool autopilot) {
    eng::Scene& scene = app.scene();
    BattleStage stage;
    if (std::string e = buildBattleStage(scene, content, {"weapons/weapon_manager"}, stage);
        !e.empty())
        return e;
    const eng::Object* hudTemplate = content.templates->find("battle/hud_pvp");
    eng::Object* canvas = stage.arena->find("HUD");
    if (!hudTemplate || !canvas) return "a two-player round needs the template battle/hud_pvp";
    auto* hud = scene.instantiate(*hudTemplate, canvas).getComponent<ControllerPvP>();
    if (!hud) return "battle/hud_pvp has no ControllerPvP";

    auto& create = stage.menu->addComponent<CreatePVP>();
    create.wave = templatesNamed(content, "battle/pvp");
    create.Played1 = content.templates->find("fighters/player");
    create.Played2 = content.templates->find("battle/pvp_player2");
    create.PVP = hud;
    create.battleParent = stage.arena;
    if (create.wave.empty() || !create.Played1 || !create.Played2)
        return "a two-player round needs the templates battle/pvp, fighters/player and "
               "battle/pvp_player2";
    // The popup's button plays again, as the menu's reload does.
    eng::Ref<CreatePVP> launcher = create;
    if (eng::Object* again = hud->object().find("PopupPVP/Panel/BtnReload"))
        if (auto* button = again->getComponent<eng::Button>())
            button->addListener([launcher] {
                if (launcher) launcher->ReloadWavePVP();
            });
    showTwoPlayerHud(*canvas);
    watchMode(
        scene,
        [launcher]() -> eng::Object* {
            LocalForPVP* l = launcher ? launcher->running() : nullptr;
            return l ? &l->object() : nullptr;
        },
        autopilot, true);
    // As the home screen's two-player button does.
    create.ActionWavePVP();
    return "";
}

nlohmann::ordered_json pvpReport(const eng::Scene& scene) {
    const auto* create = scene.findObjectOfType<CreatePVP>();
    const LocalForPVP* l = create ? create->running() : nullptr;
    if (!l) return nullptr;
    // What each player landed on the other.
    const auto landed = [](int player, int hits, int heads, int combo) {
        return nlohmann::ordered_json{
            {"player", player}, {"hits", hits}, {"headHits", heads}, {"combo", combo}};
    };
    return {{"mode", "pvp"},
            {"result", l->winner ? "over" : "running"},
            {"winner", l->winner},
            {"players",
             {landed(1, l->sumHitsP2, l->sumHitHeadsP2, l->comboP2),
              landed(2, l->sumHitsP1, l->sumHitHeadsP1, l->comboP1)}},
            {"weaponsLying", static_cast<int>(l->freeWeapons().size())}};
}
