#include "game/adventure.h"

#include "core/audio.h"
#include "enemies/cotsume_controller.h"
#include "enemies/create_weapon_e.h"
#include "enemies/enemy_manager.h"
#include "engine/app/screens.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "fighters/multiple_targets_camera.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "fighters/system_damage.h"
#include "game/battle_stage.h"
#include "game/level_hazards.h"
#include "game/sandbox.h"
#include "modes/battle_hud.h"
#include "modes/battle_ui.h"
#include "modes/check_phase.h"
#include "modes/local.h"
#include "modes/phase.h"
#include "modes/star_controller.h"
#include "progression/catalogue.h"
#include "progression/coins.h"
#include "progression/controller_system_skins.h"
#include "progression/package.h"
#include "progression/save_apply.h"
#include "progression/save_system.h"
#include "progression/weapon_manager.h"
#include "weapons/pick_weapon.h"
#include "weapons/weapon_controller.h"

namespace {

/// Follows the level's fighters for the camera, the autopilot and the report: enemies
/// created during the level join them, the dead leave the camera.
class LevelWatch : public eng::Component {
    ENG_COMPONENT(LevelWatch)
  public:
    eng::Ref<Local> local;
    eng::Ref<SandboxReport> report;
    eng::Ref<Autopilot> pilot;
    eng::Ref<BattleUI> ui;
    int level = 0;

    void lateUpdate() override {
        // A restarted level is a new battle: follow it, and drive its own sticks.
        if (!local || local->object().destroyRequested()) {
            local = nullptr;
            for (Local* l : scene().findObjectsOfType<Local>())
                if (!l->object().destroyRequested()) local = l;
            if (local && pilot) pilot->pull = local->object().getComponentInChildren<Pull>();
            // The level select may have started another level.
            if (const auto* stars = local ? scene().findObjectOfType<StarController>(true) : nullptr)
                for (size_t i = 0; i < stars->Phase.size(); ++i)
                    if (local->Phase && stars->Phase[i].phase.get() == local->Phase.get())
                        level = static_cast<int>(i) + 1;
        }
        if (!local) return;
        // A fighter joins the report the frame after it appears, once its start has put
        // its costume and hit points on (the cameras are looked for only then: the search
        // walks the whole scene).
        auto* camera = pending_.empty() ? nullptr : MultipleTargetsCamera::Instance.get();
        auto* follow =
            pending_.empty() ? nullptr : scene().findObjectOfType<eng::FollowCamera>(true);
        for (const auto& [o, side] : pending_) {
            if (!o) continue;
            add(*o, side);
            if (camera) camera->targets.emplace_back(o);
            if (follow) follow->addMember(*o);
        }
        pending_.clear();
        std::vector<eng::Ref<EnemyManager>> living;
        for (EnemyManager* e : local->activeEnemies()) {
            if (e->HP > 0) living.emplace_back(e);
            if (!known(e->object())) pending_.emplace_back(e->object(), "enemy");
        }
        if (PlayerManager* p = local->playerManager.get(); p && !known(p->object())) {
            pending_.emplace_back(p->object(), "player");
            if (pilot) {
                pilot->player = p;
                pilot->hand = p->getComponent<PickWeapon>();
            }
        }
        if (pilot) pilot->enemies = std::move(living);
    }

    nlohmann::ordered_json json() const {
        std::string result = "running";
        if (local->checkEnemy) result = "won";
        else if (ui && ui->lose && ui->lose->activeInHierarchy()) result = "lost";
        return {{"mode", "adventure"},
                {"level", level},
                {"result", result},
                {"kills", local->sumKills},
                {"hits", local->sumHits},
                {"headHits", local->sumHitHeads},
                {"combo", local->combo},
                {"coins", local->sumCoin},
                {"coinsPaid", ui ? ui->coinsPaid : 0},
                {"stars", local->sumStar}};
    }

