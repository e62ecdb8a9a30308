#pragma once
/// The stage the survival battles and two-player rounds are created under, until the game
/// scene places it: the arena (referee, sound, cameras, stick drive, ground and walls, the
/// battle HUD) with the weapon catalogue's holder, and the menu root that carries the modes'
/// launchers. The battle templates refer to the stage as "scene:/Arena/...".
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/content.h"

struct BattleStage {
    eng::Object* arena = nullptr;
    eng::Object* menu = nullptr;
};

/// Builds the stage in `scene`, `extras` (template names) placed in the arena too. Returns
/// "" or what is missing.
std::string buildBattleStage(eng::Scene& scene, const GameContent& content,
                             const std::vector<const char*>& extras, BattleStage& out);

/// Every template whose name starts with `prefix` ("battle/survival"), in name order.
std::vector<eng::Ref<eng::Object>> templatesNamed(const GameContent& content,
                                                  const std::string& prefix);
