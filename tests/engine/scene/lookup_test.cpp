// Component look-ups answer as dynamic_cast does though they remember each type's answer,
// and the placement stamp moves whenever the world placement may have changed.
#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

struct Shape : eng::Component {
    ENG_COMPONENT(Shape)
};
struct Round : Shape {
    ENG_COMPONENT(Round)
};
struct Square final : Shape {
    ENG_COMPONENT(Square)
};
struct Other : eng::Component {
    ENG_COMPONENT(Other)
};

TEST(Lookup, TypesAndTheirBasesAreFoundInOrderWhateverWasAskedBefore) {
    eng::Scene scene;
    auto& o = scene.createObject("o");
    auto& other = o.addComponent<Other>();
    auto& round = o.addComponent<Round>();
    auto& square = o.addComponent<Square>();
    auto& child = scene.createObject("child", &o);
    auto& deep = child.addComponent<Round>();
    // Asked in turns, so that each answer is remembered before the next kind is asked.
    for (int round2 = 0; round2 < 2; ++round2) {
        EXPECT_EQ(o.getComponent<Shape>(), &round);
        EXPECT_EQ(o.getComponent<Round>(), &round);
        EXPECT_EQ(o.getComponent<Square>(), &square);
        EXPECT_EQ(o.getComponent<Other>(), &other);
        EXPECT_EQ(child.getComponent<Square>(), nullptr);
        EXPECT_EQ(o.getComponents<Shape>(), (std::vector<Shape*>{&round, &square}));
        EXPECT_EQ(o.getComponentsInChildren<Round>(), (std::vector<Round*>{&round, &deep}));
        EXPECT_EQ(scene.findObjectsOfType<Shape>().size(), 3u);
        EXPECT_EQ(child.getComponentInParent<Other>(), &other);
        EXPECT_EQ(o.getComponents<eng::Component>().size(), 3u) << "every component is one";
    }
}

TEST(Lookup, PlacementStampMovesWithAnyChangeAtOrAboveOnceRead) {
    eng::Scene scene;
    auto& top = scene.createObject("top");
    auto& mid = scene.createObject("mid", &top);
    auto& leaf = scene.createObject("leaf", &mid);
    auto& elsewhere = scene.createObject("elsewhere");
    struct Change {
        const char* what;
        void (*apply)(eng::Object& top, eng::Object& mid, eng::Object& leaf, eng::Object& other);
        bool moves;
    } changes[] = {
        {"nothing", [](eng::Object&, eng::Object&, eng::Object&, eng::Object&) {}, false},
        {"another tree",
         [](eng::Object&, eng::Object&, eng::Object&, eng::Object& x) {
             x.transform().setLocalPosition({1, 0, 0});
         },
         false},
        {"its own position",
         [](eng::Object&, eng::Object&, eng::Object& l, eng::Object&) {
             l.transform().setLocalPosition({0, 2, 0});
         },
         true},
        {"the top's turn",
         [](eng::Object& t, eng::Object&, eng::Object&, eng::Object&) {
             t.transform().setLocalEulerAngles({0, 0, 30});
         },
         true},
        {"the middle twice",
         [](eng::Object&, eng::Object& m, eng::Object&, eng::Object&) {
             m.transform().setLocalScale({2, 2, 1});
             m.transform().setLocalScale({3, 3, 1});
         },
         true},
        {"a new parent",
         [](eng::Object&, eng::Object& m, eng::Object&, eng::Object& x) { m.setParent(&x); }, true},
    };
    for (const Change& c : changes) {
        leaf.transform().localToWorld();
        const uint32_t before = leaf.transform().placementStamp();
        c.apply(top, mid, leaf, elsewhere);
        EXPECT_EQ(leaf.transform().placementStamp() != before, c.moves) << c.what;
    }
}

}  // namespace
