#include "game/sandbox.h"

#include <cstdio>
#include <sstream>

#include "enemies/enemy_manager.h"
#include "engine/platform/random.h"
#include "fighters/multiple_targets_camera.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"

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
        f.died = f.died || f.HP <= 0;
    }
}

std::string SandboxReport::json() const {
    std::ostringstream out;
    out << "[";
    for (size_t i = 0; i < fighters.size(); ++i) {
        const FighterRecord& f = fighters[i];
        char hp[32];
        std::snprintf(hp, sizeof hp, "%g", f.HP);
        out << (i ? "," : "") << "{\"side\":\"" << f.side << "\",\"HP\":" << hp
            << ",\"hits\":" << f.hits << ",\"headHits\":" << f.headHits
            << ",\"died\":" << (f.died ? "true" : "false") << "}";
    }
    out << "]";
    return out.str();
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

void Autopilot::update() {
    auto* pull = scene().findObjectOfType<Pull>();
    auto* player = scene().findObjectOfType<PlayerManager>();
    auto* enemy = scene().findObjectOfType<EnemyManager>();
    if (!pull || !pull->JS) return;
    clock_ += scene().time().deltaTime;
    const float period = burst + rest;
    if (clock_ >= period) clock_ -= period;
    if (!player || !enemy || clock_ >= burst) {
        pull->JS->setAxes(0, 0);
        return;
    }
    if (clock_ < scene().time().deltaTime || aim_ == eng::Vec2{}) {
        // A new burst: at the enemy, a little high so that the swing lands on the head.
        eng::Vec2 to = enemy->transform().position().xy() - player->transform().position().xy();
        to.y += eng::random().range(0.5f, 2.5f);
        to.x += eng::random().range(-1.0f, 1.0f);
        aim_ = to.normalized();
    }
    pull->JS->setAxes(aim_.x, aim_.y);
}

std::string buildSandbox(eng::App& app, const GameContent& content, bool autopilot) {
    eng::Scene& scene = app.scene();
    const eng::Object* arena = content.templates->find("arena");
    const eng::Object* player = content.templates->find("fighters/player");
    const eng::Object* enemy = content.templates->find("fighters/enemy");
    if (!arena || !player || !enemy)
        return "the sandbox needs the templates arena, fighters/player and fighters/enemy";

    eng::Object& root = scene.instantiate(*arena);
    if (auto problems = content.templates->checkSceneRefs(scene); !problems.empty())
        return problems.front();

    eng::Object& referee = scene.createObject("Sandbox");
    auto& report = referee.addComponent<SandboxReport>();
    struct Spawn {
        const eng::Object* what;
        const char* side;
        float x;
    };
    for (Spawn s : {Spawn{player, "player", -4}, Spawn{enemy, "enemy", 4}}) {
        eng::Object& f = scene.instantiate(*s.what, {s.x, 0, 0}, {0, 0, 0}, &root);
        report.fighters.push_back({s.side, currentHP(f), 0, 0, false, eng::Ref<eng::Object>(f)});
        auto& tally = f.addComponent<HitTally>();
        tally.report = &report;
        tally.index = report.fighters.size() - 1;
        if (MultipleTargetsCamera::Instance) MultipleTargetsCamera::Instance->targets.push_back(f);
    }
    if (autopilot) referee.addComponent<Autopilot>();
    return "";
}
