/*
 * Runs a prize wheel whose result is settled before it turns. TurnWheel has calulateLoot draw a
 * sector into TestAngle, takes the cost and sets finalAngle; update then eases the circle to that
 * angle and, when the time is up, passes the landed angle to GiveAwardByAngle, which gives coins,
 * a costume, a weapon or power-ups. Routines run the coin counter and the delayed reward popup.
 * CoinsClone and powerClone hold what the spin won, so that ClickVideoReward can give it a second
 * time. Two counters kept in the preferences limit the video buttons.
 */
#include "shop/lucky_spin_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "progression/record_codec.h"
#include "progression/save_keys.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/store_parts.h"
#include "shop/weapon_store_ui.h"

namespace wheel {

namespace {
// Tests dropChange as a percentage against a draw from 0 to 100, so a value of 100 or more always
// passes. Both draw functions call it before looking at their weights, and a miss makes them
// return -1.
bool drawSucceeds(int dropChange, eng::Random& random) {
    if (dropChange >= random.range(0, 101)) return true;
    eng::log::info("No loot For you");
    return false;
}
}  // namespace

// The walk takes the first entry whose weight exceeds what is left of the draw, so that
// every entry is drawn in proportion to its weight (an entry of weight 0 never is).
int drawEntry(const std::vector<DropCurrency>& table, int dropChange, eng::Random& random) {
    if (!drawSucceeds(dropChange, random)) return -1;
    // Negative weights count as 0 here and in the walk below; the two must agree, or the draw
    // could run past the last entry.
    int total = 0;
    for (const DropCurrency& e : table) total += std::max(e.DropRarity, 0);
    if (total <= 0) return -1;
    // With weights 5, 0 and 3 the draw is 0 to 7. A draw of 5 is not below 5 and leaves 0, the
    // entry of weight 0 is passed over, and 0 is below 3, so index 2 is returned.
    int b = random.range(0, total);
    for (size_t i = 0; i < table.size(); ++i) {
        const int w = std::max(table[i].DropRarity, 0);
        if (b < w) return static_cast<int>(i);
        b -= w;
    }
    return -1;
}

// The same walk as drawEntry for fractional weights. The result is an index into weights, so a
// caller must keep that list in step with its own records.
int drawWeighted(const std::vector<float>& weights, int dropChange, eng::Random& random) {
    if (!drawSucceeds(dropChange, random)) return -1;
    float total = 0;
    for (float w : weights) total += std::max(w, 0.0f);
    if (total <= 0) return -1;
    float x = random.range(0.0f, total);
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        const float w = std::max(weights[i], 0.0f);
        // Entries without weight are skipped before last is set, so the fallback at the end can't
        // name one of them.
        if (w <= 0) continue;
        last = static_cast<int>(i);
        if (x < w) return last;
        x -= w;
    }
    return last;  // x at the very top of the range (or rounding): the last weighted record
}

// Eases with 6t^5 - 15t^4 + 10t^3, which starts and ends at zero speed. Halfway through the time,
// t = 0.5 gives 0.125 * 4 = 0.5, half of the way. The clamp keeps the angle between start and
// final when elapsed falls outside the spin.
float rotationAt(float start, float final, float elapsed) {
    const float t = elapsed / kSpinSeconds;
    const float e = std::clamp(t * t * t * (t * (6 * t - 15) + 10), 0.0f, 1.0f);
    return start + (final - start) * e;
}

// std::fmod keeps the sign of its first argument, so a spin to -1845 lands at -45. The negative
// cases in GiveAwardByAngle depend on this.
int landingAngle(float final) {
    return static_cast<int>(std::fmod(final, 360.0f));
}

}  // namespace wheel

eng::Preferences& LuckySpinController::prefs() {
    if (!prefs_) prefs_ = std::make_unique<eng::Preferences>();
    return *prefs_;
}

// setNativeSize follows the sprite change because prize pictures can differ in size and the image
// would otherwise keep the size of the last one.
void LuckySpinController::showPicture(const eng::Ref<eng::Image>& image, const std::string& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->setNativeSize();
}

