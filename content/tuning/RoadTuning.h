#pragma once
// The endless road: pieces that leapfrog each other.
namespace content::tuning {

inline constexpr float kRoadHalfWidth = 5.f;
inline constexpr float kRoadPieceLength = 120.f;
inline constexpr int kRoadPieces = 2;
inline constexpr float kRoadTop = -0.85f;       // y of the driving surface
inline constexpr float kRoadThickness = 0.5f;
inline constexpr float kShoulderWidth = 30.f;   // ground beside the road, each side
// Where along a piece the trigger sits that sends the piece behind forward: far enough in that the
// camera, behind the vehicle, no longer sees the piece that jumps.
inline constexpr float kLeapTriggerAt = 20.f;
inline constexpr float kLeapTriggerDepth = 1.f;
inline constexpr float kLeapTriggerHeight = 6.f;

} // namespace content::tuning
