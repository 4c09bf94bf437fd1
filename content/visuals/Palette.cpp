/*
 * Holds two constant tables of looks, one for vehicles and one for locations, and hands out single
 * rows by index. A row's position is its identity, so the order must stay in step with the indices
 * used elsewhere. Both lookups clamp the index and return a reference into the table, so a caller
 * gets a usable row without any copying and the reference stays good while the program runs.
 */
#include "content/visuals/Palette.h"

#include <algorithm>
#include <array>

namespace content::visuals {

namespace {

using glm::vec3;
using glm::vec4;

// Each row gives style, paint, relative length and cabin share, in the order VehicleLook declares
// them. A row left out would still compile: the array would fill its last place with zeros, giving
// a vehicle with black, fully transparent paint and no length. Models.h counts its vehicles in a
// separate constant, also 10, so adding one means changing both.
const std::array<VehicleLook, kVehicleCount> kVehicles{{
    {BodyStyle::Hatch, vec4(0.85f, 0.18f, 0.12f, 1.f), 0.9f, 0.6f},   // Lingo01
    {BodyStyle::Hatch, vec4(0.15f, 0.45f, 0.85f, 1.f), 0.95f, 0.6f},  // Lingo02
    {BodyStyle::Sports, vec4(0.98f, 0.75f, 0.1f, 1.f), 1.05f, 0.45f}, // SportsCar
    {BodyStyle::Hatch, vec4(0.2f, 0.65f, 0.3f, 1.f), 1.f, 0.62f},     // Lingo03
    {BodyStyle::Sports, vec4(0.1f, 0.1f, 0.12f, 1.f), 1.1f, 0.45f},   // SportsCar2
    {BodyStyle::Suv, vec4(0.9f, 0.9f, 0.92f, 1.f), 1.1f, 0.7f},       // SUV01
    {BodyStyle::Suv, vec4(0.35f, 0.25f, 0.2f, 1.f), 1.15f, 0.72f},    // SUV02
    {BodyStyle::Mini, vec4(0.55f, 0.8f, 0.95f, 1.f), 0.85f, 0.62f},   // MiniCoper
    {BodyStyle::Rig, vec4(0.75f, 0.1f, 0.1f, 1.f), 1.5f, 0.35f},      // MaxRig
    {BodyStyle::Rig, vec4(0.95f, 0.5f, 0.1f, 1.f), 1.6f, 0.33f},      // MaxRig2
}};

// The values are positional and follow LocationLook's declaration, so a field added in the middle
// there shifts the rest here. In the desert row the run 1.1, ambient, 70, 330, 0 is sun intensity,
// ambient colour, fog start, fog end and clouds. The sun directions are not exactly unit length.
// Day rows put the sun toward -z, while the two night rows put the moon toward +z, with an
// intensity of 0.45 and nearer fog. dressGenericProp keeps its own per-location tables in this
// same order.
const std::array<LocationLook, kLocationCount> kLocations{{
    {"desert", false, vec3(0.22f, 0.45f, 0.80f), vec3(0.93f, 0.80f, 0.62f), vec3(0.75f, 0.6f, 0.42f),
     vec3(0.45f, 0.6f, -0.65f), vec3(1.f, 0.93f, 0.8f), 1.1f, vec3(0.42f, 0.38f, 0.34f), 70.f, 330.f, 0.f,
     vec3(0.84f, 0.68f, 0.45f), vec3(0.72f, 0.55f, 0.34f), vec3(0.7f, 0.45f, 0.3f),
     {PropKind::Cactus, PropKind::Rock, PropKind::Mesa, PropKind::Shrub}},
    {"beach", false, vec3(0.15f, 0.5f, 0.9f), vec3(0.72f, 0.88f, 0.98f), vec3(0.4f, 0.7f, 0.85f),
     vec3(-0.4f, 0.55f, -0.7f), vec3(1.f, 0.97f, 0.9f), 1.05f, vec3(0.42f, 0.45f, 0.5f), 70.f, 340.f, 0.35f,
     vec3(0.93f, 0.86f, 0.64f), vec3(0.85f, 0.76f, 0.52f), vec3(0.2f, 0.55f, 0.3f),
     {PropKind::Palm, PropKind::Umbrella, PropKind::Hut, PropKind::Rock}},
    {"canyon", false, vec3(0.3f, 0.5f, 0.78f), vec3(0.95f, 0.72f, 0.52f), vec3(0.6f, 0.35f, 0.2f),
     vec3(0.55f, 0.4f, -0.75f), vec3(1.f, 0.82f, 0.62f), 1.05f, vec3(0.45f, 0.34f, 0.3f), 60.f, 300.f, 0.1f,
     vec3(0.7f, 0.4f, 0.24f), vec3(0.58f, 0.3f, 0.18f), vec3(0.65f, 0.3f, 0.18f),
     {PropKind::Mesa, PropKind::Rock, PropKind::Cactus, PropKind::Rock}},
    {"market", false, vec3(0.3f, 0.55f, 0.85f), vec3(0.86f, 0.88f, 0.86f), vec3(0.5f, 0.48f, 0.44f),
     vec3(0.3f, 0.7f, -0.6f), vec3(1.f, 0.96f, 0.88f), 1.f, vec3(0.45f, 0.44f, 0.44f), 50.f, 260.f, 0.4f,
     vec3(0.62f, 0.58f, 0.5f), vec3(0.52f, 0.48f, 0.42f), vec3(0.75f, 0.5f, 0.35f),
     {PropKind::Stall, PropKind::Awning, PropKind::Crate, PropKind::House}},
    {"rural", false, vec3(0.28f, 0.52f, 0.88f), vec3(0.82f, 0.9f, 0.95f), vec3(0.4f, 0.5f, 0.3f),
     vec3(-0.35f, 0.6f, -0.7f), vec3(1.f, 0.97f, 0.88f), 1.05f, vec3(0.4f, 0.45f, 0.42f), 70.f, 340.f, 0.5f,
     vec3(0.36f, 0.55f, 0.22f), vec3(0.28f, 0.45f, 0.16f), vec3(0.25f, 0.45f, 0.2f),
     {PropKind::Tree, PropKind::Fence, PropKind::Barn, PropKind::Hay}},
    {"port", false, vec3(0.35f, 0.5f, 0.7f), vec3(0.78f, 0.82f, 0.85f), vec3(0.3f, 0.42f, 0.5f),
     vec3(0.45f, 0.5f, -0.75f), vec3(0.95f, 0.95f, 0.92f), 0.95f, vec3(0.45f, 0.47f, 0.52f), 45.f, 240.f, 0.6f,
     vec3(0.45f, 0.46f, 0.47f), vec3(0.38f, 0.39f, 0.4f), vec3(0.4f, 0.45f, 0.5f),
     {PropKind::Container, PropKind::Crane, PropKind::Crate, PropKind::Streetlamp}},
    {"cityNight", true, vec3(0.02f, 0.03f, 0.09f), vec3(0.12f, 0.12f, 0.22f), vec3(0.05f, 0.05f, 0.08f),
     vec3(0.3f, 0.6f, 0.7f), vec3(0.45f, 0.5f, 0.7f), 0.45f, vec3(0.2f, 0.2f, 0.3f), 30.f, 210.f, 0.f,
     vec3(0.2f, 0.2f, 0.22f), vec3(0.16f, 0.16f, 0.18f), vec3(0.12f, 0.12f, 0.2f),
     {PropKind::Tower, PropKind::Streetlamp, PropKind::Billboard, PropKind::Tower}},
    {"cityDay", false, vec3(0.25f, 0.5f, 0.85f), vec3(0.8f, 0.85f, 0.9f), vec3(0.45f, 0.45f, 0.48f),
     vec3(0.4f, 0.65f, -0.6f), vec3(1.f, 0.97f, 0.9f), 1.f, vec3(0.45f, 0.46f, 0.5f), 50.f, 280.f, 0.3f,
     vec3(0.5f, 0.5f, 0.52f), vec3(0.42f, 0.42f, 0.44f), vec3(0.45f, 0.5f, 0.6f),
     {PropKind::Tower, PropKind::Streetlamp, PropKind::Billboard, PropKind::Tower}},
    {"townNight", true, vec3(0.03f, 0.04f, 0.12f), vec3(0.16f, 0.14f, 0.24f), vec3(0.05f, 0.06f, 0.06f),
     vec3(-0.4f, 0.55f, 0.7f), vec3(0.5f, 0.55f, 0.75f), 0.45f, vec3(0.2f, 0.2f, 0.28f), 30.f, 200.f, 0.f,
     vec3(0.18f, 0.24f, 0.14f), vec3(0.14f, 0.19f, 0.11f), vec3(0.15f, 0.12f, 0.2f),
     {PropKind::House, PropKind::Streetlamp, PropKind::Tree, PropKind::Fence}},
    {"townDay", false, vec3(0.25f, 0.52f, 0.9f), vec3(0.85f, 0.9f, 0.95f), vec3(0.4f, 0.5f, 0.35f),
     vec3(-0.4f, 0.6f, -0.65f), vec3(1.f, 0.97f, 0.88f), 1.05f, vec3(0.42f, 0.45f, 0.45f), 60.f, 320.f, 0.45f,
     vec3(0.4f, 0.56f, 0.28f), vec3(0.32f, 0.46f, 0.2f), vec3(0.6f, 0.4f, 0.35f),
     {PropKind::House, PropKind::Tree, PropKind::Streetlamp, PropKind::Fence}},
}};

} // namespace

// Any index gives a row: -1 reads the first and 12 the last. Nothing is logged, so a wrong index
// shows up only as the wrong paint.
const VehicleLook& vehicleLook(int index) {
    return kVehicles[static_cast<std::size_t>(std::clamp(index, 0, kVehicleCount - 1))];
}

// Clamped in the same way, so an index past the end shows the last row, "townDay", and a negative
// one the desert.
const LocationLook& locationLook(int index) {
    return kLocations[static_cast<std::size_t>(std::clamp(index, 0, kLocationCount - 1))];
}

} // namespace content::visuals
