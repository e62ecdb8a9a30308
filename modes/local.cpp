/*
 * Runs one battle: it spawns enemies up to the level's total, tallies hits and kills, and works
 * out combo, coins and stars. Fighters report through sumHit, sumHitHead and death, which adjust
 * counters and the combo timer; update reads those each frame and passes the results to the
 * referee in system, the HUD and the level entry in Phase. Reaching the kill total starts a delay,
 * after which checkEnemy turns true; the next update tells the referee and lets go of it. From
 * then on system is empty, so code here must test it before use.
 */
#include "modes/local.h"

#include "progression/record_codec.h"

#include "enemies/ai.h"
#include "enemies/cotsume_controller.h"
#include "enemies/create_weapon_e.h"
#include "enemies/enemy_manager.h"
#include "engine/physics/rigidbody.h"
#include "modes/freeze.h"
#include "engine/platform/ads.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "fighters/player_manager.h"
#include "fighters/system_damage.h"
#include "modes/battle_ui.h"
#include "modes/phase.h"
#include "modes/short_number.h"
#include "modes/star_controller.h"
#include "progression/controller_system_skins.h"
#include "progression/weapon_manager.h"

void Local::onEnable() {
    if (eng::Ads* ads = eng::Ads::instance()) ads->hideBanner();
}

void Local::start() {
    secondchange = false;
    // The referee's flags are cleared too, so an outcome left from an earlier battle does not
    // carry into this one.
    if (system) system->secondChange = system->loser = system->victory = false;
    // The referee counts the cleared levels on the level list that launched the battle.
    if (system && !system->StarC && Phase)
        system->StarC = (Phase->starController ? Phase->starController : Phase->StarC).get();
    enemyManager.clear();
    for (EnemyManager* e : activeEnemies()) enemyManager.emplace_back(e);
    if (!playerManager) playerManager = object().getComponentInChildren<PlayerManager>();
    if (system) comboTestTime = system->timeCombo;
    // Kept before update counts the timer down; each check restarts from this value.
    cloneTimeCheck = TimeToCheckEnemys;
    // One package is drawn for the whole battle; RandomSkin then picks within it for each enemy.
    if (!packages.empty())
        randomInPackages = packages[eng::random().range(0, static_cast<int>(packages.size()))];
}

void Local::update() {
    // A fallen player stops further spawns, but the win check below still runs on the kills made.
    if (playerManager && playerManager->HP > 0) CheckAllEnemy();
    checEnemys();
    // The combo feeds the coins and the star flags feed sumStar, so both are settled before the
    // sums are taken.
    SumCombo();
    conditionStar();
    // 10 kills, a combo of 6, 3 head hits and a reward of 50 give 20 + 6 + 15 + 50 = 91.
    sumCoin = 2 * sumKills + combo + 5 * sumHitHeads + static_cast<float>(coinReward);
    if (battleUI) battleUI->sumCoins = sumCoin;
    sumStar = Star1 + Star2 + Star3;
    // Only a better result is saved: after 3 stars a replay with 2 leaves the record alone.
    // Raising IsStar first makes this test fail on the next frame, so one improvement is saved
    // once.
    if (Phase && Phase->IsStar < sumStar) {
        Phase->IsStar = sumStar;
        Phase->Save();
        Phase->Save2();
    }
    setValuePopUp();
    // Unlike IsStar this holds the current battle's stars, even when they are fewer than the
    // record.
    if (Phase) Phase->IsStarClone = sumStar;
}

void Local::sumHit() {
    sumHits += 1;
    // After the win the referee is gone: the hit counts, the combo stands still.
    if (!system) return;
    comboTestTime = system->timeCombo;
    if (system->timeCombo >= 0) comboClone += 1;
}

void Local::sumHitHead() {
    // Adds nothing to sumHits or the combo; those grow only through sumHit.
    sumHitHeads += 1;
    if (questHead) questHead->number += 1;
}

void Local::death() {
    // The spawn limit, the win and the stars all read this counter, so a fighter must report its
    // death once; EnemyReport sees to that.
    sumKills += 1;
    if (quest) quest->number += 1;
}

std::vector<EnemyManager*> Local::activeEnemies() const {
    // The tree is searched again only when the scene's structure version has changed since the
    // last search. Callers get a copy of the list, so a spawn does not disturb a loop over it.
    if (const uint64_t tree = scene().structureVersion(); tree != enemiesFound_) {
        enemies_ = object().getComponentsInChildren<EnemyManager>();
        enemiesFound_ = tree;
    }
    return enemies_;
}

