// The home layout by screen size: the phone corrections at their exact sizes, nothing
// changed at any other size, and every home panel inside the screen and clear of the
// others at the usual shapes; the daily-gift popup likewise.
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/grid_layout.h"
#include "engine/ui/rect_transform.h"
#include "menu_fixture.h"
#include "modes/star_controller.h"
#include "shop/daily_gift_ui.h"

namespace menus_test {
namespace {

const std::string kLeft = kHome + "LeftDock/LeftHome";
const std::string kRight = kHome + "RightDock/RightHome";
const std::string kStore = "Canvas/HomeMenuUI/MainScreenUI/Store";

// What one screen size should produce. The left column has no scale field because the test expects
// it to stay at 1 at every size in the table.
struct Corrected {
    eng::Size screen;
    eng::Vec2 left, right;
    float rightScale, storeScale;
    eng::Vec2 store;
};

// The authored layout: the columns centred in their docks, the store unscaled at (0, 0).
constexpr eng::Vec2 kAuthored{0, 0};

// Opens the home once per size and compares the transforms with the table. At 1600x720, for
// example, the left column sits at (-28, 8), the right one at (100, 8) scaled by 0.85, and the
// store at (0, 10) with that same scale; at 1280x720 the store's 0.96 is the one value that
// differs from the authored layout. The test asks for no layout pass itself, since it reads the
// transforms' own values and not places in pixels.
TEST_F(GameScene, PhoneCorrectionsApplyAtTheirExactSizesOnly) {
    const Corrected cases[] = {
        {{1920, 1080}, {50, -48}, kAuthored, 1, 0.95f, kAuthored},
        {{1600, 720}, {-28, 8}, {100, 8}, 0.85f, 0.85f, {0, 10}},  // the second entry wins
        {{2160, 1080}, {10, -24}, {85, 0}, 0.9f, 0.9f, kAuthored},
        {{800, 480}, {69, -56}, {0, -12}, 0.95f, 1, kAuthored},
        {{1920, 1200}, kAuthored, kAuthored, 1, 1, kAuthored},  // not listed
        {{1080, 1920}, kAuthored, kAuthored, 1, 1, kAuthored},  // a listed size turned upright
        {{1280, 720}, kAuthored, kAuthored, 1, 0.96f, kAuthored},
    };
    for (const Corrected& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        open(c.screen);
        // Looks the object up by its path on every call, so no pointer is carried over from the
        // size opened before.
        auto rect = [&](const std::string& path) {
            return at(path)->getComponent<eng::RectTransform>();
        };
        EXPECT_EQ(rect(kLeft)->anchoredPosition, c.left);
        EXPECT_EQ(rect(kRight)->anchoredPosition, c.right);
        EXPECT_FLOAT_EQ(rect(kRight)->scale().x, c.rightScale);
        EXPECT_FLOAT_EQ(rect(kLeft)->scale().x, 1);
        EXPECT_FLOAT_EQ(rect(kStore)->scale().x, c.storeScale);
        EXPECT_EQ(rect(kStore)->anchoredPosition, c.store);
    }
}

// An upright rectangle in screen pixels with y growing downwards. Both tests below rely on x0 <=
// x1 and y0 <= y1, which onScreen takes care of.
struct Box {
    float x0, y0, x1, y1;
    // Edges count as inside, so a panel flush with the screen's border passes.
    bool inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    // The comparisons are strict, so boxes that only touch do not overlap: spans 0 to 10 and 10 to
    // 20 fail on 10 < 10.
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

/// Where a rectangle landed on the screen, in pixels.
Box onScreen(const eng::RectTransform& r) {
    // Maps two opposite corners and sorts them afterwards, because the transform may swap which
    // one is on top or on the left. Two corners are enough for moved, scaled or flipped
    // rectangles, but would not bound one turned by an odd angle.
    const eng::Vec2 a = r.toScreen().apply(r.rectMin()), b = r.toScreen().apply(r.rectMax());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

TEST_F(GameScene, HomePanelsStayOnTheScreenAndApartAtEveryShape) {
    const eng::Size sizes[] = {{1280, 720},  {1024, 768},  {1600, 720}, {1680, 720},
                               {2560, 1080}, {1920, 1080}, {800, 480},  {960, 720}};
    const std::string panels[] = {kLeft, kRight, kHome + "Coins", kHome + "Settings",
                                  kHome + "Logo"};
    for (const eng::Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        open(size);
        // Boxes are measured from resolved rectangles, so the layout is brought up to date for
        // this size before any of them is read.
        scene->system<eng::UISystem>()->layout();
        const Box screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
        std::vector<Box> boxes;
        for (const std::string& p : panels) {
            // Boxes are added in the order of panels, so an index into one names the other in the
            // messages below.
            boxes.push_back(onScreen(*at(p)->getComponent<eng::RectTransform>()));
            EXPECT_TRUE(boxes.back().inside(screen)) << p;
        }
        // Starting j at i + 1 compares each pair once, ten pairs for the five panels, and never a
        // panel with itself.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << panels[i] << " and " << panels[j];
        // Every button of the columns is whole on the screen.
        for (const std::string& column : {kLeft, kRight})
            for (eng::Object* b : at(column)->children())
                EXPECT_TRUE(onScreen(*b->getComponent<eng::RectTransform>()).inside(screen))
                    << b->path();
    }
}

TEST_F(GameScene, EveryTierOfTheLevelSelectPagesBothWaysAtEveryShape) {
    // The select is shown beside the home's left column: a tier arrow under it (as the
    // left arrows were at 16:9, 4:3 and 5:3) takes a finger to WHEEL or QUESTS instead, and
    // a player who paged right could never page back.
    const eng::Size sizes[] = {{1280, 720},  {1024, 768}, {1600, 720}, {2560, 1080},
                               {1920, 1080}, {800, 480},  {960, 720},  {2520, 1080}};
    for (const eng::Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        open(size);
        homeUI->Adventure();
        // Gives the level select a second of play to come up before its controller is looked for.
        seconds(1);
        auto* stars = menu->getComponentInChildren<StarController>();
        ASSERT_TRUE(stars);
        auto* ui = scene->system<eng::UISystem>();
        // The order must match the numbers showTier takes, since t picks both the tier to show and
        // the object whose arrows are looked up.
        const eng::Object* tiers[] = {stars->Beginner.get(), stars->Inter.get(),
                                      stars->Advan.get(), stars->Exper.get(), stars->Master.get()};
        for (int t = 0; t < 5; ++t) {
            stars->showTier(t);
            frames(1);
            // Showing another tier changes what a finger can reach, so a frame is run and the
            // layout refreshed before the hit test.
            ui->layout();
            for (const char* arrow : {"ButtonLeft", "ButtonRight"}) {
                SCOPED_TRACE(std::to_string(t) + " " + arrow);
                const eng::Object* o = tiers[t]->find(arrow);
                ASSERT_TRUE(o);
                const auto* r = o->getComponent<eng::RectTransform>();
                // The middle of the arrow in its own coordinates, carried to screen pixels: the
                // point where a finger would aim.
                const eng::Vec2 at = r->toScreen().apply((r->rectMin() + r->rectMax()) * 0.5f);
                const eng::Selectable* hit = ui->hit(at);
                // Compares identity, not just that something was hit: a control lying over the
                // arrow's middle would be returned in its place and fail here, with its path in
                // the message. The cast gives both sides the same pointer type.
                EXPECT_EQ(hit, static_cast<const eng::Selectable*>(o->getComponent<eng::Button>()))
                    << "a finger reaches " << (hit ? hit->object().path() : "nothing");
            }
        }
    }
}

// The gift popup has an inner object that is also called Daily. The close button hangs from the
// outer one, the coins and the gift panel from the inner one.
const std::string kDaily = "Canvas/HomeMenuUI/MainScreenUI/Daily";
const std::string kPanel = kDaily + "/Daily/DailyGift/";

// What one screen size should produce. For sizes that are not listed titleY and buttonY go unread,
// while columns and titleScale are checked for every row and so carry the authored values there.
struct DailyCase {
    eng::Size screen;
    bool listed;
    float titleY, buttonY;  // listed sizes: what the correction sets
    int columns;
    float titleScale;
};

TEST_F(GameScene, DailyGiftCorrectionsApplyAtTheirExactSizesOnly) {
    // Expected values for uncorrected parts are read from the template itself, so editing the
    // template does not break this test; only the corrections' own numbers are written out here.
    const eng::Object& authored = *content->templates->find("daily/panel");
    auto authoredRect = [&](const char* part) -> const eng::RectTransform& {
        return *authored.find(part)->getComponent<eng::RectTransform>();
    };
    const float authoredScale = authored.find("titleDailyGift")->transform().localScale().x;
    const int authoredColumns =
        authored.find("panelReward")->getComponent<eng::GridLayout>()->constraintCount;
    // At 2340x1080, for example, the title is expected at (-103, 420) with scale 0.4 and both
    // buttons at (0, 172), while the grid keeps its authored column count.
    const DailyCase cases[] = {
        {{2160, 1080}, true, 420, 183, 3, authoredScale},
        {{2960, 1440}, true, 420, 183, 3, authoredScale},
        {{2560, 1440}, true, 462, 234, authoredColumns, authoredScale},
        {{2340, 1080}, true, 420, 172, authoredColumns, 0.4f},
        {{1600, 720}, true, 407, 159, authoredColumns, 0.4f},
        {{1280, 720}, false, 0, 0, authoredColumns, authoredScale},
        {{1920, 1200}, false, 0, 0, authoredColumns, authoredScale},
        {{1080, 2160}, false, 0, 0, authoredColumns, authoredScale},  // a listed size upright
    };
    for (const DailyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        open(c.screen);
        auto rect = [&](const std::string& part) -> const eng::RectTransform& {
            return *at(kPanel + part)->getComponent<eng::RectTransform>();
        };
        const eng::RectTransform& title = rect("titleDailyGift");
        if (c.listed) {
            // The position only means something together with the anchors it is measured from, so
            // a listed size is checked for position, size and both anchors.
            EXPECT_EQ(title.anchoredPosition, (eng::Vec2{-103, c.titleY}));
            EXPECT_EQ(title.sizeDelta, (eng::Vec2{2086.8f, 237.4f}));
            EXPECT_EQ(title.anchorMin, (eng::Vec2{0.5f, 0.5f}));
            EXPECT_EQ(title.anchorMax, (eng::Vec2{0.5f, 0.5f}));
        } else {
            const eng::RectTransform& as = authoredRect("titleDailyGift");
            EXPECT_EQ(title.anchoredPosition, as.anchoredPosition);
            EXPECT_EQ(title.sizeDelta, as.sizeDelta);
            EXPECT_EQ(title.anchorMin, as.anchorMin);
            EXPECT_EQ(title.anchorMax, as.anchorMax);
        }
        EXPECT_FLOAT_EQ(title.scale().x, c.titleScale);
        // The claim button and its disabled twin take each other's place, so both must get the
        // same position and scale.
        for (const char* button : {"BtnClaim", "BtnHideClaim"}) {
            const eng::RectTransform& b = rect(button);
            EXPECT_EQ(b.anchoredPosition,
                      c.listed ? eng::Vec2(0, c.buttonY) : authoredRect(button).anchoredPosition)
                << button;
            EXPECT_FLOAT_EQ(b.scale().x,
                            c.listed ? 1.5f : authored.find(button)->transform().localScale().x)
                << button;
        }
        EXPECT_EQ(at(kPanel + "panelReward")->getComponent<eng::GridLayout>()->constraintCount,
                  c.columns);
    }
}

/// The ad banner's strip at the bottom of the screen (50 of 720 pixels high, at most 728 of
/// them wide, centred), which the claim button must stay above.
Box bannerStrip(eng::Size s) {
    // The strip scales with the screen's height. At 1280x720 k is 1 and it covers x 276 to 1004, y
    // 670 to 720; at 2160x1080 k is 1.5, giving x 534 to 1626, y 1005 to 1080. The width limit
    // only matters on screens hardly wider than they are high, or upright ones.
    const float k = s.h / 720.0f, w = std::min(static_cast<float>(s.w), 728 * k);
    return {(s.w - w) * 0.5f, s.h - 50 * k, (s.w + w) * 0.5f, static_cast<float>(s.h)};
}

TEST_F(GameScene, DailyGiftPanelStaysOnTheScreenAndApartAtEveryShape) {
    const eng::Size sizes[] = {{1280, 720}, {1600, 720},  {2160, 1080}, {2960, 1440}, {800, 480},
                               {1024, 768}, {2520, 1080}, {2340, 1080}, {2560, 1440}};
    // Each size is a first run, with today's gift still to claim.
    std::vector<std::unique_ptr<fixtures::TempFolder>> folders;
    for (const eng::Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        folders.push_back(std::make_unique<fixtures::TempFolder>());
        // Set before the scene opens, so that it starts from this empty folder and not from the
        // one where the previous size claimed its gift.
        ASSERT_TRUE(eng::setDataFolder(folders.back()->path()));
        open(size);
        ASSERT_TRUE(button(kHome + "LeftDock/LeftHome/Daily").click());
        frames(2);
        DailyGiftUI* daily = scene->findObjectOfType<DailyGiftUI>();
        ASSERT_TRUE(daily);
        // The claim button, then its disabled twin once today is claimed.
        for (const char* claim : {"BtnClaim", "BtnHideClaim"}) {
            SCOPED_TRACE(claim);
            // The order of the two names matters: the first pass measures the popup while the gift
            // is unclaimed, and the second claims it, which brings up the twin. Wrapping claim in
            // a string compares the text and not the pointers.
            if (std::string(claim) == "BtnHideClaim") {
                ASSERT_TRUE(daily->Claim());
                frames(1);
            }
            ASSERT_TRUE(shown(kPanel + claim));
            scene->system<eng::UISystem>()->layout();
            auto box = [&](const std::string& path) {
                return onScreen(*at(path)->getComponent<eng::RectTransform>());
            };
            const Box screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
            // From here button is a box and hides the fixture's button() that made the click
            // above.
            const Box button = box(kPanel + claim), title = box(kPanel + "titleDailyGift/Ribbon"),
                      status = box(kPanel + "Status"), coins = box(kDaily + "/Daily/Top/Coins"),
                      close = box(kDaily + "/Close");
            for (const Box& b : {box(kPanel + "Board"), button, title, status, coins, close})
                EXPECT_TRUE(b.inside(screen));
            EXPECT_FALSE(button.overlaps(bannerStrip(size)));
            EXPECT_FALSE(button.overlaps(status));
            EXPECT_FALSE(title.overlaps(status));
            EXPECT_FALSE(coins.overlaps(title));
            EXPECT_FALSE(coins.overlaps(close));
            const std::vector<eng::Object*> days = at(kPanel + "panelReward")->children();
            // Pins the number of day cells, so that the loop below cannot pass by finding none to
            // check.
            ASSERT_EQ(days.size(), 15u);
            for (eng::Object* day : days) {
                const Box cell = onScreen(*day->getComponent<eng::RectTransform>());
                EXPECT_TRUE(cell.inside(screen)) << day->name();
                EXPECT_FALSE(cell.overlaps(button)) << day->name();
                EXPECT_FALSE(cell.overlaps(status)) << day->name();
                EXPECT_FALSE(cell.overlaps(title)) << day->name();
            }
        }
    }
    // The scene is not a local of this test but folders is, so without the reset the folders would
    // be removed while the last scene still existed.
    scene.reset();  // before its data folder goes
}

}  // namespace
}  // namespace menus_test
