#pragma once
// The TestDrive scene: a vehicle on four wheel colliders on a walled ground plane.
namespace content::tuning {

inline constexpr float kGroundHalfSize = 60.f;
inline constexpr float kWallHeight = 3.f;
inline constexpr float kWallThickness = 1.f;

inline constexpr float kTestCarWidth = 1.8f;
inline constexpr float kTestCarHeight = 0.9f;
inline constexpr float kTestCarLength = 4.0f;
inline constexpr float kTestCarMass = 1200.f;
inline constexpr float kTestCarSpawnHeight = 1.0f;
inline constexpr float kWheelRadius = 0.36f;
inline constexpr float kWheelSuspension = 0.25f;
inline constexpr float kWheelTrack = 0.8f;   // |x| of each wheel
inline constexpr float kWheelBase = 1.35f;   // |z| of each axle
inline constexpr float kWheelDrop = -0.2f;   // wheel centre below the body's origin
inline constexpr float kCentreOfMassY = -0.3f;

inline constexpr float kMaxTorque = 50.f;
inline constexpr int kBooster = 8;
inline constexpr float kSpeedLimit = 14.f;
inline constexpr float kSteerAtRest = 35.f;   // `start`
inline constexpr float kSteerAtSpeed = 8.f;   // `End`
inline constexpr float kSteerCurveSpeed = 20.f; // the curve reaches 1 at this forward speed

} // namespace content::tuning
