/*
 * Sets up a scene in which fighter code can be driven frame by frame and its effects read back.
 * SetUp creates the physics, the sound and the referee first, because fighter() hands the referee
 * to each new PlayerManager and its clip names must already be known. Tests then build fighters
 * and tagged colliders, advance time with run(), and look at two records: the messages that
 * reached the fighter's root and the clips that the null audio device noted. The scene owns what
 * the helpers create, so the pointers and references they give out are valid only while those
 * objects live.
 */
#pragma once
// A small battle built by code: physics without gravity, the null audio device, a sound
// manager, a referee and a two-limb player fighter whose root also records every
// message its limbs send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "fighters/animation_controller.h"
#include "fighters/player_manager.h"
#include "fighters/system_damage.h"

namespace fightertest {

constexpr float kStep = 0.02f;  // one frame, one physics step

/// Keeps the messages that reach the fighter's root, "Damage:2" or "sumHit".
struct MessageLog : eng::Component {
    ENG_COMPONENT(MessageLog)
  public:
    // Entries stand in the order of arrival and pile up until a test clears them.
    std::vector<std::string> got;
    // Builds "name:value" with the shortest form of the number, so that tests can compare whole
    // strings.
    void note(const char* m, float v) {
        std::string s = std::string(m) + ":" + std::to_string(v);
        // std::to_string writes six decimals: 2 becomes "Damage:2.000000" and is cut to
        // "Damage:2.", after which the point goes too. For 10 the cut stops at the point, so the
        // zero of the ten survives, and 1.5 stays "1.5".
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        got.push_back(s);
    }
    void Damage(float v) { note("Damage", v); }
    void DamageBySkill(float v) { note("DamageBySkill", v); }
    void DamageBase(float v) { note("DamageBase", v); }
    void DamageTrap(float v) { note("DamageTrap", v); }
    void sumHit() { got.emplace_back("sumHit"); }
    void sumHitHead() { got.emplace_back("sumHitHead"); }
    void offAudio() { got.emplace_back("offAudio"); }
    // Messages are sent by name, so each string here must match the one the sender uses.
    static void describe(eng::TypeInfo<MessageLog>& t) {
        t.message("Damage", &MessageLog::Damage)
            .message("DamageBySkill", &MessageLog::DamageBySkill)
            .message("DamageBase", &MessageLog::DamageBase)
            .message("DamageTrap", &MessageLog::DamageTrap)
            .message("sumHit", &MessageLog::sumHit)
            .message("sumHitHead", &MessageLog::sumHitHead)
            .message("offAudio", &MessageLog::offAudio);
    }
};

class Battle : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the random choices the same in each run of a test.
        eng::random().setSeed(3);
        world = &scene.addSystem<eng::PhysicsWorld>(scene);
        // Without gravity, a body's velocity comes from hits and joints alone, which lets tests
        // compare it with exact numbers.
        world->setGravity({0, 0});
        sound = &scene.addSystem<eng::AudioSystem>(scene, std::make_unique<eng::NullAudioDevice>(),
                                                   std::filesystem::temp_directory_path());
        eng::AudioClip tone;
        tone.samples.assign(eng::kMixRate, 0.1f);
        auto& audioObject = scene.createObject("AudioManager");
        // The object stays inactive while its sound list is filled and is switched on afterwards,
        // so that Audio comes alive with the full list.
        audioObject.setActive(false);
        audio = &audioObject.addComponent<Audio>();
        for (const char* n :
             {"punch", "punch2", "hurt2", "heal", "protect", "freeze", "power", "limb"}) {
            tone.name = n;
            sound->clips().add(n, tone);
            Sound s;
            // Sound name and clip name are the same, so what a fighter asks for is also what
            // clipsPlayed() returns.
            s.name = n;
            s.clip = n;
            audio->sounds.push_back(s);
        }
        audioObject.setActive(true);
        referee = &scene.createObject("SystemDamage").addComponent<SystemDamage>();
    }

    // The parent needs its Rigidbody2D before this call, because the hinge is connected to it. The
    // position is a world position: fighter() adds its own place to the offset.
    eng::Object& limb(eng::Object& parent, const char* name, eng::Vec2 at) {
        auto& o = scene.createObject(name, &parent);
        o.setTag("player");
        o.transform().setPosition({at.x, at.y, 0});
        o.addComponent<eng::Rigidbody2D>();
        o.addComponent<eng::BoxCollider2D>();
        auto& j = o.addComponent<eng::HingeJoint2D>();
        j.setConnectedBody(parent.getComponent<eng::Rigidbody2D>());
        // Limits start switched on, so a test can see a hit limb go limp when they are switched
        // off.
        j.setUseLimits(true);
        o.addComponent<eng::SpriteRenderer>();
        o.addComponent<eng::Animator>();
        o.addComponent<AnimationController>().nameSound = "limb";
        return o;
    }

    /// The player fighter at `at`; limbs "Head" and "Chest" sit above it unless left out.
    PlayerManager& fighter(eng::Vec2 at = {0, 0}, bool withLimbs = true) {
        auto& root = scene.createObject("Player");
        root.setTag("player");
        root.transform().setPosition({at.x, at.y, 0});
        root.addComponent<eng::Rigidbody2D>();
        root.addComponent<eng::CircleCollider2D>();
        auto& pm = root.addComponent<PlayerManager>();
        pm.systemDamage = referee;
        pm.nameSoundPunch = "punch";
        pm.nameSoundPunch2 = "punch2";
        pm.nameSoundHeal = "heal";
        pm.nameSoundProtect = "protect";
        pm.nameSoundFrezze = "freeze";
        pm.nameSoundPower = "power";
        // This points to the log of the fighter made last. A second call to fighter() redirects
        // it, and destroying that fighter leaves it dangling.
        messages = &root.addComponent<MessageLog>();
        // The limbs sit 5 and 6 units above the root, so a collider placed at the root touches the
        // root alone.
        if (withLimbs) {
            limb(root, "Head", {at.x, at.y + 6});
            limb(root, "Chest", {at.x, at.y + 5});
        }
        return pm;
    }

    /// A static collider carrying a side's tag.
    eng::BoxCollider2D& thing(const char* tagName, eng::Vec2 at, bool trigger = true) {
        auto& o = scene.createObject(tagName);
        o.setTag(tagName);
        o.transform().setPosition({at.x, at.y, 0});
        auto& c = o.addComponent<eng::BoxCollider2D>();
        c.setIsTrigger(trigger);
        return c;
    }

    // Adding 0.5 rounds to the nearest number of frames, so 0.5 s gives 25 frames even if the
    // division ends slightly below 25.
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i)
            scene.frame(kStep);
    }
    // Lists the clip names in the order they were played since the last forgetPlays().
    std::vector<std::string> clipsPlayed() {
        std::vector<std::string> out;
        for (const auto& r : sound->nullDevice()->records()) out.push_back(r.clip);
        return out;
    }
    void forgetPlays() { sound->nullDevice()->clearRecords(); }

    eng::Scene scene;
    eng::PhysicsWorld* world = nullptr;
    eng::AudioSystem* sound = nullptr;
    Audio* audio = nullptr;
    SystemDamage* referee = nullptr;
    MessageLog* messages = nullptr;
};

}  // namespace fightertest
