#pragma once
// A small adventure battle built by code on the fighters' test battle: a controller with
// the referee, a HUD with its popup pieces, a player fighter and enemy fighters below the
// controller, and a star file in a fresh data folder.
#include "enemies/enemy_manager.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "modes/battle_ui.h"
#include "modes/local.h"
#include "modes/phase.h"
#include "modes/star_controller.h"
#include "tests/fighters/battle_fixture.h"
#include "tests/fixtures/temp_folder.h"

namespace adventuretest {

class Adventure : public fightertest::Battle {
  protected:
    void SetUp() override {
        Battle::SetUp();
        ASSERT_TRUE(eng::setDataFolder(data.path()));
    }
    void TearDown() override { eng::resetDataFolder(); }

    eng::Text& text(eng::Object& parent, const char* name) {
        return scene.createObject(name, &parent).addComponent<eng::Text>();
    }
    eng::Object& panel(eng::Object& parent, const char* name) {
        auto& o = scene.createObject(name, &parent);
        o.addComponent<eng::RectTransform>();
        return o;
    }

    /// The HUD: the popup with its panels, contents, numbers and star pictures.
    BattleUI& hud() {
        auto& root = scene.createObject("BattleUI");
        auto& ui = root.addComponent<BattleUI>();
        ui.system = referee;
        ui.popUp = panel(root, "PopUp");
        ui.popUpLeft = panel(*ui.popUp, "Left");
        ui.popUpRight = panel(*ui.popUp, "Right");
        ui.win = panel(*ui.popUp, "Win");
        ui.lose = panel(*ui.popUp, "Lose");
        ui.Rivival = panel(*ui.popUp, "Rivival");
        ui.timeCanRivival = text(*ui.Rivival, "Count");
        ui.BtnRivival = scene.createObject("BtnRivival", ui.Rivival.get()).addComponent<eng::Button>();
        for (auto* t : {&ui.VKill, &ui.VHeadshots, &ui.VCombo, &ui.VCoins})
            *t = text(*ui.win, "V");
        for (auto* t : {&ui.LKill, &ui.LHeadshots, &ui.LCombo, &ui.LCoins})
            *t = text(*ui.lose, "L");
        for (auto* s : {&ui.starV1, &ui.starV2, &ui.starV3}) *s = panel(*ui.win, "Stars");
        for (auto* i : {&ui.btnFireCloneRight, &ui.btnFireCloneLeft})
            *i = scene.createObject("Fire", &root).addComponent<eng::Image>();
        return ui;
    }

    /// An enemy fighter under `parent`: a root with a body and its manager.
    EnemyManager& enemy(eng::Object& parent, eng::Vec2 at = {5, 0}) {
        auto& root = scene.createObject("Enemy", &parent);
        root.setTag("enemy");
        root.transform().setPosition({at.x, at.y, 0});
        root.addComponent<eng::Rigidbody2D>();
        auto& e = root.addComponent<EnemyManager>();
        e.systemDamage = referee;
        return e;
    }

    /// The level: a controller with the referee and HUD, the player fighter below it and
    /// `placed` enemies.
    Local& level(int placed) {
        auto& root = scene.createObject("Level");
        local = &root.addComponent<Local>();
        local->system = referee;
        local->battleUI = ui = &hud();
        auto& spawn = scene.createObject("Played", &root);
        local->played = spawn;
        PlayerManager& pm = fighter({0, 0}, false);
        pm.object().setParent(&spawn);
        player = &pm;
        for (int i = 0; i < placed; ++i) enemy(root, {5.0f + 2 * i, 0});
        return *local;
    }

    static eng::Vec2 at(const eng::Ref<eng::Object>& o) {
        return o->getComponent<eng::RectTransform>()->anchoredPosition;
    }

    void kill(int n) {
        for (int i = 0; i < n; ++i) local->death();
    }

    fixtures::TempFolder data;
    Local* local = nullptr;
    BattleUI* ui = nullptr;
    PlayerManager* player = nullptr;
};

}  // namespace adventuretest
