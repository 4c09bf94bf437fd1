#pragma once
// The showroom's own six cars: the three lines its 3D texts show and the coins a purchase needs.
// Row 0 is free and has no purchase flag; rows 1 to 5 keep theirs under Keys::iscarPurchased(row).
// The Truck's price line reads 7000 but 6000 coins open its purchase, as the showroom always has.
#include <array>
#include <string>

namespace ShowroomCatalogue {

struct Row {
    const char* model;
    const char* speed;
    const char* price;
    int coinsNeeded; // 0 for the free car
};

inline constexpr std::array<Row, 6> kRows{{
    {"MODEL : Hunter ", "Top speed : 120 kmh", "PRice  :    FREE ", 0},
    {"MODEL : Eagle", "Top speed : 130 kmh", "PRice  :     1000 ", 1000},
    {"MODEL : Racer ", "Top speed : 130 kmh", "PRice  :     3000 ", 3000},
    {"MODEL : Racer-X", "Top speed : 140 kmh", "PRice  :     4000 ", 4000},
    {"MODEL : F1-Bike", "Top speed : 160 kmh", "PRice  :     5000 ", 5000},
    {"MODEL : Truck", "Top speed : 180 kmh", "PRice  :     7000 ", 6000},
}};

inline constexpr int kCount = static_cast<int>(kRows.size());
inline constexpr int kFirstForSale = 1;

inline bool forSale(int row) { return row >= kFirstForSale && row < kCount; }

// The car's own name as a player reads it: the model line without its "MODEL : " lead and blanks.
inline std::string carName(int row) {
    if (row < 0 || row >= kCount) return "";
    std::string name = kRows[static_cast<std::size_t>(row)].model;
    const std::string lead = "MODEL : ";
    if (name.rfind(lead, 0) == 0) name.erase(0, lead.size());
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

} // namespace ShowroomCatalogue
