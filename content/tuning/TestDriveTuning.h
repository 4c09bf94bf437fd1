#pragma once
// The TestDrive scene: the showroom's car on four wheel colliders on a walled proving ground, with a
// chase camera. The car's size and wheels come from the run vehicle whose look it wears; how it
// drives is the same for every car and is set here.
namespace content::tuning {

inline constexpr float kGroundHalfSize = 100.f;
inline constexpr float kWallHeight = 1.2f;
inline constexpr float kWallThickness = 1.f;
inline constexpr float kBarrierBlock = 16.f;     // world units of one red and one white block
inline constexpr float kGroundTile = 8.f;        // world units one repeat of the ground's grid covers

inline constexpr float kTestCarMass = 1200.f;
inline constexpr float kTestCarSpawnHeight = 0.3f; // above its resting height: it settles onto the wheels
inline constexpr float kWheelSuspension = 0.25f;
inline constexpr float kWheelSpring = 35000.f;
inline constexpr float kWheelDamper = 4500.f;
inline constexpr float kGravity = 9.81f;
inline constexpr float kCentreOfMassY = 0.2f;    // above the ground, under the axles: the car stays upright in turns

inline constexpr float kMaxTorque = 400.f;
inline constexpr int kBooster = 1;
inline constexpr float kSpeedLimit = 14.f;
inline constexpr float kSteerAtRest = 30.f;   // `start`: degrees at 1 g of tilt
inline constexpr float kSteerAtSpeed = 8.f;   // `End`
inline constexpr float kSteerCurveSpeed = 20.f; // the curve reaches 1 at this forward speed

// The chase camera keeps its distance from the car's tail and roof, so a truck is framed like a car.
inline constexpr float kChaseBehindTail = 5.5f;
inline constexpr float kChaseAboveRoof = 2.2f;
inline constexpr float kChaseLookAtHeight = 0.6f; // of the car's height
inline constexpr float kChaseFollowRate = 3.5f; // per second
inline constexpr float kChaseFieldOfView = 60.f;

} // namespace content::tuning
