#pragma once
// Explosion, sparks and the stand-in zombies the run uses until the real ones arrive.
namespace content::tuning {

inline constexpr float kExplosionLifetime = 3.f;
inline constexpr float kExplosionLightRange = 14.f;
inline constexpr float kExplosionLightIntensity = 4.f;
inline constexpr float kSparksLifetime = 0.6f;

inline constexpr float kZombieWidth = 0.6f;
inline constexpr float kZombieHeight = 1.8f;
inline constexpr float kZombieDepth = 0.45f;
inline constexpr float kChaserLifetime = 8.f;   // stand-ins remove themselves
inline constexpr float kWalkerLifetime = 12.f;

} // namespace content::tuning
