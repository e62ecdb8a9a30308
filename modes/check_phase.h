#pragma once
/// One tier panel of the level select (nine level buttons below it): sums its levels'
/// stars, shows them against the stars that unlock the next tier, unlocks itself from the
/// previous tier's sum, marks the levels next to play, and pages to its neighbour tiers.
#include <vector>

#include "engine/scene/reflection.h"

class Phase;
class StarController;
namespace eng {
class Text;
}  // namespace eng

class CheckPhase : public eng::Component {
    ENG_COMPONENT(CheckPhase)
  public:
    bool Begin = false, Inter = false, Advan = false, Expert = false, Master = false;
    eng::Ref<StarController> star;
    int conditionStar = 30;  // stars of this tier that unlock the next
    int sumStar = 0;         // stars of the first nine levels
    bool activeUnlock = false;
    eng::Ref<eng::Text> checkCondition, checkCondition2;
    std::vector<eng::Ref<Phase>> phase;  // run time: the level buttons, in child order
    eng::Ref<CheckPhase> phaseClone;     // the previous tier; empty for the first

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void ButtonLeft();
    void ButtonRight();
    void checkLockWave();
    void allStar();
    void checkPlayed();

    static void describe(eng::TypeInfo<CheckPhase>& t);

  private:
    /// This panel's place among the five tiers, 0 to 4; -1 when no flag is set.
    int tier() const;
};
