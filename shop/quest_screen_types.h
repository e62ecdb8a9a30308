#pragma once
/// Makes the components of the quest screen and the daily-gift panel known to templates.
#include "engine/scene/reflection.h"

void registerQuestScreenTypes(eng::TypeRegistry& types);
