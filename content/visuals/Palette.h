#pragma once
// The game's looks in one place: paint per vehicle, and per location its sky, fog, light, ground
// and props, so a designer changes a colour here rather than in the mesh code.
#include <glm/glm.hpp>

namespace content::visuals {

inline constexpr int kVehicleCount = 10;
inline constexpr int kLocationCount = 10;

enum class BodyStyle { Hatch, Sports, Suv, Mini, Rig, Sedan, Pickup, Van, Bus, Taxi, Tractor };

struct VehicleLook {
    BodyStyle style;
    glm::vec4 paint;
    float length; // relative, for the picture
    float roof;   // cabin length as a share of the body
};

// Index = "VehicleIndex" (catalogue order).
const VehicleLook& vehicleLook(int index);

enum class PropKind {
    Cactus, Rock, Palm, Hut, Mesa, Stall, Awning, Tree, Barn, Fence, Crate, Crane, Container, Tower, Streetlamp,
    House, Hay, Umbrella, Shrub, Billboard, Pole,
};

struct LocationLook {
    const char* name;       // the location's button name
    bool night;
    glm::vec3 skyTop, skyHorizon, skyBottom;
    glm::vec3 sunDirection; // toward the sun or moon
    glm::vec3 sunColour;    // the light it gives
    float sunIntensity;
    glm::vec3 ambient;
    float fogStart, fogEnd;
    float clouds;
    glm::vec3 groundColour; // base of the ground texture
    glm::vec3 groundAccent; // its mottling
    glm::vec3 propColour;   // the postcard's skyline
    PropKind props[4];      // what lines the road, most common first
};

// Index = "location" (0 desert … 9 townDay).
const LocationLook& locationLook(int index);

} // namespace content::visuals
