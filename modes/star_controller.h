#pragma once
/// The level select's star keeper: every adventure level in the fixed order of the star
/// file with its best rating, loaded from and saved to the star file; the five tier panels
/// with their page dots; and, after a won battle, the count of cleared levels, which it
/// stores under "level" and hands to the weapon store's unlocks.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "fighters/system_damage.h"

class Phase;
namespace eng {
class Image;
}  // namespace eng

/// One adventure level of the list: its button and its rating as last copied from it.
struct test {
    test() = default;
    test(int32_t star, eng::Ref<::Phase> button = {}) : Star(star), phase(std::move(button)) {}

    int32_t Star = 0;         ///< the level's best star rating
    eng::Ref<::Phase> phase;  ///< the level button; empty in a list without buttons

    static void describe(eng::StructInfo<test>& s);
};

class StarController : public ClearedLevels {
    ENG_COMPONENT(StarController)
  public:
    std::vector<test> Phase;  ///< every adventure level, in the fixed order of the star file
    eng::Ref<eng::Object> Beginner, Inter, Advan, Exper, Master;  ///< the tier panels
    eng::Ref<eng::Image> dot1, dot2, dot3, dot4, dot5;            ///< their page dots
    int32_t sumMapClear = 0;  ///< the cleared-level count last reported
    /// The weapon store: told "CheckWeaponByLevel" when the cleared count changes.
    eng::Ref<eng::Object> AllWeapon;

    /// Loads the ratings when created and again when it starts (then shows Beginner).
    void awake() override;
    void start() override;
    /// Copies each button's rating into its entry.
    void update() override;

    /// Ratings from the star file, element i into level entry i and its button; silently
    /// nothing when there is no file. A file with fewer ratings than levels gives the
    /// ratings it has, is logged and moved aside as damaged, and a whole file is written
    /// in its place.
    void LoadStar();
    /// Writes the star file, one rating per level; false (logged) when it could not be
    /// written.
    bool SaveStar();
    void check();

    /// Shows one tier panel (0 Beginner to 4 Master) and brightens its dot.
    void showTier(int tier);
    void OnBeginner() { showTier(0); }
    void Intermediate() { showTier(1); }
    void Advance() { showTier(2); }
    void Expert() { showTier(3); }
    void Master_() { showTier(4); }

    /// After a won battle: counts the cleared levels; when the count changed, stores it
    /// under "level", has the weapon store unlock by it and logs it.
    void testAllMapClear() override;

    static void describe(eng::TypeInfo<StarController>& t);
};
