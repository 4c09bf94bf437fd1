#pragma once
// The ten vehicles of the vehicle screen: what the screen shows for each one, what it costs, and
// how it becomes available. Catalogue order is the order of the models in the showcase and the
// value stored as the selected vehicle.
#include <array>
#include <cstddef>

namespace VehicleCatalogue {

enum class Access {
    Free,       // always available, no purchase flag
    Purchase,   // bought with coins; its flag is set by the buy pop-up
    ByDistance, // not for sale: a long enough run unlocks it
};

struct Vehicle {
    const char* nameText;
    const char* lockedPriceText;
    const char* boughtPriceText;
    int charge; // coins; 0 for a vehicle that is not for sale
    Access access;
};

inline constexpr const char* heading = "Select Player ";

inline constexpr std::array<Vehicle, 10> vehicles{{
    {.nameText = "Lingo 01 ::   Speed 60km/h", .lockedPriceText = "FREE ", .boughtPriceText = "FREE ", .charge = 0, .access = Access::Free},
    {.nameText = "Lingo 02  ::   Speed 70km/h", .lockedPriceText = "500 ", .boughtPriceText = "Unlocked ", .charge = 500, .access = Access::Purchase},
    {.nameText = "Sports Car  ::   Speed 80km/h", .lockedPriceText = "1000 ", .boughtPriceText = "Unloked ", .charge = 1000, .access = Access::Purchase},
    {.nameText = "Lingo 03  ::   Speed 90km/h", .lockedPriceText = "2000 ", .boughtPriceText = "Unloked ", .charge = 2000, .access = Access::Purchase},
    {.nameText = "Sports Car  ::   Speed 100km/h", .lockedPriceText = "3000 ", .boughtPriceText = "Unloked ", .charge = 3000, .access = Access::Purchase},
    {.nameText = "SUV 01  ::   Speed 110km/h", .lockedPriceText = "4000 ", .boughtPriceText = "Unloked ", .charge = 4000, .access = Access::Purchase},
    {.nameText = "SUV 02  ::   Speed 120km/h", .lockedPriceText = "5000 ", .boughtPriceText = "Unloked ", .charge = 5000, .access = Access::Purchase},
    {.nameText = "Mini Coper  ::   Speed 200km/h", .lockedPriceText = "7000 ", .boughtPriceText = "Unloked ", .charge = 7000, .access = Access::Purchase},
    {.nameText = "Max Rig  ::   Speed 140km/h", .lockedPriceText = "8000 ", .boughtPriceText = "Unloked ", .charge = 8000, .access = Access::Purchase},
    {.nameText = "Max Rig  ::   Speed 170km/h", .lockedPriceText = "FREE ", .boughtPriceText = "FREE ", .charge = 0, .access = Access::ByDistance},
}};

inline constexpr std::size_t count = vehicles.size();

// The run length, in the HUD's metres, that unlocks the ByDistance vehicle, and the hint shown
// while it is still locked.
inline constexpr float unlockDistance = 1000.f;
inline constexpr const char* unlockHint = "Reach 1000 m in one run to unlock";

} // namespace VehicleCatalogue
