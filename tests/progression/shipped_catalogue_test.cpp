// The catalogue the game ships: it loads under every rule, and it offers a real player
// every way of getting weapons and costumes that the stores and the wheel expect.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "progression/catalogue.h"
#include "progression/content_check.h"
#include "progression/cotsume_from.h"
#include "tests/fixtures/weapon_kinds.h"

namespace {

// The catalogue is loaded once for the whole suite and shared by its tests, which reach it through
// the const accessor so that none of them alters what the next one reads.
class ShippedCatalogue : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        // The static raw pointer takes over ownership from the unique_ptr, so TearDownTestSuite
        // has to delete it.
        catalogue_ = Catalogue::load(Catalogue::defaultFolder(), error).release();
        ASSERT_NE(catalogue_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        catalogue_ = nullptr;
    }
    static const Catalogue& cat() { return *catalogue_; }
    static inline Catalogue* catalogue_ = nullptr;
};

TEST_F(ShippedCatalogue, ContentCheckPassesAndSummarisesEachKind) {
    std::vector<std::string> lines;
    ASSERT_EQ(checkContent(RAGBRAWL_CONTENT_DIR, lines), "");
    // The vectors are compared whole, so the order of the lines matters as well as their text.
    // Costumes, powers and the costume table are pinned to fixed counts, while the rest follow the
    // loaded catalogue.
    std::vector<std::string> expected = {
        "weapons: " + std::to_string(cat().weapons().size()),
        "costumes: 60",
        "powers: 4",
        "quests: " + std::to_string(cat().quests().size()),
        "costume sets: " + std::to_string(cat().packages().size()),
        "wheel loot: " + std::to_string(cat().wheel().LootTable.size()),
        "costume table: 60"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ShippedCatalogue, WeaponsCoverEverySlotAndEveryWayToGetThem) {
    const auto& ws = cat().weapons();
    ASSERT_GE(ws.size(), 45u);
    const std::set<std::string> vocabulary(fixtures::kWeaponKinds.begin(),
                                           fixtures::kWeaponKinds.end());
    std::set<std::string> assets;
    std::set<EquipmentSlot> slots;
    int coin = 0, byMaps = 0, video = 0, twoHanded = 0;
    std::set<int> videoCounts;
    for (size_t i = 0; i < ws.size(); ++i) {
        const Weapon& w = *ws[i];
        // Pads to two digits: index 0 gives "01", index 8 gives "09" and index 9 gives "10". Ids
        // are text, so the leading zero counts.
        const std::string id = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        EXPECT_EQ(w.id, id) << "ids run 01, 02, ... in order";
        EXPECT_TRUE(vocabulary.count(w.assetName)) << w.id << " " << w.assetName;
        // insert() reports false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(assets.insert(w.assetName).second) << w.assetName << " used twice";
        EXPECT_EQ(w.Sprite, "weapons/" + w.assetName + "_button");
        EXPECT_EQ(w.SpriteStore, "weapons/" + w.assetName + "_store");
        EXPECT_EQ(w.weaponPrefab, "weapons/" + w.assetName);
        // Only a two-handed weapon names a second prefab; for the others the field must be empty.
        EXPECT_EQ(w.weaponPrefabClone, w.checkTwoHands ? "weapons/" + w.assetName + "_clone" : "");
        EXPECT_FALSE(w.nameWeapon.empty());
        EXPECT_GE(w.timesToCD, 1);
        EXPECT_GT(w.countDownTime, 0);
        EXPECT_GT(w.forceKnockback, 0);
        // An upgrade adds 10 % of the skill damage truncated: below 10 it never grows.
        if (w.maxskillDamage > 0) {
            EXPECT_GE(w.skillDamage, 10) << w.id;
        }
        slots.insert(w.equipSlots);
        twoHanded += w.checkTwoHands;
        // levelUnlock sorts the weapons: 0 or less is sold for coins alone, 1 to 49 is a number of
        // cleared maps, and above 50 the weapon comes another way, such as store videos. A value
        // of exactly 50 belongs to none of these and is refused below.
        if (w.levelUnlock <= 0) ++coin;
        // Only 45 maps exist: a higher map count would never be reached.
        if (w.levelUnlock > 0 && w.levelUnlock < 50) {
            ++byMaps;
            EXPECT_LE(w.levelUnlock, 45) << w.id;
        }
        EXPECT_NE(w.levelUnlock, 50) << "the player level never allows it";
        if (w.levelUnlock > 50 && w.checkVideoUnlock) {
            ++video;
            // A set keeps distinct video counts, so three weapons that all asked for the same
            // number would not satisfy the later check.
            videoCounts.insert(w.videoUnlock);
            EXPECT_LE(w.videoUnlock, 5) << w.id;
        }
    }
    EXPECT_EQ(slots.size(), 3u);
    EXPECT_GE(twoHanded, 2);
    EXPECT_GE(coin, 10);
    EXPECT_GE(byMaps, 10);
    EXPECT_GE(video, 3);
    EXPECT_GE(videoCounts.size(), 3u) << "video weapons unlock one after another";
    // A gift weapon must lie above 50, outside both the coin and the cleared-map groups.
    for (const char* gift : {"03", "11", "26", "42", "23"})
        EXPECT_GT(cat().findWeapon(gift)->levelUnlock, 50) << gift;
    EXPECT_EQ(cat().playerLevel().levelplayer, 0) << "map weapons cannot be bought early";
}

TEST_F(ShippedCatalogue, StartsWithWeapon01AndCostume1OwnedAndInUse) {
    for (const Weapon* w : cat().weapons()) {
        // Comparing the flag with the id test checks both directions: weapon 01 must have it, and
        // the others must not.
        EXPECT_EQ(w->checkBuy, w->id == "01") << w->id;
        EXPECT_EQ(w->checkUse, w->id == "01") << w->id;
    }
    for (const Cotsume* c : cat().cotsumes()) {
        EXPECT_EQ(c->checkBuy, c->id == 1) << c->id;
        EXPECT_EQ(c->checkUse, c->id == 1) << c->id;
    }
    EXPECT_EQ(cat().findWeapon("01")->cost, 0);
}

// Whatever a weapon costs the player (coins, cleared maps, store videos, days of daily
// gifts), one that costs clearly more hits harder, both as it comes and fully upgraded. Coin
// prices are compared over every priced weapon, whichever way it is unlocked.
TEST_F(ShippedCatalogue, DearerWeaponsAreStronger) {
    // Maps a weapon id to its daily-gift day, which serves as its price in the last entry of the
    // table below.
    const std::map<std::string, int> giftDay = {{"03", 2}, {"11", 7}, {"26", 10}, {"42", 15}};
    // One way of paying. A weapon for which price returns 0 is left out of that comparison, so the
    // four ways are judged separately.
    struct Price {
        const char* name;
        std::function<int(const Weapon&)> price;  ///< 0: not bought this way
        int factor;                               ///< "clearly more": at least this many times
    };
    const Price prices[] = {
        {"coins", [](const Weapon& w) { return w.levelUnlock < 50 ? w.cost : 0; }, 2},
        {"cleared maps", [](const Weapon& w) { return w.levelUnlock < 50 ? w.levelUnlock : 0; }, 2},
        {"store videos",
         [](const Weapon& w) {
             return w.levelUnlock > 50 && w.checkVideoUnlock ? w.videoUnlock : 0;
         },
         1},
        {"daily-gift day",
         [&](const Weapon& w) { return giftDay.count(w.id) ? giftDay.at(w.id) : 0; }, 1},
    };
    // Strength is the plain sum of normal and skill damage, taken from the starting values here
    // and from the maximum values in the next function.
    auto fresh = [](const Weapon* w) { return w->damage + w->skillDamage; };
    auto upgraded = [](const Weapon* w) { return w->maxdamage + w->maxskillDamage; };
    for (const Price& p : prices) {
        int pairs = 0;
        for (const Weapon* a : cat().weapons())
            for (const Weapon* b : cat().weapons()) {
                const int pa = p.price(*a), pb = p.price(*b);
                // Keeps only pairs where b is clearly dearer. With factor 2, prices 100 and 150
                // are skipped, while 100 and 200 are compared; with factor 1, any higher price
                // counts. Equal prices are dropped by the second test.
                if (pa <= 0 || pb <= pa || pb < p.factor * pa) continue;
                ++pairs;
                EXPECT_GT(fresh(b), fresh(a)) << p.name << ": " << a->id << " vs " << b->id;
                EXPECT_GT(upgraded(b), upgraded(a)) << p.name << ": " << a->id << " vs " << b->id;
            }
        // Without this, a price that matched no pair would pass without having compared anything.
        EXPECT_GT(pairs, 0) << p.name;
    }
}

// A costume sold for more never gives fewer hit points, as bought or fully upgraded.
TEST_F(ShippedCatalogue, DearerCostumesNeverHaveFewerHitPoints) {
    // Goes through ordered pairs, so a pair is judged when b is the dearer one. Costumes at 50 or
    // above are left out, and equal costs are not compared.
    for (const Cotsume* a : cat().cotsumes())
        for (const Cotsume* b : cat().cotsumes())
            if (a->levelUnlock < 50 && b->levelUnlock < 50 && b->cost > a->cost) {
                EXPECT_GE(b->HP, a->HP) << a->id << " vs " << b->id;
                EXPECT_GE(b->maxHPCotsume, a->maxHPCotsume) << a->id << " vs " << b->id;
            }
}

TEST_F(ShippedCatalogue, SixtyDistinctCostumesInIdOrder) {
    const auto& cs = cat().cotsumes();
    ASSERT_EQ(cs.size(), 60u);
    std::set<std::string> names;
    int gifts = 0;
    for (size_t i = 0; i < cs.size(); ++i) {
        const Cotsume& c = *cs[i];
        // Built from the record's own id without padding, so costume 7 has its pictures under
        // "costumes/7/".
        const std::string dir = "costumes/" + std::to_string(c.id) + "/";
        EXPECT_EQ(c.id, static_cast<int>(i) + 1);
        EXPECT_TRUE(names.insert(c.nameCotsume).second) << c.nameCotsume;
        EXPECT_EQ(c.icon, dir + "icon");
        EXPECT_EQ(c.picture, dir + "picture");
        EXPECT_EQ(c.Head, dir + "Head");
        EXPECT_EQ(c.LowerLeg_L, dir + "LowerLeg_L");
        // With 9 hit points, 10 % is 0.9 and truncates to 0, so the upgrade would add nothing; 10
        // is the first value that gains 1.
        EXPECT_GE(c.HP, 10) << "an upgrade adds 10 % truncated";
        if (c.levelUnlock > 50) ++gifts;
    }
    EXPECT_GE(gifts, 3);
    // Since ids run as index plus one, id 53 means the constant must be 52. Inserting or
    // reordering costumes would move the fallback to another record.
    EXPECT_EQ(cat().cotsumes()[Catalogue::kFallbackCotsumeIndex]->id, 53);
}

TEST_F(ShippedCatalogue, BalanceTableMatchesTheCostumeRecords) {
    std::ifstream in(std::string(RAGBRAWL_CONTENT_DIR) + "/resources/CotsumesDataNew.csv");
    std::stringstream text;
    text << in.rdbuf();
    auto rows = readCotsumeTable(text.str());
    ASSERT_EQ(rows.size(), cat().cotsumes().size());
    for (const CotsumeFrom& r : rows) {
        // Rows are matched by id rather than by position, so the table may list the costumes in
        // another order than the catalogue.
        const Cotsume* c = cat().findCotsume(r.id);
        ASSERT_NE(c, nullptr) << r.id;
        EXPECT_EQ(r.name, c->nameCotsume);
        EXPECT_EQ(r.HPbase, c->HP);
        EXPECT_EQ(r.HPmax, c->maxHPCotsume);
        EXPECT_EQ(r.cost, c->cost);
        // The rate is a float, so it is compared with a tolerance of a few rounding steps; the
        // whole numbers around it must match exactly.
        EXPECT_FLOAT_EQ(r.rate, c->rateLuckySpin);
        EXPECT_EQ(r.levelunlock, c->levelUnlock);
    }
}

// Enemies of one battle wear costumes of one set: each set is a handful of different looks.
TEST_F(ShippedCatalogue, CostumeSetsHoldSeveralDifferentCostumes) {
    ASSERT_GE(cat().packages().size(), 3u);
    for (const Package* p : cat().packages()) {
        EXPECT_FALSE(p->namePackage.empty()) << p->assetName;
        // Collapses repeated pointers: a set listing five costumes with one of them twice leaves
        // four here, and the size check below fails.
        const std::set<const Cotsume*> distinct(p->cotsume.begin(), p->cotsume.end());
        EXPECT_EQ(distinct.size(), p->cotsume.size()) << p->assetName << " lists a costume twice";
        EXPECT_GE(distinct.size(), 4u) << p->assetName;
    }
}

TEST_F(ShippedCatalogue, PowersQuestsAndWheelAreComplete) {
    std::set<std::string> powers;
    for (const Power* p : cat().powers()) {
        powers.insert(p->assetName);
        EXPECT_EQ(p->iconPower, "powers/" + p->assetName);
        EXPECT_GT(p->cost, 0);
        // Strictly greater, so the starting stock leaves room for at least one more.
        EXPECT_GT(p->maxAmount, p->amount);
    }
    // Equality of whole sets fails on an extra power as well as on a missing one.
    EXPECT_EQ(powers, (std::set<std::string>{"heal", "protect", "freeze", "block"}));

    // One quest per gameplay event that advances quests.
    std::map<std::string, const Quest*> quests;
    for (const Quest* q : cat().quests()) {
        quests[q->assetName] = q;
        EXPECT_EQ(q->iconQuest, "quests/" + q->assetName);
        EXPECT_FALSE(q->Description.empty());
        EXPECT_GT(q->present, 0);
        // Neither flag may be set in the shipped data, so no quest starts out claimable or already
        // received.
        EXPECT_FALSE(q->checkClaim || q->checkReceived);
    }
    // Only the presence of these kinds is required, so a quest of a further kind would not fail
    // here.
    for (const char* kind : {"kill", "headshot", "spell", "pickup", "power", "win", "spin"})
        EXPECT_TRUE(quests.count(kind)) << kind;
    // Has to stop the test: operator[] on the map would otherwise insert a null pointer for
    // "spin", and the next line would dereference it.
    ASSERT_TRUE(quests.count("spin"));
    EXPECT_LE(quests["spin"]->numberMax, 5) << "the wheel's counter stops at 5";
}

}  // namespace
