#pragma once
// Roadside scenery spawners, one each side of the road, cloning ahead of the vehicle.
#include <array>

namespace content::tuning {

struct RoadsideSpawnerSpec {
    const char* name;
    float offsetX, offsetY, offsetZ;
    float startAt;       // seconds before the first clone
    float every;         // seconds between clones
    float scatterX;      // upper end of the sideways scatter, away from the road
    int xMultiplier;     // -1 scatters to the left
    float scatterZ;
};

inline constexpr std::array<RoadsideSpawnerSpec, 2> kRoadsideSpawners{{
    {"RoadsideLeft", -8.f, -0.85f, 150.f, 0.5f, 0.7f, 10.f, -1, 25.f},
    {"RoadsideRight", 8.f, -0.85f, 150.f, 0.8f, 0.7f, 10.f, 1, 25.f},
}};

inline constexpr float kSceneryLifetime = 25.f; // a prop is well behind the camera by then

} // namespace content::tuning
