#pragma once
/// Makes the components of the coin wallet and its rewarded actions known to templates.
#include "engine/scene/reflection.h"

void registerWalletTypes(eng::TypeRegistry& types);