void LuckySpinController::awake() {
    store::setText(CurrentCoinsText, std::to_string(CurrentCoinsAmount));
    // Both amounts start equal, so the counter has nothing to run through until a spin or a win
    // changes CurrentCoinsAmount.
    PreviousCoinsAmount = CurrentCoinsAmount;
    store::show(Activel, false);
    store::show(ACReward, false);
    if (imgRewards2) store::show(eng::Ref<eng::Object>(imgRewards2->object()), false);
    if (imgRewards3) store::show(eng::Ref<eng::Object>(imgRewards3->object()), false);
    store::show(PannelHide, false);
    if (imgRewards) imgRewards->setNativeSize();
    // Gives a missing counter the value 0 and keeps one that is stored, so the limits on videos
    // carry over between runs.
    for (auto [key, counter] : {std::pair{prefkey::numberVideo, &countViewVideo},
                                std::pair{prefkey::numberVideoTurn, &countTurnVideo}}) {
        if (!prefs().hasKey(key)) prefs().setInt(key, 0);
        *counter = prefs().getInt(key);
    }
}

void LuckySpinController::start() {
    store::wallet(*this, coins, coinCounter);
    // Remembers where the popup buttons stand in the scene, before placePopupButtons moves them
    // for the first time.
    if (btnVideo) localBtnVideo = btnVideo->transform().localPosition();
    if (btnClose) localBtnClose = btnClose->transform().localPosition();
    // Without an Audio instance the wheel still works: play and stop do nothing when audio_ is
    // null or the name is empty.
    audio_ = Audio::instance;
    if (!audio_) eng::log::info("No found any Audio");
}

void LuckySpinController::play(const std::string& name) {
    if (!name.empty() && audio_) audio_->PlaySound(name);
}

void LuckySpinController::stop(const std::string& name) {
    if (!name.empty() && audio_) audio_->StopSound(name);
}

void LuckySpinController::update() {
    // The stored counters are the ones that count; the members are refreshed from them every
    // frame, so a change made only to a member would be lost.
    countViewVideo = prefs().getInt(prefkey::numberVideo);
    countTurnVideo = prefs().getInt(prefkey::numberVideoTurn);
    store::setText(TurnVideo, std::to_string(countTurnVideo) + " / 3");
    // Uses the same limit as ClickVideoReward, which hides the button once the count passes 4. If
    // the two differed, this line would bring the button back on the next frame.
    if (countViewVideo <= 4) store::show(btnVideo, true);
    auto tint = [](const eng::Ref<eng::Button>& b, float opacity) {
        if (!b) return;
        if (auto* image = b->getComponent<eng::Image>()) image->color = {255, 255, 255, opacity};
    };
    if (countTurnVideo > 2 && TurnButtonVideo) {
        TurnButtonVideo->interactable = false;
        tint(TurnButtonVideo, 0.5f);
    }
    // While the wheel turns, or when the coins don't cover a turn, both spin buttons are off. This
    // comes after the video limit above and can only tighten it.
    if (isStarted || CurrentCoinsAmount < TurnCost) {
        store::show(PannelHide, true);
        if (TurnButton) TurnButton->interactable = false;
        if (TurnButtonVideo) TurnButtonVideo->interactable = false;
        tint(TurnButtonVideo, 0.5f);
    } else {
        if (TurnButton) TurnButton->interactable = true;
        // The limit is tested again so that a video button used up at 3 turns is not switched back
        // on here.
        if (countTurnVideo <= 2 && TurnButtonVideo) {
            TurnButtonVideo->interactable = true;
            tint(TurnButtonVideo, 1.0f);
        }
    }

    if (!isStarted) return;
    currentLerpRotationTime += scene().time().deltaTime;
    // The time is cut to the full length on the last frame, so the circle stops at finalAngle
    // however long that frame took.
    const bool done = currentLerpRotationTime > wheel::kSpinSeconds;
    if (done) currentLerpRotationTime = wheel::kSpinSeconds;
    const float angle = wheel::rotationAt(startAngle, finalAngle, currentLerpRotationTime);
    if (Circle) Circle->transform().setLocalEulerAngles({0, 0, angle});
    if (done) {
        isStarted = false;
        // Drops the full turns, so the next spin starts from where the circle rests: after -1845
        // it starts from -45. The award below is worked out from finalAngle, which is still whole.
        startAngle = std::fmod(finalAngle, 360.0f);
        eng::log::info("Wheel landed at " + std::to_string(startAngle));
        GiveAwardByAngle(wheel::landingAngle(finalAngle));
    }
}

