#pragma once
/// Particles: a burst when played and a steady rate while playing, each particle flying
/// from the object in a cone around its up direction, shrinking and fading from its start
/// to its end look over its lifetime. Simulated in world space on scaled time.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/scene/reflection.h"

namespace eng {

class ParticleSystem : public Drawable {
    ENG_COMPONENT(ParticleSystem)
  public:
    // The emitter.
    std::string sprite;  // empty: plain squares
    float duration = 1;  // seconds of emission per play
    bool looping = false;
    bool playOnAwake = true;
    int burst = 10;          // particles at the start of each play
    float rateOverTime = 0;  // particles per second while emitting
    float startLifetime = 0.6f;
    float startSpeed = 3;
    float speedVariation = 0.5f;           // fraction of the speed drawn at random
    float spreadAngle = 360;               // degrees of the cone around the object's up direction
    float startSize = 0.15f, endSize = 0;  // world units
    Color startColor = Color::white();
    Color endColor{255, 255, 255, 0};
    float gravity = 0;  // world units per second squared, downward
    int maxParticles = 200;

    void play();
    /// Stops emitting; the live particles run out.
    void stop();
    /// Removes every live particle.
    void clear();
    void emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void awake() override;
    void update() override;
    void draw(DrawContext& ctx) override;

    static void describe(TypeInfo<ParticleSystem>& t) {
        t.field("sprite", &ParticleSystem::sprite)
            .field("duration", &ParticleSystem::duration)
            .field("looping", &ParticleSystem::looping)
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("burst", &ParticleSystem::burst)
            .field("rateOverTime", &ParticleSystem::rateOverTime)
            .field("startLifetime", &ParticleSystem::startLifetime)
            .field("startSpeed", &ParticleSystem::startSpeed)
            .field("speedVariation", &ParticleSystem::speedVariation)
            .field("spreadAngle", &ParticleSystem::spreadAngle)
            .field("startSize", &ParticleSystem::startSize)
            .field("endSize", &ParticleSystem::endSize)
            .field("startColor", &ParticleSystem::startColor)
            .field("endColor", &ParticleSystem::endColor)
            .field("gravity", &ParticleSystem::gravity)
            .field("maxParticles", &ParticleSystem::maxParticles)
            .field("sortingOrder", &ParticleSystem::sortingOrder);
    }

  private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1;
    };
    float random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0, owed_ = 0;
    // Particles draw from their own source so that effects never change the game's rolls.
    uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace eng
