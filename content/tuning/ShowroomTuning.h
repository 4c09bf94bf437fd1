#pragma once
// The showroom: which run vehicle's look each of its six cars wears, and where the stage, the
// camera and the 3D buttons stand. The test drive dresses its car from the same table.
#include <array>

#include <glm/glm.hpp>

namespace content::tuning {

// Showroom row (Hunter, Eagle, Racer, Racer-X, F1-Bike, Truck) → run vehicle index.
inline constexpr std::array<int, 6> kShowroomLooks{0, 1, 2, 4, 7, 8};

inline constexpr float kTurntableRadius = 4.2f;
inline constexpr float kTurntableHeight = 0.18f;
inline constexpr float kTurntableSpin = 0.25f; // degrees a frame
inline constexpr float kFloorRadius = 45.f;
inline constexpr glm::vec3 kShowroomCameraAt{0.f, 2.9f, -11.f};
inline constexpr glm::vec3 kShowroomCameraLooksAt{0.f, 1.75f, 0.f};
inline constexpr float kShowroomFieldOfView = 44.f;

} // namespace content::tuning
