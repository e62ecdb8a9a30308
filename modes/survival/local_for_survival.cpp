/*
 * Runs an endless battle from a few counters. Fighters report hits, head hits and kills, and
 * update turns these each frame into the best combo, the coin reward, the popup texts and the next
 * wave. A countdown adds enemies, which take their hit points from the current wave's value. The
 * referee and the HUD only receive values from here, apart from the combo window, which start
 * reads from the referee.
 */
#include "modes/survival/local_for_survival.h"

#include "enemies/ai.h"
#include "enemies/cotsume_controller.h"
#include "enemies/create_weapon_e.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/ads.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "fighters/player_manager.h"
#include "fighters/system_damage.h"
#include "modes/battle_ui.h"
#include "modes/freeze.h"
#include "modes/short_number.h"
#include "progression/controller_system_skins.h"
#include "progression/cotsume.h"
#include "progression/weapon.h"
#include "progression/weapon_manager.h"

void LocalForSurvival::onEnable() {
    if (eng::Ads* ads = eng::Ads::instance()) ads->hideBanner();
}

void LocalForSurvival::start() {
    secondchange = false;
    if (system) system->secondChange = system->loser = system->victory = false;
    if (!playerManager) playerManager = object().getComponentInChildren<PlayerManager>();
    // timeToCheckEnemys is used up as a countdown, so its configured value is kept here to refill
    // it after each check.
    cloneTimeCheck = timeToCheckEnemys;
    if (system) test = system->timeCombo;
}

void LocalForSurvival::update() {
    comboTestTime -= scene().time().deltaTime;
    // A run is compared with the best only once its window has run out. With a window of 2 s, hits
    // at 0, 1 and 2.5 s make one run of 3, which can reach combo at about 4.5 s; until then the
    // popups show the earlier best.
    if (comboTestTime <= 0) {
        if (comboClone > combo) combo = comboClone;
        comboClone = 0;
    }
    SumcoinsReward();
    if (battleUI) battleUI->sumCoins = sumCoin;
    setValuePopUp();
    if (playerManager && playerManager->HP > 0) CheckAllEnemy();
    waveStep();
    // Copied every frame, so the revival has to be marked in secondchange; a value set directly on
    // the referee would be overwritten here.
    if (system) system->secondChange = secondchange;
}

void LocalForSurvival::sumHit() {
    comboTestTime = test;
    sumHits += 1;
    // A negative window switches combos off, while the total of hits still grows.
    if (test >= 0) comboClone += 1;
}

void LocalForSurvival::sumHitHead() {
    sumHitHeads += 1;
}

void LocalForSurvival::death() {
    sumKills += 1;
}

// The result is the whole reward for that number of kills, not an addition, so it can be worked
// out again every frame without growing. One kill keeps the current amount and 2 to 5 give 50. For
// 12 kills, b = 2 covers 11 to 15 and gives 70; the last bracket, 46 to 50, gives 140.
float LocalForSurvival::reward(float kills, float current) {
    if (kills <= 0) return 0;
    if (kills == 1) return current;
    if (kills > 1 && kills < 6) return 50;
    if (kills >= 51) return 150;
    // Brackets of five kills from 6 to 50, ten coins apart; bounds inclusive.
    for (int b = 1; b <= 9; ++b)
        if (kills >= static_cast<float>(5 * b + 1) && kills <= static_cast<float>(5 * b + 5))
            return static_cast<float>(50 + 10 * b);
    // Whole numbers of two or more are settled above; only a fraction outside the brackets, such
    // as 10.5, gets here.
    return current;
}

void LocalForSurvival::SumcoinsReward() {
    sumCoin = reward(sumKills, sumCoin);
}

std::vector<EnemyManager*> LocalForSurvival::activeEnemies() const {
    // Gathered anew on each call. The pointers are meant for immediate use, since enemies come and
    // go between frames.
    return object().getComponentsInChildren<EnemyManager>();
}

void LocalForSurvival::CheckAllEnemy() {
    timeToCheckEnemys -= scene().time().deltaTime;
    if (timeToCheckEnemys > 0) return;
    // At most one enemy is added per check. With the default limit of 3 and interval of 5 s, an
    // empty battle gets its third enemy after about 15 s. The countdown is refilled even when
    // there was no room.
    if (static_cast<int>(activeEnemies().size()) < amoutEnemysAccepted) AutoCreateEnemy();
    timeToCheckEnemys = cloneTimeCheck;
}

