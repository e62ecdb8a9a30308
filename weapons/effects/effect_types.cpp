/*
 * Adds the effect component classes to the type registry it is given, in one chained expression.
 * Nothing here finds classes by itself: a new effect needs its header among the includes and its
 * own add() in the chain.
 */
#include "weapons/effects/effect_types.h"

#include "weapons/effects/area_effects.h"
#include "weapons/effects/beams.h"
#include "weapons/effects/blades.h"
#include "weapons/effects/grenade_effect.h"
#include "weapons/effects/projectiles.h"
#include "weapons/effects/returning_effects.h"
#include "weapons/effects/steering_effects.h"
#include "weapons/effects/volleys.h"

void registerEffectTypes(eng::TypeRegistry& types) {
    // Each add() is called on the result of the one before, so the semicolon must stay after the
    // last entry when the list grows.
    types.add<GrenadeEffect>()
        .add<Bullet>()
        .add<BulletSG>()
        .add<ShotgunBullet>()
        .add<ShootBulletMul>()
        .add<SandalMul>()
        .add<CrossBowArrow>()
        .add<Arrow>()
        .add<ElvenArrow>()
        .add<DestroyBullet>()
        .add<DolaBulet>()
        .add<Dagger>()
        .add<KopisBullet>()
        .add<NunchakuBullet>()
        .add<MarnumRotation>()
        .add<ShurikenRotation>()
        .add<BattleAxeRotation>()
        .add<destroyer>()
        .add<fireToRight>()
        .add<HideClone>()
        .add<Force>()
        .add<MeteoEffect>()
        .add<Lightning>()
        .add<ElkhartTrumpetSounds>()
        .add<BoomerangEffect>()
        .add<HoloMaceEffect>()
        .add<PaperPlane>()
        .add<DarkinScytheEffect>()
        .add<MacheteBullet>()
        .add<UpdateMacheteBullet>()
        .add<tobiSawEffect>()
        .add<Laze>()
        .add<LaserEffect>();
}
