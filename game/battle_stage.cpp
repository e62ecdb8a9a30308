/*
 * Turns the survival and two-player templates into complete battles by copying the arena's parts
 * into them. addModeBattles takes the two wave lists from the game template and passes each entry
 * still unmade to addSurvival or addPvp. Both go through wholeBattle, which renames the battle,
 * has placeArena fill it and hands back the parts that the mode's controller is then linked with.
 * Errors travel back as text, and an empty string means success.
 */
#include "game/battle_stage.h"

#include "core/audio.h"
#include "engine/render/camera.h"
#include "fighters/system_damage.h"
#include "game/game_scene.h"
#include "modes/battle_hud.h"
#include "modes/pvp/create_pvp.h"
#include "modes/pvp/local_for_pvp.h"
#include "modes/survival/create_survival.h"
#include "modes/survival/local_for_survival.h"
#include "progression/controller_system_skins.h"
#include "progression/weapon_manager.h"

std::string placeArena(eng::TemplateLibrary& lib, const std::string& arena, eng::Object& root,
                       const std::vector<const char*>& extras) {
    const eng::Object* source = lib.find(arena);
    if (!source) return "a battle needs the template " + arena;
    eng::Scene& store = root.scene();
    // The copy's references between its parts were made by the copy; they move as they are.
    eng::Object& shell = store.instantiate(*source);
    // A copy of the child list, because setParent takes objects out of the shell's own list while
    // the loop runs.
    const std::vector<eng::Object*> parts(shell.children().begin(), shell.children().end());
    // A child that carries Audio itself stays behind in the shell.
    for (eng::Object* o : parts)
        if (!o->getComponent<Audio>()) o->setParent(&root, false);
    // wholeBattle has renamed the root by now, so its shells are called "Arena (arena copy, sound
    // manager)".
    shell.setName(root.name() + " (arena copy, sound manager)");
    // Extras go straight under the root. When one is missing, the arena's parts and any earlier
    // extras have already been placed and stay there.
    for (const char* name : extras) {
        const eng::Object* t = lib.find(name);
        if (!t) return std::string("a battle needs the template ") + name;
        store.instantiate(*t, &root);
    }
    return "";
}

namespace {

/// The parts of a whole battle its controller is linked with.
struct ArenaParts {
    // All three are set once wholeBattle returns true; after a failed call some may be null.
    SystemDamage* referee = nullptr;
    WeaponManager* weapons = nullptr;
    ControllerSystemSkins* skins = nullptr;
};

/// `battle` made a whole battle named "Arena"; false (with `error`) when a part is missing.
bool wholeBattle(eng::TemplateLibrary& lib, eng::Object& battle, const std::string& name,
                 const std::vector<const char*>& extras, ArenaParts& out, std::string& error) {
    // The name is also the mark that unmade tests. Callers build their error label before this
    // call, since it replaces the name they quote.
    battle.setName("Arena");
    if (std::string e = placeArena(lib, "arena", battle, extras); !e.empty()) {
        error = name + ": " + e;
        return false;
    }
    out.referee = battle.getComponentInChildren<SystemDamage>(true);
    out.weapons = battle.getComponentInChildren<WeaponManager>(true);
    out.skins = battle.getComponentInChildren<ControllerSystemSkins>(true);
    // The HUD tie is only checked for; it is not handed out with the other parts.
    if (out.referee && out.weapons && out.skins && battle.getComponentInChildren<BattleHud>(true))
        return true;
    error = name + ": the arena lacks its referee, weapon list, costumes or tie to the HUD";
    return false;
}

/// What the game's `wave` list names: the templates that are not yet whole battles.
std::vector<eng::Object*> unmade(const std::vector<eng::Ref<eng::Object>>& wave) {
    std::vector<eng::Object*> out;
    // Empty references are skipped, and so is a battle already named "Arena", so a second run does
    // not place the parts twice.
    for (const auto& w : wave)
        if (w && w->name() != "Arena") out.push_back(w.get());
    return out;
}

std::string addSurvival(eng::TemplateLibrary& lib, eng::Object& battle) {
    const std::string name = "survival battle \"" + battle.name() + "\"";
    auto* local = battle.getComponent<LocalForSurvival>();
    // Checked before wholeBattle, so a template without its controller is refused while still
    // unchanged.
    if (!local) return name + " has no LocalForSurvival on its root";
    ArenaParts parts;
    std::string error;
    if (!wholeBattle(lib, battle, name, {"weapons/weapon_manager", "weapons/level_drops"}, parts,
                     error))
        return error;
    local->system = parts.referee;
    local->weapons = parts.weapons;
    local->skins = parts.skins;
    return "";
}

std::string addPvp(eng::TemplateLibrary& lib, eng::Object& arena) {
    const std::string name = "two-player arena \"" + arena.name() + "\"";
    auto* local = arena.getComponent<LocalForPVP>();
    if (!local) return name + " needs a LocalForPVP on its root";
    ArenaParts parts;
    std::string error;
    // Unlike survival, this places no level_drops. The costumes must still be present, although
    // this controller is not linked with them.
    if (!wholeBattle(lib, arena, name, {"weapons/weapon_manager"}, parts, error)) return error;
    local->system = parts.referee;
    local->weaponManager = parts.weapons;
    // Looked up after the parts are in place, so that those are searched too. Without such an
    // object the camera field keeps its value, and that is no error.
    if (eng::Object* follow = arena.find("FollowCamera"))
        local->camera = follow->getComponent<eng::FollowCamera>();
    return "";
}

}  // namespace

std::string addModeBattles(GameContent& content) {
    eng::TemplateLibrary& lib = *content.templates;
    eng::Object* game = lib.find(kGameTemplate);
    auto* survival = game ? game->getComponent<CreateSurvival>() : nullptr;
    auto* pvp = game ? game->getComponent<CreatePVP>() : nullptr;
    if (!survival || !pvp)
        return std::string("the template \"") + kGameTemplate + "\" lacks CreateSurvival or CreatePVP";
    const std::vector<eng::Object*> battles = unmade(survival->wave), arenas = unmade(pvp->wave);
    std::string error;
    // Once error is filled, the remaining battles and all the arenas are passed over; battles
    // finished earlier stay made.
    for (eng::Object* b : battles)
        if (error.empty()) error = addSurvival(lib, *b);
    for (eng::Object* a : arenas)
        if (error.empty()) error = addPvp(lib, *a);
    return error;
}
