#pragma once
// A simple particle emitter: points that fly from the object, fall, fade and shrink. Simulated on the
// main thread at draw time in every mode, with its own random numbers, so effects never change the
// game's random draws and a headless screenshot shows them as a window would.
#include "platform/core/Component.h"
#include "platform/render/DrawRegistry.h"
#include "platform/render/Material.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace rw {

// How an emitter emits and what its particles look like: one effect's settings as a whole, so a
// game describes its effects as data (with named fields) and hands one to configure().
struct ParticleSettings {
    // Emission.
    bool playOnEnable = true;
    bool looping = true;
    float duration = 1.f;      // seconds a non-looping emitter emits for
    float rate = 20.f;         // particles per second while emitting
    int burst = 0;             // emitted at once when it starts playing
    int maxParticles = 200;
    // Flight, in the object's axes: a cone around `direction`.
    glm::vec3 direction{0.f, 1.f, 0.f};
    float spreadDegrees = 25.f;
    float speed = 3.f;
    float speedJitter = 0.3f;   // fraction
    float lifetime = 0.8f;
    float lifetimeJitter = 0.3f;
    float emitRadius = 0.f;     // particles start anywhere within this sphere
    glm::vec3 gravity{0.f};     // world units per second squared
    float drag = 0.f;           // share of velocity lost per second
    // Look over a particle's life.
    float startSize = 0.3f;
    float endSize = 0.1f;
    glm::vec4 startColour{1.f};
    glm::vec4 endColour{1.f, 1.f, 1.f, 0.f};
    BlendMode blend = BlendMode::Additive;
    // World-space particles stay where they were emitted when the object moves on (exhaust, dust);
    // local ones travel with it (a flame on a nozzle).
    bool worldSpace = true;
};

class ParticleEmitter : public Component, public ParticleSettings {
public:
    RW_COMPONENT(ParticleEmitter)

    struct Particle {
        glm::vec3 position{0.f};
        glm::vec3 velocity{0.f};
        float age = 0.f;
        float lifetime = 1.f;
        float size = 1.f; // multiplier of the size curve, per particle
    };

    int sortingOrder = 0;

    void play();
    void stop(bool clear = false);
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Takes every emission, flight and look value of one effect (the drawing order stays).
    void configure(const ParticleSettings& settings) { static_cast<ParticleSettings&>(*this) = settings; }

    // Advances by dt seconds of game time.
    void simulate(float dt);
    // Where a particle is drawn, and its size and colour now.
    glm::vec3 worldPosition(const Particle& p) const;
    float sizeOf(const Particle& p) const;
    glm::vec4 colourOf(const Particle& p) const;

    void onEnable() override;
    void onDisable() override;

private:
    float random01();
    void spawnOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstPending_ = false;
    float playTime_ = 0.f;
    float emitDebt_ = 0.f;
    std::uint32_t rng_ = 0;
    DrawSlot drawSlot_{DrawKind::Particles};
};

} // namespace rw