void Local::CheckAllEnemy() {
    TimeToCheckEnemys -= scene().time().deltaTime;
    if (TimeToCheckEnemys > 0) return;
    const auto present = static_cast<float>(activeEnemies().size());
    // With a total of 10 and 4 accepted at once, 6 kills and 3 present allow one more; 7 kills and
    // 3 present allow none. A dead fighter still in the tree counts in both numbers, which holds a
    // spawn back until it is gone.
    if (sumKills + present < static_cast<float>(numberEnemysMapHave) &&
        present < static_cast<float>(AmoutEnemysAccepted))
        AutoCreateEnemy();
    TimeToCheckEnemys = cloneTimeCheck;
}

void Local::AutoCreateEnemy() {
    // The draw below needs at least one place; drawing an unset place gives no enemy at this
    // check.
    if (LocalEnemys.empty()) return;
    const auto& at = LocalEnemys[eng::random().range(0, static_cast<int>(LocalEnemys.size()))];
    if (at) createEnemy(at->transform().position());
}

eng::Object* Local::createEnemy(eng::Vec3 at) {
    if (!prefabEnemys) return nullptr;
    eng::Object& enemy = scene().instantiate(*prefabEnemys, at, {0, 0, 0});
    enemy.setActive(true);
    if (auto* ai = enemy.getComponent<AI>()) {
        ai->force = static_cast<float>(eng::random().range(40, 65));
        ai->timeSkill = 5;
    }
    // Until it hangs under the battle object, activeEnemies does not count it and an EnemyReport
    // on it would find no Local above.
    enemy.setParent(&object(), true);
    if (auto* costume = enemy.getComponent<CotsumeControllerEnemy>()) {
        costume->id = RandomSkin();
        costume->HP = static_cast<float>(HP);
    }
    if (auto* weapon = enemy.getComponent<CreateWeaponE>()) {
        weapon->idItem = RandomWeapon();
        // 0 means no override: the weapon component keeps the damage it came with.
        if (damagebase != 0) weapon->damageWeaponBase = damagebase;
        if (damageskill != 0) weapon->damageWeaponSkill = damageskill;
    }
    return &enemy;
}

int Local::RandomSkin() {
    std::vector<const Cotsume*> candidates;
    // Packages take precedence: when the list has entries, skinsE is not consulted, even if the
    // drawn entry is unset.
    if (!packages.empty()) {
        if (randomInPackages)
            candidates.assign(randomInPackages->cotsume.begin(), randomInPackages->cotsume.end());
    } else if (controllerSkin) {
        // An id listed twice in skinsE enters its costume twice and doubles its chance;
        // RandomWeapon weights weaponsE the same way.
        for (const Cotsume* c : controllerSkin->cotsume)
            for (int id : skinsE)
                if (c && c->id == id) candidates.push_back(c);
    }
    // An empty list is a content fault the level check refuses; 0 lets the costume
    // component choose one of its own.
    if (candidates.empty()) return 0;
    return candidates[eng::random().range(0, static_cast<int>(candidates.size()))]->id;
}

std::string Local::RandomWeapon() {
    std::vector<const Weapon*> candidates;
    if (weaponManager)
        for (const Weapon* w : weaponManager->weaponItem)
            for (const std::string& id : weaponsE)
                if (w && w->id == id) candidates.push_back(w);
    if (candidates.empty()) return "";
    return candidates[eng::random().range(0, static_cast<int>(candidates.size()))]->id;
}

void Local::checEnemys() {
    // winDelayStarted_ keeps later frames from starting the delay again while the kill total still
    // holds.
    if (sumKills >= static_cast<float>(numberEnemysMapHave) && system && !winDelayStarted_) {
        winDelayStarted_ = true;
        startRoutine(waitToSend());
    }
    if (!system) return;
    system->trueDeathAllEnemy = checkEnemy;
    system->secondChange = secondchange;
    // The win flag has just been handed over, so the referee can be dropped; sumHit relies on the
    // empty reference to leave the combo alone.
    if (checkEnemy) system = nullptr;
}

eng::Routine Local::waitToSend() {
    co_await eng::wait(system ? system->timeDelayWin : 1.0f);
    checkEnemy = true;
}

void Local::SumCombo() {
    comboTestTime -= scene().time().deltaTime;
    bool commit = false;
    if (sumKills >= static_cast<float>(enemyManager.size())) {
        comboTestTime = -1;
        commit = true;
    } else if (comboTestTime <= 0) {
        commit = true;
    }
    if (!commit) return;
    // combo keeps the longest run: runs of 4, 7 and 3 hits leave it at 4, 7 and 7.
    if (comboClone > combo) combo = comboClone;
    comboClone = 0;
}

