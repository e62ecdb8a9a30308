#pragma once
/// Makes the settings screen's platform components known to templates: the volume
/// sliders, the ads switch and the controls list.
#include "engine/scene/reflection.h"

void registerPlatformTypes(eng::TypeRegistry& types);
