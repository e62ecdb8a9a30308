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

TEST(Lookup, PlacementStampMovesWithAnyChangeAtOrAboveOnceReadOrWatched) {
    using O = eng::Object;
    struct Change {
        const char* what;
        void (*apply)(O& top, O& mid, O& leaf, O& other);
        bool moves;
    } changes[] = {
        {"nothing", [](O&, O&, O&, O&) {}, false},
        {"another tree",
         [](O&, O&, O&, O& x) {
             x.transform().setLocalPosition({1, 0, 0});
         },
         false},
        {"its own position",
         [](O&, O&, O& l, O&) {
             l.transform().setLocalPosition({0, 2, 0});
         },
         true},
        {"the top's turn",
         [](O& t, O&, O&, O&) {
             t.transform().setLocalEulerAngles({0, 0, 30});
         },
         true},
        {"the top's turn after the middle was read",
         [](O& t, O& m, O&, O&) {
             m.transform().localToWorld();
             t.transform().setLocalEulerAngles({0, 0, 30});
         },
         true},
        {"the middle twice",
         [](O&, O& m, O&, O&) {
             m.transform().setLocalScale({2, 2, 1});
             m.transform().setLocalScale({3, 3, 1});
         },
         true},
        {"a new parent", [](O&, O& m, O&, O& x) { m.setParent(&x); }, true},
    };
    // The stamp taken from an up-to-date placement, or watched while the whole chain is
    // stale (no change above could then pass a stale transform to reach the leaf).
    for (const bool watched : {false, true})
        for (const Change& c : changes) {
            eng::Scene scene;
            auto& top = scene.createObject("top");
            auto& mid = scene.createObject("mid", &top);
            auto& leaf = scene.createObject("leaf", &mid);
            auto& elsewhere = scene.createObject("elsewhere");
            leaf.transform().localToWorld();
            if (watched) top.transform().setLocalPosition({0, 1, 0});
            const uint32_t before =
                watched ? leaf.transform().watchPlacement() : leaf.transform().placementStamp();
            c.apply(top, mid, leaf, elsewhere);
            EXPECT_EQ(leaf.transform().placementStamp() != before, c.moves)
                << c.what << (watched ? ", watched" : ", read");
        }
}

}  // namespace
