// Player 1's ties to the battle controllers above it: in a two-player arena its hits, head
// hits and final fall go to the arena as player 1's and its bar flashes on the two-player
// HUD even after death; the freeze power asks whichever controller is above.
#include "engine/platform/log.h"
#include "engine/ui/slider.h"
#include "fighters/controller_hp_bar.h"
#include "tests/fighters/battle_fixture.h"

namespace {

using fightertest::kStep;

/// Stands in for a battle controller: keeps the messages a fighter sends it.
struct ControllerLog : eng::Component {
    ENG_COMPONENT(ControllerLog)
  public:
    std::vector<std::string> got;
    void sumHitP1() { got.emplace_back("sumHitP1"); }
    void sumHitHeadP1() { got.emplace_back("sumHitHeadP1"); }
    void deathP1() { got.emplace_back("deathP1"); }
    void FreezeEnemy() { got.emplace_back("FreezeEnemy"); }
    static void describe(eng::TypeInfo<ControllerLog>& t) {
        t.message("sumHitP1", &ControllerLog::sumHitP1)
            .message("sumHitHeadP1", &ControllerLog::sumHitHeadP1)
            .message("deathP1", &ControllerLog::deathP1)
            .message("FreezeEnemy", &ControllerLog::FreezeEnemy);
    }
};

class TwoPlayerLinkTest : public fightertest::Battle {
  protected:
    ControllerHPBar& bar(const char* name) {
        auto& o = scene.createObject(name);
        o.addComponent<eng::Slider>().maxValue = 100;
        return o.addComponent<ControllerHPBar>();
    }
};

TEST_F(TwoPlayerLinkTest, InTheArenaHitsAndTheFinalFallGoToItAndTheTwoPlayerBarFlashes) {
    struct Case {
        const char* name;
        bool inArena;
    };
    for (const Case c : {Case{"two-player arena", true}, Case{"other modes", false}}) {
        SCOPED_TRACE(c.name);
        auto& arena = scene.createObject("Arena");
        auto& log = arena.addComponent<ControllerLog>();
        ControllerHPBar& one = bar("PlayerBar");
        ControllerHPBar& pvp = bar("P1Bar");
        PlayerManager& pm = fighter();
        pm.object().setParent(&arena);
        pm.slider = one.getComponent<eng::Slider>();
        pm.sliderPVP = pvp.getComponent<eng::Slider>();
        if (c.inArena) pm.localPVP = arena;
        referee->timeDelayLose = 0.5f;
        run(kStep);
        pm.object().sendMessage("sumHitHead");
        pm.object().sendMessage("sumHit");
        pm.HP = -1;
        for (int i = 0; i < 2; ++i) {  // hits on the dead fighter flash the two-player bar only
            one.damagedHealthShrinkTimer = pvp.damagedHealthShrinkTimer = 0;
            pm.object().sendMessage("Damage", 1.0f);
            EXPECT_FLOAT_EQ(pvp.damagedHealthShrinkTimer, c.inArena ? 1 : 0);
            EXPECT_FLOAT_EQ(one.damagedHealthShrinkTimer, 0);
        }
        run(1);
        pm.object().sendMessage("Damage", 1.0f);
        run(1);
        const std::vector<std::string> expected =
            c.inArena ? std::vector<std::string>{"sumHitHeadP1", "sumHitP1", "deathP1"}
                      : std::vector<std::string>{};
        EXPECT_EQ(log.got, expected);  // the fall goes out once
        EXPECT_FALSE(pm.localPVP);
        scene.destroy(arena);
        run(kStep);
    }
}

TEST_F(TwoPlayerLinkTest, FreezeAsksTheControllerAboveAndStillLogs) {
    auto& battle = scene.createObject("Battle");
    auto& controller = battle.addComponent<ControllerLog>();
    auto& spawn = scene.createObject("Played", &battle);
    PlayerManager& pm = fighter();
    pm.object().setParent(&spawn);
    run(kStep);
    eng::log::LogCapture log;
    pm.Freeze();
    EXPECT_EQ(controller.got, std::vector<std::string>{"FreezeEnemy"});
    EXPECT_TRUE(log.contains("nothing happen"));
    pm.HP = 0;
    pm.Freeze();  // a dead fighter casts nothing
    EXPECT_EQ(controller.got.size(), 1u);
}

}  // namespace
