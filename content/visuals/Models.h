#pragma once
// Look-only models for the menus and the loadout pictures: the run's own vehicle looks and the three
// guns, with meshes and lights but no physics and no behaviours, so a showroom can turn them on a
// stand and a thumbnail can be drawn from them.
#include "content/tuning/VehicleTuning.h"

#include <glm/glm.hpp>

#include <array>

namespace rw {
class GameObject;
}

namespace content::visuals {

inline constexpr int kVehicleModelCount = 10;
inline constexpr int kGunModelCount = 3;

// Where a vehicle's parts sit around its root, as the run lays them out (the root rides at
// tuning::kRideHeight). Shared by the run's vehicle and the look-only model, so the two never drift.
struct VehicleLayout {
    glm::vec3 body;                   // centre of the "Body" child
    std::array<glm::vec3, 4> wheels;  // "Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"
};
VehicleLayout vehicleLayout(const tuning::VehicleSpec& v);
inline constexpr std::array<const char*, 4> kWheelNames{"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};

// Run vehicle `index` (0..9, "VehicleIndex" order) as the run draws it: the same meshes, tyres and
// lights, no physics, no behaviours. Built under parent, its base on the parent's origin, facing +z.
rw::GameObject* buildVehicleModel(rw::GameObject* parent, int index);
// Gun `index` (0 "Revolver", 1 "Shoot Gun", 2 "Refill Gun"): a look-only model, centred on the
// parent's origin, barrel along +z, about 1.2 units long.
rw::GameObject* buildGunModel(rw::GameObject* parent, int index);

} // namespace content::visuals
