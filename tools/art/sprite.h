#pragma once
/// A picture the art tool produces: its name (the path under the art folder, without
/// ".png"), its size in pixels, where it is held or hinged, its nine-slice borders and
/// the code that draws it.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/art/canvas.h"

namespace art {

/// World pictures are drawn at this many pixels per world unit.
inline constexpr int kPixelsPerUnit = 100;

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(Pen&)> draw;
    /// Hold or hinge point as fractions of width and height from the top-left corner.
    double pivotX = 0.5;
    double pivotY = 0.5;
    /// Nine-slice borders in pixels: left, top, right, bottom. All zero: not sliced.
    std::array<int, 4> border{0, 0, 0, 0};
};

using Registry = std::vector<Sprite>;

/// What the catalogue tells the art tool (both lists may be empty).
struct CatalogueHints {
    std::vector<std::string> weaponAssets;
    struct Costume {
        int id;
        std::string name;
    };
    std::vector<Costume> costumes;
    /// Coins paid by the wheel's coin sectors, by sector angle (from wheel.json).
    std::map<int, int> wheelCoins;
};

void addWeapons(Registry& out, const CatalogueHints& hints);
void addCostumes(Registry& out, const CatalogueHints& hints);
void addInterface(Registry& out, const CatalogueHints& hints);
void addEffects(Registry& out);
void addArenas(Registry& out);

}  // namespace art
