#pragma once
// Bullets, the flash that leaves the muzzle with them, and the vehicle's nitrous flames.
namespace content::tuning {

// BulletController.Speed: the bullet flies ten times this in units per second. Thirty units a
// second reaches a roadside zombie in about a tenth of a second and lets the 1.5 s shot cover the
// whole road and its verges.
inline constexpr float kBulletSpeed = 3.f;
// Long along the flight so that, between two physics steps, a bullet never skips past a zombie.
inline constexpr float kBulletLength = 0.6f;
inline constexpr float kBulletThickness = 0.14f;
inline constexpr float kMuzzleFlashLife = 0.06f;
inline constexpr float kMuzzleFlashSize = 0.45f;

inline constexpr float kNitrousFlameLength = 0.9f;
inline constexpr float kNitrousFlameRadius = 0.16f;

} // namespace content::tuning
