#include "weapons/weapon_types.h"

#include "weapons/drop_weapon_controller.h"
#include "weapons/effects/effect_types.h"
#include "weapons/pick_weapon.h"
#include "weapons/set_skill_controller.h"
#include "weapons/skill_bullet_on_gun.h"
#include "weapons/weapon_controller.h"

void registerWeaponTypes(eng::TypeRegistry& types) {
    types.add<WeaponController>()
        .add<CloneWeaponController>()
        .add<PickWeapon>()
        .add<PickWeaponP2>()
        .add<DropWeaponController>()
        .add<SkillBulletOnGun>()
        .add<SetSkillController>();
    // A weapon names its skill's template, so the effects come with the weapons.
    registerEffectTypes(types);
}
