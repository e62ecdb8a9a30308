#pragma once
/// Makes the menus' components known to templates: the home and pause menus, the home
/// layout by screen size and the small helpers of the screens.
#include "engine/scene/reflection.h"

void registerMenuTypes(eng::TypeRegistry& types);
