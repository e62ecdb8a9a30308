#pragma once
/// Linear lookups by id over a holder's array of records, the way every screen finds a
/// record: text equality for weapons, powers and quests, integer equality for costumes.
/// Empty slots are skipped.
#include <string_view>
#include <vector>

#include "progression/cotsume.h"
#include "progression/power.h"
#include "progression/quest.h"
#include "progression/weapon.h"

namespace lookup_detail {
template <class R, class Id>
R* find(const std::vector<R*>& list, const Id& id, bool last) {
    R* found = nullptr;
    for (R* r : list) {
        if (r && r->id == id) {
            found = r;
            if (!last) break;
        }
    }
    return found;
}
}  // namespace lookup_detail

/// The first record with this id, or null.
inline Weapon* findWeapon(const std::vector<Weapon*>& list, std::string_view id) {
    return lookup_detail::find(list, id, false);
}
inline Cotsume* findCotsume(const std::vector<Cotsume*>& list, int id) {
    return lookup_detail::find(list, id, false);
}
inline Power* findPower(const std::vector<Power*>& list, std::string_view id) {
    return lookup_detail::find(list, id, false);
}
inline Quest* findQuest(const std::vector<Quest*>& list, std::string_view id) {
    return lookup_detail::find(list, id, false);
}

/// The last record with this id, or null: some callers let the last match win.
inline Weapon* findLastWeapon(const std::vector<Weapon*>& list, std::string_view id) {
    return lookup_detail::find(list, id, true);
}
inline Cotsume* findLastCotsume(const std::vector<Cotsume*>& list, int id) {
    return lookup_detail::find(list, id, true);
}