void LuckySpinController::TurnWheel() {
    if (CurrentCoinsAmount < TurnCost) return;
    // The quest gains one per spin until its number reaches 5, then stays there.
    if (quest && quest->number <= 4) {
        ++quest->number;
        if (questUI) questUI->SaveQuest();
    }
    currentLerpRotationTime = 0;
    play(nameGachapon);
    // The last spin's winnings are forgotten before the new draw; otherwise ClickVideoReward would
    // pay them out along with the new ones.
    CoinsClone = 0;
    powerClone.clear();
    if (imgRewards2) store::show(eng::Ref<eng::Object>(imgRewards2->object()), false);
    if (imgRewards3) store::show(eng::Ref<eng::Object>(imgRewards3->object()), false);
    store::show(ACReward, false);
    calulateLoot();
    eng::log::info("Wheel sector " + std::to_string(TestAngle));
    isStarted = true;
    // The old amount is kept before the cost comes off, because UpdateCoinsAmount counts from
    // PreviousCoinsAmount to CurrentCoinsAmount.
    PreviousCoinsAmount = CurrentCoinsAmount;
    CurrentCoinsAmount -= TurnCost;
    // Adds five full turns (1800 degrees) to the drawn sector and turns the negative way. Sector
    // 45 gives -1845, which landingAngle brings back to -45.
    finalAngle = -static_cast<float>(TestAngle + 1800);
    if (CoinsDeltaText) {
        CoinsDeltaText->text = "-" + std::to_string(TurnCost);
        store::show(eng::Ref<eng::Object>(CoinsDeltaText->object()), true);
    }
    startRoutine(UpdateCoinsAmount());
    store::show(Activel, false);
}

// Picks the sector and prepares the picture shown at the landing, but gives nothing yet: the prize
// itself waits for GiveAwardByAngle. CoinsClone is set only for a coin entry, so other sectors
// leave it at the 0 that TurnWheel put there.
void LuckySpinController::calulateLoot() {
    const int i = wheel::drawEntry(LootTable, dropChange, eng::random());
    if (i < 0) return;
    const DropCurrency& e = LootTable[static_cast<size_t>(i)];
    eng::log::info(e.name);
    TestAngle = e.angle;
    showPicture(imageInActivel, e.sprite);
    if (textInActivel) {
        store::show(eng::Ref<eng::Object>(textInActivel->object()), e.coins > 0);
        if (e.coins > 0) textInActivel->text = std::to_string(e.coins);
    }
    if (e.coins > 0) CoinsClone = e.coins;
}

// With recorded true the buttons return to the positions read in start, so start has to run before
// a spin lands.
void LuckySpinController::placePopupButtons(bool recorded) {
    const eng::Vec3 centre{0, -191, 0};
    if (btnVideo) btnVideo->transform().setLocalPosition(recorded ? localBtnVideo : centre);
    if (btnClose) btnClose->transform().setLocalPosition(recorded ? localBtnClose : centre);
}

// Maps the landed angle to a prize: four sectors pay coins, the others give a costume, a weapon,
// three power-ups or one. Any other angle gives nothing and opens no popup, so the angles in
// LootTable must be the eight multiples of 45 from 45 to 360.
void LuckySpinController::GiveAwardByAngle(int angle) {
    switch (angle) {
        case 0:
        case -315:
        case -225:
        case -135: {
            placePopupButtons(true);
            // A full turn lands at 0 but stands in the table as 360; the other sectors only lose
            // their sign, so -135 looks for 135. Each entry with that angle is paid, so a coin
            // sector should have one entry alone.
            const int sector = angle == 0 ? 360 : -angle;
            for (const DropCurrency& e : LootTable)
                if (e.angle == sector) RewardCoins(e.coins);
            break;
        }
        case -270: placePopupButtons(false); calulateLootSkins(); break;
        case -180: placePopupButtons(false); calulateLootWeapon(); break;
        case -90: placePopupButtons(true); calulateLootPower(3); break;
        case -45: placePopupButtons(true); calulateLootPower(1); break;
        default: return;
    }
    store::show(Activel, true);
    startRoutine(RewardAll());
}

