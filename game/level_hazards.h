#pragma once
/// The hazards of an adventure level. The level table's `hazards` column lists hazard
/// templates and where each stands on the arena; the content check holds every part of a
/// placed hazard inside the arena's open space, and `placeHazards` puts the copies under
/// the level battle's root.
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/math.h"

namespace eng {
class Object;
class Scene;
class TemplateLibrary;
}  // namespace eng

struct LevelHazard {
    std::string name;   // the hazard's template, "hazards/saw"
    eng::Vec2 at;       // where its root stands, relative to the battle's root
    bool flip = false;  // mirrored left to right: a gun then fires to the left
};

/// The open space of an arena template, between the top of its "Floor", the bottom of its
/// "Ceiling" and the inner faces of "WallLeft" and "WallRight" (their box colliders).
struct ArenaSpace {
    float left = 0, right = 0, bottom = 0, top = 0;
};
/// Nothing when the arena lacks one of the four.
std::optional<ArenaSpace> arenaSpace(const eng::Object& arena);

/// "" or why `hazard` cannot stand in `space`: its template is missing or holds no hazard,
/// or a part of it (any object of the template, flipped when asked) is outside the space.
std::string checkHazard(const LevelHazard& hazard, const eng::TemplateLibrary& templates,
                        const ArenaSpace& space);

/// Creates the hazards under a new child "Hazards" of `root` (a live battle or a template
/// being built in `scene`), each a copy of its template at its place, in list order. No
/// list, no "Hazards" object. Returns "" or the first hazard whose template is missing
/// (the content check refuses such a table before any level starts).
std::string placeHazards(eng::Scene& scene, const eng::TemplateLibrary& templates,
                         const std::vector<LevelHazard>& hazards, eng::Object& root);