void Local::conditionStar() {
    if (!checkEnemy) return;
    Star1 = 1;
    CheckHpPlayer();
}

void Local::CheckHpPlayer() {
    if (sumKills < static_cast<float>(numberEnemysMapHave) || !playerManager) return;
    const float hp = playerManager->HP, max = playerManager->maxHP;
    // With maxHP 100, 69 HP earns the second star and 70 the third as well. HP is read once the
    // win delay is over, not at the last kill, and a star once given is not taken back here.
    if (hp >= max * 50 / 100) Star2 = 1;
    if (hp >= max * 70 / 100) Star3 = 1;
}

void Local::setValuePopUp() {
    BattleUI* ui = battleUI.get();
    if (!ui) return;
    const auto set = [](const eng::Ref<eng::Text>& t, const std::string& s) {
        if (t) t->text = s;
    };
    set(ui->VKill, shortNumber(sumKills));
    set(ui->LKill, shortNumber(sumKills));
    set(ui->VHeadshots, shortNumber(sumHitHeads));
    set(ui->LHeadshots, shortNumber(sumHitHeads));
    set(ui->VCombo, shortNumber(combo));
    set(ui->LCombo, shortNumber(combo));
    set(ui->VCoins, shortNumber(sumCoin));
    set(ui->LCoins, checkEnemy ? shortNumber(sumCoin) : "0");
    // With no stars the pictures stay as they were.
    if (sumStar == 0) return;
    const eng::Ref<eng::Object>* stars[] = {&ui->starV1, &ui->starV2, &ui->starV3};
    // Each picture stands for a whole total, so just one is shown: for 2 stars starV2 is on, and
    // starV1 and starV3 are off.
    for (int i = 0; i < 3; ++i)
        if (*stars[i]) (*stars[i])->setActive(i + 1 == sumStar);
}

void Local::FreezeEnemy() {
    setFrozen(activeEnemies(), true);
    startRoutine(ActivelMove());
}

eng::Routine Local::ActivelMove() {
    co_await eng::wait(3);
    // The list is fetched again after the wait, since enemies may have come or gone in those 3
    // seconds.
    setFrozen(activeEnemies(), false);
}

void Local::describe(eng::TypeInfo<Local>& t) {
    t.ref("Phase", &Local::Phase)
        .ref("played", &Local::played)
        .ref("system", &Local::system)
        .ref("battleUI", &Local::battleUI)
        .ref("playerManager", &Local::playerManager)
        .field("checkEnemy", &Local::checkEnemy)
        .field("secondchange", &Local::secondchange)
        .field("sumKills", &Local::sumKills)
        .field("sumHits", &Local::sumHits)
        .field("sumHitHeads", &Local::sumHitHeads)
        .field("combo", &Local::combo)
        .field("comboClone", &Local::comboClone)
        .field("comboTestTime", &Local::comboTestTime)
        .field("coinReward", &Local::coinReward)
        .field("sumCoin", &Local::sumCoin)
        .field("Star1", &Local::Star1)
        .field("Star2", &Local::Star2)
        .field("Star3", &Local::Star3)
        .field("sumStar", &Local::sumStar)
        .field("quest", &Local::quest)
        .field("questHead", &Local::questHead)
        .field("numberEnemysMapHave", &Local::numberEnemysMapHave)
        .field("AmoutEnemysAccepted", &Local::AmoutEnemysAccepted)
        .field("TimeToCheckEnemys", &Local::TimeToCheckEnemys)
        .field("cloneTimeCheck", &Local::cloneTimeCheck)
        .field("LocalEnemys", &Local::LocalEnemys)
        .ref("prefabEnemys", &Local::prefabEnemys)
        .field("HP", &Local::HP)
        .field("damagebase", &Local::damagebase)
        .field("damageskill", &Local::damageskill)
        .field("skinsE", &Local::skinsE)
        .field("weaponsE", &Local::weaponsE)
        .field("packages", &Local::packages)
        .field("randomInPackages", &Local::randomInPackages)
        .ref("weaponManager", &Local::weaponManager)
        .ref("controllerSkin", &Local::controllerSkin)
        .message("sumHit", &Local::sumHit)
        .message("sumHitHead", &Local::sumHitHead)
        .message("death", &Local::death)
        .message("FreezeEnemy", &Local::FreezeEnemy);
}
