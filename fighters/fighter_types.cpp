/*
 * Adds the fighter components to the type registry in one chain, so that templates can refer to
 * them.
 */
#include "fighters/fighter_types.h"

#include "fighters/animation_controller.h"
#include "fighters/camera_shake_controller.h"
#include "fighters/controller_hp_bar.h"
#include "fighters/hinge_control.h"
#include "fighters/multiple_targets_camera.h"
#include "fighters/player_manager.h"
#include "fighters/pull.h"
#include "fighters/remove_collision.h"
#include "fighters/skill_contacts.h"
#include "fighters/stand.h"
#include "fighters/system_damage.h"
#include "fighters/time_controller.h"

// A new component needs both its header above and an entry here. HingeLimits has no entry of its
// own: the two hinge types bring in its fields through their describe().
void registerFighterTypes(eng::TypeRegistry& types) {
    types.add<SystemDamage>()
        .add<PlayerManager>()
        .add<AnimationController>()
        .add<HingeControl>()
        .add<HingeEnemyControl>()
        .add<Stand>()
        .add<RemoveCollision>()
        .add<GetParent>()
        .add<checkDontDame>()
        .add<Pull>()
        .add<FindController>()
        .add<MultipleTargetsCamera>()
        .add<CameraShakeController>()
        .add<ControllerHPBar>()
        .add<TimeController>();
}
