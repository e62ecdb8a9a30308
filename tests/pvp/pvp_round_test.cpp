// A two-player round as the program starts it, from the shipped content: two key sets, two
// pads (the second plugged in during the round) and two fingers each drive their own
// fighter only, each pad's buttons work its own player's weapon, and a dead player 2's
// weapon harms nobody.
#include <SDL_events.h>
#include <gtest/gtest.h>

#include "enemies/enemy_manager.h"
#include "engine/app/app.h"
#include "engine/platform/log.h"
#include "engine/physics/collider.h"
#include "engine/platform/random.h"
#include "engine/ui/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "fighters/system_damage.h"
#include "game/content.h"
#include "game/pvp_start.h"
#include "game/services.h"
#include "modes/pvp/create_pvp.h"
#include "modes/pvp/local_for_pvp.h"
#include "weapons/pick_weapon.h"
#include "weapons/weapon_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PvpRoundTest : public ::testing::Test {
  protected:
    /// The round started as `--pvp` does, without autopilots, run until both fighters stand.
    void SetUp() override {
        eng::random().setSeed(5);
        const char* args[] = {"ragbrawl", "--headless"};
        ASSERT_LT(app.parse(2, args), 0);
        ASSERT_EQ(content.load(contentFolder()), "");
        installServices(app, content);
        ASSERT_EQ(buildPvp(app, content, false), "");
        input = app.scene().system<eng::InputSystem>();
        frames(90);
        local = app.scene().findObjectOfType<CreatePVP>()->running();
        ASSERT_TRUE(local);
        one = local->object().getComponentInChildren<PlayerManager>();
        two = local->object().getComponentInChildren<EnemyManager>();
        ASSERT_TRUE(one && two && two->P2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.scene().frame(kFrame);
            if (app.afterFrame) app.afterFrame();  // the program's start presses its button
        }
    }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        input->push(e);
    }
    void pad(Uint32 type, SDL_JoystickID which, int what = 0, Sint16 value = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERDEVICEADDED) e.cdevice.which = which;
        if (type == SDL_CONTROLLERAXISMOTION) {
            e.caxis.which = which;
            e.caxis.axis = static_cast<Uint8>(what);
            e.caxis.value = value;
        }
        if (type == SDL_CONTROLLERBUTTONDOWN || type == SDL_CONTROLLERBUTTONUP) {
            e.cbutton.which = which;
            e.cbutton.button = static_cast<Uint8>(what);
        }
        input->push(e);
    }
    /// The drive's horizontal commands to player 1's body (its strongest stick) and to
    /// player 2's, after `n` frames: +1, -1 or 0 in units of its force.
    std::pair<float, float> commands(int n) {
        frames(n);
        const Pull& p = *app.scene().findObjectOfType<Pull>();
        const float one = std::abs(p.InputX) > std::abs(p.InputXP1) ? p.InputX : p.InputXP1;
        return {one / p.force, p.InputXP2 / p.force};
    }

    eng::log::LogCapture quiet;
    eng::App app;
    GameContent content;
    eng::InputSystem* input = nullptr;
    LocalForPVP* local = nullptr;
    PlayerManager* one = nullptr;
    EnemyManager* two = nullptr;
};

