#pragma once
// The run's particle effects as data: each is a whole set of emitter settings, handed to an
// emitter's configure(). A recipe that wants a variation (a wreck's thinner smoke) configures the
// effect and then changes the one value it needs.
#include "platform/render/ParticleEmitter.h"

namespace content::visuals::particles {

extern const rw::ParticleSettings kSparks;
extern const rw::ParticleSettings kBlood;
extern const rw::ParticleSettings kExplosion;
extern const rw::ParticleSettings kNitrousFlame;
extern const rw::ParticleSettings kSmoke;
extern const rw::ParticleSettings kMuzzleFlash;

} // namespace content::visuals::particles
