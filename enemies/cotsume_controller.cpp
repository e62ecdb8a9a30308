/*
 * Turns a costume record into what a fighter shows and how many hit points it has. Both
 * controllers do their work once, from `start`: they settle on a record, hand hit points to the
 * manager component on the same object, then let the shared `dress` put the record's pictures on
 * the limb sprites. The player's side wears the record it was given, while the enemy's side may
 * first choose one from the catalogue. When no record is found, the fighter's hit points and
 * pictures stay as they were.
 */
#include "enemies/cotsume_controller.h"

#include <string>
#include <vector>

#include "enemies/enemy_manager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "fighters/player_manager.h"
#include "progression/catalogue.h"
#include "progression/controller_system_skins.h"
#include "progression/lookup.h"
#include "progression/record_codec.h"

void CotsumeLimbs::dress(const Cotsume& c) const {
    // Limb and picture are paired by row, through pointers, so no reference or string is copied to
    // build the table. A new body part needs a row here and one in `describeLimbs`.
    const std::pair<const eng::Ref<eng::Object>*, const std::string*> parts[] = {
        {&Head, &c.Head},
        {&Chest, &c.Chest},
        {&Hip, &c.Hip},
        {&UpperArm_R, &c.UpperArm_R},
        {&LowerArm_R, &c.LowerArm_R},
        {&UpperArm_L, &c.UpperArm_L},
        {&LowerArm_L, &c.LowerArm_L},
        {&UpperLeg_R, &c.UpperLeg_R},
        {&lowerLeg_R, &c.LowerLeg_R},
        {&UpperLeg_L, &c.UpperLeg_L},
        {&lowerLeg_L, &c.LowerLeg_L},
    };
    for (const auto& [limb, picture] : parts)
        if (*limb)
            if (auto* sprite = (*limb)->getComponent<eng::SpriteRenderer>())
                sprite->sprite = *picture;
}

// The template's body lives in this source file, so only the two `describe` methods below can
// instantiate it implicitly; use from another source file needs the body in the header.
template <class T>
void CotsumeLimbs::describeLimbs(eng::TypeInfo<T>& t) {
    t.ref("Head", &T::Head)
        .ref("Chest", &T::Chest)
        .ref("Hip", &T::Hip)
        .ref("UpperArm_R", &T::UpperArm_R)
        .ref("LowerArm_R", &T::LowerArm_R)
        .ref("UpperArm_L", &T::UpperArm_L)
        .ref("LowerArm_L", &T::LowerArm_L)
        .ref("UpperLeg_R", &T::UpperLeg_R)
        .ref("lowerLeg_R", &T::lowerLeg_R)
        .ref("UpperLeg_L", &T::UpperLeg_L)
        .ref("lowerLeg_L", &T::lowerLeg_L);
}

void CotsumeController::start() {
    actionCotsume();
}

void CotsumeController::actionCotsume() {
    if (!cotsume) return;
    HPCotsume = cotsume->HP;
    if (auto* player = getComponent<PlayerManager>()) {
        const auto hp = static_cast<float>(cotsume->HP);
        player->HP = hp;
        player->maxHP = hp;
        // The bars' maximum moves together with the hit points, so a full bar still stands for an
        // unhurt fighter.
        if (player->slider) player->slider->maxValue = hp;
        if (player->sliderPVP) player->sliderPVP->maxValue = hp;
        // Whole numbers: 155 hit points heal 46 at a time.
        player->spellHP = static_cast<float>(cotsume->HP * 30 / 100);
    }
    if (auto* enemy = getComponent<EnemyManager>()) enemy->HP = HP;
    dress(*cotsume);
}

void CotsumeController::describe(eng::TypeInfo<CotsumeController>& t) {
    t.field("cotsume", &CotsumeController::cotsume)
        .field("HP", &CotsumeController::HP)
        .field("id", &CotsumeController::id)
        .field("HPCotsume", &CotsumeController::HPCotsume);
    describeLimbs(t);
}

void CotsumeControllerEnemy::start() {
    actionCotsume();
}

void CotsumeControllerEnemy::actionCotsume() {
    // Gives the reference below something to bind to when there is no catalogue holder; the choice
    // then runs on an empty pool.
    const std::vector<Cotsume*> none;
    const std::vector<Cotsume*>& pool = ControllerSkins ? ControllerSkins->cotsume : none;
    if (id <= 0) {
        std::vector<Cotsume*> owned;
        // Null records are left out here, so the random draw cannot land on one.
        for (Cotsume* c : pool)
            if (c && c->checkBuy) owned.push_back(c);
        eng::log::info(std::to_string(owned.size()));
        if (owned.empty()) {
            // Nothing owned to draw from: the fallback entry, when the pool is that long.
            if (pool.size() > Catalogue::kFallbackCotsumeIndex)
                cotsume = pool[Catalogue::kFallbackCotsumeIndex];
            else
                eng::log::error("No costume at index " +
                                std::to_string(Catalogue::kFallbackCotsumeIndex) + " for " +
                                object().path());
        } else {
            cotsume = owned[eng::random().range(0, static_cast<int>(owned.size()))];
        }
    } else if (Cotsume* c = findLastCotsume(pool, id)) {
        cotsume = c;
    }
    // Still null when neither the template nor the pool supplied a costume, or when the fallback
    // entry itself is null; the manager then keeps its own hit points.
    if (!cotsume) return;
    if (auto* enemy = getComponent<EnemyManager>()) {
        enemy->HP = HP;
        // `EnemyManager::update` writes its `HP` into this slider, so the maximum must use the
        // same scale: with 250 given, 125 left is half the bar.
        if (enemy->Slider) enemy->Slider->maxValue = HP;
    }
    dress(*cotsume);
}

void CotsumeControllerEnemy::describe(eng::TypeInfo<CotsumeControllerEnemy>& t) {
    t.field("cotsume", &CotsumeControllerEnemy::cotsume)
        .ref("ControllerSkins", &CotsumeControllerEnemy::ControllerSkins)
        .field("HP", &CotsumeControllerEnemy::HP)
        .field("id", &CotsumeControllerEnemy::id)
        .field("HPCotsume", &CotsumeControllerEnemy::HPCotsume);
    describeLimbs(t);
}
