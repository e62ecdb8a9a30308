// The battle's layer matrix: which layers meet, as the fighters, weapons and effects
// rely on, and what a newly arrived enemy's first second shields it from.
#include <gtest/gtest.h>

#include "core/combat.h"
#include "engine/physics/layer_matrix.h"

namespace {

// Asks the battle's layer file, pair by pair, whether two layers collide; no scene or physics
// runs. Each row is a test of its own and is asked in both orders, so a one-sided entry fails too.
// The numbers here stand beside the named constants of `layer::` and have to agree with the JSON
// file: renumbering a layer there means changing them as well.
constexpr int kArena = 6, kPlayer = 7, kTrap = 13, kHandPlayer = 16, kHandEnemy = 17,
              kPickArea = 18;

// One expectation; `what` also becomes the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct LayerPair {
    const char* what;
    int a, b;
    bool meet;
};
// Lets GoogleTest show the row's name in place of its bytes.
void PrintTo(const LayerPair& c, std::ostream* os) {
    *os << c.what;
}

class BattleLayers : public ::testing::TestWithParam<LayerPair> {};

// The order of `a` and `b` in a row carries no meaning, as both are tried.
TEST_P(BattleLayers, MeetAsTheGameExpects) {
    // Static, so the file is read by the first row and shared by the others in the same run. If
    // loading throws, the variable stays uninitialised and the next row tries again, so a broken
    // file fails every row.
    static const eng::LayerMatrix m =
        eng::loadLayerMatrix(RAGBRAWL_CONTENT_DIR "/battle/layers.json");
    const LayerPair& p = GetParam();
    EXPECT_EQ(m.collides(p.a, p.b), p.meet) << p.a << " and " << p.b;
    EXPECT_EQ(m.collides(p.b, p.a), p.meet) << "the matrix is symmetric";
}

// Rows with `false` matter as much as the others: they catch a layer that was opened to too much,
// such as a side's weapons striking its own fighters.
INSTANTIATE_TEST_SUITE_P(
    Table, BattleLayers,
    ::testing::Values(
        LayerPair{"playerWeaponHitsEnemy", layer::weaponPlayer, layer::enemy, true},
        LayerPair{"enemyWeaponHitsPlayer", layer::weaponEnemy, kPlayer, true},
        LayerPair{"weaponsClash", layer::weaponPlayer, layer::weaponEnemy, true},
        LayerPair{"playerHandsHitEnemy", kHandPlayer, layer::enemy, true},
        LayerPair{"enemyHandsHitPlayer", kHandEnemy, kPlayer, true},
        LayerPair{"handsClash", kHandPlayer, kHandEnemy, true},
        LayerPair{"thrownWeaponLands", layer::weaponThrown, kArena, true},
        LayerPair{"lyingWeaponMeetsPlayerPickUp", layer::weaponLying, kPlayer, true},
        LayerPair{"lyingWeaponMeetsEnemyPickUp", layer::weaponLying, layer::enemy, true},
        // The player's pick-up area at its feet reports free weapons and nothing that hits.
        LayerPair{"pickAreaMeetsLyingWeapon", kPickArea, layer::weaponLying, true},
        LayerPair{"pickAreaMeetsThrownWeapon", kPickArea, layer::weaponThrown, true},
        LayerPair{"pickAreaIgnoresEnemyWeapons", kPickArea, layer::weaponEnemy, false},
        LayerPair{"pickAreaIgnoresEnemyHands", kPickArea, kHandEnemy, false},
        LayerPair{"pickAreaIgnoresEnemies", kPickArea, layer::enemy, false},
        LayerPair{"pickAreaIgnoresHazards", kPickArea, kTrap, false},
        LayerPair{"pickAreaIgnoresFloor", kPickArea, kArena, false},
        LayerPair{"meteorMeetsSky", layer::meteor, kArena, true},
        LayerPair{"hazardsHurtBothSides", kTrap, kPlayer, true},
        LayerPair{"hazardsHurtEnemies", kTrap, layer::enemy, true},
        LayerPair{"deadEnemyWeaponIsFloor", layer::neutral, kPlayer, true},
        LayerPair{"fightersBump", kPlayer, layer::enemy, true},
        LayerPair{"newEnemyBumpsPlayer", kPlayer, layer::enemySpawning, true},
        LayerPair{"newEnemyStandsOnFloor", kArena, layer::enemySpawning, true},
        LayerPair{"newEnemyShieldedFromWeapons", layer::weaponPlayer, layer::enemySpawning, false},
        LayerPair{"newEnemyShieldedFromHands", kHandPlayer, layer::enemySpawning, false},
        LayerPair{"newEnemyShieldedFromMeteors", layer::meteor, layer::enemySpawning, false},
        LayerPair{"ownWeaponSparesPlayer", layer::weaponPlayer, kPlayer, false},
        LayerPair{"ownWeaponSparesEnemy", layer::weaponEnemy, layer::enemy, false},
        LayerPair{"ownSkillsPassThrough", layer::weaponPlayer, layer::weaponPlayer, false},
        LayerPair{"enemySkillsPassThrough", layer::weaponEnemy, layer::weaponEnemy, false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
