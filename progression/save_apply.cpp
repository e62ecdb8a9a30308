#include "progression/save_apply.h"

namespace {
template <class R, class E, class Copy>
void applyById(const std::vector<E>& elements, const std::vector<R*>& records, Copy copy) {
    for (R* r : records) {
        if (!r) continue;
        for (const E& e : elements)
            if (e.id == r->id) copy(*r, e);
    }
}
}  // namespace

void applyWeaponData(const WeaponData& data, const std::vector<Weapon*>& weapons) {
    applyById(data.W, weapons, [](Weapon& r, const weapon& e) {
        r.checkBuy = e.checkBuy;
        r.checkUse = e.checkUse;
        r.damage = e.damage;
        r.skillDamage = e.damageSkill;
    });
}

void applySkinData(const SkinData& data, const std::vector<Cotsume*>& cotsumes) {
    applyById(data.W, cotsumes, [](Cotsume& r, const skin& e) {
        r.checkBuy = e.checkBuy;
        r.checkUse = e.checkUse;
        r.HP = e.HP;
    });
}

void applyPowerData(const PowerData& data, const std::vector<Power*>& powers) {
    applyById(data.P, powers, [](Power& r, const power& e) { r.amount = e.number; });
}

void applyQuestData(const QuestData& data, const std::vector<Quest*>& quests) {
    applyById(data.Q, quests, [](Quest& r, const quest& e) {
        r.number = e.number;
        r.checkClaim = e.CheckClaim;
        r.checkReceived = e.CheckReceived;
    });
}

Cotsume* autoEquipCotsume(const std::vector<Cotsume*>& cotsumes) {
    Cotsume* worn = nullptr;
    for (Cotsume* c : cotsumes)
        if (c && c->checkBuy && c->checkUse) worn = c;
    return worn;
}
