#pragma once
// The smart zombie, the walker, their corpse and the blood they leave. World units; speeds in units
// per second; times in seconds.
namespace content::tuning {

// The run controller clones zombies with their origin at this height, a little above the road, so
// the models hang their feet down to the road from there.
inline constexpr float kZombieSpawnHeight = -0.406f;

// Body proportions shared by both kinds, from the feet up.
inline constexpr float kZombieHipHeight = 0.92f;
inline constexpr float kZombieShoulderRise = 0.6f;  // shoulders above the hips
inline constexpr float kZombieShoulderHalf = 0.31f; // shoulder pivot from the middle
inline constexpr float kZombieHipHalf = 0.12f;
inline constexpr float kZombieArmLength = 0.64f;
inline constexpr float kZombieLegLength = 0.9f;
inline constexpr float kZombieColliderRadius = 0.35f;
inline constexpr float kZombieColliderHeight = 1.8f;
inline constexpr float kZombieMass = 70.f;

// Smart zombie.
// moveSpeed; it runs at five times this. Slow enough that a zombie cloned ahead on a roadside is
// still short of the vehicle's line when the vehicle draws level with it, which is when it leaps:
// across a run it moves about 110 × moveSpeed / (vehicle speed) units toward the road.
inline constexpr float kSmartWalkSpeed = 0.22f;
inline constexpr float kSmartLeapSpeed = 32.f;  // speed: it catches any vehicle but the fastest at full speed
inline constexpr float kHealthBarHeight = 2.1f; // above the feet
inline constexpr float kHealthBarWidth = 0.9f;
inline constexpr float kHealthBarThickness = 0.12f;

// Walker.
inline constexpr float kWalkerSpeed = 0.6f;

// Corpse: a ragdoll of six bodies thrown forward along the road.
inline constexpr float kCorpseForce = 45.f;
inline constexpr float kCorpseTorsoMass = 30.f;
inline constexpr float kCorpseLimbMass = 5.f;

// Blood.
inline constexpr float kBloodPoolRadius = 0.9f;
inline constexpr float kBloodPoolLifetime = 30.f; // long behind the camera by then
inline constexpr float kBloodSplashSize = 0.5f;

} // namespace content::tuning
