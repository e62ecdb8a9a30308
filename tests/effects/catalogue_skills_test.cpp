// Every weapon of the catalogue fires its skill in the arena the program builds, once
// held by the player at an enemy standing in front and once held by an enemy at the
// player: the other side loses hit points (the flying saws fling their own human fighter
// instead), and ten seconds later nothing the skill made is left.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "enemies/enemy_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "game/content.h"
#include "progression/catalogue.h"
#include "tests/fixtures/temp_folder.h"
#include "weapons/pick_weapon.h"
#include "weapons/template_source.h"
#include "weapons/weapon_controller.h"

namespace effect_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kContent = RAGBRAWL_CONTENT_DIR;

struct Row {
    std::string id, asset, skill;
    bool player;  // fired by the player (true) or by an enemy
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << r.asset << (r.player ? " fired by the player" : " fired by an enemy");
}

std::vector<Row> rows() {
    std::ifstream in(kContent / "weapons" / "skill_classes.json");
    const auto table = eng::Json::parse(in);
    std::vector<Row> out;
    for (bool player : {true, false})
        for (const auto& w : table.at("weapons"))
            out.push_back({w.at("id"), w.at("assetName"), w.at("skill"), player});
    return out;
}

class CatalogueSkill : public ::testing::TestWithParam<Row> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(eng::setDataFolder(data.path()));
        ASSERT_EQ(content.load(kContent), "");
        scene.addSystem<eng::PhysicsWorld>(scene).setLayerMatrix(content.layers);
        scene.addSystem<TemplateSource>(*content.templates);
    }
    void TearDown() override { eng::resetDataFolder(); }

    eng::Object& spawn(const char* name, float x, eng::Object& parent) {
        return scene.instantiate(*content.templates->find(name), {x, 0, 0}, {0, 0, 0}, &parent);
    }
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) scene.frame(kFrame);
    }

    fixtures::TempFolder data;
    eng::log::LogCapture log;
    GameContent content;
    eng::Scene scene;
};

/// The holder turns its weapon on the target: the fire point comes to an arm's length in
/// front of the target's middle (where the player fighter's own hit area is), facing it.
void aim(WeaponController& w, const eng::Object& target, bool fromLeft) {
    eng::Transform& weapon = w.transform();
    weapon.setAngle(fromLeft ? 0 : 180);
    const eng::Vec3 tip = w.FirePoint->transform().position() - weapon.position();
    const eng::Vec3 middle = target.transform().position() + eng::Vec3(0, -0.5f, 0);
    weapon.setPosition(middle + eng::Vec3(fromLeft ? -1.3f : 1.3f, 0, 0) - tip);
}

TEST_P(CatalogueSkill, HurtsTheOtherSideOrFlingsItsOwnFighterAndLeavesNothingBehind) {
    const Row& row = GetParam();
    Weapon* record = content.catalogue->findWeapon(row.id);
    ASSERT_NE(record, nullptr);
    for (Weapon* w : content.catalogue->weapons()) w->checkUse = w == record && row.player;

    eng::Object& arena = scene.instantiate(*content.templates->find("arena"));
    spawn("weapons/weapon_manager", 0, arena);
    eng::Ref<eng::Object> playerRef = &spawn("fighters/player", -4, arena);
    eng::Ref<eng::Object> enemyRef = &spawn("fighters/enemy", 1, arena);
    eng::Object& player = *playerRef;
    eng::Object& enemy = *enemyRef;
    eng::Ref<PlayerManager> pm = player.getComponent<PlayerManager>();
    eng::Ref<EnemyManager> em = enemy.getComponent<EnemyManager>();
    WeaponController* weapon = nullptr;
    if (!row.player) {
        // The enemy takes the weapon in its hand, as its weapon creator puts it there.
        eng::Object* hand = enemy.find("LowerArm_L");
        ASSERT_NE(hand, nullptr);
        eng::Object& w = scene.instantiate(*content.templates->find(record->weaponPrefab),
                                           hand->transform().position(), {0, 0, 0}, hand);
        weapon = w.getComponent<WeaponController>();
    }
    seconds(1.2f);  // the enemy's first second on its spawning layer is over
    if (row.player) weapon = player.getComponent<PickWeapon>()->weaponController.get();
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->id, row.id);
    ASSERT_TRUE(weapon->acceptToFire);

    std::set<const eng::Object*> before;
    scene.forEachObject([&](eng::Object& o) { before.insert(&o); });
    // The other side's hit points, as long as its fighter is there (a kill removes it).
    auto targetHP = [&] { return row.player ? (em ? em->HP : 0) : (pm ? pm->HP : 0); };
    const float hp = targetHP();
    aim(*weapon, row.player ? enemy : player, row.player);
    // As after its first touch in a battle, the enemy's values have reached the referee
    // and the player has taken them (a frame each).
    if (em) em->CheckAttackFromEnemy = true;
    scene.frame(kFrame);
    scene.frame(kFrame);
    weapon->Skill();
    Pull* pull = scene.findObjectOfType<Pull>();
    std::set<std::pair<float, float>> flungTo;
    for (int i = 0; i < 600; ++i) {
        scene.frame(kFrame);
        flungTo.insert({pull->desiredMoveDirection.x, pull->desiredMoveDirection.y});
    }
    const float lost = hp - targetHP();

    if (row.skill == "none") {
        EXPECT_EQ(lost, 0);
    } else if (row.skill == "tobiSawEffect") {
        // The saw drives its fighter: a new direction every second for the player's,
        // no fighter at all for an enemy's (no second human player in this battle).
        if (row.player) {
            EXPECT_GE(flungTo.size(), 3u);
        } else {
            EXPECT_LE(flungTo.size(), 1u);
        }
    } else {
        EXPECT_GT(lost, 0) << "the skill did not hurt the other side";
    }
    std::vector<std::string> left;
    scene.forEachObject([&](eng::Object& o) {
        if (before.count(&o) || o.destroyRequested()) return;
        // What the fighters carry (weapons in hand, their pieces) goes with them.
        if ((playerRef && o.isChildOf(*playerRef)) || (enemyRef && o.isChildOf(*enemyRef))) return;
        left.push_back(o.name() + " (" + o.tag() + ")");
    });
    EXPECT_EQ(left, std::vector<std::string>{}) << "still there after ten seconds";
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, CatalogueSkill, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return (info.param.player ? "Player_" : "Enemy_") + info.param.asset;
                         });

}  // namespace
}  // namespace effect_test
