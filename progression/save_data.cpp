// The save records are built from the screens' record arrays only. The screens' headers
// are read here because the save system still takes whole screens; once it takes the
// records, the constructors from a screen move to the screens' modules.
#include "progression/save_data.h"

#include "modes/star_controller.h"
#include "progression/setting_controller_ui.h"
#include "shop/power_ui.h"
#include "shop/quest_controller_ui.h"
#include "shop/skin_ui.h"
#include "shop/weapon_store_ui.h"

SettingData::SettingData(const SettingControllerUI& setting)
    : sounds(setting.Sounds), Vibration(setting.Vibration), leftC(setting.LeftC) {}

StarData::StarData(const StarController& starController) {
    Star.reserve(starController.Phase.size());
    for (const test& level : starController.Phase) Star.push_back(level.Star);
}

WeaponData::WeaponData(const WeaponStoreUI& store) : WeaponData(store.weapon) {}

WeaponData::WeaponData(const std::vector<Weapon*>& weapons) {
    W.reserve(weapons.size());
    for (const Weapon* w : weapons)
        if (w) W.push_back({w->id, w->checkBuy, w->checkUse, w->damage, w->skillDamage});
}

SkinData::SkinData(const SkinUI& skinUI) : SkinData(skinUI.cotsume) {}

SkinData::SkinData(const std::vector<Cotsume*>& cotsumes) {
    W.reserve(cotsumes.size());
    for (const Cotsume* c : cotsumes)
        if (c) W.push_back({c->id, c->HP, c->checkBuy, c->checkUse});
}

QuestData::QuestData(const QuestControllerUI& questUI) : QuestData(questUI.quest) {}

QuestData::QuestData(const std::vector<Quest*>& quests) {
    Q.reserve(quests.size());
    for (const Quest* q : quests)
        if (q) Q.push_back({q->id, q->number, q->nowDay, q->checkClaim, q->checkReceived});
}

PowerData::PowerData(const PowerUI& powerUI) : PowerData(powerUI.power) {}

PowerData::PowerData(const std::vector<Power*>& powers) {
    P.reserve(powers.size());
    for (const Power* p : powers)
        if (p) P.push_back({p->id, p->amount});
}
