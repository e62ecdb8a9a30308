#pragma once
/// The start-up loader: when it is created, before any screen starts, every save file is
/// loaded and applied to the catalogue records through its screen, in a fixed order
/// (stars, costumes with their automatic equip, weapons, settings, quests, power-ups), so
/// that the screens build their lists from the player's progress. A file that is missing
/// changes nothing; one that is damaged is set aside by the save system and the others
/// still load. The damaged files are kept in `damaged` for the home screen's notice.
///
/// It also offers the save-and-reload steps that the wheel and the costume balance table
/// use, and the reset actions for buttons. A missing screen reference is logged once and
/// its steps are skipped.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/reflection.h"

class StarController;
class SkinUI;
class WeaponStoreUI;
class SettingControllerUI;
class QuestControllerUI;
class PowerUI;

class LoadData : public eng::Component {
    ENG_COMPONENT(LoadData)
  public:
    eng::Ref<StarController> starController;
    eng::Ref<SkinUI> skinUI;
    eng::Ref<WeaponStoreUI> weaponStoreUI;
    eng::Ref<SettingControllerUI> settingControllerUI;
    eng::Ref<QuestControllerUI> questControllerUI;
    eng::Ref<PowerUI> powerUI;

    /// The save files this start found damaged (paths, in load order): set aside, or
    /// holding values that were left out.
    std::vector<std::string> damaged;
    /// Set once the player has been told of `damaged` (see `SaveNotice`).
    bool damageTold = false;

    /// Loads and applies the six files.
    void awake() override;

    /// Save the costume (weapon, power) file, then load and apply it again.
    void SaveAndLoadSkins();
    void SaveAndLoadWeapon();
    void SaveAndLoadPower();
    /// Every costume (weapon) loses owned and worn (equipped); save; reload. Upgrades stay.
    void resetSkin();
    void resetWeapon();
    /// Every quest goes back to count 0, not claimable, not received; save; reload.
    void resetQuest();

    static void describe(eng::TypeInfo<LoadData>& t);

  private:
    /// The screen, or null with an error line naming the reference (once per reference).
    template <class T>
    T* screen(const eng::Ref<T>& ref, const char* name);
    std::vector<std::string> reported_;
};
