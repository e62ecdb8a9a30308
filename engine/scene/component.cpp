/*
 * Changes a component's enabled flag and hands the work that follows, like its routines, to the
 * scene.
 */
#include "engine/scene/component.h"

#include "engine/scene/scene.h"

namespace eng {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; below, enabledCalled_ keeps either call from
    // being repeated.
    if (!object_ || !object_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_)
        scene().enableComponent(*this);
    else if (!enabled && enabledCalled_)
        scene().disableComponent(*this);
}

void Component::startRoutine(Routine routine) {
    scene().startRoutine(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    scene().stopRoutines(*this);
}

}  // namespace eng