// Raises both the amount the wheel spends from and the wallet, and starts the counter from the
// amount before the win.
void LuckySpinController::RewardCoins(int awardCoins) {
    PreviousCoinsAmount = CurrentCoinsAmount;
    CurrentCoinsAmount += awardCoins;
    if (CoinsDeltaText) {
        CoinsDeltaText->text = "+" + std::to_string(awardCoins);
        store::show(eng::Ref<eng::Object>(CoinsDeltaText->object()), true);
    }
    if (awardCoins > 0) {
        store::setText(nameReward, "+ " + std::to_string(awardCoins));
        if (coins) coins->Add(awardCoins);
    }
    // Every coin win shows the picture of the first table entry, whichever sector it came from.
    if (!LootTable.empty()) showPicture(imgRewards, LootTable.front().sprite);
    startRoutine(UpdateCoinsAmount());
}

// Draws one record by its weight and marks it as owned in memory; saving is left to the caller.
// The member pointers say which weight and picture to use, so costumes and weapons share this
// code. The draw tests dropChange again, so null can come back even after the sector was drawn,
// and the callers then skip their save.
template <class R>
R* LuckySpinController::winRecord(const std::vector<R*>& pool, float R::*weight,
                                  std::string R::*picture) {
    std::vector<float> weights;
    // A null record gets weight 0 instead of being left out. That keeps the indexes of weights and
    // pool equal, and a weight of 0 is never drawn, so the dereference below can't meet a null.
    for (const R* r : pool) weights.push_back(r ? r->*weight : 0);
    const int i = wheel::drawWeighted(weights, dropChange, eng::random());
    if (i < 0) return nullptr;
    R& won = *pool[static_cast<size_t>(i)];
    eng::log::info(won.assetName);
    store::setText(nameReward, won.assetName);
    showPicture(imgRewards, won.*picture);
    won.checkBuy = true;
    return &won;
}

void LuckySpinController::calulateLootSkins() {
    if (!skinManager || !winRecord(skinManager->cotsume, &Cotsume::rateLuckySpin, &Cotsume::icon))
        return;
    if (skinStore) {
        // winRecord has set checkBuy by now, so the save runs with the new costume marked as
        // owned.
        skinStore->SaveSkin();
        skinStore->LoadSkin();
    }
}

void LuckySpinController::calulateLootWeapon() {
    if (!weaponManager ||
        !winRecord(weaponManager->weaponItem, &Weapon::RateLucky, &Weapon::SpriteStore))
        return;
    if (weaponStore) {
        weaponStore->SaveWeapon();
        weaponStore->Loadweapon();
    }
}

// Each round draws from the whole list with equal chances, so the same power-up can come up more
// than once. It then gains one each time and stands in powerClone as often, which lets
// ClickVideoReward repeat the exact win.
void LuckySpinController::calulateLootPower(int number) {
    if (!power || power->power.empty()) return;
    std::vector<std::string> icons;
    for (int n = 0; n < number; ++n) {
        const int count = static_cast<int>(power->power.size());
        Power* p = power->power[static_cast<size_t>(eng::random().range(0, count))];
        // An empty slot uses up its round, so three rounds can yield fewer than three prizes.
        if (!p) continue;
        ++p->amount;
        power->SaveData();
        power->LoadData();
        store::setText(nameReward, number > 2 ? "You got them reward !" : p->assetName);
        icons.push_back(p->iconPower);
        powerClone.push_back(p);
    }
    // The two extra pictures appear only for a full set of three; with one or two prizes the first
    // icon stands alone.
    if (icons.size() >= 3) {
        for (const eng::Ref<eng::Image>* extra : {&imgRewards2, &imgRewards3})
            if (*extra) store::show(eng::Ref<eng::Object>((*extra)->object()), true);
        showPicture(imgRewards, icons[0]);
        showPicture(imgRewards2, icons[1]);
        showPicture(imgRewards3, icons[2]);
    } else if (!icons.empty()) {
        showPicture(imgRewards, icons[0]);
    }
}

