/*
 * Merges decoded save lists into the live catalogue records and reports which saved values the
 * merge leaves out. The list merges go through `applyById`, which hands each matching pair to a
 * small lambda; flags are copied as they are, while numbers pass a `usable` predicate in `copyIf`.
 * The `firstLeftOut` overloads run the same predicates over the saved data alone, so a predicate
 * changed here changes both the merge and its report.
 */
#include "progression/save_apply.h"

#include <cmath>
#include <sstream>

namespace {
// There is no break after a match, so duplicates are applied in turn, member by member. With two
// elements of id 05, damage 3 and then nan, the record ends with damage 3 but with the flags of
// the second.
template <class R, class E, class Copy>
void applyById(const std::vector<E>& elements, const std::vector<R*>& records, Copy copy) {
    for (R* r : records) {
        if (!r) continue;
        for (const E& e : elements)
            if (e.id == r->id) copy(*r, e);
    }
}

// Only finiteness counts here, so -1 is usable; `damageOk` in the save codec is stricter.
bool usableDamage(float v) {
    return std::isfinite(v);
}
bool usableHP(int32_t v) {
    return v >= 1;
}
bool usableCount(int32_t v) {
    return v >= 0;
}
// `T` is deduced from the field, the saved value and the predicate together, so pairing a float
// field with an integer predicate does not compile.
template <class T>
void copyIf(T& to, T from, bool (*usable)(T)) {
    if (usable(from)) to = from;
}

// "W[3] (id 05).damage = nan" for the first element member that is not usable.
template <class E, class T>
std::string firstIn(const char* list, const std::vector<E>& elements, const char* member,
                    T E::*value, bool (*usable)(T)) {
    for (size_t i = 0; i < elements.size(); ++i) {
        if (usable(elements[i].*value)) continue;
        std::ostringstream place;
        // The id is streamed because it is text for some elements and an integer for skins.
        place << list << "[" << i << "] (id " << elements[i].id << ")." << member << " = "
              << elements[i].*value;
        return place.str();
    }
    return "";
}
}  // namespace

void applyWeaponData(const WeaponData& data, const std::vector<Weapon*>& weapons) {
    applyById(data.W, weapons, [](Weapon& r, const weapon& e) {
        r.checkBuy = e.checkBuy;
        r.checkUse = e.checkUse;
        copyIf(r.damage, e.damage, usableDamage);
        copyIf(r.skillDamage, e.damageSkill, usableDamage);
    });
}

void applySkinData(const SkinData& data, const std::vector<Cotsume*>& cotsumes) {
    applyById(data.W, cotsumes, [](Cotsume& r, const skin& e) {
        r.checkBuy = e.checkBuy;
        r.checkUse = e.checkUse;
        copyIf(r.HP, e.HP, usableHP);
    });
}

void applyPowerData(const PowerData& data, const std::vector<Power*>& powers) {
    applyById(data.P, powers, [](Power& r, const power& e) { copyIf(r.amount, e.number, usableCount); });
}

void applyQuestData(const QuestData& data, const std::vector<Quest*>& quests) {
    applyById(data.Q, quests, [](Quest& r, const quest& e) {
        copyIf(r.number, e.number, usableCount);
        r.checkClaim = e.CheckClaim;
        r.checkReceived = e.CheckReceived;
    });
}

bool usableRating(int32_t stars) {
    return stars >= 0 && stars <= 3;
}

std::string firstLeftOut(const SettingData&) {
    return "";
}
std::string firstLeftOut(const StarData& data) {
    // Ratings carry no id, so the index alone names the place, as in "Star[4] = 7".
    for (size_t i = 0; i < data.Star.size(); ++i)
        if (!usableRating(data.Star[i]))
            return "Star[" + std::to_string(i) + "] = " + std::to_string(data.Star[i]);
    return "";
}
std::string firstLeftOut(const WeaponData& data) {
    std::string place = firstIn("W", data.W, "damage", &weapon::damage, usableDamage);
    // Every `damage` is examined before any `damageSkill`, so a bad damage in W[5] is reported
    // ahead of a bad skill damage in W[2].
    return place.empty() ? firstIn("W", data.W, "damageSkill", &weapon::damageSkill, usableDamage)
                         : place;
}
std::string firstLeftOut(const SkinData& data) {
    return firstIn("W", data.W, "HP", &skin::HP, usableHP);
}
std::string firstLeftOut(const QuestData& data) {
    return firstIn("Q", data.Q, "number", &quest::number, usableCount);
}
std::string firstLeftOut(const PowerData& data) {
    return firstIn("P", data.P, "number", &power::number, usableCount);
}

Cotsume* autoEquipCotsume(const std::vector<Cotsume*>& cotsumes) {
    Cotsume* worn = nullptr;
    // Nothing is written here: costumes passed over keep their `checkUse` flag, and the result
    // points to one of the caller's records.
    for (Cotsume* c : cotsumes)
        if (c && c->checkBuy && c->checkUse) worn = c;
    return worn;
}
