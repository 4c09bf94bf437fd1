/*
 * Defines the settings of the run's particle effects as constants, with no logic of its own. The
 * one-shot effects have no rate and release their whole burst at once, while the flame and the
 * smoke loop at a steady rate. Each ends on a colour with zero alpha, so particles fade out
 * instead of vanishing. Settings an effect does not name keep the defaults of the struct, and the
 * named ones must stay in the struct's declaration order to compile.
 */
#include "content/visuals/ParticlePresets.h"

namespace content::visuals::particles {

using glm::vec3;
using glm::vec4;

// A burst effect emits once, at the start: no rate, a tenth of a second of emitting.
const rw::ParticleSettings kSparks{
    .looping = false,
    .duration = 0.1f,
    .rate = 0.f,
    .burst = 24,
    .spreadDegrees = 70.f,
    .speed = 8.f,
    .lifetime = 0.45f,
    .gravity = vec3(0.f, -15.f, 0.f),
    .drag = 0.5f,
    .startSize = 0.14f,
    .endSize = 0.03f,
    .startColour = vec4(1.f, 0.9f, 0.45f, 1.f),
    .endColour = vec4(1.f, 0.3f, 0.05f, 0.f),
};

// Transparent blending lets the dark red cover what is behind it; added light could only brighten
// the scene.
const rw::ParticleSettings kBlood{
    .looping = false,
    .duration = 0.1f,
    .rate = 0.f,
    .burst = 28,
    .spreadDegrees = 55.f,
    .speed = 4.5f,
    .lifetime = 0.7f,
    .gravity = vec3(0.f, -12.f, 0.f),
    .startSize = 0.28f,
    .endSize = 0.16f,
    .startColour = vec4(0.55f, 0.02f, 0.02f, 1.f),
    .endColour = vec4(0.35f, 0.f, 0.f, 0.f),
    .blend = rw::BlendMode::Transparent,
};

// The full 180 degree spread throws particles in every direction, strong drag soon slows them, and
// the upward gravity then lifts the growing cloud.
const rw::ParticleSettings kExplosion{
    .looping = false,
    .duration = 0.1f,
    .rate = 0.f,
    .burst = 70,
    .maxParticles = 120,
    .spreadDegrees = 180.f,
    .speed = 7.f,
    .speedJitter = 0.6f,
    .lifetime = 1.1f,
    .emitRadius = 0.6f,
    .gravity = vec3(0.f, 2.f, 0.f),
    .drag = 2.2f,
    .startSize = 1.3f,
    .endSize = 3.2f,
    .startColour = vec4(1.f, 0.78f, 0.3f, 1.f),
    .endColour = vec4(0.35f, 0.08f, 0.03f, 0.f),
};

// Out of the nozzle backwards, travelling with the vehicle.
const rw::ParticleSettings kNitrousFlame{
    .looping = true,
    .duration = 0.1f,
    .rate = 90.f,
    .direction = vec3(0.f, 0.f, -1.f),
    .spreadDegrees = 7.f,
    .speed = 9.f,
    .lifetime = 0.22f,
    .lifetimeJitter = 0.2f,
    .startSize = 0.38f,
    .endSize = 0.06f,
    .startColour = vec4(0.45f, 0.75f, 1.f, 1.f),
    .endColour = vec4(1.f, 0.25f, 0.7f, 0.f),
    .worldSpace = false,
};

// At 14 particles a second living about 2 seconds, some 28 are alive at a time. Raising the rate
// or the lifetime raises that number in proportion.
const rw::ParticleSettings kSmoke{
    .looping = true,
    .duration = 0.1f,
    .rate = 14.f,
    .spreadDegrees = 20.f,
    .speed = 1.2f,
    .lifetime = 2.f,
    .emitRadius = 0.2f,
    .gravity = vec3(0.f, 0.6f, 0.f),
    .drag = 0.6f,
    .startSize = 0.6f,
    .endSize = 2.4f,
    .startColour = vec4(0.25f, 0.24f, 0.23f, 0.55f),
    .endColour = vec4(0.4f, 0.4f, 0.4f, 0.f),
    .blend = rw::BlendMode::Transparent,
};

// A speed of 6 over 0.09 seconds carries a particle only about half a unit, which keeps the flash
// at the muzzle.
const rw::ParticleSettings kMuzzleFlash{
    .looping = false,
    .duration = 0.1f,
    .rate = 0.f,
    .burst = 8,
    .spreadDegrees = 18.f,
    .speed = 6.f,
    .lifetime = 0.09f,
    .startSize = 0.5f,
    .endSize = 0.15f,
    .startColour = vec4(1.f, 0.9f, 0.5f, 1.f),
    .endColour = vec4(1.f, 0.5f, 0.1f, 0.f),
};

} // namespace content::visuals::particles
