/*
 * Adds the drawing, camera and user-interface component types to a registry handed in by the
 * caller, in one chain of calls.
 */
#include "engine/ui/types.h"

#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace eng {

void registerPresentationTypes(TypeRegistry& types) {
    // Registration happens when this is called, not during static start-up, so the caller decides
    // when the types become known. Each type is named explicitly as a template argument.
    types.add<SpriteRenderer>()
        .add<LineRenderer>()
        .add<ParticleSystem>()
        .add<Animator>()
        .add<Camera>()
        .add<CameraNoise>()
        .add<FollowCamera>()
        .add<Canvas>()
        .add<RectTransform>()
        .add<Image>()
        .add<Text>()
        .add<Button>()
        .add<Slider>()
        .add<GridLayout>()
        .add<Joystick>();
}

}  // namespace eng
