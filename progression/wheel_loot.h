#pragma once
/// The lucky wheel's authored loot table: one entry per prize, each landing on one of the
/// eight sectors, drawn by weight.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

struct DropCurrency {
    int32_t angle = 0;  ///< sector: 45, 90, ... 360
    std::string name;
    int32_t coins = 0;
    std::string sprite;  ///< sprite name
    int32_t DropRarity = 0;
};

template <class R, class V>
void visitRecord(R& r, V&& v) requires std::is_same_v<std::remove_const_t<R>, DropCurrency> {
    v("angle", r.angle);
    v("name", r.name);
    v("coins", r.coins);
    v("sprite", r.sprite);
    v("DropRarity", r.DropRarity);
}

struct WheelLoot {
    int32_t dropChange = 0;  ///< percentage threshold of a successful draw
    std::vector<DropCurrency> LootTable;
};

/// The eight sector angles an entry may land on.
inline constexpr int32_t kWheelSectors[] = {45, 90, 135, 180, 225, 270, 315, 360};