eng::Object* LocalForSurvival::AutoCreateEnemy() {
    if (!prefabEnemy || !localtionEnemy) return nullptr;
    eng::Object& enemy =
        scene().instantiate(*prefabEnemy, localtionEnemy->transform().position(), {0, 0, 0});
    enemy.setActive(true);
    if (auto* ai = enemy.getComponent<AI>()) {
        ai->force = static_cast<float>(eng::random().range(40, 65));
        ai->timeSkill = 5;
    }
    // Being below the controller is what lets activeEnemies find the new enemy, both for the limit
    // and for the freeze.
    enemy.setParent(&object(), true);
    if (auto* costume = enemy.getComponent<CotsumeControllerEnemy>()) {
        // With no catalogue, an empty one or an empty slot drawn, the template's own costume id
        // stays. The weapon below follows the same rule, and the hit points are set in either
        // case.
        if (skins && !skins->cotsume.empty()) {
            const auto n = static_cast<int>(skins->cotsume.size());
            if (const Cotsume* c = skins->cotsume[eng::random().range(0, n)]) costume->id = c->id;
        }
        costume->HP = static_cast<float>(HpStart);
    }
    if (auto* weapon = enemy.getComponent<CreateWeaponE>()) {
        if (weapons && !weapons->weaponItem.empty()) {
            const auto n = static_cast<int>(weapons->weaponItem.size());
            if (const Weapon* w = weapons->weaponItem[eng::random().range(0, n)])
                weapon->idItem = w->id;
        }
    }
    return &enemy;
}

void LocalForSurvival::waveStep() {
    // With the default limit of 5, the fifth kill raises the limit to 10 and the hit points from
    // 100 to 300; the next steps come at 10, 20 and 40 kills. The kills are added rather than the
    // old limit, so reaching 7 within one frame gives a limit of 12. One call begins at most one
    // wave.
    if (sumKills < static_cast<float>(limitOneWave)) return;
    HpStart += 200;
    limitOneWave += static_cast<int>(sumKills);
    wave += 1;
}

void LocalForSurvival::setValuePopUp() {
    BattleUI* ui = battleUI.get();
    if (!ui) return;
    // Each text is optional. Win and loss popups are filled alike every frame, so whichever one
    // opens already has current numbers.
    const auto set = [](const eng::Ref<eng::Text>& t, float v) {
        if (t) t->text = shortNumber(v);
    };
    set(ui->VKill, sumKills);
    set(ui->LKill, sumKills);
    set(ui->VHeadshots, sumHitHeads);
    set(ui->LHeadshots, sumHitHeads);
    set(ui->VCombo, combo);
    set(ui->LCombo, combo);
    set(ui->VCoins, sumCoin);
    set(ui->LCoins, sumCoin);  // the loss popup shows the reward
}

void LocalForSurvival::FreezeEnemy() {
    setFrozen(activeEnemies(), true);
    startRoutine(ActivelMove());
}

eng::Routine LocalForSurvival::ActivelMove() {
    co_await eng::wait(3);
    // The enemies are looked up again after the wait instead of reusing the frozen list, so no
    // pointer is held for three seconds and enemies created meanwhile are included.
    setFrozen(activeEnemies(), false);
}

void LocalForSurvival::describe(eng::TypeInfo<LocalForSurvival>& t) {
    using L = LocalForSurvival;
    // Messages are found by these strings, so renaming a method must leave its string unchanged
    // for senders that use it.
    t.ref("player", &L::player)
        .ref("playerManager", &L::playerManager)
        .ref("system", &L::system)
        .ref("battleUI", &L::battleUI)
        .field("sumKills", &L::sumKills)
        .field("sumHits", &L::sumHits)
        .field("sumHitHeads", &L::sumHitHeads)
        .field("combo", &L::combo)
        .field("comboClone", &L::comboClone)
        .field("comboTestTime", &L::comboTestTime)
        .field("test", &L::test)
        .field("sumCoin", &L::sumCoin)
        .ref("weapons", &L::weapons)
        .ref("skins", &L::skins)
        .ref("localtionEnemy", &L::localtionEnemy)
        .ref("prefabEnemy", &L::prefabEnemy)
        .field("amoutEnemysAccepted", &L::amoutEnemysAccepted)
        .field("timeToCheckEnemys", &L::timeToCheckEnemys)
        .field("cloneTimeCheck", &L::cloneTimeCheck)
        .field("HpStart", &L::HpStart)
        .field("limitOneWave", &L::limitOneWave)
        .field("secondchange", &L::secondchange)
        .field("wave", &L::wave)
        .message("sumHit", &L::sumHit)
        .message("sumHitHead", &L::sumHitHead)
        .message("death", &L::death)
        .message("FreezeEnemy", &L::FreezeEnemy);
}
