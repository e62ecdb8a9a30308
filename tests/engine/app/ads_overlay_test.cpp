// The simulated ads as drawn in a window: the banner strip, and the video overlay whose
// skip button skips it and keeps the press from the interface below.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/platform/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

TEST(AdsOverlay, BannerAndSkippableVideo) {
    eng::App app;
    const char* args[] = {"rb", "--headless", "--screenshot", "/tmp/unused.png"};
    ASSERT_EQ(app.parse(4, args), -1);
    eng::Presentation& p = eng::installPresentation(app);
    // Constructing the object also makes it the shared instance, as the next line checks, which
    // lets the presentation find it without being handed it.
    eng::Ads ads(eng::Ads::Mode::Window);
    ASSERT_EQ(eng::Ads::instance(), &ads);

    // A full-screen button under everything.
    auto& canvas = app.scene().createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto& b = app.scene().createObject("Under", &canvas);
    auto& r = b.addComponent<eng::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the button over the whole canvas. Its
    // plain blue then marks each pixel that no ad covers.
    r.anchorMin = {0, 0}, r.anchorMax = {1, 1}, r.sizeDelta = {0, 0};
    b.addComponent<eng::Image>().color = {0, 0, 255, 1};
    auto& button = b.addComponent<eng::Button>();

    std::vector<uint8_t> px;
    eng::Size size;
    // Captures a new picture on each call, so it shows the state at that moment. Rows count from
    // the top with four bytes a pixel: in a picture 1280 wide, (640, 300) starts at byte (300 *
    // 1280 + 640) * 4 = 1538560.
    auto pixel = [&](int x, int y) {
        EXPECT_TRUE(p.render->capture(px, size));
        const uint8_t* q = &px[(static_cast<size_t>(y) * size.w + x) * 4];
        return std::array<int, 3>{q[0], q[1], q[2]};
    };
    EXPECT_EQ(pixel(640, 700), (std::array<int, 3>{0, 0, 255}));
    ads.showBanner();
    EXPECT_GT(pixel(640, 700)[1], 200) << "the banner strip along the bottom";
    EXPECT_EQ(pixel(640, 300), (std::array<int, 3>{0, 0, 255}));
    p.input->pointerDown(1, {640, 700});  // on the banner
    p.input->pointerUp(1, {640, 700});
    p.input->pointerDown(1, {640, 300});  // above it
    p.input->pointerUp(1, {640, 300});
    app.scene().frame(1.0f / 60);
    EXPECT_EQ(button.clicks(), 1) << "the banner takes the presses on its strip";

    // Both start at the opposite of what is expected, so the final checks can pass only if the
    // callback ran and reported false.
    bool watched = true, called = false;
    ads.showRewardedVideo([&](bool w) { watched = w, called = true; });
    ads.update(0.1f);
    ASSERT_TRUE(ads.videoPlaying());
    EXPECT_LT(pixel(640, 300)[2], 60) << "the overlay covers the screen";

    p.input->pointerDown(1, {200, 400});  // outside the skip button: swallowed
    p.input->pointerUp(1, {200, 400});
    app.scene().frame(1.0f / 60);
    EXPECT_FALSE(ads.skipRequested());
    EXPECT_EQ(button.clicks(), 1) << "nothing below the overlay is pressed";
    // A key is a second way to work the button, so the overlay has to hold it back as well as the
    // pointer.
    button.binding = "pause";
    p.input->press("pause");
    app.scene().frame(1.0f / 60);
    EXPECT_EQ(button.clicks(), 1) << "nor worked by its key";

    p.input->pointerDown(2, {1280 - 80, 50});  // on the skip button, top right
    p.input->pointerUp(2, {1280 - 80, 50});
    app.scene().frame(1.0f / 60);
    EXPECT_TRUE(ads.skipRequested());
    // The press has only recorded the request; these updates let the ads end the video and report
    // the result.
    ads.update(0.1f);
    ads.update(0.1f);
    EXPECT_TRUE(called);
    EXPECT_FALSE(watched) << "a skipped video is not watched";
    EXPECT_EQ(pixel(640, 300), (std::array<int, 3>{0, 0, 255}));
}

}  // namespace
