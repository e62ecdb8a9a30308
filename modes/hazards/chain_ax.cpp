#include "modes/hazards/chain_ax.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

void ChainAx::start() {
    // start() runs before the frame's fixed steps, while deltaTime still holds the last
    // frame's (0 in a scene's first frame, which would leave the axe hanging still).
    const eng::Time& t = scene().time();
    push(5000, t.unscaledDeltaTime * t.timeScale);
}

void ChainAx::update() {
    timeClone += scene().time().deltaTime;
    if (timeClone >= timeToChange && transform().position().x > 0) {
        push(50, scene().time().deltaTime);
        timeClone = 0;
    }
}

void ChainAx::push(float scale, float dt) {
    test = {10, 0};
    if (rigi) rigi->addForce(test * (dt * force * scale));
}

void ChainAx::describe(eng::TypeInfo<ChainAx>& t) {
    t.field("force", &ChainAx::force)
        .field("timeToChange", &ChainAx::timeToChange)
        .field("timeClone", &ChainAx::timeClone)
        .ref("rigi", &ChainAx::rigi)
        .field("test", &ChainAx::test);
}
