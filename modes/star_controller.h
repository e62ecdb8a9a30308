#pragma once
/// The level select's star keeper: every adventure level in the fixed order of the star
/// file with its best rating, loaded from and saved to the star file. Only the level list
/// and its file are here so far; the tier panels, dots and level buttons build on them.
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

/// One adventure level of the list. The level button joins it when level buttons exist.
struct test {
    int32_t Star = 0;  ///< the level's best star rating

    static void describe(eng::StructInfo<test>& s);
};

class StarController : public eng::Component {
    ENG_COMPONENT(StarController)
  public:
    std::vector<test> Phase;  ///< every adventure level, in the fixed order of the star file
    int32_t sumMapClear = 0;  ///< the cleared-level count last reported

    /// Loads the ratings when created and again when it starts.
    void awake() override;
    void start() override;

    /// Ratings from the star file, element i into level entry i; silently nothing when
    /// there is no file. A file with fewer ratings than levels gives the ratings it has,
    /// is logged and moved aside as damaged, and a whole file is written in its place.
    void LoadStar();
    /// Writes the star file, one rating per level; false (logged) when it could not be
    /// written.
    bool SaveStar();

    static void describe(eng::TypeInfo<StarController>& t);
};
