/*
 * Gives each coroutine frame a single owner through move-only handles, and leaves in the promise
 * what a routine waits for, where the scene finds it after each yield.
 */
#include "engine/scene/routine.h"

#include "engine/platform/log.h"
#include "engine/scene/scene.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    log::error("a routine stopped on an exception");
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void detail::Waiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = kind;
    // Because of the frame number, even a zero-second wait lasts until a later frame.
    p.waitFrame = p.scene->time().frameCount;
    if (kind == WaitKind::Seconds) p.resumeAt = p.scene->time().time + seconds;
}

}  // namespace eng
