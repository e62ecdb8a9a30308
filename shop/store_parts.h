#pragma once
/// Small pieces the store screens and the wheel share: finding the wallet, showing and
/// hiding optional parts, and asking for a rewarded video whose answer may arrive after
/// the screen is gone.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "progression/coins.h"

namespace store {

/// The wallet a screen pays with: `coins` when set, otherwise the scene's own; in a scene
/// without one, `counter` (the screen's coin counter) becomes the wallet, showing the
/// total on its first text. Null when there is neither.
Coins* wallet(eng::Component& screen, eng::Ref<Coins>& coins, const eng::Ref<eng::Object>& counter);

/// Sets `part`, when not yet set, to the object at `path` below `root` (or its T).
template <class T>
void bind(eng::Ref<T>& part, const eng::Object& root, std::string_view path) {
    if (part) return;
    eng::Object* o = root.find(path);
    if constexpr (std::is_same_v<T, eng::Object>) {
        part = o;
    } else {
        part = o ? o->getComponent<T>() : nullptr;
    }
}

/// Shows or hides a part that may be missing.
void show(const eng::Ref<eng::Object>& part, bool shown);
/// Sets a label that may be missing.
void setText(const eng::Ref<eng::Text>& label, const std::string& text);

/// Asks the ads service for a rewarded video and runs `watched` once it was watched to
/// the end, only while `owner` still lives. A missing service or an unwatched video does
/// nothing.
void rewardedVideo(eng::Component& owner, std::function<void()> watched);

}  // namespace store
