#pragma once
/// Calls one of the menu's operations from a mode launcher: the modes cannot name the menu's
/// component, so the message goes to the nearest object, at or above the launcher, with a
/// component declaring it. Without one (a battle started alone) nothing happens.
#include "engine/scene/object.h"
#include "engine/scene/reflection.h"

inline void callMenu(eng::Object& from, const char* message) {
    for (eng::Object* o = &from; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->type().message(message)) {
                o->sendMessage(message);
                return;
            }
}
