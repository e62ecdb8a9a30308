#include "game/sandbox.h"

#include "enemies/ai.h"
#include "enemies/cotsume_controller.h"
#include "enemies/create_weapon_e.h"
#include "enemies/enemy_manager.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/ui/input.h"
#include "engine/ui/joystick.h"
#include "fighters/multiple_targets_camera.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "progression/catalogue.h"
#include "progression/save_apply.h"
#include "progression/setting_controller_ui.h"
#include "shop/skin_ui.h"
#include "weapons/pick_weapon.h"
#include "weapons/weapon_controller.h"

namespace {

float currentHP(const eng::Object& root) {
    if (auto* p = root.getComponent<PlayerManager>()) return p->HP;
    if (auto* e = root.getComponent<EnemyManager>()) return e->HP;
    return 0;
}

int wornCotsume(const eng::Object& root) {
    if (auto* c = root.getComponent<CotsumeController>()) return c->cotsume ? c->cotsume->id : 0;
    if (auto* c = root.getComponent<CotsumeControllerEnemy>())
        return c->cotsume ? c->cotsume->id : 0;
    return 0;
}

/// The death steps let every limb go, clearing the manager's list of limbs one by one.
template <class T>
bool limbsLetGo(const std::vector<eng::Ref<T>>& body) {
    return !body.empty() && std::all_of(body.begin(), body.end(), [](const auto& l) { return !l; });
}

bool deathStepsRan(const eng::Object& root) {
    if (auto* p = root.getComponent<PlayerManager>()) return limbsLetGo(p->body);
    if (auto* e = root.getComponent<EnemyManager>()) return limbsLetGo(e->body);
    return false;
}

/// Where the i-th enemy stands: rows of 13, 0.65 units apart from x = 3 to the right wall,
/// four rows a rag doll's height apart between floor and ceiling (the first row in the
/// middle), so that no two rag dolls start entangled and none outside the walls.
eng::Vec3 enemySpot(int i) {
    static constexpr float rows[] = {0.55f, -1.9f, 3.0f, 5.45f};
    return {3 + 0.65f * static_cast<float>(i % 13), rows[(i / 13) % 4], 0};
}

}  // namespace

FighterRecord& SandboxReport::join(eng::Object& fighter, const char* side) {
    FighterRecord& record = fighters.emplace_back();
    record.side = side;
    record.fighter = fighter;
    auto& tally = fighter.addComponent<HitTally>();
    tally.report = this;
    tally.index = fighters.size() - 1;
    return record;
}

