// What a destroy's own callbacks do to the objects it is destroying: a dying object moved
// to a live parent or to the top, a live object moved under a dying one, an object made
// under a dying one. Each would leave a killed object in the live scene (freed at the next
// compaction) or a live one under a killed one; the live scene stays whole.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/scene.h"

namespace {

struct OnGoing : eng::Component {
    ENG_COMPONENT(OnGoing)
  public:
    std::function<void(OnGoing&)> disable, destroy;
    int enables = 0, disables = 0;
    void onEnable() override { ++enables; }
    void onDisable() override {
        ++disables;
        if (disable) disable(*this);
    }
    void onDestroy() override {
        if (destroy) destroy(*this);
    }
};

TEST(DestroyCallbacks, LeaveNoKilledObjectInTheLiveScene) {
    struct Case {
        const char* name;
        // Set on the dying child's component; `live` is a live object beside the dying one.
        std::function<void(OnGoing&, eng::Object& live)> arm;
    } cases[] = {
        {"the child moves itself under a live object as it is disabled",
         [](OnGoing& c, eng::Object& live) {
             c.disable = [&live](OnGoing& self) { self.object().setParent(&live); };
         }},
        {"the child moves itself to the top as it is destroyed",
         [](OnGoing& c, eng::Object&) {
             c.destroy = [](OnGoing& self) { self.object().setParent(nullptr); };
         }},
        {"the child moves a live object under itself",
         [](OnGoing& c, eng::Object& live) {
             c.destroy = [&live](OnGoing& self) { live.setParent(&self.object()); };
         }},
        {"the child makes an object under itself",
         [](OnGoing& c, eng::Object&) {
             c.destroy = [](OnGoing& self) {
                 self.object().scene().createObject("late", &self.object()).addComponent<OnGoing>();
             };
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        eng::Scene scene;
        eng::Object& live = scene.createObject("live");
        eng::Object& dying = scene.createObject("dying");
        eng::Object& child = scene.createObject("child", &dying);
        OnGoing& c = child.addComponent<OnGoing>();
        k.arm(c, live);
        scene.destroy(dying);
        scene.frame(0.02f);  // the destroy runs, and the killed objects are freed
        scene.frame(0.02f);
        // Nothing killed is reachable from the live scene.
        ASSERT_EQ(scene.roots().size(), 1u);
        EXPECT_EQ(scene.roots()[0], &live);
        EXPECT_TRUE(live.alive());
        EXPECT_EQ(live.parent(), nullptr) << "the live object went under a dying one";
        EXPECT_TRUE(live.children().empty()) << "a dying object was kept in a live parent";
        EXPECT_EQ(scene.findPath("/dying/child"), nullptr);
    }
}

}  // namespace
