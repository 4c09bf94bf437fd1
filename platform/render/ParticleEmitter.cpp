#include "platform/render/ParticleEmitter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace rw {

namespace {
std::uint32_t nextSeed() {
    // Emitters made in the same order get the same streams, so runs repeat.
    static std::atomic<std::uint32_t> counter{0x9e3779b9u};
    return counter += 0x6d2b79f5u;
}
} // namespace

float ParticleEmitter::random01() {
    if (rng_ == 0) rng_ = nextSeed() | 1u;
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xffffffu) / static_cast<float>(0xffffff);
}

void ParticleEmitter::onEnable() {
    if (playOnEnable) play();
}

void ParticleEmitter::onDisable() {
    playing_ = false;
    particles_.clear();
}

void ParticleEmitter::play() {
    playing_ = true;
    playTime_ = 0.f;
    emitDebt_ = 0.f;
    // The burst leaves at the next step, so settings made right after the emitter was switched on
    // (a recipe configuring it) still shape it.
    burstPending_ = true;
}

void ParticleEmitter::stop(bool clear) {
    playing_ = false;
    burstPending_ = false;
    if (clear) particles_.clear();
}

bool ParticleEmitter::isEmitting() const { return playing_ && (looping || playTime_ < duration); }

void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) spawnOne();
}

