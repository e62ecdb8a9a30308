#pragma once
/// Costumes on fighters. When a fighter starts, its costume applier gives it hit points
/// and puts the costume's eleven body-part pictures on the limb sprites:
/// `CotsumeController` on the player's fighter (the worn costume, hit points from the
/// costume) and `CotsumeControllerEnemy` on enemy fighters (a costume by id or a random
/// owned one; hit points from the battle, the costume only dresses the enemy).
#include <array>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "progression/cotsume.h"

class ControllerSystemSkins;

/// The eleven limb objects of a fighter, each with a sprite, in the order the pictures are
/// applied.
struct CotsumeLimbs {
    eng::Ref<eng::Object> Head, Chest, Hip, UpperArm_R, LowerArm_R, UpperArm_L, LowerArm_L,
        UpperLeg_R, lowerLeg_R, UpperLeg_L, lowerLeg_L;

    /// Each limb's sprite takes the record's picture of its body part, in order; a missing
    /// limb or sprite is skipped.
    void dress(const Cotsume& c) const;

    template <class T>
    static void describeLimbs(eng::TypeInfo<T>& t);
};

class CotsumeController : public eng::Component, public CotsumeLimbs {
    ENG_COMPONENT(CotsumeController)
  public:
    Cotsume* cotsume = nullptr;  // the costume to wear
    float HP = 0;                // hit points given to an EnemyManager on the same object
    std::string id;              // not read by any behaviour
    int HPCotsume = 0;           // the costume's hit points, taken when it is applied

    /// Applies `cotsume` (nothing when it is empty: the template's hit points and
    /// pictures stay). Run once at start.
    void actionCotsume();

    void start() override;

    static void describe(eng::TypeInfo<CotsumeController>& t);
};

class CotsumeControllerEnemy : public eng::Component, public CotsumeLimbs {
    ENG_COMPONENT(CotsumeControllerEnemy)
  public:
    Cotsume* cotsume = nullptr;  // the costume worn; the template's when `id` names none
    eng::Ref<ControllerSystemSkins> ControllerSkins;  // holder of the costume catalogue
    float HP = 100;                                   // hit points to give; set by the battle
    int id = 0;         // costume id to wear; 0 or less: a random owned one
    int HPCotsume = 0;  // not written

    /// Chooses the costume, gives the hit points and dresses the limbs. Run once at start.
    void actionCotsume();

    void start() override;

    static void describe(eng::TypeInfo<CotsumeControllerEnemy>& t);
};
