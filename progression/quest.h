#pragma once
/// The quest record: a counter raised by one gameplay event, its target and its reward.
#include <cstdint>
#include <string>
#include <type_traits>

struct Quest {
    std::string assetName;  ///< name in the asset set

    std::string id;
    int32_t number = 0;  ///< progress
    int32_t numberMax = 0;
    int32_t present = 0;  ///< coins paid on claim
    int32_t nowDay = 0;
    std::string iconQuest;       ///< sprite name
    bool checkClaim = false;     ///< progress
    bool checkReceived = false;  ///< progress
    std::string Description;
};

template <class R, class V>
void visitRecord(R& r, V&& v) requires std::is_same_v<std::remove_const_t<R>, Quest> {
    v("assetName", r.assetName);
    v("id", r.id);
    v("number", r.number);
    v("numberMax", r.numberMax);
    v("present", r.present);
    v("nowDay", r.nowDay);
    v("iconQuest", r.iconQuest);
    v("checkClaim", r.checkClaim);
    v("checkReceived", r.checkReceived);
    v("Description", r.Description);
}