  private:
    bool known(const eng::Object& o) const {
        for (const FighterRecord& f : report->fighters)
            if (f.fighter.get() == &o) return true;
        for (const auto& [p, side] : pending_)
            if (p.get() == &o) return true;
        return false;
    }
    std::vector<std::pair<eng::Ref<eng::Object>, const char*>> pending_;
    void add(eng::Object& o, const char* side) {
        report->join(o, side);
    }
};

/// Element `i` of a level's list, going round it (the enemies standing at start wear and
/// carry the level's costumes and weapons in turn).
template <class T>
const T* nth(const std::vector<T>& list, size_t i) {
    return list.empty() ? nullptr : &list[i % list.size()];
}

/// The battle template of one level, in the template store: a copy of the level's arena
/// whose root carries the controller with the level's numbers, the level's weapon list and
/// drops, the player's spawn point, the spawn points of created enemies and the enemies
/// standing at start; the battle takes the menu's HUD and its result popups when it wakes.
std::string buildLevelTemplate(eng::TemplateLibrary& lib, const GameContent& content,
                               const LevelRow& row, const LevelLayout& layout) {
    const std::string n = std::to_string(row.level);
    const eng::Object* arena = lib.find(row.arena);
    const eng::Object* enemy = lib.find("fighters/computer_enemy");
    if (!arena || !enemy || !lib.find("battle/hud"))
        return "level " + n + " needs the templates " + row.arena +
               ", fighters/computer_enemy and battle/hud";
    eng::Object& root = lib.loadText("levels/" + n, R"({"name": "Arena"})", "levels.json: level " + n);
    eng::Scene& store = root.scene();
    if (std::string e = placeArena(lib, row.arena, root, {"weapons/weapon_manager", "weapons/level_drops"});
        !e.empty())
        return "level " + n + ": " + e;
    if (std::string e = placeHazards(store, lib, row.hazards, root); !e.empty())
        return "level " + n + ": " + e;
    if (eng::Object* back = root.find("Background"))
        if (auto* s = back->getComponent<eng::SpriteRenderer>()) s->sprite = row.backdrop;

    auto* referee = root.getComponentInChildren<SystemDamage>(true);
    auto* weapons = root.getComponentInChildren<WeaponManager>(true);
    auto* skins = root.getComponentInChildren<ControllerSystemSkins>(true);
    if (!referee || !weapons || !skins || !root.getComponentInChildren<BattleHud>(true))
        return "the arena " + row.arena + " lacks its referee, weapon list, costumes or tie to the HUD";

    auto& local = root.addComponent<Local>();
    local.system = referee;
    local.numberEnemysMapHave = row.kills;
    local.AmoutEnemysAccepted = row.atOnce;
    local.TimeToCheckEnemys = row.topUp;
    local.HP = row.hp;
    local.damagebase = row.damage;
    local.damageskill = row.skillDamage;
    local.skinsE = row.costumes;
    local.weaponsE = row.weapons;
    for (const std::string& name : row.packages)
        local.packages.push_back(content.catalogue->findPackage(name));
    local.coinReward = row.coins;
    local.quest = content.catalogue->findQuest("01");
    local.questHead = content.catalogue->findQuest("02");
    local.weaponManager = weapons;
    local.controllerSkin = skins;
    local.prefabEnemys = const_cast<eng::Object*>(enemy);

    auto& spawn = store.createObject("Played", &root);
    spawn.transform().setPosition({layout.player.x, layout.player.y, 0});
    local.played = spawn;
    for (size_t i = 0; i < layout.spawns.size(); ++i) {
        auto& s = store.createObject("Spawn" + std::to_string(i + 1), &root);
        s.transform().setPosition({layout.spawns[i].x, layout.spawns[i].y, 0});
        local.LocalEnemys.emplace_back(s);
    }

    // The enemies standing at start. Their templates refer to "/Arena/..." (the referee,
    // the weapon and costume lists); a copy made inside the store resolves such a path
    // there, so while they are copied this level is the store's only "Arena" and they take
    // its own objects, which the battle's copy then carries over as a live one would. Their
    // bar on the menu's HUD is given to them when the battle wakes.
    std::vector<eng::Object*> aside;
    for (eng::Object* r : store.roots())
        if (r != &root && r->name() == root.name()) aside.push_back(r);
    for (eng::Object* r : aside) r->setName(root.name() + " (set aside)");
    // With costume sets, those standing at start wear the first set.
    std::vector<int> costumes = row.costumes;
    if (!local.packages.empty() && local.packages.front()) {
        costumes.clear();
        for (const Cotsume* c : local.packages.front()->cotsume) costumes.push_back(c->id);
    }
    for (int i = 0; i < row.placed; ++i) {
        const eng::Vec2 at = layout.enemies[i];
        eng::Object& e = store.instantiate(*enemy, {at.x, at.y, 0}, {0, 0, 0}, &root);
        e.setName("Enemy" + std::to_string(i + 1));
        const auto pick = static_cast<size_t>(row.level + i);
        if (auto* dress = e.getComponent<CotsumeControllerEnemy>()) {
            dress->HP = static_cast<float>(row.hp);
            if (const int* id = nth(costumes, pick)) dress->id = *id;
        }
        if (auto* arm = e.getComponent<CreateWeaponE>()) {
            if (const std::string* id = nth(row.weapons, pick)) arm->idItem = *id;
            if (row.damage != 0) arm->damageWeaponBase = row.damage;
            if (row.skillDamage != 0) arm->damageWeaponSkill = row.skillDamage;
        }
    }
    for (eng::Object* r : aside) r->setName(root.name());
    return "";
}

/// Fills the level select with one button per level, copied from `hud/level_button` into
/// the grid of its tier's panel, in level order, and tells each tier its unlock count.
std::string buildLevelButtons(eng::TemplateLibrary& lib, const LevelTable& table) {
    eng::Object* screen = lib.find("screens/levels");
    const eng::Object* button = lib.find("hud/level_button");
    const eng::Object* player = lib.find("fighters/player");
    if (!screen || !button || !player)
        return "the level select needs the templates screens/levels, hud/level_button and fighters/player";
    auto* stars = screen->getComponent<StarController>();
    if (!stars) return "screens/levels has no StarController on its root";
    const eng::Ref<eng::Object>* panels[] = {&stars->Beginner, &stars->Inter, &stars->Advan,
                                             &stars->Exper, &stars->Master};
    stars->Phase.clear();
    for (const LevelRow& row : table.levels) {
        eng::Object* panel = row.tier >= 0 && row.tier < 5 ? panels[row.tier]->get() : nullptr;
        eng::Object* grid = panel ? panel->find("Grid") : nullptr;
        if (!grid) return "screens/levels has no tier panel with a Grid for level " + std::to_string(row.level);
        if (auto* tier = panel->getComponent<CheckPhase>();
            tier && row.tier < static_cast<int>(table.unlockNext.size()))
            tier->conditionStar = table.unlockNext[row.tier];
        eng::Object& b = screen->scene().instantiate(*button, grid);
        b.setName("Level" + std::to_string(row.level));
        auto* phase = b.getComponent<Phase>();
        if (!phase) return "hud/level_button has no Phase";
        phase->wave = lib.find("levels/" + std::to_string(row.level));
        phase->Played = const_cast<eng::Object*>(player);
        if (phase->text)
            if (auto* label = phase->text->getComponent<eng::Text>()) label->text = std::to_string(row.level);
        stars->Phase.emplace_back(0, eng::Ref<Phase>(phase));
    }
    return "";
}

}  // namespace

