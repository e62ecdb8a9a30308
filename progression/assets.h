#pragma once
/// The small asset types: the player level the weapon store compares against, and three
/// types that carry fields no behaviour reads.
#include <cstdint>
#include <string>
#include <type_traits>

struct Weapon;
struct Cotsume;

struct level {
    std::string assetName;
    int32_t levelplayer = 0;
};

template <class R, class V>
void visitRecord(R& r, V&& v) requires std::is_same_v<std::remove_const_t<R>, level> {
    v("assetName", r.assetName);
    v("levelplayer", r.levelplayer);
}

struct Star {
    std::string assetName;
    int32_t SumStar = 0;
};

struct Setting {
    std::string assetName;
    bool sounds = false;
    bool vibration = false;
    bool leftController = false;
};

struct AllRewards {
    int32_t reward = 0;
    std::string nameReward;
    Weapon* weapons = nullptr;
    Cotsume* cotsume = nullptr;
    std::string Sprite;  ///< sprite name
};
