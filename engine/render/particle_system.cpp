/*
 * Emits short-lived particles, moves them under gravity and draws them as squares that blend in
 * size and colour over their life. play() restarts the clock and fires the burst; update() then
 * emits at the steady rate, ages and moves the particles and removes expired ones. Particles are
 * stored in world space, so those already emitted do not follow the object.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"

namespace eng {

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    emit(burst);
}

// Ends emission only; live particles keep moving until their life runs out, unlike with clear().
void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    const Vec2 origin = transform().position().xy();
    const float base = std::atan2(transform().up().y, transform().up().x);
    const float spread = std::clamp(spreadAngle, 0.0f, 360.0f) * kDegToRad;
    // Particles beyond the limit are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // The spread is centred on the object's up direction: 90 degrees means up to 45 to either
        // side.
        const float a = base + (random01() - 0.5f) * spread;
        // Variation only slows particles: speed 10 with variation 0.2 gives 8 to 10.
        const float speed = startSpeed * (1 - speedVariation * random01());
        // The minimum life keeps the division by `life` in draw() away from zero.
        particles_.push_back(
            {origin, Vec2{std::cos(a), std::sin(a)} * speed, 0, std::max(0.01f, startLifetime)});
    }
}

void ParticleSystem::update() {
    const float dt = scene().time().deltaTime;
    if (playing_) {
        elapsed_ += dt;
        owed_ += rateOverTime * dt;
        // The fraction is carried over, so low rates still emit. At 10 per second and 0.016 s
        // frames, 0.16 is owed per frame; the seventh reaches 1.12, emits one and keeps 0.12.
        const int n = static_cast<int>(owed_);
        owed_ -= static_cast<float>(n);
        emit(n);
        if (elapsed_ >= duration) {
            if (looping) {
                elapsed_ = 0;
                emit(burst);
            } else {
                playing_ = false;
            }
        }
    }
    // Runs even when not playing, so particles left after the end still finish. Those emitted
    // above are also advanced by this frame's time.
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleSystem::draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const SpriteInfo* s = sprite.empty() ? nullptr : &ctx.textures.sprite(sprite);
    const TextureId tex = s ? s->texture : 0;
    const float k = ctx.view.pixelsPerUnit();
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // Sizes are world units across: 0.5 at 100 pixels per unit gives a half side of 25 pixels.
        const float half = lerp(startSize, endSize, t) * k * 0.5f;
        if (half <= 0) continue;
        const Color c{lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t),
                      lerp(startColor.b, endColor.b, t), lerp(startColor.a, endColor.a, t)};
        const Vec2 m = ctx.view.toScreen(p.position);
        const Vec2 corners[4] = {{m.x - half, m.y - half},
                                 {m.x + half, m.y - half},
                                 {m.x + half, m.y + half},
                                 {m.x - half, m.y + half}};
        ctx.painter.quad(tex, corners, uvs, c);
    }
}

}  // namespace eng
