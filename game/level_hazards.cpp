/*
 * Measures the open space of an arena, tests hazards against it, and puts copies of their
 * templates into a battle. The test reads template objects alone and creates nothing in a scene.
 * The placing repeats only the template look-up, so the space test has to come before it. Both
 * sides work relative to a root and must agree on what a flip does to a part's place. Faults come
 * back as text, with "" for none.
 */
#include "game/level_hazards.h"

#include <sstream>

#include "engine/physics/collider.h"
#include "engine/scene/templates.h"
#include "modes/hazards/chain_ax.h"
#include "modes/hazards/nails.h"
#include "modes/hazards/saw.h"
#include "modes/hazards/trap_fire.h"
#include "modes/hazards/trap_gun.h"

namespace {

/// The world box of the first box collider on `o`, as centre and half size.
std::optional<std::pair<eng::Vec2, eng::Vec2>> box(const eng::Object* o) {
    // The object's rotation is not counted. A null object and one without the collider both give
    // nothing, so arenaSpace can pass the result of find straight in.
    const auto* c = o ? o->getComponent<eng::BoxCollider2D>() : nullptr;
    if (!c) return std::nullopt;
    const eng::Vec3 p = o->transform().position(), s = o->transform().lossyScale();
    return std::pair{eng::Vec2{p.x + c->offset().x * s.x, p.y + c->offset().y * s.y},
                     eng::Vec2{c->size().x * s.x / 2, c->size().y * s.y / 2}};
}

bool holdsHazard(const eng::Object& o) {
    if (o.getComponent<TrapFire>() || o.getComponent<TrapGun>() || o.getComponent<Saw>() ||
        o.getComponent<Saw2>() || o.getComponent<Nails>() || o.getComponent<ChainAx>())
        return true;
    for (const eng::Object* child : o.children())
        if (holdsHazard(*child)) return true;
    return false;
}

std::string number(float v) {
    std::ostringstream s;
    // A stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
    s << v;
    return s.str();
}

/// The first object of `o`'s tree, `o` included, whose place (relative to `root`, flipped
/// when asked, then moved to `at`) is outside `space`.
const eng::Object* outside(const eng::Object& o, const eng::Object& root, const LevelHazard& h,
                           const ArenaSpace& space) {
    // Places are tested, not collider extents, and a place exactly on a limit counts as inside.
    // With at.x = 3, a part 1.5 to the right of the root lands at 4.5, or at 1.5 when flipped.
    const eng::Vec3 rel = o.transform().position() - root.transform().position();
    const float x = h.at.x + (h.flip ? -rel.x : rel.x), y = h.at.y + rel.y;
    if (x < space.left || x > space.right || y < space.bottom || y > space.top) return &o;
    for (const eng::Object* child : o.children())
        if (const eng::Object* out = outside(*child, root, h, space)) return out;
    return nullptr;
}

}  // namespace

std::optional<ArenaSpace> arenaSpace(const eng::Object& arena) {
    const auto floor = box(arena.find("Floor")), ceiling = box(arena.find("Ceiling"));
    const auto left = box(arena.find("WallLeft")), right = box(arena.find("WallRight"));
    if (!floor || !ceiling || !left || !right) return std::nullopt;
    // Taking the origin off makes the limits relative to the arena's root, as a hazard's `at` is.
    // A floor centred 5 below the root with half height 0.5 gives bottom = -4.5.
    const eng::Vec3 origin = arena.transform().position();
    return ArenaSpace{left->first.x + left->second.x - origin.x,
                      right->first.x - right->second.x - origin.x,
                      floor->first.y + floor->second.y - origin.y,
                      ceiling->first.y - ceiling->second.y - origin.y};
}

std::string checkHazard(const LevelHazard& h, const eng::TemplateLibrary& templates,
                        const ArenaSpace& space) {
    const eng::Object* t = templates.find(h.name);
    if (!t || !holdsHazard(*t)) return "no hazard template \"" + h.name + "\"";
    // The template serves as its own root, so its stored position cancels out and the root is
    // tested at exactly h.at.
    if (const eng::Object* out = outside(*t, *t, h, space)) {
        const std::string part = out == t ? "" : " (its " + out->name() + ")";
        return "\"" + h.name + "\" at [" + number(h.at.x) + ", " + number(h.at.y) + "]" + part +
               " reaches outside the arena (x " + number(space.left) + " to " +
               number(space.right) + ", y " + number(space.bottom) + " to " + number(space.top) +
               ")";
    }
    return "";
}

std::string placeHazards(eng::Scene& scene, const eng::TemplateLibrary& templates,
                         const std::vector<LevelHazard>& hazards, eng::Object& root) {
    if (hazards.empty()) return "";
    eng::Object& group = scene.createObject("Hazards", &root);
    for (const LevelHazard& h : hazards) {
        const eng::Object* t = templates.find(h.name);
        if (!t) return "no hazard template \"" + h.name + "\"";
        eng::Vec3 turn = t->transform().localEulerAngles();
        // A half turn about y takes a part at x to -x, the mirroring that outside() reckons with;
        // change both together.
        if (h.flip) turn.y += 180;
        // Placed by its local values: a pose given to the copy would keep its turn on the
        // plane and lose the mirroring. The physics picks the new place up before its step.
        scene.instantiate(*t, &group).transform().setLocal({h.at.x, h.at.y, 0}, turn,
                                                           t->transform().localScale());
    }
    return "";
}
