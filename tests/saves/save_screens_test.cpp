// The costume load's automatic equip, the reset actions and the preference keys they
// delete.
#include <algorithm>
#include <functional>

#include "engine/platform/preferences.h"
#include "progression/save_keys.h"
#include "save_fixture.h"

using namespace saves_test;

namespace {

using SaveScreens = SaveTest;

// Each case writes a costume file, loads it through the skin screen and checks which costume the
// player ends up in. Ownership and wear must both be set on the same record for it to count.
TEST_F(SaveScreens, TheCostumeLoadDressesThePlayerInTheLastOwnedAndWornCostume) {
    struct Flags {
        bool buy, use;
    };
    const struct {
        const char* name;
        Flags c1, c7, c25;
        int expectedId;  // 0: the player's costume is left as it was (costume 25 here)
    } cases[] = {
        {"one owned and worn", {true, false}, {true, true}, {false, false}, 7},
        {"two owned and worn: the last wins", {true, true}, {false, false}, {true, true}, 25},
        {"worn but not owned does not count", {true, false}, {false, true}, {false, false}, 0},
        {"none worn leaves it unchanged", {true, false}, {true, false}, {false, false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkinData file;
        // Ids and HP repeat the fixture's three costumes, so the cases differ only in the two
        // flags.
        file.W = {{1, 100, c.c1.buy, c.c1.use},
                  {7, 120, c.c7.buy, c.c7.use},
                  {25, 150, c.c25.buy, c.c25.use}};
        ASSERT_TRUE(SaveSystem::save(file));
        // Starting on costume 25 makes both outcomes visible: the first case must move to 7, and
        // the last two must stay. In the second case, 25 shows that costume 1, also owned and
        // worn, did not win.
        skins->controllerCotsume = &cotsumes[2];
        // Clears what an earlier case loaded into this record, so that only the file can mark it
        // owned and worn.
        cotsumes[2].checkBuy = cotsumes[2].checkUse = false;
        skins->LoadSkin();
        EXPECT_EQ(skins->controllerCotsume->id, c.expectedId ? c.expectedId : 25);
    }
}

// Checks the resets through the files: reset, spoil the records in memory again, then load. The
// loaded flags and quest counts must be the cleared ones.
TEST_F(SaveScreens, ResetsClearOwnershipAndProgressButKeepUpgrades) {
    for (Weapon& w : weapons) w.checkBuy = w.checkUse = true;
    // Differs from the fixture's 10, as the HP of 132 below differs from 120, so a reset that put
    // back the starting values would be caught.
    weapons[0].damage = 19;
    for (Cotsume& c : cotsumes) c.checkBuy = c.checkUse = true;
    cotsumes[1].HP = 132;
    for (Quest& q : quests) {
        // Above both quests' `numberMax` of 10 and 5, so finished quests are reset too.
        q.number = 11;
        q.checkClaim = q.checkReceived = true;
    }
    store->Reset();
    skins->Reset();
    questUI->ResetQuest();

    // What the files now say, applied to records that still hold the old progress.
    for (Weapon& w : weapons) w.checkBuy = w.checkUse = true;
    // Without setting the flags again, the checks would pass on what the resets left in memory,
    // even if nothing had reached the files. Damage and HP are not touched again, since they must
    // come through both reset and load unchanged.
    for (Cotsume& c : cotsumes) c.checkBuy = c.checkUse = true;
    for (Quest& q : quests) {
        q.number = 11;
        q.checkClaim = q.checkReceived = true;
    }
    store->Loadweapon();
    skins->LoadSkin();
    questUI->LoadQuest();
    for (const Weapon& w : weapons) EXPECT_FALSE(w.checkBuy || w.checkUse) << w.id;
    EXPECT_EQ(weapons[0].damage, 19);
    for (const Cotsume& c : cotsumes) EXPECT_FALSE(c.checkBuy || c.checkUse) << c.id;
    EXPECT_EQ(cotsumes[1].HP, 132);
    for (const Quest& q : quests) {
        EXPECT_EQ(q.number, 0) << q.id;
        EXPECT_FALSE(q.checkClaim || q.checkReceived) << q.id;
        EXPECT_EQ(q.nowDay, 4) << q.id;
    }
}

// Runs each reset on a freshly filled preferences file, then reopens the file and checks every key
// in it, both those that must go and those that must stay.
TEST_F(SaveScreens, KeyResetsDeleteOnlyTheirKeysAndTakeBackNoWeapon) {
    const std::string prefsFile = data / eng::Preferences::kFileName;
    auto fill = [&] {
        eng::Preferences prefs(prefsFile);
        for (auto key : {prefkey::AllCoins, prefkey::videoStore, prefkey::numberVideo,
                         prefkey::numberVideoTurn, prefkey::CountVideo, prefkey::level})
            prefs.setInt(key, 3);
        prefs.setString(prefkey::rate, "true");
        prefs.setString(prefkey::like, "false");
    };
    // Has to list the same eight keys that `fill` writes; one left out here would go unchecked.
    const std::vector<std::string_view> all = {prefkey::AllCoins,    prefkey::rate,
                                               prefkey::like,        prefkey::videoStore,
                                               prefkey::numberVideo, prefkey::numberVideoTurn,
                                               prefkey::CountVideo,  prefkey::level};
    // Set once and never renewed, so ownership has to last through all three resets.
    weapons[1].checkBuy = true;

    const struct {
        const char* name;
        std::function<void()> reset;
        std::vector<std::string_view> deleted;
    } cases[] = {
        {"ResetVideo", [&] { store->ResetVideo(); }, {prefkey::CountVideo}},
        {"ResetLevel", [&] { store->ResetLevel(); }, {prefkey::level}},
        {"ResetLikeAndRate",
         [&] {
             eng::Preferences prefs(prefsFile);
             resetLikeAndRate(prefs);
         },
         {prefkey::like, prefkey::rate}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back what the previous case deleted; otherwise `CountVideo`, gone after ResetVideo,
        // would fail the ResetLevel case.
        fill();
        c.reset();
        eng::Preferences after(prefsFile);
        for (std::string_view key : all) {
            const bool gone = std::find(c.deleted.begin(), c.deleted.end(), key) != c.deleted.end();
            // For ResetVideo only `CountVideo` may be missing; `videoStore`, `numberVideo` and
            // `numberVideoTurn` must still be there.
            EXPECT_EQ(after.hasKey(key), !gone) << key;
        }
        EXPECT_TRUE(weapons[1].checkBuy);
    }
}

}  // namespace
