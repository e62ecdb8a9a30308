#pragma once
/// The presentation components templates may name: sprites, lines, particles, animators,
/// cameras, and the user-interface toolkit.
#include "engine/scene/reflection.h"

namespace eng {

void registerPresentationTypes(TypeRegistry& types);

}  // namespace eng
