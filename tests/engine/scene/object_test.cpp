/*
 * Small scenes check when refs to destroyed objects and components go empty, what the look-ups
 * find, and how a child's world placement follows from its parents. Destruction is only requested
 * by destroy and carried out within a later frame, so the tests look at refs after running
 * scene.frame. Each test builds its own scene, and nothing is shared between them but the empty
 * Marker type.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace {

struct Marker : eng::Component {
    ENG_COMPONENT(Marker)
};

TEST(Refs, EmptyAfterDestroyAtEndOfFrame) {
    eng::Scene scene;
    auto& o = scene.createObject("o");
    auto& m = o.addComponent<Marker>();
    eng::Ref<eng::Object> ro(o);
    eng::Ref<Marker> rm(m);
    // A copy made before the destroy must go empty too, so refs follow the target and not one
    // another.
    eng::Ref<Marker> copy = rm;
    scene.destroy(o);
    EXPECT_TRUE(ro);  // deferred
    EXPECT_TRUE(o.destroyRequested());
    // From here on only the refs are asked; o and m may no longer refer to living objects.
    scene.frame(0.02f);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rm);
    EXPECT_FALSE(copy);
    EXPECT_EQ(rm.get(), nullptr);
}

TEST(Refs, DestroyingOneComponentLeavesTheObject) {
    eng::Scene scene;
    auto& o = scene.createObject("o");
    eng::Ref<Marker> rm(o.addComponent<Marker>());
    // Given a component instead of an object, destroy takes only that component, so the object
    // count stays 1.
    scene.destroy(*rm);
    scene.frame(0.02f);
    EXPECT_FALSE(rm);
    EXPECT_EQ(o.getComponent<Marker>(), nullptr);
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST(Refs, DelayedDestroy) {
    eng::Scene scene;
    eng::Ref<eng::Object> r(scene.createObject("o"));
    scene.destroy(*r, 0.5f);
    // 29 frames come to about 0.483 s, just short of the delay; the thirtieth reaches 0.5 s.
    for (int i = 0; i < 29; ++i) scene.frame(1.0f / 60);
    EXPECT_TRUE(r);
    scene.frame(1.0f / 60);
    EXPECT_FALSE(r);
}

TEST(Finding, InParentInChildrenWithTagAndPath) {
    eng::Scene scene;
    auto& root = scene.createObject("Root");
    auto& a = scene.createObject("A", &root);
    auto& b = scene.createObject("B", &a);
    auto& m1 = root.addComponent<Marker>();
    auto& m2 = b.addComponent<Marker>();
    b.setTag("enemy");
    // The search upwards begins at the object itself, so B finds its own marker. A has none and
    // gets the one on Root.
    EXPECT_EQ(b.getComponentInParent<Marker>(), &m2);
    EXPECT_EQ(a.getComponentInParent<Marker>(), &m1);
    EXPECT_EQ(root.getComponentsInChildren<Marker>(), (std::vector<Marker*>{&m1, &m2}));
    EXPECT_EQ(scene.findWithTag("enemy"), &b);
    EXPECT_EQ(scene.findPath("/Root/A/B"), &b);
    EXPECT_EQ(root.find("A/B"), &b);
    EXPECT_EQ(b.path(), "/Root/A/B");
    // Hides B as well, though only A is turned off. The searches then skip B's marker unless
    // inactive objects are asked for, leaving one of the two.
    a.setActive(false);
    EXPECT_EQ(scene.findWithTag("enemy"), nullptr);
    EXPECT_EQ(scene.findWithTag("enemy", true), &b);
    EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.getComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(scene.findObjectsOfType<Marker>().size(), 1u);
}

TEST(Transforms, ComposeThroughParentsAndMirror) {
    eng::Scene scene;
    auto& p = scene.createObject("p");
    auto& c = scene.createObject("c", &p);
    p.transform().setLocal({1, 0, 0}, {0, 0, 90}, {2, 2, 1});
    c.transform().setLocalPosition({1, 0, 0});
    // The local (1, 0) is scaled by 2 to (2, 0), turned by 90° to (0, 2) and moved by the parent's
    // (1, 0) to (1, 2).
    EXPECT_NEAR(c.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(c.transform().position().y, 2, 1e-5);
    EXPECT_NEAR(c.transform().angle(), 90, 1e-4);

    // 180° about y mirrors: local +x points to world −x.
    p.transform().setLocal({0, 0, 0}, {0, 180, 0}, {1, 1, 1});
    EXPECT_NEAR(c.transform().position().x, -1, 1e-5);
    EXPECT_TRUE(c.transform().mirrored());

    // The parent still mirrors, so world (3, 4) has to be stored as local (-3, 4) to read back
    // unchanged.
    c.transform().setPosition({3, 4, 0});
    EXPECT_NEAR(c.transform().position().x, 3, 1e-5);
    EXPECT_NEAR(c.transform().position().y, 4, 1e-5);
    c.transform().setAngle(30);
    EXPECT_NEAR(c.transform().angle(), 30, 1e-3);

    // Reparenting keeps the world placement.
    auto& q = scene.createObject("q");
    q.transform().setLocal({10, 0, 0}, {0, 0, 45}, {1, 1, 1});
    c.setParent(&q);
    EXPECT_NEAR(c.transform().position().x, 3, 1e-4);
    EXPECT_NEAR(c.transform().position().y, 4, 1e-4);
    EXPECT_NEAR(c.transform().angle(), 30, 1e-3);
}

}  // namespace
