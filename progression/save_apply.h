#pragma once
/// Copying a loaded save record into the catalogue records by id: for every record, every
/// saved element with the same id is copied in (so the last one wins). Elements whose id no
/// record has are ignored; records that no element names keep their values. Empty slots
/// are skipped.
#include <vector>

#include "progression/save_data.h"

/// `checkBuy`, `checkUse`, `damage`, and `damageSkill` into `skillDamage`.
void applyWeaponData(const WeaponData& data, const std::vector<Weapon*>& weapons);
/// `checkBuy`, `checkUse`, `HP`.
void applySkinData(const SkinData& data, const std::vector<Cotsume*>& cotsumes);
/// `number` into `amount`.
void applyPowerData(const PowerData& data, const std::vector<Power*>& powers);
/// `number`, `CheckClaim` into `checkClaim`, `CheckReceived` into `checkReceived`; the saved
/// `nowDay` is not restored.
void applyQuestData(const QuestData& data, const std::vector<Quest*>& quests);

/// The costume the player wears after a costume load: the last one in array order that is
/// both owned and worn, or null when none is.
Cotsume* autoEquipCotsume(const std::vector<Cotsume*>& cotsumes);