// Ends the spinning sound at once, then waits a second with the landed prize in view before the
// reward popup opens with its own sound.
eng::Routine LuckySpinController::RewardAll() {
    stop(nameGachapon);
    co_await eng::wait(1);
    play(nameRewarl);
    store::show(ACReward, true);
    store::show(PannelHide, false);
}

// Counts the label from the old amount to the new one in half a second. From 100 to 50, it shows
// 75 after 0.25 seconds. The amounts are read anew each frame, so a change during the count is
// followed.
eng::Routine LuckySpinController::UpdateCoinsAmount() {
    float elapsed = 0;
    while (elapsed < 0.5f) {
        elapsed += scene().time().deltaTime;
        const float t = std::min(elapsed * 2, 1.0f);
        const float shown = PreviousCoinsAmount + (CurrentCoinsAmount - PreviousCoinsAmount) * t;
        store::setText(CurrentCoinsText, std::to_string(static_cast<int>(std::floor(shown))));
        co_await eng::endOfFrame();
    }
    // Closes the gap between the two amounts and writes the exact number, whatever the last frame
    // rounded to.
    PreviousCoinsAmount = CurrentCoinsAmount;
    store::setText(CurrentCoinsText, std::to_string(CurrentCoinsAmount));
}

void LuckySpinController::TurnWheelByVideo() {
    eng::Ref<LuckySpinController> self(this);
    store::rewardedVideo(*this, [self] {
        self->TurnWheel();
        // Adds to the stored count, not to the member, and writes it back at once; update reads it
        // from there and turns the button off after the third.
        self->countTurnVideo = self->prefs().getInt(prefkey::numberVideoTurn) + 1;
        self->prefs().setInt(prefkey::numberVideoTurn, self->countTurnVideo);
    });
}

// Gives the spin's winnings once more: the coins in CoinsClone and one of each power-up in
// powerClone, a double entry counting twice. Costumes and weapons are not in either, so there is
// nothing to repeat for them.
void LuckySpinController::ClickVideoReward() {
    eng::Ref<LuckySpinController> self(this);
    store::rewardedVideo(*this, [self] {
        LuckySpinController& s = *self;
        if (s.coins && s.CoinsClone > 0) s.coins->Add(s.CoinsClone);
        // Here the amount stops at maxAmount: at 9 of 10 a power-up drawn twice ends at 10.
        for (Power* p : s.powerClone) p->amount = std::min(p->amount + 1, p->maxAmount);
        // The doubled power-ups are written at once, like every other prize.
        if (!s.powerClone.empty() && s.power) s.power->SaveData();
        s.countViewVideo = s.prefs().getInt(prefkey::numberVideo) + 1;
        if (s.countViewVideo > 4) store::show(s.btnVideo, false);
        s.prefs().setInt(prefkey::numberVideo, s.countViewVideo);
        s.HideReward();
    });
}

void LuckySpinController::HideReward() {
    store::show(ACReward, false);
}

// Swaps the spin button for ButtonHide, and TurnWheelByTime2 swaps them back. Despite the names,
// neither turns the wheel or keeps time.
void LuckySpinController::TurnWheelByTime() {
    if (TurnButton) store::show(eng::Ref<eng::Object>(TurnButton->object()), false);
    store::show(ButtonHide, true);
}

void LuckySpinController::TurnWheelByTime2() {
    if (TurnButton) store::show(eng::Ref<eng::Object>(TurnButton->object()), true);
    store::show(ButtonHide, false);
}

void LuckySpinController::HideBackAdventure() {
    store::show(backAdventure, false);
}

void LuckySpinController::ActivelBackAdventure() {
    store::show(backAdventure, true);
}

