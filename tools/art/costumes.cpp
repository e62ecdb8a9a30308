// Costumes: sixty outfits in one style (costume_theme.h). Each costume id gets a theme, its
// catalogue name choosing which, and the theme dresses the eleven body parts, the store
// icon and the preview head.
#include <set>
#include <string>
#include <vector>

#include "tools/art/costume_theme.h"
#include "tools/art/sprite.h"

namespace art {
namespace {

using namespace costume;

// ---- framing --------------------------------------------------------------------------

Sprite headSprite(const std::string& name, const Theme& t, int size, double scale) {
    Sprite s{name, size, size, {}, 0.5, 0.5};
    s.draw = [&t, size, scale](Pen& p) {
        p.translate(size / 2.0, size / 2.0);
        p.scale(scale, scale);
        head(p, t);
    };
    return s;
}

Sprite icon(const std::string& name, const Theme& t) {
    Sprite s{name, 128, 128, {}, 0.5, 0.5};
    s.draw = [&t](Pen& p) {
        const Rgb back = Rgb::hex(t.accent).mix(Rgb::hex(t.top), 0.5);
        p.circle(64, 64, 60);
        p.fillGradient(back.shade(0.35), back.shade(-0.2), 4, 124);
        p.circle(64, 64, 60);
        p.stroke(outlineOf(back), 4);
        p.save();
        p.circle(64, 64, 58);
        p.clipToPath();
        p.roundRect(24, 98, 80, 50, 24);
        p.fillStroke(Rgb::hex(t.top));
        p.save();
        p.translate(64, 60);
        p.scale(1.2, 1.2);
        p.setOutline(2.1);
        head(p, t);
        p.setOutline(2.5);
        p.restore();
        p.restore();
    };
    return s;
}

}  // namespace

void addCostumes(Registry& out, const CatalogueHints& hints) {
    // Costume ids 1..60 always exist; catalogue names steer each id to a matching theme,
    // and a theme is given to one costume only so that every costume looks different.
    std::vector<int> themeOfId(61, -1);
    std::set<int> used;
    for (const CatalogueHints::Costume& c : hints.costumes) {
        if (c.id < 1 || c.id > 60) continue;
        const int t = themeFor(c.name, used);
        if (t >= 0) {
            themeOfId[c.id] = t;
            used.insert(t);
        }
    }
    for (int id = 1; id <= 60; ++id) {
        if (themeOfId[id] >= 0) continue;
        int t = id - 1;
        while (used.count(t)) t = (t + 1) % themeCount();
        themeOfId[id] = t;
        used.insert(t);
    }
    for (int id = 1; id <= 60; ++id) {
        const Theme& t = themeAt(themeOfId[id]);
        const std::string base = "costumes/" + std::to_string(id) + "/";
        out.push_back(headSprite(base + "Head", t, 96, 1.0));
        out.push_back(chest(base + "Chest", t));
        out.push_back(hip(base + "Hip", t));
        out.push_back(upperArm(base + "UpperArm_R", t));
        out.push_back(lowerArm(base + "LowerArm_R", t));
        out.push_back(upperArm(base + "UpperArm_L", t));
        out.push_back(lowerArm(base + "LowerArm_L", t));
        out.push_back(upperLeg(base + "UpperLeg_R", t));
        out.push_back(lowerLeg(base + "LowerLeg_R", t));
        out.push_back(upperLeg(base + "UpperLeg_L", t));
        out.push_back(lowerLeg(base + "LowerLeg_L", t));
        out.push_back(icon(base + "icon", t));
        out.push_back(headSprite(base + "picture", t, 192, 2.0));
    }
}

}  // namespace art
