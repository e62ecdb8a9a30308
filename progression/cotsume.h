#pragma once
/// The costume record: hit points, price, wheel weight and one picture per body part,
/// beside the player's progress (owned, worn, upgraded HP).
#include <cstdint>
#include <string>
#include <type_traits>

struct Cotsume {
    std::string assetName;  ///< name in the asset set (shown by the wheel), not the display name

    int32_t id = 0;
    int32_t HP = 0;  ///< progress; replaced by the balance table at start-up
    int32_t maxHPCotsume = 0;
    int32_t cost = 0;
    int32_t levelUnlock = 0;  ///< below 50 sold for coins; above 50 a gift
    float rateLuckySpin = 0;
    std::string nameCotsume;
    bool checkBuy = false;  ///< progress: owned
    bool checkUse = false;  ///< progress: worn
    std::string icon;       ///< sprite names from here on
    std::string picture;
    std::string Head;
    std::string Chest;
    std::string Hip;
    std::string UpperArm_R;
    std::string LowerArm_R;
    std::string UpperArm_L;
    std::string LowerArm_L;
    std::string UpperLeg_R;
    std::string LowerLeg_R;
    std::string UpperLeg_L;
    std::string LowerLeg_L;
};

template <class R, class V>
void visitRecord(R& r, V&& v) requires std::is_same_v<std::remove_const_t<R>, Cotsume> {
    v("assetName", r.assetName);
    v("id", r.id);
    v("HP", r.HP);
    v("maxHPCotsume", r.maxHPCotsume);
    v("cost", r.cost);
    v("levelUnlock", r.levelUnlock);
    v("rateLuckySpin", r.rateLuckySpin);
    v("nameCotsume", r.nameCotsume);
    v("checkBuy", r.checkBuy);
    v("checkUse", r.checkUse);
    v("icon", r.icon);
    v("picture", r.picture);
    v("Head", r.Head);
    v("Chest", r.Chest);
    v("Hip", r.Hip);
    v("UpperArm_R", r.UpperArm_R);
    v("LowerArm_R", r.LowerArm_R);
    v("UpperArm_L", r.UpperArm_L);
    v("LowerArm_L", r.LowerArm_L);
    v("UpperLeg_R", r.UpperLeg_R);
    v("LowerLeg_R", r.LowerLeg_R);
    v("UpperLeg_L", r.UpperLeg_L);
    v("LowerLeg_L", r.LowerLeg_L);
}
