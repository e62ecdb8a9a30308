// Hazards hurting a fighter for real: the program's battle (the shipped arena, fighter and
// hazard templates, real physics on the battle's layers), the player's fighter walked into
// a hazard placed as a level places it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/collider.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/rigidbody.h"
#include "enemies/enemy_manager.h"
#include "fighters/player_manager.h"
#include "game/level_hazards.h"
#include "tests/game/sandbox_run.h"

namespace {

constexpr int kTrap = 13, kEnemyArea = 19;

struct Walk {
    const char* name;
    std::vector<LevelHazard> hazards;
    float seconds;  // of walking to the right from x = -4
    float speed;    // units a second; 0 stands still
    bool hurt;
};
void PrintTo(const Walk& w, std::ostream* os) {
    *os << w.name;
}

class HazardHit : public ::testing::TestWithParam<Walk> {};

TEST_P(HazardHit, AFighterWalkingIntoAHazardLosesHitPoints) {
    const Walk& walk = GetParam();
    game_test::SandboxRun run;
    ASSERT_EQ(run.build(7), "");
    // The battle's one enemy leaves at once: every hit point lost is the hazard's.
    run.scene().destroy(run.find<EnemyManager>()->object());
    run.frames(60);  // the fighter lands on the floor
    PlayerManager& player = *run.find<PlayerManager>();
    eng::Object& battle = *player.object().parent();
    ASSERT_EQ(placeHazards(run.scene(), *run.content.templates, walk.hazards, battle), "");
    const float before = player.HP;
    auto& body = *player.object().getComponent<eng::Rigidbody2D>();
    const int frames = static_cast<int>(walk.seconds * 60);
    for (int i = 0; i < frames && player.HP > 0; ++i) {
        if (walk.speed > 0) body.setVelocity({walk.speed, body.velocity().y});
        run.frames(1);
    }
    if (walk.hurt)
        EXPECT_LT(player.HP, before);
    else
        EXPECT_EQ(player.HP, before);
    EXPECT_EQ(run.find<SandboxReport>()->fighters.front().hits, 0)
        << "a hazard's hit is never counted as a fighter's hit";
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, HazardHit,
    ::testing::Values(
        Walk{"NothingInTheWay", {}, 3, 2, false},
        Walk{"FireJet", {{"hazards/fire_jet", {-1, -4}}}, 3, 2, true},
        Walk{"FloorNails", {{"hazards/nails_floor", {-1, -4}}}, 3, 2, true},
        // Flipped, the saw starts at the track's right end and comes left along the floor.
        Walk{"Saw", {{"hazards/saw", {1, -3.4f}, true}}, 3, 2, true},
        // The gun itself harms nobody: only its bullets do, and the first comes after 3 s.
        Walk{"GunBody", {{"hazards/gun", {-2, -2.6f}}}, 2.5f, 2, false},
        Walk{"GunBullet", {{"hazards/gun", {-10, -2.6f}}}, 4, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HazardHit, OnlyTheGunsBulletCarriesTheHarm) {
    game_test::SandboxRun run;
    ASSERT_EQ(run.content.load(contentFolder()), "");
    auto harmful = [](const eng::Object& t) {
        std::function<bool(const eng::Object&)> visit = [&](const eng::Object& o) {
            if (o.compareTag("trap") && o.getComponent<eng::Collider>()) return true;
            for (const eng::Object* c : o.children())
                if (visit(*c)) return true;
            return false;
        };
        return visit(t);
    };
    EXPECT_FALSE(harmful(*run.content.templates->find("hazards/gun")));
    EXPECT_TRUE(harmful(*run.content.templates->find("hazards/gun_bullet")));
}

// Player 2's root is pushed away by a hazard it enters: its trigger area (EnemyArea) must
// meet the hazards' layer, as the player's own area does.
TEST(HazardHit, HazardsReachTheRootOfAnEnemySideFighter) {
    const eng::LayerMatrix m = eng::loadLayerMatrix(RAGBRAWL_CONTENT_DIR "/battle/layers.json");
    EXPECT_TRUE(m.collides(kTrap, kEnemyArea));
    EXPECT_TRUE(m.collides(kEnemyArea, kTrap));
}

}  // namespace
