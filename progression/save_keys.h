#pragma once
/// The preference keys of the game's progress (the complete set) and the actions that
/// delete some of them on request. An absent integer key reads as 0.
#include <string_view>

#include "engine/platform/preferences.h"

namespace prefkey {
inline constexpr std::string_view AllCoins = "AllCoins";        ///< int: the coin total
inline constexpr std::string_view rate = "rate";                ///< text "true"/"false": rated
inline constexpr std::string_view like = "like";                ///< text "true"/"false": page liked
inline constexpr std::string_view videoStore = "videoStore";    ///< int: store coin videos
inline constexpr std::string_view numberVideo = "numberVideo";  ///< int: wheel doubling videos
inline constexpr std::string_view numberVideoTurn = "numberVideoTurn";  ///< int: video turns
inline constexpr std::string_view CountVideo = "CountVideo";  ///< int: weapon-store videos
inline constexpr std::string_view level = "level";            ///< int: cleared maps last counted
}  // namespace prefkey

/// Forgets the weapon-store video count. Weapons it already gave stay owned.
inline void resetVideoCount(eng::Preferences& prefs) {
    prefs.deleteKey(prefkey::CountVideo);
}
/// Forgets the cleared-map count. Weapons it already gave stay owned.
inline void resetLevelCount(eng::Preferences& prefs) {
    prefs.deleteKey(prefkey::level);
}
/// Offers the rate and like rewards again (the wallet's `ResetLikeAndRate`).
inline void resetLikeAndRate(eng::Preferences& prefs) {
    prefs.deleteKey(prefkey::like);
    prefs.deleteKey(prefkey::rate);
}
