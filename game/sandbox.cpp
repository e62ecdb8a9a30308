#include "game/sandbox.h"

#include "enemies/enemy_manager.h"
#include "engine/platform/random.h"
#include "engine/ui/input.h"
#include "fighters/multiple_targets_camera.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "progression/catalogue.h"
#include "weapons/pick_weapon.h"
#include "weapons/weapon_controller.h"

namespace {

float currentHP(const eng::Object& root) {
    if (auto* p = root.getComponent<PlayerManager>()) return p->HP;
    if (auto* e = root.getComponent<EnemyManager>()) return e->HP;
    return 0;
}

}  // namespace

void SandboxReport::lateUpdate() {
    for (FighterRecord& f : fighters) {
        if (!f.fighter) continue;  // gone: keep what was last seen
        f.HP = currentHP(*f.fighter);
        if (!f.died && f.HP <= 0) {
            f.died = true;
            // The camera keeps to the living: a dead body may be knocked far away.
            if (auto* camera = MultipleTargetsCamera::Instance.get())
                std::erase(camera->targets, eng::Ref<eng::Object>(f.fighter));
        }
        if (const auto* pick = f.fighter->getComponent<PickWeapon>()) {
            f.weapon = pick->weaponController ? pick->weaponController->id : "";
            f.skillsFired = pick->skillsFired;
            f.pickUps = pick->pickUps;
            f.throws = pick->throws;
        } else {
            const auto* held = f.fighter->getComponentInChildren<WeaponController>();
            f.weapon = held ? held->id : "";
            f.skillsFired = held ? held->skillUses : 0;
        }
    }
}

nlohmann::ordered_json SandboxReport::json() const {
    auto list = nlohmann::ordered_json::array();
    for (const FighterRecord& f : fighters)
        list.push_back({{"side", f.side},
                        {"HP", f.HP},
                        {"hits", f.hits},
                        {"headHits", f.headHits},
                        {"died", f.died},
                        {"weapon", f.weapon},
                        {"skillsFired", f.skillsFired},
                        {"pickUps", f.pickUps},
                        {"throws", f.throws}});
    return list;
}

void HitTally::sumHit() {
    if (report && index < report->fighters.size()) ++report->fighters[index].hits;
}

void HitTally::sumHitHead() {
    if (report && index < report->fighters.size()) ++report->fighters[index].headHits;
}

void HitTally::describe(eng::TypeInfo<HitTally>& t) {
    t.message("sumHit", &HitTally::sumHit).message("sumHitHead", &HitTally::sumHitHead);
}

eng::Vec2 Autopilot::target() const {
    auto* player = scene().findObjectOfType<PlayerManager>();
    auto* enemy = scene().findObjectOfType<EnemyManager>();
    const auto* pick = player ? player->getComponent<PickWeapon>() : nullptr;
    const eng::Vec2 from = player ? player->transform().position().xy() : eng::Vec2{};
    if (pick && !pick->weaponController) {
        // Empty-handed: the nearest weapon lying in the level.
        const eng::Object* best = nullptr;
        for (const eng::Object* w : scene().findAllWithTag("unweapon"))
            if (!best || eng::distance(w->transform().position().xy(), from) <
                             eng::distance(best->transform().position().xy(), from))
                best = w;
        if (best) return best->transform().position().xy() - from;
    }
    if (!enemy) return {};
    eng::Vec2 to = enemy->transform().position().xy() - from;
    to.y += 1.5f;  // a little high, so that the swing lands on the head
    return to;
}

void Autopilot::update() {
    auto* pull = scene().findObjectOfType<Pull>();
    auto* input = scene().system<eng::InputSystem>();
    if (!pull || !pull->JS) return;
    const float dt = scene().time().deltaTime;
    clock_ += dt, skillClock_ += dt, throwClock_ += dt;
    if (input && skillClock_ >= skillEvery) {
        skillClock_ = 0;
        input->press("skill");
    }
    const auto* player = scene().findObjectOfType<PlayerManager>();
    const auto* pick = player ? player->getComponent<PickWeapon>() : nullptr;
    if (input && pick && pick->weaponController && throwClock_ >= throwEvery) {
        throwClock_ = 0;
        input->press("throw");
    } else if (input && pick && !pick->weaponController && throwClock_ >= 0.5f &&
               target().length() < 1.5f) {
        throwClock_ = 0;
        input->press("throw");  // the same button picks up; tried twice a second
    }
    const float period = burst + rest;
    if (clock_ >= period) clock_ -= period;
    if (clock_ >= burst) {
        pull->JS->setAxes(0, 0);
        return;
    }
    if (clock_ < dt || aim_ == eng::Vec2{}) {
        eng::Vec2 to = target();
        to += {eng::random().range(-1.0f, 1.0f), eng::random().range(-0.5f, 1.0f)};
        aim_ = to.normalized();
    }
    pull->JS->setAxes(aim_.x, aim_.y);
}

std::string buildSandbox(eng::App& app, const GameContent& content, const SandboxOptions& options) {
    eng::Scene& scene = app.scene();
    if (!options.weapon.empty()) {
        Weapon* chosen = content.catalogue->findWeapon(options.weapon);
        if (!chosen) return "unknown weapon id \"" + options.weapon + "\"";
        // The player starts with the equipped weapon: equip this one for the run only.
        for (Weapon* w : content.catalogue->weapons()) w->checkUse = w == chosen;
    }
    const eng::Object* arena = content.templates->find("arena");
    const eng::Object* player = content.templates->find("fighters/player");
    const eng::Object* enemy = content.templates->find("fighters/enemy");
    if (!arena || !player || !enemy)
        return "the sandbox needs the templates arena, fighters/player and fighters/enemy";

    eng::Object& root = scene.instantiate(*arena);
    // The level's weapon list and its timed drops.
    for (const char* name : {"weapons/weapon_manager", "weapons/level_drops"})
        if (const eng::Object* t = content.templates->find(name)) scene.instantiate(*t, &root);
    if (auto problems = content.templates->checkSceneRefs(scene); !problems.empty())
        return problems.front();

    eng::Object& referee = scene.createObject("Sandbox");
    auto& report = referee.addComponent<SandboxReport>();
    struct Spawn {
        const eng::Object* what;
        const char* side;
        float x;
    };
    std::vector<Spawn> spawns{{player, "player", -4}};
    // Enemies stand in a row from x = 4 on the player's right, 1.5 units apart.
    for (int i = 0; i < options.enemies; ++i) spawns.push_back({enemy, "enemy", 4 + 1.5f * i});
    for (Spawn s : spawns) {
        eng::Object& f = scene.instantiate(*s.what, {s.x, 0, 0}, {0, 0, 0}, &root);
        FighterRecord record;
        record.side = s.side;
        record.HP = currentHP(f);
        record.fighter = f;
        report.fighters.push_back(record);
        auto& tally = f.addComponent<HitTally>();
        tally.report = &report;
        tally.index = report.fighters.size() - 1;
        if (MultipleTargetsCamera::Instance) MultipleTargetsCamera::Instance->targets.push_back(f);
    }
    if (options.autopilot) referee.addComponent<Autopilot>();
    return "";
}