TEST_F(PvpRoundTest, EachKeySetMovesItsOwnFighterOnly) {
    struct Case {
        SDL_Keycode key;
        int mover;  // 1 or 2
    };
    for (const Case c : {Case{SDLK_RIGHT, 1}, Case{SDLK_d, 1}, Case{SDLK_l, 2}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        key(c.key, true);
        const auto [x1, x2] = commands(3);
        EXPECT_EQ(x1, c.mover == 1 ? 1 : 0);
        EXPECT_EQ(x2, c.mover == 2 ? 1 : 0);
        // The drive moves the body it commands.
        const PlayerManager* moverOne = c.mover == 1 ? one : nullptr;
        const float vx = moverOne ? one->rb2d->velocity().x : two->rb2d->velocity().x;
        EXPECT_GT(vx, 0);
        key(c.key, false);
        frames(3);
    }
}

TEST_F(PvpRoundTest, APadPluggedInDuringTheRoundDrivesPlayerTwo) {
    pad(SDL_CONTROLLERDEVICEADDED, 40);  // player 1's pad, there from the start
    frames(1);
    pad(SDL_CONTROLLERDEVICEADDED, 41);  // plugged in now: the next slot, player 2's
    pad(SDL_CONTROLLERAXISMOTION, 41, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_EQ(commands(3), std::make_pair(0.0f, 1.0f));
    pad(SDL_CONTROLLERAXISMOTION, 41, SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad(SDL_CONTROLLERAXISMOTION, 40, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    EXPECT_EQ(commands(3), std::make_pair(-1.0f, 0.0f));

    // Each pad's skill button fires its own player's weapon.
    auto* hand1 = one->getComponent<PickWeapon>();
    auto* hand2 = two->getComponent<PickWeaponP2>();
    ASSERT_TRUE(hand1->weaponController && hand2->weaponController);
    const int fired1 = hand1->skillsFired, fired2 = hand2->skillsFired;
    pad(SDL_CONTROLLERBUTTONDOWN, 41, SDL_CONTROLLER_BUTTON_A);
    frames(1);
    EXPECT_EQ(hand1->skillsFired, fired1);
    EXPECT_EQ(hand2->skillsFired, fired2 + 1);
}

TEST_F(PvpRoundTest, TwoFingersWorkBothSticksAtOnce) {
    auto centre = [&](const char* path) {
        auto* r = app.scene().findPath(path)->getComponent<eng::RectTransform>();
        return r->toScreen().apply((r->rectMin() + r->rectMax()) * 0.5f);
    };
    const eng::Vec2 a = centre("/Menu/Canvas/BattleUIPVP/JoystickP1"), b = centre("/Menu/Canvas/BattleUIPVP/JoystickP2");
    input->pointerDown(1, a);
    input->pointerDown(2, b);
    input->pointerMove(1, a + eng::Vec2{60, 0});
    input->pointerMove(2, b + eng::Vec2{-60, 0});
    frames(2);
    auto* p1 = app.scene().findPath("/Menu/Canvas/BattleUIPVP/JoystickP1")->getComponent<eng::Joystick>();
    auto* p2 = app.scene().findPath("/Menu/Canvas/BattleUIPVP/JoystickP2")->getComponent<eng::Joystick>();
    EXPECT_GT(p1->horizontal(), 0.2f);
    EXPECT_LT(p2->horizontal(), -0.2f);
    EXPECT_EQ(commands(3), std::make_pair(1.0f, -1.0f));
}

TEST_F(PvpRoundTest, ADeadPlayerTwosWeaponHarmsNobody) {
    auto* hand2 = two->getComponent<PickWeaponP2>();
    ASSERT_TRUE(hand2->weaponController);
    eng::Ref<eng::Object> weapon = hand2->weaponController->object();
    ASSERT_EQ(weapon->tag(), "weaponEnemy");
    // Player 2 has struck once: player 1 now loses 8 to each blow of its weapon.
    local->system->trueDamageEnemy = 8;
    two->HP = 0;
    two->object().sendMessage("Damage", 1.0f);  // the killing hit
    frames(2);
    ASSERT_TRUE(weapon) << "a dead player 2 keeps its weapon in hand";
    EXPECT_EQ(weapon->tag(), "ground");
    EXPECT_EQ(weapon->layer(), 0);
    // The dead hand's weapon swung into player 1's body costs player 1 nothing.
    const float hp = one->HP;
    one->onTriggerEnter(*weapon->getComponent<eng::Collider>());
    EXPECT_EQ(one->HP, hp);
}

}  // namespace
