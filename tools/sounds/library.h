#pragma once
/// Every sound of the game, by the name the game plays it with.
#include <functional>
#include <string>
#include <vector>

#include "tools/sounds/synth.h"

namespace snd {

struct SoundRecipe {
    std::string name;
    std::function<Buffer()> make;
};

/// In a fixed order; names are unique.
const std::vector<SoundRecipe>& library();

}  // namespace snd