// Ties names to members for reflection; audio_ and prefs_ are left out because they are found or
// made at run time. The methods listed as messages take no arguments and return nothing.
void LuckySpinController::describe(eng::TypeInfo<LuckySpinController>& t) {
    t.ref("weaponManager", &LuckySpinController::weaponManager)
        .ref("skinManager", &LuckySpinController::skinManager)
        .ref("power", &LuckySpinController::power)
        .ref("weaponStore", &LuckySpinController::weaponStore)
        .ref("skinStore", &LuckySpinController::skinStore)
        .ref("coins", &LuckySpinController::coins)
        .ref("coinCounter", &LuckySpinController::coinCounter)
        .ref("questUI", &LuckySpinController::questUI)
        .field("quest", &LuckySpinController::quest)
        .field("isStarted", &LuckySpinController::isStarted)
        .field("finalAngle", &LuckySpinController::finalAngle)
        .field("startAngle", &LuckySpinController::startAngle)
        .field("currentLerpRotationTime", &LuckySpinController::currentLerpRotationTime)
        .ref("TurnButton", &LuckySpinController::TurnButton)
        .ref("TurnButtonVideo", &LuckySpinController::TurnButtonVideo)
        .ref("Circle", &LuckySpinController::Circle)
        .ref("CoinsDeltaText", &LuckySpinController::CoinsDeltaText)
        .ref("CurrentCoinsText", &LuckySpinController::CurrentCoinsText)
        .field("TurnCost", &LuckySpinController::TurnCost)
        .field("CurrentCoinsAmount", &LuckySpinController::CurrentCoinsAmount)
        .field("PreviousCoinsAmount", &LuckySpinController::PreviousCoinsAmount)
        .ref("Activel", &LuckySpinController::Activel)
        .ref("imageInActivel", &LuckySpinController::imageInActivel)
        .ref("textInActivel", &LuckySpinController::textInActivel)
        .field("TestAngle", &LuckySpinController::TestAngle)
        .ref("backAdventure", &LuckySpinController::backAdventure)
        .ref("PannelHide", &LuckySpinController::PannelHide)
        .ref("ButtonHide", &LuckySpinController::ButtonHide)
        .ref("ACReward", &LuckySpinController::ACReward)
        .ref("nameReward", &LuckySpinController::nameReward)
        .ref("imgRewards", &LuckySpinController::imgRewards)
        .ref("imgRewards2", &LuckySpinController::imgRewards2)
        .ref("imgRewards3", &LuckySpinController::imgRewards3)
        .ref("btnVideo", &LuckySpinController::btnVideo)
        .ref("btnClose", &LuckySpinController::btnClose)
        .field("localBtnVideo", &LuckySpinController::localBtnVideo)
        .field("localBtnClose", &LuckySpinController::localBtnClose)
        .ref("TurnVideo", &LuckySpinController::TurnVideo)
        .field("countViewVideo", &LuckySpinController::countViewVideo)
        .field("countTurnVideo", &LuckySpinController::countTurnVideo)
        .field("CoinsClone", &LuckySpinController::CoinsClone)
        .field("powerClone", &LuckySpinController::powerClone)
        .field("nameGachapon", &LuckySpinController::nameGachapon)
        .field("nameRewarl", &LuckySpinController::nameRewarl)
        .field("LootTable", &LuckySpinController::LootTable)
        .field("dropChange", &LuckySpinController::dropChange)
        .message("TurnWheel", &LuckySpinController::TurnWheel)
        .message("TurnWheelByVideo", &LuckySpinController::TurnWheelByVideo)
        .message("ClickVideoReward", &LuckySpinController::ClickVideoReward)
        .message("HideReward", &LuckySpinController::HideReward)
        .message("TurnWheelByTime", &LuckySpinController::TurnWheelByTime)
        .message("TurnWheelByTime2", &LuckySpinController::TurnWheelByTime2)
        .message("HideBackAdventure", &LuckySpinController::HideBackAdventure)
        .message("ActivelBackAdventure", &LuckySpinController::ActivelBackAdventure);
}
