/*
 * Flattens live settings and catalogue records into plain save records: the list constructors walk
 * their pointers in order, pass over null slots and copy just the saved fields.
 */
#include "progression/save_data.h"

#include "progression/setting_controller_ui.h"

SettingData::SettingData(const SettingControllerUI& setting)
    : sounds(setting.Sounds), Vibration(setting.Vibration), leftC(setting.LeftC) {}

WeaponData::WeaponData(const std::vector<Weapon*>& weapons) {
    W.reserve(weapons.size());
    for (const Weapon* w : weapons)
        if (w) W.push_back({w->id, w->checkBuy, w->checkUse, w->damage, w->skillDamage});
}

SkinData::SkinData(const std::vector<Cotsume*>& cotsumes) {
    W.reserve(cotsumes.size());
    // The braces fill `skin` by position: `id` and `HP` have the same type, so swapping them would
    // still compile and save wrong values.
    for (const Cotsume* c : cotsumes)
        if (c) W.push_back({c->id, c->HP, c->checkBuy, c->checkUse});
}

QuestData::QuestData(const std::vector<Quest*>& quests) {
    Q.reserve(quests.size());
    for (const Quest* q : quests)
        if (q) Q.push_back({q->id, q->number, q->nowDay, q->checkClaim, q->checkReceived});
}

PowerData::PowerData(const std::vector<Power*>& powers) {
    P.reserve(powers.size());
    for (const Power* p : powers)
        if (p) P.push_back({p->id, p->amount});
}
