#pragma once
// The ten player vehicles, in the order of the vehicle catalogue (index = "VehicleIndex"). Forward
// speed rises with the index, as the metre counter does. World units; speeds in units per second.
#include <array>

namespace content::tuning {

struct VehicleSpec {
    const char* name;      // template name
    float width, height, length;
    float carSpeed;        // forward speed at the start of a run (turnSpeed 1); ramps up by a quarter
    float turnSpeed;       // multiplies the whole velocity
    float steerAngle;      // sideways speed at full steering input
    float tilt;            // yaw degrees per unit of sideways speed (the controller doubles it)
    float laneLimit;       // |x| the vehicle may reach; body edge stays inside the road
    float wheelRadius;
    float mass;
};

inline constexpr std::array<VehicleSpec, 10> kVehicles{{
    {"Lingo01", 1.80f, 1.45f, 3.90f, 12.f, 1.f, 8.0f, 0.70f, 3.8f, 0.34f, 1100.f},
    {"Lingo02", 1.80f, 1.45f, 4.00f, 14.f, 1.f, 8.0f, 0.70f, 3.8f, 0.34f, 1150.f},
    {"SportsCar", 1.90f, 1.10f, 4.40f, 16.f, 1.f, 8.5f, 0.60f, 3.7f, 0.33f, 1300.f},
    {"Lingo03", 1.85f, 1.50f, 4.10f, 18.f, 1.f, 8.0f, 0.70f, 3.8f, 0.35f, 1200.f},
    {"SportsCar2", 1.95f, 1.10f, 4.50f, 20.f, 1.f, 8.5f, 0.60f, 3.7f, 0.33f, 1350.f},
    {"SUV01", 2.00f, 1.75f, 4.60f, 22.f, 1.f, 7.5f, 0.80f, 3.6f, 0.40f, 1900.f},
    {"SUV02", 2.05f, 1.85f, 4.80f, 24.f, 1.f, 7.5f, 0.80f, 3.6f, 0.42f, 2000.f},
    {"MiniCoper", 1.70f, 1.40f, 3.60f, 26.f, 1.f, 9.0f, 0.65f, 3.8f, 0.31f, 1000.f},
    {"MaxRig", 2.40f, 2.60f, 6.50f, 28.f, 1.f, 6.5f, 0.50f, 3.4f, 0.50f, 6000.f},
    {"MaxRig2", 2.40f, 2.70f, 7.00f, 30.f, 1.f, 6.5f, 0.50f, 3.4f, 0.52f, 6500.f},
}};

// Wheel spin matching the forward speed: degrees per second for a wheel of this radius.
constexpr float wheelSpinFor(const VehicleSpec& v) { return v.carSpeed / v.wheelRadius * 57.29578f; }

inline constexpr float kRideHeight = -0.443f;    // the controller holds the root at this height
// Collider bottom above the root. A running zombie looks for the vehicle with a ray at its own
// origin, 0.037 above the vehicle's root, so the body's box must reach below that.
inline constexpr float kBodyClearance = 0.f;
inline constexpr float kLaneTargetGap = 0.35f;   // lane targets beside the body
inline constexpr float kLaneTargetRadius = 0.45f;
inline constexpr float kTriggerMargin = 0.25f;   // the vehicle's own trigger around its body
inline constexpr float kRunOverDepth = 1.2f;     // the run-over volume in front of the bumper
inline constexpr float kMuzzleHeight = 1.0f;
inline constexpr float kSkidTrailTime = 1.2f;
inline constexpr float kSkidTrailWidth = 0.25f;
inline constexpr float kSkidPersist = 2.f;
inline constexpr float kSkidFade = 1.5f;
inline constexpr float kMuzzleFlashTime = 0.08f;

} // namespace content::tuning
