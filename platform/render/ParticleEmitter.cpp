/*
 * Spawns particles in a cone, moves them step by step and answers where each is drawn, how large
 * and in what colour. play() only arms the burst and resets the clocks; simulate() releases the
 * burst, moves and ages what is alive, drops the expired and then emits by rate. Positions and
 * velocities are kept in world or object space according to worldSpace, which spawning, simulation
 * and drawing each read afresh, so changing it while particles are alive reinterprets them.
 */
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
    // Xorshift never leaves zero, so zero can mean "not seeded yet" and the low bit is forced on.
    if (rng_ == 0) rng_ = nextSeed() | 1u;
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly; both 0 and 1 can come out.
    return static_cast<float>(rng_ & 0xffffffu) / static_cast<float>(0xffffff);
}

void ParticleEmitter::onEnable() {
    DrawRegistry::get().join(*this, drawSlot_);
    if (playOnEnable) play();
}

void ParticleEmitter::onDisable() {
    DrawRegistry::get().leave(drawSlot_);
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
    // At 0 degrees cosA is always 1, straight along the axis; at 180 it runs from 1 to -1, the
    // whole sphere.
    const float spread = glm::radians(std::clamp(spreadDegrees, 0.f, 180.f));
    // A direction inside the cone: uniform over the cap's area.
    const float cosA = 1.f - random01() * (1.f - std::cos(spread));
    const float sinA = std::sqrt(std::max(0.f, 1.f - cosA * cosA));
    const float phi = random01() * glm::two_pi<float>();
    glm::vec3 axis = glm::length(direction) > 0.f ? glm::normalize(direction) : glm::vec3(0.f, 1.f, 0.f);
    // Crossing with a nearly parallel helper would give a vector too short to normalise, so a
    // steep axis takes x instead.
    const glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(1.f, 0.f, 0.f);
    const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
    const glm::vec3 v = glm::cross(axis, u);
    glm::vec3 dir = axis * cosA + (u * std::cos(phi) + v * std::sin(phi)) * sinA;
    const float s = speed * (1.f + (random01() * 2.f - 1.f) * speedJitter);
    glm::vec3 offset(0.f);
    if (emitRadius > 0.f) {
        offset = glm::vec3(random01() * 2.f - 1.f, random01() * 2.f - 1.f, random01() * 2.f - 1.f) * emitRadius;
    }
    // The floor keeps the age / lifetime division in sizeOf and colourOf away from zero.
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
    // Comes before the dt test, so a zero-length step still releases the burst.
    if (burstPending_ && playing_) {
        burstPending_ = false;
        if (burst > 0) emit(burst);
    }
    if (dt <= 0.f) return;
    glm::vec3 g = gravity;
    // The zero w leaves out the object's translation: gravity is a direction, not a point.
    if (!worldSpace) g = glm::vec3(gameObject().transform().worldToLocal() * glm::vec4(gravity, 0.f));
    // Stops at zero, since a long step with strong drag would otherwise reverse the velocity.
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
        // The fraction carries over: a rate of 20 at 60 steps a second adds about 0.33 a step, one
        // particle every third step or so. Whole particles refused by maxParticles are not owed
        // later.
        emitDebt_ += rate * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        emit(n);
    }
    playTime_ += dt;
    // A one-shot emitter counts as playing until its last particle has gone.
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

} // namespace rw
