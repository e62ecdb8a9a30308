#pragma once
/// The lucky wheel: eight sectors 45 degrees apart. A turn costs `TurnCost` from the
/// wheel's own budget (never from the wallet), or comes with a rewarded video (three in
/// all). The prize is drawn from the loot table by weight before the wheel moves; the
/// wheel then turns for four seconds on an ease-in-out curve, always towards negative
/// angles, and stops exactly on the drawn sector, which decides the award: coins (paid
/// into the budget and the wallet), one costume, one weapon, one or three power-ups. A
/// video on the reward popup pays coin and power-up prizes again (five such videos in
/// all). Each turn advances the wheel's quest up to 5. Every prize is saved at once.
#include <memory>
#include <string>
#include <vector>

#include "core/audio.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"
#include "engine/scene/component.h"
#include "engine/scene/reflection.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/coins.h"
#include "progression/controller_system_skins.h"
#include "progression/quest.h"
#include "progression/record_json.h"
#include "progression/weapon_manager.h"
#include "progression/wheel_loot.h"

class PowerUI;
class QuestControllerUI;
class SkinUI;
class WeaponStoreUI;

/// A loot table entry in a template: an object of the entry's fields.
template <>
struct eng::FieldCodec<DropCurrency> {
    static void read(DropCurrency& v, const Json& j, LoadContext& c) {
        const std::string error = readRecord(v, j);
        if (!error.empty()) c.fail(error);
    }
    static Json write(const DropCurrency& v) {
        Json o = Json::object();
        visitRecord(v, [&](const char* name, const auto& f) { o[name] = f; });
        return o;
    }
};

namespace wheel {

/// Seconds one spin lasts.
inline constexpr float kSpinSeconds = 4;

/// The loot draw: a uniform int r in [0, 101) fails the draw when above `dropChange`;
/// otherwise an entry is drawn with probability its `DropRarity` over the total. The
/// drawn index, or -1 for a failed draw or a table without weight.
int drawEntry(const std::vector<DropCurrency>& table, int dropChange, eng::Random& random);
/// Index of the record won from weights `w` with a uniform x in [0, total): each record
/// with probability its weight over the total. -1 when the draw fails (r in [0, 101)
/// above `dropChange`) or nothing has weight.
int drawWeighted(const std::vector<float>& w, int dropChange, eng::Random& random);
/// The wheel's rotation `elapsed` seconds into a spin from `start` to `final` degrees.
float rotationAt(float start, float final, float elapsed);
/// The landing angle: `final` reduced modulo 360 with its sign kept, truncated.
int landingAngle(float final);

}  // namespace wheel

class LuckySpinController : public eng::Component {
    ENG_COMPONENT(LuckySpinController)
  public:
    eng::Ref<WeaponManager> weaponManager;       ///< its `weaponItem` is the weapon pool
    eng::Ref<ControllerSystemSkins> skinManager;  ///< its `cotsume` is the costume pool
    eng::Ref<PowerUI> power;                      ///< its `power` is the power-up pool
    eng::Ref<WeaponStoreUI> weaponStore;          ///< saves and reloads the weapon file
    eng::Ref<SkinUI> skinStore;                   ///< saves and reloads the costume file
    eng::Ref<Coins> coins;
    eng::Ref<eng::Object> coinCounter;  ///< becomes the wallet in a scene without one
    eng::Ref<QuestControllerUI> questUI;
    Quest* quest = nullptr;  ///< advanced by every turn, up to 5
    bool isStarted = false;
    float finalAngle = 0;
    float startAngle = 0;
    float currentLerpRotationTime = 0;
    eng::Ref<eng::Button> TurnButton, TurnButtonVideo;
    eng::Ref<eng::Object> Circle;  ///< the wheel picture, turned about z
    eng::Ref<eng::Text> CoinsDeltaText;
    eng::Ref<eng::Text> CurrentCoinsText;
    int TurnCost = 300;
    int CurrentCoinsAmount = 1000;  ///< the spin budget
    int PreviousCoinsAmount = 0;
    eng::Ref<eng::Object> Activel;  ///< the drawn entry; hidden during a spin
    eng::Ref<eng::Image> imageInActivel;
    eng::Ref<eng::Text> textInActivel;
    int TestAngle = 0;
    eng::Ref<eng::Object> backAdventure, PannelHide, ButtonHide, ACReward;
    eng::Ref<eng::Text> nameReward;
    eng::Ref<eng::Image> imgRewards, imgRewards2, imgRewards3;
    eng::Ref<eng::Object> btnVideo, btnClose;
    eng::Vec3 localBtnVideo, localBtnClose;
    eng::Ref<eng::Text> TurnVideo;
    int countViewVideo = 0;  ///< mirror of "numberVideo"
    int countTurnVideo = 0;  ///< mirror of "numberVideoTurn"
    int CoinsClone = 0;
    std::vector<Power*> powerClone;
    std::string nameGachapon, nameRewarl;
    std::vector<DropCurrency> LootTable;
    int dropChange = 1;

    void awake() override;
    void start() override;
    void update() override;

    void TurnWheel();
    void TurnWheelByVideo();
    void ClickVideoReward();
    void HideReward();
    void TurnWheelByTime();
    void TurnWheelByTime2();
    void HideBackAdventure();
    void ActivelBackAdventure();

    /// Draws the loot entry; sets `TestAngle`, or keeps it when the draw fails.
    void calulateLoot();
    void GiveAwardByAngle(int angle);
    void RewardCoins(int awardCoins);
    void calulateLootSkins();
    void calulateLootWeapon();
    void calulateLootPower(int number);

    static void describe(eng::TypeInfo<LuckySpinController>& t);

  private:
    eng::Routine RewardAll();
    eng::Routine UpdateCoinsAmount();
    void play(const std::string& name);
    void stop(const std::string& name);
    void placePopupButtons(bool recorded);
    /// Draws a record of `pool` by `weight`, marks it owned and shows it on the popup.
    template <class R>
    R* winRecord(const std::vector<R*>& pool, float R::*weight, std::string R::*picture);
    static void showPicture(const eng::Ref<eng::Image>& image, const std::string& sprite);
    eng::Preferences& prefs();
    std::unique_ptr<eng::Preferences> prefs_;
    eng::Ref<Audio> audio_;
};
