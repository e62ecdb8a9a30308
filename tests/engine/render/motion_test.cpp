// Animator flags tween and come back; the follow camera chases its group and shakes.
#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/templates.h"

namespace {

// Advances the scene in steps of 1/60 second. Adding 0.5 before the cast rounds to the nearest
// frame count, so 0.25 seconds gives 15 frames and 0.3 gives 18 even if the float product falls
// slightly short.
void run(eng::Scene& s, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) s.frame(1.0f / 60);
}

TEST(Animator, FlagsTweenToTheirValueAndBack) {
    eng::TypeRegistry types;
    types.add<eng::Animator>().add<eng::SpriteRenderer>();
    eng::TemplateLibrary lib(types);
    // The flags list only their "on" values. The value to return to has to come from the object
    // itself, here position (1, 2, 0) and opaque white.
    lib.loadText("panel", R"({"name": "Panel", "position": [1, 2, 0], "components": [
        {"type": "SpriteRenderer", "color": [255, 255, 255, 1]},
        {"type": "Animator", "flags": [
          {"name": "open", "property": "position", "on": [5, 2, 0], "duration": 0.5},
          {"name": "hurt", "property": "color", "on": [255, 0, 0, 0.5], "duration": 0.1}]}]})",
                 "panel.json");
    eng::Scene scene;
    auto& o = scene.instantiate(*lib.find("panel"));
    auto* anim = o.getComponent<eng::Animator>();
    auto* sprite = o.getComponent<eng::SpriteRenderer>();
    scene.frame(1.0f / 60);
    EXPECT_FALSE(anim->getBool("open"));

    anim->setBool("open", true);
    EXPECT_TRUE(anim->getBool("open"));
    // Fifteen frames are half of the 0.5 second tween from x = 1 to x = 5. The wide bounds accept
    // an eased curve as well as a straight one, but not a jump to either end.
    run(scene, 0.25f);
    const float mid = o.transform().localPosition().x;
    EXPECT_GT(mid, 1.5f);
    EXPECT_LT(mid, 4.5f);
    // Together with the 15 frames before, these 18 make 0.55 seconds, just past the end of the
    // tween, so the exact target is expected.
    run(scene, 0.3f);
    EXPECT_EQ(o.transform().localPosition(), (eng::Vec3{5, 2, 0}));
    anim->setBool("open", false);
    run(scene, 0.6f);
    EXPECT_EQ(o.transform().localPosition(), (eng::Vec3{1, 2, 0})) << "back where it started";

    anim->setBool("hurt", true);
    run(scene, 0.2f);
    EXPECT_EQ(sprite->color, (eng::Color{255, 0, 0, 0.5f}));
    anim->setBool("hurt", false);
    run(scene, 0.2f);
    EXPECT_EQ(sprite->color, eng::Color::white());
    anim->setBool("unknown", true);
    EXPECT_TRUE(anim->getBool("unknown")) << "a flag without a tween still holds its value";
}

TEST(FollowCamera, ChasesTheWeightedCentreAndShakesOnlyWithGain) {
    eng::Scene scene;
    auto& camObj = scene.createObject("Main");
    camObj.setTag("MainCamera");
    camObj.transform().setLocalPosition({0, 0, -10});
    camObj.addComponent<eng::Camera>();
    auto& a = scene.createObject("A");
    a.transform().setLocalPosition({4, 0, 0});
    auto& b = scene.createObject("B");
    b.transform().setLocalPosition({10, 3, 0});
    auto& rig = scene.createObject("Follow");
    auto& follow = rig.addComponent<eng::FollowCamera>();
    auto& noise = rig.addComponent<eng::CameraNoise>();
    // The weights pull the centre towards A: x is 6 as worked out below, and y is (0 * 2 + 3 * 1)
    // / 3 = 1.
    follow.addMember(a, 2);
    follow.addMember(b, 1);
    follow.smoothing = 0.2f;

    // Three frames are enough to see movement but too few to arrive at 6.
    run(scene, 0.05f);
    const eng::Vec3 early = camObj.transform().position();
    EXPECT_GT(early.x, 0.0f);
    EXPECT_LT(early.x, 5.0f) << "smoothed, not a jump";
    run(scene, 3);
    eng::Vec3 p = camObj.transform().position();
    EXPECT_NEAR(p.x, 6, 1e-3);  // (4 * 2 + 10) / 3
    EXPECT_NEAR(p.y, 1, 1e-3);
    EXPECT_EQ(p.z, -10) << "depth kept";

    noise.amplitudeGain = 1.2f;
    noise.frequencyGain = 2;
    // The largest offset over a second is kept, since a shake may pass close to its centre in a
    // single frame.
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        scene.frame(1.0f / 60);
        most = std::max(most, eng::distance(camObj.transform().position().xy(), {6, 1}));
    }
    EXPECT_GT(most, 0.05f);
    EXPECT_LT(most, 0.5f) << "a shake, not a jump";
    noise.amplitudeGain = 0;
    run(scene, 0.1f);
    p = camObj.transform().position();
    EXPECT_NEAR(p.x, 6, 1e-3) << "still again";

    // With B left out only A counts, so the centre is A's own x of 4 whatever its weight.
    b.setActive(false);
    run(scene, 3);
    EXPECT_NEAR(camObj.transform().position().x, 4, 1e-3) << "an inactive target is left out";
    rig.setActive(false);
    // The target moves away while the rig is inactive, so a camera that still followed would leave
    // x = 4 within this second.
    a.transform().setLocalPosition({-5, 0, 0});
    run(scene, 1);
    EXPECT_NEAR(camObj.transform().position().x, 4, 1e-3) << "a hidden follow camera leaves it";
}

}  // namespace
