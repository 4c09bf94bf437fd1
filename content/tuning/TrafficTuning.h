#pragma once
// The six traffic sets car1…car6: rows of wrecks across the road. Each row names the lanes its
// wrecks stand in; every row leaves at least two neighbouring lanes free, so there is always a gap
// wider than the widest vehicle, centred within every vehicle's lane limits.
#include <array>
#include <cstdint>

namespace content::tuning {

inline constexpr std::array<float, 4> kLaneX{-3.75f, -1.25f, 1.25f, 3.75f};

struct WreckSpec {
    const char* name;
    float width, height, length;
};

inline constexpr WreckSpec kSedan{"Sedan", 1.85f, 1.45f, 4.3f};
inline constexpr WreckSpec kPickup{"Pickup", 2.0f, 1.8f, 5.2f};
inline constexpr WreckSpec kVan{"Van", 2.0f, 2.2f, 5.0f};
inline constexpr WreckSpec kBus{"Bus", 2.4f, 3.0f, 9.0f};
inline constexpr WreckSpec kTaxi{"Taxi", 1.85f, 1.5f, 4.5f};
inline constexpr WreckSpec kTractor{"Tractor", 2.2f, 2.6f, 4.0f};

inline constexpr float kDamageMargin = 0.3f; // the "Damagecars" trigger reaches this far past the wreck

// A row: bit i set = a wreck in lane i. z is the row's distance into the set.
struct RowSpec {
    std::uint8_t lanes;
    float z;
};

struct TrafficTemplateSpec {
    const char* name;
    WreckSpec wreck;
    std::array<RowSpec, 3> rows;
    int rowCount;
};

struct TrafficSetSpec {
    std::array<TrafficTemplateSpec, 3> templates;
};

// Set order is car1 … car6.
inline constexpr std::array<TrafficSetSpec, 6> kTrafficSets{{
    // car1: desert
    {{{{"car1_A", kPickup, {{{0b0001, 0.f}, {0b1000, 22.f}, {0b1001, 44.f}}}, 3},
       {"car1_B", kSedan, {{{0b0011, 0.f}, {0b1100, 30.f}, {0, 0.f}}}, 2},
       {"car1_C", kPickup, {{{0b1001, 0.f}, {0b0010, 24.f}, {0, 0.f}}}, 2}}}},
    // car2: beach, canyon
    {{{{"car2_A", kSedan, {{{0b0100, 0.f}, {0b0011, 20.f}, {0b1000, 40.f}}}, 3},
       {"car2_B", kVan, {{{0b1100, 0.f}, {0b0001, 28.f}, {0, 0.f}}}, 2},
       {"car2_C", kSedan, {{{0b1001, 0.f}, {0b0011, 26.f}, {0, 0.f}}}, 2}}}},
    // car3: port
    {{{{"car3_A", kVan, {{{0b0011, 0.f}, {0b1000, 25.f}, {0b0001, 45.f}}}, 3},
       {"car3_B", kPickup, {{{0b0100, 0.f}, {0b1001, 30.f}, {0, 0.f}}}, 2},
       {"car3_C", kVan, {{{0b1100, 0.f}, {0b0011, 30.f}, {0, 0.f}}}, 2}}}},
    // car4: market, city by day, town by day
    {{{{"car4_A", kTaxi, {{{0b0010, 0.f}, {0b1001, 20.f}, {0b0100, 40.f}}}, 3},
       {"car4_B", kBus, {{{0b0011, 0.f}, {0b1100, 32.f}, {0, 0.f}}}, 2},
       {"car4_C", kTaxi, {{{0b1000, 0.f}, {0b0011, 22.f}, {0b1100, 44.f}}}, 3}}}},
    // car5: rural
    {{{{"car5_A", kTractor, {{{0b0001, 0.f}, {0b1000, 26.f}, {0, 0.f}}}, 2},
       {"car5_B", kPickup, {{{0b1100, 0.f}, {0b0010, 24.f}, {0b0001, 46.f}}}, 3},
       {"car5_C", kTractor, {{{0b1001, 0.f}, {0b0100, 28.f}, {0, 0.f}}}, 2}}}},
    // car6: city and town by night
    {{{{"car6_A", kBus, {{{0b1000, 0.f}, {0b0011, 30.f}, {0, 0.f}}}, 2},
       {"car6_B", kSedan, {{{0b0010, 0.f}, {0b1001, 22.f}, {0b0011, 44.f}}}, 3},
       {"car6_C", kVan, {{{0b0001, 0.f}, {0b1100, 26.f}, {0, 0.f}}}, 2}}}},
}};

} // namespace content::tuning
