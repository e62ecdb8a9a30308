#pragma once
/// Copying a loaded save record into the catalogue records by id: for every record, every
/// saved element with the same id is copied in (so the last one wins). Elements whose id no
/// record has are ignored; records that no element names keep their values. Empty slots
/// are skipped.
///
/// A saved value that no run of the game could use (a damage that is not a finite number,
/// costume HP below 1, a negative count) is left out, and the record keeps its own: one
/// bad value in a file costs that value, not the rest of the file.
#include <cstdint>
#include <string>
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

/// Whether a saved star rating is one a level can have: 0 to 3.
bool usableRating(int32_t stars);

/// The first saved value that applying the record leaves out (for the star file: a rating
/// that is not usable), named by its place in the file ("W[3] (id 05).damage = nan"), or ""
/// when every value is used.
std::string firstLeftOut(const SettingData& data);
std::string firstLeftOut(const StarData& data);
std::string firstLeftOut(const WeaponData& data);
std::string firstLeftOut(const SkinData& data);
std::string firstLeftOut(const QuestData& data);
std::string firstLeftOut(const PowerData& data);

/// The costume the player wears after a costume load: the last one in array order that is
/// both owned and worn, or null when none is.
Cotsume* autoEquipCotsume(const std::vector<Cotsume*>& cotsumes);
