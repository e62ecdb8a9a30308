#pragma once
/// Makes the screens that own save files known to templates. The screens live in the modes
/// and shop modules, above this one, so the registration is defined by the shop module
/// (shop/save_screen_types.cpp): only a program that links shop may call it.
#include "engine/scene/reflection.h"

void registerSaveScreenTypes(eng::TypeRegistry& types);
