/*
 * Looks the screen size up in five tables and writes the matching corrections into the panels. The
 * tables are independent: a size may stand in some and not in others, and a panel without an entry
 * keeps its layout. Start reads the size and calls `apply`, which uses only the stored height and
 * width. All values written are absolute, so applying the same size twice gives the same result.
 */
#include "modes/menus/option_screen.h"

#include <optional>
#include <string>

#include "engine/platform/log.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

// Height comes first, so {1080, 2340} is a landscape screen 2340 pixels wide. Both numbers must
// match exactly; there is no nearest size.
struct Screen {
    int height, width;
    bool operator==(const Screen&) const = default;
};

// An empty `scale` leaves the panel's present scale alone.
struct Placed {
    Screen screen;
    eng::Vec2 position;
    std::optional<float> scale;
};

// Within one size the entries apply in the order listed: the second 720 x 1600 entry
// replaces the first.
const Placed kRightHome[] = {
    {{1440, 2960}, {91, 19}, 0.9f},  {{1440, 3040}, {100, 13}, 0.85f},
    {{1080, 2160}, {85, 0}, 0.9f},   {{1080, 2280}, {100, 23}, 0.9f},
    {{1080, 2340}, {100, 29}, 0.85f}, {{720, 1560}, {100, 8}, 0.85f},
    {{720, 1600}, {9, 3}, 0.95f},    {{720, 1600}, {100, 8}, 0.85f},
    {{480, 800}, {0, -12}, 0.95f},
};

// Positions only, with two sizes the right column lacks: at 1080 x 1920 the left column moves to
// (50, -48) while the right one stays as authored.
const Placed kLeftHome[] = {
    {{1080, 2160}, {10, -24}, {}}, {{1440, 2960}, {0, 0}, {}},     {{1440, 3040}, {-8, -8}, {}},
    {{1440, 2560}, {50, -56}, {}}, {{1080, 2280}, {-8, -8}, {}},   {{1080, 2340}, {-18, 5}, {}},
    {{720, 1560}, {-18, -8}, {}},  {{720, 1600}, {-28, 8}, {}},    {{1080, 1920}, {50, -48}, {}},
    {{480, 800}, {69, -56}, {}},
};

// `hideBack` can only hide the back button; false leaves it as it is and does not show it.
struct LevelPlace {
    Screen screen;
    eng::Vec2 position;
    bool hideBack;
};
const LevelPlace kLevel[] = {
    {{1080, 2160}, {35, -23}, false}, {{1440, 2960}, {47, -15}, false},
    {{1440, 3040}, {58, -17}, true},  {{1080, 2280}, {59, -21}, true},
    {{1080, 2340}, {66, -21}, true},  {{720, 1560}, {67, -20}, true},
    {{720, 1600}, {73, -20}, true},
};

// Only the heights vary by screen; the horizontal positions are fixed in `apply`. False in
// `threeColumns` keeps the grid's own column count, and an empty `titleScale` keeps the title's
// scale.
struct DailyPlace {
    Screen screen;
    float titleY, buttonY;
    bool threeColumns;
    std::optional<float> titleScale;
};
const DailyPlace kDaily[] = {
    {{1080, 2160}, 420, 183, true, {}},  {{1440, 2960}, 420, 183, true, {}},
    {{1440, 3040}, 420, 183, false, {}}, {{1440, 2560}, 462, 234, false, {}},
    {{1080, 2280}, 420, 180, false, {}}, {{1080, 2340}, 420, 172, false, 0.4f},
    {{720, 1560}, 420, 174, false, 0.4f}, {{720, 1600}, 407, 159, false, 0.4f},
};

struct StorePlace {
    Screen screen;
    float scale;
    bool lift;  // to (0, 10)
};
// The only table with 720 x 1280: on that screen the store shrinks to 0.96 and nothing else
// changes.
const StorePlace kStore[] = {
    {{1080, 2160}, 0.9f, false}, {{1440, 2960}, 0.9f, true},  {{1440, 3040}, 0.85f, false},
    {{1080, 2280}, 0.85f, true}, {{1080, 2340}, 0.85f, false}, {{720, 1560}, 0.85f, true},
    {{720, 1600}, 0.85f, true},  {{1080, 1920}, 0.95f, false}, {{720, 1280}, 0.96f, false},
};

// Accepts a null panel, so callers can pass unset references straight on. The position is always
// overwritten, the scale only when one is given.
void place(eng::RectTransform* r, eng::Vec2 position, std::optional<float> scale) {
    if (!r) return;
    r->anchoredPosition = position;
    if (scale) r->setScale(*scale);
}

}  // namespace

void OptionScreen::start() {
    const eng::Size screen = eng::screenSize(scene());
    height = screen.h;
    width = screen.w;
    apply();
    // Whole-number division: 2340 x 1080 logs 2. The test keeps a height of 0 from dividing by
    // zero.
    eng::log::info(std::to_string(height > 0 ? width / height : 0));
}

// No loop stops at its first match, which is what lets a later entry for the same size override an
// earlier one.
void OptionScreen::apply() {
    const Screen now{height, width};
    for (const Placed& p : kRightHome)
        if (p.screen == now) place(rightHome.get(), p.position, p.scale);
    for (const Placed& p : kLeftHome)
        if (p.screen == now) place(leftHome.get(), p.position, p.scale);
    for (const LevelPlace& p : kLevel) {
        if (!(p.screen == now)) continue;
        place(level.get(), p.position, {});
        if (p.hideBack && BtnBackOnLevel) BtnBackOnLevel->setActive(false);
    }
    for (const DailyPlace& p : kDaily) {
        if (!(p.screen == now)) continue;
        // Position, size and anchors are all replaced, so the title's authored values for these do
        // not matter on a listed screen.
        if (eng::RectTransform* title = titleDailyGift.get()) {
            title->anchoredPosition = {-103, p.titleY};
            title->sizeDelta = {2086.8f, 237.4f};
            title->anchorMin = title->anchorMax = {0.5f, 0.5f};
        }
        // Both claim buttons get the same place and scale, so one can stand in for the other
        // without a jump.
        for (eng::RectTransform* claim : {BtnClaim.get(), BtnHideClaim.get()})
            place(claim, {0, p.buttonY}, 1.5f);
        if (p.threeColumns && panelReward) panelReward->constraintCount = 3;
        if (p.titleScale && titleDailyGift) titleDailyGift->setScale(*p.titleScale);
    }
    for (const StorePlace& p : kStore) {
        if (!(p.screen == now) || !Store) continue;
        Store->setScale(p.scale);
        if (p.lift) Store->anchoredPosition = {0, 10};
    }
}

void OptionScreen::describe(eng::TypeInfo<OptionScreen>& t) {
    t.ref("rightHome", &OptionScreen::rightHome)
        .ref("leftHome", &OptionScreen::leftHome)
        .ref("level", &OptionScreen::level)
        .ref("panelReward", &OptionScreen::panelReward)
        .ref("titleDailyGift", &OptionScreen::titleDailyGift)
        .ref("BtnClaim", &OptionScreen::BtnClaim)
        .ref("BtnHideClaim", &OptionScreen::BtnHideClaim)
        .ref("Store", &OptionScreen::Store)
        .ref("BtnBackOnLevel", &OptionScreen::BtnBackOnLevel);
}
