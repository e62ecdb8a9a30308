#pragma once
/// One adventure level on the level select: its button (locked, unreached, next or played
/// with its stars), its launcher (a press copies the level's battle and puts the player's
/// fighter at its spawn point) and its star record (`IsStar`, kept in the star file through
/// the star controller). The face is refreshed every physics step.
#include <string>

#include "engine/scene/reflection.h"

class CheckPhase;
class Local;
class StarController;
namespace eng {
class Button;
class Image;
}  // namespace eng

class Phase : public eng::Component {
    ENG_COMPONENT(Phase)
  public:
    int IsStar = 0;       // the stored rating, 0 to 3; 0 = never won
    int IsStarClone = 0;  // the stars of the battle now running
    bool checkClear = false;
    bool checkNext = false;
    bool checkUnlock = false;
    std::string starGold, starSilve;        // sprites of an earned and an unearned star
    std::string Phase1, Phase2, Phase3, Phase4;  // faces: played, next, unreached, locked
    eng::Ref<eng::Image> star1, star2, star3;
    eng::Ref<eng::Object> text;
    eng::Ref<eng::Image> Me;  // run time: the button's own picture
    eng::Ref<CheckPhase> checkPhase;
    eng::Ref<StarController> StarC, starController;
    eng::Ref<eng::Object> wave;    // the level's battle template (holds a `Local`)
    eng::Ref<eng::Object> Played;  // the player's fighter template
    /// Where battles are created; the top of the scene when empty.
    eng::Ref<eng::Object> battleParent;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void show();

    /// Starts the level: the battle copy and the player's fighter in it.
    void ActionWave();
    /// Restarts the level being played; the stored rating stays.
    void ReloadWave();
    /// A new player fighter at the spawn point of the running level; its revival is spent.
    void RivivalPlayer();
    /// Spends the running level's revival without reviving.
    void RivivalPlayerClone();
    /// The rating into the star controller's entry, then the star file.
    void Save();
    /// Raises the rating to the running battle's stars and writes the star file.
    void Save2();

    /// The level's battle running now, if any.
    Local* running() const;

    static void describe(eng::TypeInfo<Phase>& t);

  private:
    /// `GamePlayUI` of the menu among the ancestors, when there is one.
    void showBattleScreens();
    void createPlayer(Local& local);
    void setButton(bool on);
};
