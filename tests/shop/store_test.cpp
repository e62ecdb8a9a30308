// The store screen built from the shipped template and catalogue, played through its
// buttons: every purchase, upgrade and equip is in the save file at once and there after
// a restart; what cannot be paid changes nothing.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/paged_list.h"
#include "engine/ui/text.h"
#include "shop/cotsume_store.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"
#include "tests/shop/shop_fixture.h"

namespace {

using shop_test::ShopScreen;

// Adds the moves of a player to the shop fixture. The object paths are those of the store
// template, so renaming an object there breaks these helpers.
class Store : public ShopScreen {
  protected:
    // click() reports false for a button that is not interactable, which fails the test with the
    // path. The frame afterwards lets the screen react before anything is checked.
    void press(const std::string& path) {
        eng::Button& b = part<eng::Button>(path.c_str());
        EXPECT_TRUE(b.click()) << path << " is not interactable";
        frames(1);
    }
    /// Turns the list to the page of the item, as a player would, and presses it.
    void select(const std::string& list, const std::string& item) {
        auto& pages = part<eng::PagedList>(list.c_str());
        const auto& items = pages.object().children();
        // The page follows from the item's position in the list by whole division: with six items
        // to a page, for instance, index 7 would be on page 1, counted from 0.
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->name() == item) pages.page = static_cast<int>(i) / pages.perPage;
        pages.apply();
        press(list + "/" + item);
    }
    void selectWeapon(const std::string& id) { select("Weapons/Grid/List", "Weapon" + id); }
    void selectCotsume(int id) { select("Costumes/Grid/List", "Costume" + std::to_string(id)); }
    /// Lets the wallet's half-second count land.
    void settle() { frames(6); }
    std::string text(const char* path) { return part<eng::Text>(path).text; }
};