void SandboxReport::lateUpdate() {
    for (FighterRecord& f : fighters) {
        if (!f.fighter) continue;  // gone: keep what was last seen
        f.HP = currentHP(*f.fighter);
        if (!f.started) {
            // The first frame's starts have run: the costume is on.
            f.started = true;
            f.startHP = f.HP;
            f.cotsume = wornCotsume(*f.fighter);
        }
        if (!f.died && deathStepsRan(*f.fighter)) {
            f.died = true;
            // The camera keeps to the living: a dead body may be knocked far away.
            if (auto* camera = MultipleTargetsCamera::Instance.get())
                std::erase(camera->targets, eng::Ref<eng::Object>(f.fighter));
            if (auto* follow = scene().findObjectOfType<eng::FollowCamera>(true))
                follow->removeMember(*f.fighter);
        }
        // Either player's hand (player 2 holds a `PickWeaponP2`) counts what it did.
        if (const auto* pick = f.fighter->getComponent<WeaponPicker>()) {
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
                        {"cotsume", f.cotsume},
                        {"startHP", f.startHP},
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
    const WeaponPicker* pick = hand.get();
    const eng::Object* me = self ? self.get() : player ? &player->object() : nullptr;
    const eng::Vec2 from = me ? me->transform().position().xy() : eng::Vec2{};
    if (pick && !pick->weaponController) {
        // Empty-handed: the nearest weapon lying in the level (these come and go).
        const eng::Object* best = nullptr;
        for (const eng::Object* w : scene().findAllWithTag("unweapon"))
            if (!best || eng::distance(w->transform().position().xy(), from) <
                             eng::distance(best->transform().position().xy(), from))
                best = w;
        if (best) return best->transform().position().xy() - from;
    }
    const eng::Object* aim = nullptr;
    for (const auto& e : enemies)
        if (e && e->object().activeInHierarchy()) {
            aim = &e->object();
            break;
        }
    if (!aim && foe && foe->activeInHierarchy()) aim = foe.get();
    if (!aim) return {};
    eng::Vec2 to = aim->transform().position().xy() - from;
    to.y += 1.5f;  // a little high, so that the swing lands on the head
    return to;
}

void Autopilot::update() {
    auto* input = scene().system<eng::InputSystem>();
    eng::Joystick* js = stick ? stick.get() : pull ? pull->JS.get() : nullptr;
    if (!js) return;
    const float dt = scene().time().deltaTime;
    clock_ += dt, skillClock_ += dt, throwClock_ += dt;
    if (input && skillClock_ >= skillEvery) {
        skillClock_ = 0;
        input->press(skillAction);
    }
    const WeaponPicker* pick = hand.get();
    if (input && pick && pick->weaponController && throwClock_ >= throwEvery) {
        throwClock_ = 0;
        input->press(throwAction);
    } else if (input && pick && !pick->weaponController && throwClock_ >= 0.5f &&
               target().length() < 1.5f) {
        throwClock_ = 0;
        input->press(throwAction);  // the same button picks up; tried twice a second
    }
    const float period = burst + rest;
    if (clock_ >= period) clock_ -= period;
    if (clock_ >= burst) {
        js->setAxes(0, 0);
        return;
    }
    if (clock_ < dt || aim_ == eng::Vec2{}) {
        eng::Vec2 to = target();
        to += {eng::random().range(-1.0f, 1.0f), eng::random().range(-0.5f, 1.0f)};
        aim_ = to.normalized();
    }
    js->setAxes(aim_.x, aim_.y);
}

namespace {

/// What a battle sets on an enemy it creates: speed, skill timer, a weapon and a costume
/// from the whole catalogue, and its hit points.
void armEnemy(eng::Object& enemy, const Catalogue& catalogue) {
    if (auto* ai = enemy.getComponent<AI>()) {
        ai->force = static_cast<float>(eng::random().range(40, 65));
        ai->timeSkill = 5;
    }
    const auto& weapons = catalogue.weapons();
    if (auto* create = enemy.getComponent<CreateWeaponE>(); create && !weapons.empty())
        create->idItem = weapons[eng::random().range(0, static_cast<int>(weapons.size()))]->id;
    const auto& cotsumes = catalogue.cotsumes();
    if (auto* dress = enemy.getComponent<CotsumeControllerEnemy>(); dress && !cotsumes.empty())
        dress->id = cotsumes[eng::random().range(0, static_cast<int>(cotsumes.size()))]->id;
}

}  // namespace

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
    const eng::Object* enemy = content.templates->find("fighters/computer_enemy");
    if (!arena || !player || !enemy)
        return "the sandbox needs the templates arena, fighters/player and fighters/computer_enemy";

    eng::Object& root = scene.instantiate(*arena);
    // The level's weapon list and its timed drops.
    for (const char* name : {"weapons/weapon_manager", "weapons/level_drops"})
        if (const eng::Object* t = content.templates->find(name)) scene.instantiate(*t, &root);
    if (auto problems = content.templates->checkSceneRefs(scene); !problems.empty())
        return problems.front();

    // The menu's screens that the battle reads: the costume store (which applies the
    // costume file at its start, before the fighters start) and the settings, whose record
    // the fighter's hits consult for vibration.
    eng::Object* screens = root.find("Screens");
    eng::Object& menu = screens ? *screens : root;
    auto& skins = scene.createObject("Costumes", &menu).addComponent<SkinUI>();
    skins.cotsume = content.catalogue->cotsumes();
    auto& settings = scene.createObject("Settings", &menu).addComponent<SettingControllerUI>();

    eng::Object& referee = scene.createObject("Sandbox");
    auto& report = referee.addComponent<SandboxReport>();
    auto* follow = scene.findObjectOfType<eng::FollowCamera>(true);
    auto place = [&](const eng::Object& what, const char* side, eng::Vec3 at) -> eng::Object& {
        eng::Object& f = scene.instantiate(what, at, {0, 0, 0}, &root);
        report.join(f, side).HP = currentHP(f);
        if (MultipleTargetsCamera::Instance) MultipleTargetsCamera::Instance->targets.push_back(f);
        if (follow) follow->addMember(f);
        return f;
    };

    eng::Object& hero = place(*player, "player", {-4, 0, 0});
    if (auto* costume = hero.getComponent<CotsumeController>()) {
        // The costume worn as authored, unless the costume file says otherwise.
        if (Cotsume* worn = autoEquipCotsume(content.catalogue->cotsumes()))
            costume->cotsume = worn;
        skins.controller = costume;
    }
    if (auto* manager = hero.getComponent<PlayerManager>()) manager->setting = &settings;
    std::vector<eng::Ref<EnemyManager>> foes;
    for (int i = 0; i < options.enemies; ++i) {
        eng::Object& e = place(*enemy, "enemy", enemySpot(i));
        armEnemy(e, *content.catalogue);
        foes.emplace_back(e.getComponent<EnemyManager>());
    }
    if (options.autopilot) {
        auto& pilot = referee.addComponent<Autopilot>();
        pilot.pull = scene.findObjectOfType<Pull>();
        pilot.player = hero.getComponent<PlayerManager>();
        pilot.hand = hero.getComponent<PickWeapon>();
        pilot.enemies = std::move(foes);
    }
    return "";
}
