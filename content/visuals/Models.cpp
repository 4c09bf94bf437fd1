/*
 * Builds a vehicle for display from its tuning entry and works out where a vehicle's body and
 * wheels sit. The builder clamps the index, takes the layout, raises it from ride height to the
 * ground, creates the named children and then has dressVehicle give them their looks.
 */
#include "content/visuals/Models.h"

#include "content/tuning/RoadTuning.h"
#include "content/visuals/Dress.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <string>

namespace content::visuals {

namespace {

// Out-of-range indices go to the nearest end, and only the first one is logged.
int clampedVehicle(int index) {
    if (index >= 0 && index < kVehicleModelCount) return index;
    static bool told = false;
    if (!told) {
        told = true;
        rw::Log::warning("buildVehicleModel: no vehicle " + std::to_string(index) + "; showing the nearest one");
    }
    return std::clamp(index, 0, kVehicleModelCount - 1);
}

} // namespace

VehicleLayout vehicleLayout(const tuning::VehicleSpec& v) {
    using namespace tuning;
    const float hl = v.length * 0.5f;
    // Wheels stand on the road: the root rides at kRideHeight, the road top is below it.
    const float wheelY = kRoadTop + v.wheelRadius - kRideHeight;
    // The axle is set in from the end by the wheel radius plus 0.35: a length of 4 and a radius of
    // 0.4 give 2 - 0.4 - 0.35 = 1.25.
    const float axle = hl - v.wheelRadius - 0.35f;
    const float trackX = v.width * 0.5f - 0.18f;
    VehicleLayout out;
    out.body = glm::vec3(0.f, kBodyClearance + v.height * 0.5f, 0.f);
    // The order must match kWheelNames, since buildVehicleModel pairs the two arrays by position.
    out.wheels = {glm::vec3(-trackX, wheelY, axle), glm::vec3(trackX, wheelY, axle), glm::vec3(-trackX, wheelY, -axle),
                  glm::vec3(trackX, wheelY, -axle)};
    return out;
}

rw::GameObject* buildVehicleModel(rw::GameObject* parent, int index) {
    index = clampedVehicle(index);
    const tuning::VehicleSpec& v = tuning::kVehicles[static_cast<std::size_t>(index)];
    const VehicleLayout layout = vehicleLayout(v);
    // The run's root rides above the road; here the tyres touch the parent's origin instead.
    const glm::vec3 lift(0.f, tuning::kRideHeight - tuning::kRoadTop, 0.f);
    rw::GameObject* root = rw::GameObject::create(std::string(v.name) + "Model", parent);
    // With the lift added, the ride height and road top cancel out of a wheel's height and leave
    // just its radius, so the tyre touches y 0.
    rw::GameObject::create("Body", root)->transform().setLocalPosition(layout.body + lift);
    for (std::size_t i = 0; i < kWheelNames.size(); ++i)
        rw::GameObject::create(kWheelNames[i], root)->transform().setLocalPosition(layout.wheels[i] + lift);
    // This comes last because the looks go onto the children by name.
    dressVehicle(*root, index, {v.width, v.height, v.length}, v.wheelRadius);
    return root;
}

} // namespace content::visuals
