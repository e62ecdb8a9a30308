#pragma once
/// The button set of a one-player control layout: the weapon skill button, the combined
/// throw/pick button (both wired by the player's `PickWeapon`) and four power buttons that
/// spend the player's stored power-ups. A power button is enabled while its power-up is
/// in store; its label shows a counter that starts at the stored count, at most 10.
#include "engine/scene/reflection.h"
#include "fighters/spell_buttons.h"
#include "progression/power.h"
#include "progression/quest.h"
#include "progression/saved_screen.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

/// The power buttons `spell1`..`spell4` (of `SpellButtons`) run the fighter's spells.
class SetSkillController : public SpellButtons {
    ENG_COMPONENT(SetSkillController)
  public:
    eng::Ref<eng::Button> skill, thowAndPick;
    Power* pow1 = nullptr;
    Power* pow2 = nullptr;
    Power* pow3 = nullptr;
    Power* pow4 = nullptr;
    eng::Ref<eng::Text> amount1, amount2, amount3, amount4;
    int cloneSpeel1 = 0, cloneSpeel2 = 0, cloneSpeel3 = 0, cloneSpeel4 = 0;
    Quest* questSpell = nullptr;              // counts power-up uses
    eng::Ref<SavedScreen> powerUI;            // the power store: saves the power file
    eng::Ref<SavedScreen> questControllerUI;  // the quest screen: saves the quest file

    /// Spends one unit of the slot's power-up, counts the use on `questSpell` and saves the
    /// quest file, then the power file. Nothing happens while none is stored.
    void consumePow1();
    void consumePow2();
    void consumePow3();
    void consumePow4();

    void start() override;
    void update() override;

    static void describe(eng::TypeInfo<SetSkillController>& t);

  private:
    struct Slot {
        Power* pow;
        eng::Button* button;
        eng::Text* label;
        int& counter;
    };
    Slot slot(int index);
    void consume(int index);
};
