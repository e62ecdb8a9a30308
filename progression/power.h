#pragma once
/// The power-up record: what the store sells and the battle's power buttons spend.
#include <cstdint>
#include <string>
#include <type_traits>

struct Power {
    std::string assetName;  ///< name in the asset set (shown by the wheel), not the display name

    std::string id;
    std::string namePower;
    std::string iconPower;  ///< sprite name
    int32_t amount = 0;     ///< progress: units owned
    int32_t maxAmount = 0;  ///< cap of the wheel's doubling only
    std::string description;
    int32_t cost = 0;
};

template <class R, class V>
void visitRecord(R& r, V&& v) requires std::is_same_v<std::remove_const_t<R>, Power> {
    v("assetName", r.assetName);
    v("id", r.id);
    v("namePower", r.namePower);
    v("iconPower", r.iconPower);
    v("amount", r.amount);
    v("maxAmount", r.maxAmount);
    v("description", r.description);
    v("cost", r.cost);
}
