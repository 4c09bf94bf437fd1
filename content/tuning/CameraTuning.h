#pragma once
// The run camera rig.
namespace content::tuning {

inline constexpr float kCameraOffsetX = 0.f;
inline constexpr float kCameraHeight = 4.6f;      // world y of the rig
inline constexpr float kCameraOffsetZ = -8.5f;    // behind the camera target
inline constexpr float kCameraPitch = 14.f;       // degrees down
inline constexpr float kCameraFieldOfView = 60.f;
inline constexpr float kCameraNear = 0.3f;
inline constexpr float kCameraFar = 400.f;
inline constexpr float kFieldOfViewEasing = 2.f;  // SpeedtoChange: of the gap per second
inline constexpr float kShakeAmount = 0.7f;
inline constexpr float kShakeDecrease = 1.f;
inline constexpr float kCamTargetAhead = 1.0f;    // the target sits this far ahead of the vehicle's root

} // namespace content::tuning
