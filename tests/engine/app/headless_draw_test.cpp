// Headless, nothing is drawn unless a screenshot will look at it.
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "engine/app/presentation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace {

TEST(HeadlessDraw, NoScreenshotNoDrawing) {
    eng::App app;
    const char* args[] = {"rb", "--headless", "--frames", "5"};
    ASSERT_EQ(app.parse(4, args), -1);
    eng::Presentation& p = eng::installPresentation(app);
    eng::Object& canvas = app.scene().createObject("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::Object& box = app.scene().createObject("Box", &canvas);
    box.addComponent<eng::RectTransform>();
    box.addComponent<eng::Image>();
    ASSERT_EQ(app.run(), 0);
    EXPECT_EQ(app.scene().time().frameCount, 5u);
    EXPECT_EQ(p.renderer->stats().drawCalls, 0u);
    EXPECT_EQ(p.renderer->stats().frames, 0u);
    // The interface is still laid out for the game and for scripts.
    EXPECT_EQ(p.ui->elementCount(), 1);
}

}  // namespace
