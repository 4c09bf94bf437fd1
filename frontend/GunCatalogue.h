#pragma once
// The guns of the gun screen. Gameplay knows exactly these three (gun sound, zombie toughness), so
// the screen offers no more than these whatever the scene holds.
#include <array>
#include <cstddef>

namespace GunCatalogue {

struct Gun {
    const char* nameText;
    const char* lockedPriceText;
    const char* boughtPriceText;
    int charge;     // coins; 0 for the gun every player has
    bool purchasable;
};

inline constexpr const char* heading = "Select Player ";

inline constexpr std::array<Gun, 3> guns{{
    {.nameText = "Revolver", .lockedPriceText = "FREE ", .boughtPriceText = "FREE ", .charge = 0, .purchasable = false},
    {.nameText = "Shoot Gun", .lockedPriceText = "1000 ", .boughtPriceText = "UnLocked ", .charge = 1000, .purchasable = true},
    {.nameText = "Refill Gun", .lockedPriceText = "3000 ", .boughtPriceText = "UnLocked ", .charge = 3000, .purchasable = true},
}};

inline constexpr std::size_t count = guns.size();

// The balance labels read this followed by the stored balance.
inline constexpr const char* balancePrefix = "You Have Total $$ ";

} // namespace GunCatalogue
