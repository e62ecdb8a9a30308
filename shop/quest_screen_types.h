#pragma once
/// Makes the components of the quest screen known to templates.
#include "engine/scene/reflection.h"

void registerQuestScreenTypes(eng::TypeRegistry& types);
