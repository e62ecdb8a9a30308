// A list shown a page at a time: only the current page's children are active, and the
// page stops at either end.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/paged_list.h"
#include "engine/ui/text.h"

namespace {

TEST(PagedList, ShowsOnePageAndStopsAtTheEnds) {
    eng::Scene scene;
    eng::Object& list = scene.createObject("List");
    for (int i = 0; i < 50; ++i) scene.createObject("Item" + std::to_string(i), &list);
    auto& pages = list.addComponent<eng::PagedList>();
    pages.perPage = 15;
    pages.label = &scene.createObject("Label").addComponent<eng::Text>();
    auto shownItems = [&] {
        std::vector<int> shown;
        for (size_t i = 0; i < list.children().size(); ++i)
            if (list.children()[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    };
    scene.frame(0.1f);
    EXPECT_EQ(pages.pages(), 4);
    EXPECT_EQ(shownItems().front(), 0);
    EXPECT_EQ(shownItems().size(), 15u);
    EXPECT_EQ(pages.label->text, "1 / 4");
    pages.Previous();
    EXPECT_EQ(pages.page, 0) << "no page before the first";
    for (int i = 0; i < 5; ++i) pages.Next();
    EXPECT_EQ(pages.page, 3) << "no page after the last";
    EXPECT_EQ(shownItems(), (std::vector<int>{45, 46, 47, 48, 49}));
    EXPECT_EQ(pages.label->text, "4 / 4");
    // A list that shrinks keeps a page that exists.
    const std::vector<eng::Object*> items = list.children();
    for (size_t i = 10; i < items.size(); ++i) scene.destroy(*items[i]);
    scene.frame(0.1f);  // destroyed at the end of this frame
    scene.frame(0.1f);
    EXPECT_EQ(pages.page, 0);
    EXPECT_EQ(shownItems().size(), 10u);
}

}  // namespace