std::string addLevelTemplates(GameContent& content, const LevelTable& table) {
    if (std::string e = addModeBattles(content); !e.empty()) return e;
    eng::TemplateLibrary& lib = *content.templates;
    if (lib.find("levels/1")) return "";
    for (const LevelRow& row : table.levels) {
        const LevelLayout* layout = table.layout(row.layout);
        if (!layout) return "level " + std::to_string(row.level) + ": no layout \"" + row.layout + "\"";
        if (std::string e = buildLevelTemplate(lib, content, row, *layout); !e.empty()) return e;
    }
    return buildLevelButtons(lib, table);
}

std::string watchLevel(eng::Scene& scene, Local& local, int level, bool autopilot) {
    PlayerManager* hero = local.playerManager.get();
    if (!hero) return "level " + std::to_string(level) + " has no player's fighter";
    auto& watch = scene.createObject("LevelWatch").addComponent<LevelWatch>();
    watch.local = local;
    watch.level = level;
    watch.ui = local.battleUI;
    watch.report = watch.object().addComponent<SandboxReport>();
    if (autopilot) {
        auto& pilot = watch.object().addComponent<Autopilot>();
        pilot.pull = scene.findObjectOfType<Pull>();
        watch.pilot = pilot;
    }
    return "";
}

std::string buildLevel(eng::App& app, GameContent& content, const LevelTable& table, int level,
                       bool autopilot) {
    if (level < 1 || level > static_cast<int>(table.levels.size()))
        return "no adventure level " + std::to_string(level);
    if (std::string e = addLevelTemplates(content, table); !e.empty()) return e;
    eng::Scene& scene = app.scene();
    if (SaveSystem::exists<SkinData>())
        if (std::optional<SkinData> data = SaveSystem::LoadSkin())
            applySkinData(*data, content.catalogue->cotsumes());
    // What the game's menu holds and a level started on its own lacks: the wallet the HUD
    // pays into and the sound manager (the arena's).
    if (!scene.findObjectOfType<Coins>(true)) scene.createObject("Wallet").addComponent<Coins>();
    if (!Audio::instance)
        if (const eng::Object* arena = content.templates->find(table.levels[level - 1].arena))
            for (const eng::Object* part : arena->children())
                if (part->getComponent<Audio>()) scene.instantiate(*part);

    // The level select, as the home screen would show it, and the level's button pressed.
    if (std::string e = eng::openScreen(scene, *content.templates, "levels"); !e.empty()) return e;
    eng::Object* select = scene.findPath("/Canvas");
    auto* stars = select ? select->getComponentInChildren<StarController>() : nullptr;
    if (!stars || static_cast<int>(stars->Phase.size()) < level)
        return "the level select lacks level " + std::to_string(level);
    Phase& button = *stars->Phase[level - 1].phase;
    button.ActionWave();
    select->setActive(false);  // what the menu's switch to the battle does
    Local* local = button.running();
    if (!local) return "level " + std::to_string(level) + " did not start";
    return watchLevel(scene, *local, level, autopilot);
}

nlohmann::ordered_json levelReport(const eng::Scene& scene) {
    const auto* watch = scene.findObjectOfType<LevelWatch>();
    return watch && watch->local ? watch->json() : nlohmann::ordered_json();
}
