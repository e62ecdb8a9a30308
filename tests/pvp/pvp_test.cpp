// The two-player mode: the first death decides the winner and its popup, each fighter's
// reports count for its own player, the weapon drops and sweeps, the weapon choice and
// the skill buttons' cooldown.
#include "core/combat.h"
#include "modes/pvp/controller_pvp.h"
#include "modes/pvp/create_pvp.h"
#include "modes/pvp/local_for_pvp.h"
#include "tests/modes/adventure_fixture.h"
#include "tests/weapons/weapon_fixture.h"
#include "weapons/pick_weapon.h"

namespace {

using fightertest::kStep;
using weapon_test::kFrame;

/// The arena's controller with the referee and the HUD's popup and buttons.
struct Arena {
    Arena(eng::Scene& scene, SystemDamage* referee) {
        auto& hud = scene.createObject("PVP");
        pvp = &hud.addComponent<ControllerPvP>();
        pvp->system = referee;
        const auto panel = [&](const char* name, eng::Object* parent) {
            return eng::Ref<eng::Object>(scene.createObject(name, parent));
        };
        const auto text = [&](const char* name, const eng::Ref<eng::Object>& parent) {
            return eng::Ref<eng::Text>(
                scene.createObject(name, parent.get()).addComponent<eng::Text>());
        };
        pvp->PoPUP = panel("PopUp", &hud);
        pvp->POPP1 = panel("P1Wins", pvp->PoPUP.get());
        pvp->POPP2 = panel("P2Wins", pvp->PoPUP.get());
        pvp->P1Heashot = text("P1Heads", pvp->POPP1);
        pvp->P1Combo = text("P1Combo", pvp->POPP1);
        pvp->P2Heashot = text("P2Heads", pvp->POPP2);
        pvp->P2Combo = text("P2Combo", pvp->POPP2);
        pvp->btnFireCloneP1 = scene.createObject("Fire1", &hud).addComponent<eng::Image>();
        pvp->btnFireCloneP2 = scene.createObject("Fire2", &hud).addComponent<eng::Image>();
        auto& root = scene.createObject("Arena");
        local = &root.addComponent<LocalForPVP>();
        local->system = referee;
        local->PVP = pvp;
    }
    ControllerPvP* pvp = nullptr;
    LocalForPVP* local = nullptr;
};

class PvpTest : public adventuretest::Adventure {};

TEST_F(PvpTest, TheFirstDeathDecidesTheWinner) {
    struct Case {
        const char* name;
        float p1DiesAt, p2DiesAt;  // seconds from the start; negative: never
        int winner;
        float shownAt;  // seconds from the start
    };
    const Case cases[] = {
        {"player 2 first, player 1 a second later", 1, 0, 1, 2},
        {"player 1 first", 0, 0.5f, 2, 2},
        {"both in the same frame", 0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arena a(scene, referee);
        LocalForPVP& l = *a.local;
        run(kStep);
        // Player 1 landed 3 head hits on player 2, player 2 one on player 1.
        for (int i = 0; i < 3; ++i) l.sumHitHeadP2();
        l.sumHitHeadP1();
        for (float t = 0; t < 5; t += kStep) {
            if (std::abs(t - c.p1DiesAt) < kStep / 2) l.deathP1();
            if (std::abs(t - c.p2DiesAt) < kStep / 2) l.deathP2();
            if (t < c.shownAt - 0.1f) {
                EXPECT_FALSE(a.pvp->PoPUP->activeSelf()) << t;
            }
            run(kStep);
        }
        EXPECT_EQ(l.winner, c.winner);
        EXPECT_TRUE(a.pvp->PoPUP->activeSelf());
        EXPECT_EQ(a.pvp->POPP1->activeSelf(), c.winner == 1);
        EXPECT_EQ(a.pvp->POPP2->activeSelf(), c.winner == 2);
        if (c.winner == 1) {
            EXPECT_EQ(a.pvp->P1Heashot->text, "3");
        } else {
            EXPECT_EQ(a.pvp->P2Heashot->text, "1");
        }
        EXPECT_FALSE(l.PVP);  // no second popup can follow
        EXPECT_FALSE(l.Player1Death || l.Player2Death);
        scene.destroy(l.object());
        scene.destroy(a.pvp->object());
        run(kStep);
    }
}

TEST_F(PvpTest, EachFightersReportsCountForItsOwnPlayer) {
    Arena a(scene, referee);
    LocalForPVP& l = *a.local;
    PlayerManager& one = fighter({0, 0}, false);
    one.object().setParent(&l.object());
    one.localPVP = l.object();                      // as the launcher links player 1
    EnemyManager& two = enemy(l.object(), {4, 0});  // reports to the arena by itself
    two.P2 = true;
    run(kStep);
    // Four hits a second apart on player 2, then a pause: a combo of 4 on player 2 only.
    for (int i = 0; i < 4; ++i) {
        two.object().sendMessage("sumHit");
        run(1);
    }
    one.object().sendMessage("sumHitHead");
    one.object().sendMessage("sumHit");
    run(3.1f);
    EXPECT_EQ(l.sumHitsP2, 4);
    EXPECT_EQ(l.comboP2, 4);
    EXPECT_EQ(l.sumHitsP1, 1);
    EXPECT_EQ(l.sumHitHeadsP1, 1);
    EXPECT_EQ(l.sumHitHeadsP2, 0);
    EXPECT_EQ(l.comboP1, 1);
    // Player 2's death goes out at once; player 1's only when its fall is final.
    two.HP = 0;
    one.HP = 0;
    one.object().sendMessage("Damage", 1.0f);
    run(kStep * 2);
    EXPECT_TRUE(l.Player2Death);
    EXPECT_FALSE(l.Player1Death);
    run(3);
    EXPECT_EQ(l.winner, 1);
    run(3);
    EXPECT_EQ(l.winner, 1);  // a later death changes nothing
}

TEST_F(PvpTest, TheSkillButtonFillsOverTheCooldownAndIgnoresPressesMeanwhile) {
    Arena a(scene, referee);
    run(kStep);
    a.pvp->activelBtnClone();  // no cooldown known yet: nothing happens
    EXPECT_TRUE(a.pvp->activel1);
    referee->timeP1 = 1;
    run(kStep);
    a.pvp->activelBtnClone();
    EXPECT_FALSE(a.pvp->activel1);
    EXPECT_TRUE(a.pvp->activel2);  // player 2's button is its own
    run(0.5f);
    EXPECT_NEAR(a.pvp->btnFireCloneP1->fillAmount(), 0.5f, 0.05f);
    a.pvp->activelBtnClone();  // during the cooldown: ignored
    run(0.6f);
    EXPECT_TRUE(a.pvp->activel1);
    EXPECT_FLOAT_EQ(a.pvp->btnFireCloneP1->fillAmount(), 1);
}

class PvpDropTest : public weapon_test::WeaponFixture {
  protected:
    LocalForPVP& arena() {
        auto& root = scene.createObject("Arena");
        auto& l = root.addComponent<LocalForPVP>();
        l.weaponManager = weaponManager;
        auto& point = scene.createObject("Drop", &root);
        point.transform().setPosition({3, 6, 0});
        l.localDropWeapon = {eng::Ref<eng::Object>(point)};
        l.VFX1 = scene.createObject("VFX1");
        l.VFX2 = scene.createObject("VFX2");
        l.VFX1->setActive(false);
        return l;
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            scene.frame(kFrame);
    }
};

TEST_F(PvpDropTest, WeaponsDropBelowTheLimitAndAreSweptAboveIt) {
    LocalForPVP& l = arena();
    run(5.1f);  // first check: none free, one drops
    auto free = l.freeWeapons();
    ASSERT_EQ(free.size(), 1u);
    eng::Object& w = *free.front();
    EXPECT_EQ(w.parent(), &l.object());
    EXPECT_EQ(w.layer(), layer::weaponLying);
    EXPECT_NEAR(w.transform().position().x, 3, 1e-4);
    EXPECT_NEAR(w.transform().localEulerAngles().z, 50, 1e-3);
    EXPECT_EQ(w.getComponent<eng::Rigidbody2D>()->bodyType(), eng::BodyType::Kinematic);
    for (eng::Collider* c : w.getComponents<eng::Collider>()) EXPECT_TRUE(c->isTrigger());
    EXPECT_TRUE(l.VFX1->activeSelf());
    EXPECT_NEAR(l.VFX1->transform().position().y, 4, 1e-4);
    run(5);  // one free: another drops
    EXPECT_EQ(l.freeWeapons().size(), 2u);
    run(5);  // two free: none drops, the sweep is armed
    EXPECT_EQ(l.freeWeapons().size(), 2u);
    EXPECT_TRUE(l.checkToDestroyALL);
    const std::vector<eng::Object*> lying = l.freeWeapons();
    run(4.7f);  // armed for 4.8 s: still lying
    EXPECT_EQ(l.freeWeapons(), lying);
    run(0.5f);  // the sweep clears them all, then the next check drops a new one
    ASSERT_EQ(l.AllWeapon.size(), 2u);
    for (const auto& swept : l.AllWeapon) EXPECT_FALSE(swept->activeSelf());
    ASSERT_EQ(l.freeWeapons().size(), 1u);
    EXPECT_FALSE(l.checkToDestroyALL);
    EXPECT_TRUE(l.VFX1->activeSelf());
}

TEST_F(PvpDropTest, PlayerOnesPickUpHidesTheDropMarkers) {
    struct Case {
        const char* name;
        bool playerOne, hides;
    };
    for (const Case c : {Case{"player 1", true, true}, Case{"player 2", false, false}}) {
        SCOPED_TRACE(c.name);
        LocalForPVP& l = arena();
        run(5.1f);  // the first drop shows the markers
        ASSERT_TRUE(l.VFX1->activeSelf());
        auto& fighter = scene.createObject("Fighter", &l.object());
        WeaponPicker& hand = c.playerOne
                                 ? static_cast<WeaponPicker&>(fighter.addComponent<PickWeapon>())
                                 : fighter.addComponent<PickWeaponP2>();
        hand.weaponManager = weaponManager;
        hand.hand = fighter;
        run(kFrame);
        hand.letGo();  // empty-handed beside the lying weapon
        hand.checkWeapon = true;
        hand.idItem = "07";
        hand.pickUpWeapon();
        ASSERT_TRUE(hand.weaponController);
        EXPECT_EQ(l.VFX1->activeSelf(), !c.hides);
        EXPECT_EQ(l.VFX2->activeSelf(), !c.hides);
        scene.destroy(l.object());
        run(kFrame);
    }
}

TEST_F(PvpDropTest, TheWeaponChoiceFollowsOwnershipAndPrice) {
    struct Case {
        const char* name;
        bool owned07, owned15;
        int cost07, cost15;
        std::vector<std::string> allowed;  // ids that may come; empty: none
    };
    const Case cases[] = {
        {"both cheap", false, false, 100, 100, {"07", "15"}},
        {"one cheap, none owned: only owned ones, so none", false, false, 100, 20000, {}},
        {"one cheap and owned: it", true, false, 100, 20000, {"07"}},
        {"one owned and dear: it", false, true, 20000, 20000, {"15"}},
    };
    LocalForPVP& l = arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records[0].checkBuy = c.owned07;
        records[1].checkBuy = c.owned15;
        records[0].cost = c.cost07;
        records[1].cost = c.cost15;
        for (int i = 0; i < 20; ++i) {
            const Weapon* w = l.RandomWeaponOrigin();
            if (c.allowed.empty()) {
                EXPECT_EQ(w, nullptr);
                continue;
            }
            ASSERT_NE(w, nullptr);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), w->id), c.allowed.end())
                << w->id;
        }
    }
    // With nothing to choose the check drops nothing rather than failing.
    for (Weapon& w : records) {
        w.checkBuy = false;
        w.cost = 20000;
    }
    EXPECT_EQ(l.DropWeapon(), nullptr);
}

TEST_F(PvpDropTest, OwnedStartingWeaponComesOnlyWhenCheapEnoughAmongMany) {
    records[0].id = "01";
    records[0].checkBuy = true;
    records[0].cost = 20000;
    records[1].cost = 100;
    addRecord("16", "test/blade")->cost = 100;
    weaponManager->weaponItem.push_back(&records.back());
    LocalForPVP& l = arena();
    for (int i = 0; i < 30; ++i) EXPECT_NE(l.RandomWeaponOrigin()->id, "01");
}

}  // namespace
