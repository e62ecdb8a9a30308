#include "modes/hazards/chain_ax.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

void ChainAx::start() {
    push(5000);
}

void ChainAx::update() {
    timeClone += scene().time().deltaTime;
    if (timeClone >= timeToChange && transform().position().x > 0) {
        push(50);
        timeClone = 0;
    }
}

void ChainAx::push(float scale) {
    test = {10, 0};
    if (rigi) rigi->addForce(test * (scene().time().deltaTime * force * scale));
}

void ChainAx::describe(eng::TypeInfo<ChainAx>& t) {
    t.field("force", &ChainAx::force)
        .field("timeToChange", &ChainAx::timeToChange)
        .field("timeClone", &ChainAx::timeClone)
        .ref("rigi", &ChainAx::rigi)
        .field("test", &ChainAx::test);
}