TEST_F(Store, BuyingAWeaponTakesItsPriceOnlyWhenItCanBePaid) {
    // `owned` and `coinsAfter` are the state after the attempt. Weapon 04 costs 250, so the cases
    // with 250 and 249 coins test both sides of the limit.
    struct Case {
        const char* name;
        const char* id;
        int coins;
        bool ownedBefore;
        bool owned;
        int coinsAfter;
    } cases[] = {
        {"enough coins", "02", 1000, false, true, 1000 - 150},
        {"exactly enough", "04", 250, false, true, 0},
        {"too few coins", "04", 249, false, false, 249},
        {"already owned is not sold twice", "02", 1000, true, true, 1000},
        {"locked by cleared maps", "06", 5000, false, false, 5000},
        {"gift weapon", "23", 5000, false, false, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreRecords();
        weapon(c.id).checkBuy = c.ownedBefore;
        // The changed record is saved before the screen opens, so that the file and the live
        // record agree on ownership and neither can overrule the other.
        SaveSystem::save(WeaponData(content->catalogue->weapons()));
        setCoins(c.coins);
        open("store");
        selectWeapon(c.id);
        // The buy button carries the id of the weapon it sells, which has to follow the selection.
        EXPECT_EQ(part<dataID>("Weapons/Info/Buy").id, c.id);
        // An owned weapon's buy button is hidden; the action itself must not sell it again.
        if (shown("Weapons/Info/Buy")) press("Weapons/Info/Buy");
        else part<WeaponStoreUI>("Weapons").buy();
        settle();
        EXPECT_EQ(coins(), c.coinsAfter);
        ASSERT_TRUE(savedWeapon(c.id));
        EXPECT_EQ(savedWeapon(c.id)->checkBuy, c.owned) << "the weapon file says what was bought";
        // Upgrade and Buy exclude each other: an owned weapon offers the first, any other the
        // second.
        EXPECT_EQ(shown("Weapons/Info/Upgrade"), c.owned);
        EXPECT_EQ(shown("Weapons/Info/Buy"), !c.owned);
    }
    // The label of a weapon given by cleared maps says it is not for sale.
    selectWeapon("06");
    EXPECT_EQ(text("Weapons/Info/Buy/Label"), "Can't Buy");
    EXPECT_EQ(text("Weapons/Info/Unlock"), "Level 2");
}

TEST_F(Store, ABoughtWeaponIsStillOwnedAfterARestart) {
    setCoins(500);
    open("store");
    selectWeapon("07");
    press("Weapons/Info/Buy");
    settle();
    // Resets the live record to its authored state, so the ownership checked next must have been
    // read from the file.
    restart("store");
    EXPECT_TRUE(weapon("07").checkBuy);
    // The weapon costs 350, so 500 coins leave 150, and the restart must not charge or refund
    // anything.
    EXPECT_EQ(coins(), 150);
    selectWeapon("07");
    EXPECT_TRUE(shown("Weapons/Info/Upgrade"));
}

TEST_F(Store, UpgradesGrowToTheirMaximumAndAreSavedAtOnce) {
    // An upgrade adds 3 damage and the whole part of a tenth of the skill, both held at their
    // maximum: 25 gains 2 and becomes 27, 9 gains nothing, and 19 damage stops at 20 instead of
    // 22. The price of 150 is due as long as one of the two values can still grow.
    struct Case {
        const char* name;
        bool owned;
        float damage, maxdamage, skill, maxskill;
        float damageAfter, skillAfter;
        int coinsAfter;
    } cases[] = {
        {"three damage and a tenth of the skill", true, 10, 20, 25, 30, 13, 27, 1000 - 150},
        {"stops at the maximum", true, 19, 20, 30, 30, 20, 30, 1000 - 150},
        {"a skill below 10 never grows", true, 10, 20, 9, 30, 13, 9, 1000 - 150},
        {"fully upgraded is not charged", true, 20, 20, 30, 30, 20, 30, 1000},
        {"not owned is not upgraded", false, 10, 20, 25, 30, 10, 25, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreRecords();
        Weapon& w = weapon("02");
        // Ownership, values and maxima are all set by the case, so the expected results do not
        // depend on the shipped numbers of this weapon.
        w.checkBuy = c.owned;
        w.damage = c.damage, w.maxdamage = c.maxdamage;
        w.skillDamage = c.skill, w.maxskillDamage = c.maxskill;
        SaveSystem::save(WeaponData(content->catalogue->weapons()));
        setCoins(1000);
        open("store");
        selectWeapon("02");
        // Calls the action directly, because a weapon that is not owned shows no upgrade button;
        // the action has to refuse by itself.
        part<WeaponStoreUI>("Weapons").UpgradeWeapon();
        settle();
        EXPECT_EQ(coins(), c.coinsAfter);
        ASSERT_TRUE(savedWeapon("02"));
        EXPECT_FLOAT_EQ(savedWeapon("02")->damage, c.damageAfter);
        EXPECT_FLOAT_EQ(savedWeapon("02")->damageSkill, c.skillAfter);
    }
    // Too few coins: nothing changes.
    setCoins(149);
    weapon("02").damage = 10;
    part<WeaponStoreUI>("Weapons").UpgradeWeapon();
    settle();
    EXPECT_EQ(coins(), 149);
    EXPECT_FLOAT_EQ(weapon("02").damage, 10);
}

TEST_F(Store, EquippingKeepsOneWeaponAndUnequippingFallsBackToTheFirst) {
    // Set before the screen opens, so that it finds a second owned weapon to equip besides 01.
    weapon("02").checkBuy = true;
    open("store");
    // A weapon not bought offers no equip, and equipping it anyway changes nothing.
    selectWeapon("04");
    EXPECT_FALSE(shown("Weapons/Info/Equip"));
    // The hidden button is bypassed on purpose, to show that the action checks ownership on its
    // own.
    part<WeaponStoreUI>("Weapons").EquipWeapon();
    EXPECT_FALSE(weapon("04").checkUse);
    EXPECT_TRUE(weapon("01").checkUse);
    selectWeapon("02");
    press("Weapons/Info/Equip");
    int equipped = 0;
    const std::optional<WeaponData> saved = SaveSystem::LoadWeapon();
    ASSERT_TRUE(saved);
    // Each equipped weapon adds 1, so the sum shows that equipping 02 also took 01 off in the
    // file.
    for (const ::weapon& w : saved->W) equipped += w.checkUse;
    EXPECT_EQ(equipped, 1);
    EXPECT_TRUE(savedWeapon("02")->checkUse);
    EXPECT_TRUE(shown("Weapons/Info/UnEquip"));
    EXPECT_TRUE(shown("Weapons/Grid/List/Weapon02/Equipped"));

    press("Weapons/Info/UnEquip");
    EXPECT_FALSE(savedWeapon("02")->checkUse);
    EXPECT_TRUE(savedWeapon("01")->checkUse) << "weapon 01 is the fallback";
    selectWeapon("01");
    // Weapon 01 is its own fallback, so there is no state in which no weapon is equipped.
    part<WeaponStoreUI>("Weapons").UnEquipWeapon();
    EXPECT_TRUE(savedWeapon("01")->checkUse) << "taking off 01 leaves it equipped";
}

TEST_F(Store, WeaponVideosAdvanceEveryVideoWeaponTogether) {
    // 31 needs two videos, 36 three.
    open("store");
    selectWeapon("36");
    EXPECT_EQ(text("Weapons/Info/Buy/Label"), "0 / 3");
    EXPECT_TRUE(shown("Weapons/Info/Buy/Video"));
    // One counter serves all video weapons: the videos are watched for 36, yet 31 is given at the
    // second one because it needs only two. Weapon 36 follows at the third.
    for (int watched = 1; watched <= 3; ++watched) {
        SCOPED_TRACE(watched);
        press("Weapons/Info/Buy");
        frames(1);  // the video's answer
        EXPECT_EQ(eng::Preferences().getInt(prefkey::CountVideo), watched);
        EXPECT_EQ(savedWeapon("31")->checkBuy, watched >= 2);
        EXPECT_EQ(savedWeapon("36")->checkBuy, watched >= 3);
        if (watched < 3) {
            EXPECT_EQ(text("Weapons/Info/Buy/Label"), std::to_string(watched) + " / 3");
        }
    }
    EXPECT_FALSE(weapon("40").checkBuy) << "40 needs four";

    // A video not watched to the end changes nothing.
    ads.setOutcome(eng::Ads::Outcome::Never);
    selectWeapon("40");
    press("Weapons/Info/Buy");
    frames(1);
    EXPECT_EQ(eng::Preferences().getInt(prefkey::CountVideo), 3);
}

TEST_F(Store, ClearedMapsGiveTheWeaponsOfTheirLevel) {
    // Level 5 lies between the requirements of the weapons checked below: those for levels 2 and 4
    // are given, the one for level 6 is not.
    eng::Preferences().setInt(prefkey::level, 5);
    open("store");
    // Called directly, since no button leads to this check. It has to save what it gives, because
    // the results are read from the file.
    part<WeaponStoreUI>("Weapons").CheckWeaponByLevel();
    EXPECT_TRUE(savedWeapon("06")->checkBuy);   // level 2
    EXPECT_TRUE(savedWeapon("08")->checkBuy);   // level 4
    EXPECT_FALSE(savedWeapon("12")->checkBuy);  // level 6
    EXPECT_FALSE(savedWeapon("02")->checkBuy) << "coin weapons are bought, never given";
}

TEST_F(Store, CostumesAreBoughtWhenTheyCanBePaid) {
    // Costume 3 is tried with 349 coins, one short of its price of 350. The gift is refused
    // however many coins there are.
    struct Case {
        const char* name;
        int id;
        int coins;
        bool ownedBefore;
        bool owned;
        int coinsAfter;
    } cases[] = {
        {"enough coins", 2, 1000, false, true, 1000 - 300},
        {"too few coins", 3, 349, false, false, 349},
        {"already owned is not sold twice", 2, 1000, true, true, 1000},
        {"a gift is not sold", 50, 5000, false, false, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreRecords();
        cotsume(c.id).checkBuy = c.ownedBefore;
        SaveSystem::save(SkinData(content->catalogue->cotsumes()));
        setCoins(c.coins);
        open("store");
        press("Tabs/Costumes");
        selectCotsume(c.id);
        // The action is called without its button, so the cases that must be refused reach it as
        // well.
        part<CotsumeStore>("Costumes").BuyCotsumeNew();
        settle();
        EXPECT_EQ(coins(), c.coinsAfter);
        ASSERT_TRUE(savedCotsume(c.id));
        EXPECT_EQ(savedCotsume(c.id)->checkBuy, c.owned);
        // The upgrade button appears only for an owned costume, so it has to follow the purchase
        // at once.
        EXPECT_EQ(shown("Costumes/Info/Upgrade"), c.owned);
    }
    selectCotsume(50);
    EXPECT_EQ(text("Costumes/Info/BuyGroup/Label"), "Gift");
}

TEST_F(Store, CostumeUpgradesAndWearing) {
    // An upgrade costs 200 and adds the whole part of a tenth of the HP, held at the maximum: 100
    // becomes 110, and 145 stops at 150 instead of 159. With 9 HP the tenth is 0, so nothing grows
    // but the price is still taken. At the maximum nothing is charged.
    struct Case {
        int hp, max, after, coinsAfter;
    } cases[] = {{100, 150, 110, 800}, {145, 150, 150, 800}, {9, 150, 9, 800}, {150, 150, 150, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        restoreRecords();
        Cotsume& x = cotsume(2);
        x.checkBuy = true;
        x.HP = c.hp, x.maxHPCotsume = c.max;
        SaveSystem::save(SkinData(content->catalogue->cotsumes()));
        setCoins(1000);
        open("store");
        press("Tabs/Costumes");
        selectCotsume(2);
        press("Costumes/Info/Upgrade");
        settle();
        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_EQ(savedCotsume(2)->HP, c.after);
    }

    // Two owned costumes marked worn: wearing one leaves exactly that one worn.
    cotsume(3).checkBuy = cotsume(3).checkUse = true;
    cotsume(2).checkUse = false;
    press("Costumes/Info/Equip");
    EXPECT_TRUE(savedCotsume(2)->checkUse);
    EXPECT_FALSE(savedCotsume(3)->checkUse);
    EXPECT_FALSE(savedCotsume(1)->checkUse);
    // Compares addresses: the screen must point at the catalogue's own record and not at a copy.
    EXPECT_EQ(part<SkinUI>("Costumes").controllerCotsume, &cotsume(2)) << "the next battle's costume";
    EXPECT_TRUE(shown("Costumes/Info/UnEquip"));

    press("Costumes/Info/UnEquip");
    EXPECT_FALSE(savedCotsume(2)->checkUse);
    EXPECT_TRUE(savedCotsume(1)->checkUse) << "costume 1 is the fallback";
    restart("store");
    press("Tabs/Costumes");
    // The fallback was saved, so the reopened screen chooses costume 1 from the file.
    EXPECT_EQ(part<SkinUI>("Costumes").controllerCotsume, &cotsume(1));
}

TEST_F(Store, PowerUpsAreBoughtOneAtATimeWithoutACap) {
    Power& freeze = power("03");
    // Starts at the stated maximum, so the purchase below shows that this number does not limit
    // buying.
    freeze.amount = freeze.maxAmount;
    setCoins(250);
    open("store");
    press("Tabs/Powers");
    EXPECT_TRUE(shown("Powers"));
    EXPECT_FALSE(shown("Weapons"));
    EXPECT_EQ(text("Powers/Info/Owned/Count"), std::to_string(freeze.maxAmount));
    press("Powers/Info/Buy");
    settle();
    // One power-up costs 200. The 50 coins left cannot pay for a second, which therefore changes
    // neither the wallet nor the file.
    EXPECT_EQ(coins(), 50);
    EXPECT_EQ(savedPower("03"), freeze.maxAmount + 1);
    press("Powers/Info/Buy");
    settle();
    EXPECT_EQ(coins(), 50) << "too few coins";
    EXPECT_EQ(savedPower("03"), freeze.maxAmount + 1);

    // A count changed elsewhere (a battle) shows when the tab opens again.
    freeze.amount = 4;
    press("Tabs/Weapons");
    press("Tabs/Powers");
    EXPECT_EQ(text("Powers/Info/Owned/Count"), "4");
}

TEST_F(Store, TheFreeCoinsVideoIsOfferedBelowItsLimit) {
    open("store");
    eng::Button& video = part<eng::Button>("Top/FreeCoins");
    EXPECT_TRUE(video.interactable) << "no counter yet: left as set up";
    press("Top/FreeCoins");
    // These frames cover both the answer of the video and the wallet's count towards the 300 coins
    // it pays.
    frames(6);
    EXPECT_EQ(coins(), 300);
    // A counter of 5 reaches the limit. One frame is enough for the screen to notice and turn the
    // button off.
    eng::Preferences().setInt(prefkey::videoStore, 5);
    frames(1);
    EXPECT_FALSE(video.interactable);
    // The disabled button is also drawn at half opacity.
    EXPECT_FLOAT_EQ(part<eng::Image>("Top/FreeCoins").color.a, 0.5f);
}

}  // namespace