void ParticleEmitter::spawnOne() {
    Particle p;
    const float spread = glm::radians(std::clamp(spreadDegrees, 0.f, 180.f));
    // A direction inside the cone: uniform over the cap's area.
    const float cosA = 1.f - random01() * (1.f - std::cos(spread));
    const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
    const float phi = random01() * glm::two_pi<float>();
    glm::vec3 axis = glm::length(direction) > 0.f ? glm::normalize(direction) : glm::vec3(0.f, 1.f, 0.f);
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    glm::vec3 dir = axis * cosA + (u * std::cos(phi) + v * std::sin(phi)) * sinA;
    const float s = speed * (1.f + (random01() * 2.f - 1.f) * speedJitter);
    glm::vec3 offset(0.f);
    if (emitRadius > 0.f) {
        offset = glm::vec3(random01() * 2.f - 1.f, random01() * 2.f - 1.f, random01() * 2.f - 1.f) * emitRadius;
    }
    p.lifetime = std::max(0.01f, lifetime * (1.f + (random01() * 2.f - 1.f) * lifetimeJitter));
    p.size = 0.75f + 0.5f * random01();
    if (worldSpace) {
        const Transform& t = gameObject().transform();
        p.position = t.transformPoint(offset);
        p.velocity = t.transformDirection(dir) * s;
    } else {
        p.position = offset;
        p.velocity = dir * s;
    }
    particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
    if (burstPending_ && playing_) {
        burstPending_ = false;
        if (burst > 0) emit(burst);
    }
    if (dt <= 0.f) return;
    glm::vec3 g = gravity;
    if (!worldSpace) g = glm::vec3(gameObject().transform().worldToLocal() * glm::vec4(gravity, 0.f));
    const float keep = std::max(0.f, 1.f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    if (isEmitting()) {
        emitDebt_ += rate * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        emit(n);
    }
    playTime_ += dt;
    if (!looping && playTime_ >= duration && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleEmitter::worldPosition(const Particle& p) const {
    return worldSpace ? p.position : gameObject().transform().transformPoint(p.position);
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return (startSize + (endSize - startSize) * t) * p.size;
}

glm::vec4 ParticleEmitter::colourOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    return glm::mix(startColour, endColour, t);
}

void ParticleEmitter::configure(ParticlePreset preset) {
    // Shared starting point, then what makes each effect itself.
    playOnEnable = true;
    looping = false;
    duration = 0.1f;
    rate = 0.f;
    burst = 0;
    maxParticles = 200;
    direction = glm::vec3(0.f, 1.f, 0.f);
    spreadDegrees = 25.f;
    speed = 3.f;
    speedJitter = 0.3f;
    lifetime = 0.8f;
    lifetimeJitter = 0.3f;
    emitRadius = 0.f;
    gravity = glm::vec3(0.f);
    drag = 0.f;
    blend = BlendMode::Additive;
    worldSpace = true;
    switch (preset) {
    case ParticlePreset::Sparks:
        burst = 24;
        spreadDegrees = 70.f;
        speed = 8.f;
        lifetime = 0.45f;
        gravity = glm::vec3(0.f, -15.f, 0.f);
        drag = 0.5f;
        startSize = 0.14f;
        endSize = 0.03f;
        startColour = glm::vec4(1.f, 0.9f, 0.45f, 1.f);
        endColour = glm::vec4(1.f, 0.3f, 0.05f, 0.f);
        break;
    case ParticlePreset::Blood:
        burst = 28;
        spreadDegrees = 55.f;
        speed = 4.5f;
        lifetime = 0.7f;
        gravity = glm::vec3(0.f, -12.f, 0.f);
        startSize = 0.28f;
        endSize = 0.16f;
        startColour = glm::vec4(0.55f, 0.02f, 0.02f, 1.f);
        endColour = glm::vec4(0.35f, 0.f, 0.f, 0.f);
        blend = BlendMode::Transparent;
        break;
    case ParticlePreset::Explosion:
        burst = 70;
        maxParticles = 120;
        spreadDegrees = 180.f;
        speed = 7.f;
        speedJitter = 0.6f;
        lifetime = 1.1f;
        emitRadius = 0.6f;
        gravity = glm::vec3(0.f, 2.f, 0.f);
        drag = 2.2f;
        startSize = 1.3f;
        endSize = 3.2f;
        startColour = glm::vec4(1.f, 0.78f, 0.3f, 1.f);
        endColour = glm::vec4(0.35f, 0.08f, 0.03f, 0.f);
        break;
    case ParticlePreset::NitrousFlame:
        looping = true;
        rate = 90.f;
        direction = glm::vec3(0.f, 0.f, -1.f);
        spreadDegrees = 7.f;
        speed = 9.f;
        lifetime = 0.22f;
        lifetimeJitter = 0.2f;
        startSize = 0.38f;
        endSize = 0.06f;
        startColour = glm::vec4(0.45f, 0.75f, 1.f, 1.f);
        endColour = glm::vec4(1.f, 0.25f, 0.7f, 0.f);
        worldSpace = false;
        break;
    case ParticlePreset::Dust:
        looping = true;
        rate = 24.f;
        direction = glm::vec3(0.f, 0.6f, -1.f);
        spreadDegrees = 40.f;
        speed = 1.6f;
        lifetime = 1.2f;
        emitRadius = 0.3f;
        gravity = glm::vec3(0.f, 0.5f, 0.f);
        drag = 1.f;
        startSize = 0.45f;
        endSize = 1.5f;
        startColour = glm::vec4(0.76f, 0.66f, 0.5f, 0.45f);
        endColour = glm::vec4(0.76f, 0.66f, 0.5f, 0.f);
        blend = BlendMode::Transparent;
        break;
    case ParticlePreset::Smoke:
        looping = true;
        rate = 14.f;
        spreadDegrees = 20.f;
        speed = 1.2f;
        lifetime = 2.f;
        emitRadius = 0.2f;
        gravity = glm::vec3(0.f, 0.6f, 0.f);
        drag = 0.6f;
        startSize = 0.6f;
        endSize = 2.4f;
        startColour = glm::vec4(0.25f, 0.24f, 0.23f, 0.55f);
        endColour = glm::vec4(0.4f, 0.4f, 0.4f, 0.f);
        blend = BlendMode::Transparent;
        break;
    case ParticlePreset::MuzzleFlash:
        burst = 8;
        spreadDegrees = 18.f;
        speed = 6.f;
        lifetime = 0.09f;
        startSize = 0.5f;
        endSize = 0.15f;
        startColour = glm::vec4(1.f, 0.9f, 0.5f, 1.f);
        endColour = glm::vec4(1.f, 0.5f, 0.1f, 0.f);
        break;
    }
}

} // namespace rw
