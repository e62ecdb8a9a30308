/*
 * Turns a live scene into indented text: a line for an object, a line for each of its live
 * components with the fields as JSON, then its children two spaces deeper.
 */
#include <sstream>

#include "engine/app/app.h"

namespace eng {

namespace {
void dumpObject(const Object& o, int depth, std::ostringstream& out) {
    const std::string pad(depth * 2, ' ');
    const Vec3 p = o.transform().position();
    out << pad << o.name() << " [tag " << o.tag() << ", layer " << o.layer()
        << (o.activeSelf() ? "" : ", inactive") << "] at (" << p.x << ", " << p.y << ")\n";
    for (const auto& c : o.components()) {
        if (!c->alive()) continue;
        Json fields = Json::object();
        for (const FieldDesc& f : c->type().fields) fields[f.name] = f.write(*c);
        out << pad << "  + " << c->type().name << (c->enabled() ? "" : " (disabled)") << " "
            << fields.dump() << "\n";
    }
    // A dead child is passed over with everything below it, while an inactive one is printed and
    // marked.
    for (const Object* child : o.children())
        if (child->alive()) dumpObject(*child, depth + 1, out);
}
}  // namespace

std::string dumpScene(const Scene& scene) {
    std::ostringstream out;
    for (const Object* r : scene.roots())
        if (r->alive()) dumpObject(*r, 0, out);
    return out.str();
}

}  // namespace eng
