// The side rules shared by every contact handler.
#include <gtest/gtest.h>

#include "core/combat.h"

namespace {

// The flags are the answers expected for one tag: hurtsPlayer, hurtsEnemy with false, then
// hurtsEnemy with true. "trap" is the row where the last two differ, so the second argument cannot
// be dropped.
TEST(SideRules, EachSideIsHurtOnlyByTheOtherSide) {
    struct Case {
        std::string_view other;
        bool player, enemy, player2;
    };
    // Tags match by exact spelling: "weaponEnemy" hurts the player, while "WeaponEnemy" hurts
    // nobody, as with "ground".
    const Case cases[] = {
        {"weaponEnemy", true, false, false}, {"skillE", true, false, false},
        {"weaponBaseE", true, false, false}, {"trap", true, false, true},
        {"weapon", false, true, true},       {"skillP", false, true, true},
        {"weaponBaseP", false, true, true},  {"ground", false, false, false},
        {"unweapon", false, false, false},   {"WeaponEnemy", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        EXPECT_EQ(side::hurtsPlayer(c.other), c.player);
        EXPECT_EQ(side::hurtsEnemy(c.other, false), c.enemy);
        EXPECT_EQ(side::hurtsEnemy(c.other, true), c.player2);
    }
}

TEST(SideRules, SkillObjectsPassThroughTheirOwnSide) {
    struct Case {
        std::string_view own, other;
        bool ignored;
    };
    // The two sides mirror each other: "skillP" passes through "player" but not "enemy", and
    // "skillE" the reverse. An own tag of neither side, "Untagged", ignores nothing here.
    const Case cases[] = {
        {"skillP", "skillP", true},    {"skillP", "player", true},      {"skillP", "weapon", true},
        {"skillP", "enemy", false},    {"skillP", "skillE", false},     {"skillE", "skillE", true},
        {"skillE", "enemy", true},     {"skillE", "weaponEnemy", true}, {"skillE", "player", false},
        {"Untagged", "player", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " vs " + std::string(c.other));
        EXPECT_EQ(side::skillIgnores(c.own, c.other), c.ignored);
    }
}

}  // namespace
