#pragma once
// Every key the game keeps in the settings store, and the one place composed keys are built.
#include <string>

namespace Keys {

inline constexpr const char* TotalCoins = "TotalCoins";         // int, default 0
inline constexpr const char* VehicleIndex = "VehicleIndex";     // int 0..9, default 0
inline constexpr const char* gunindex = "gunindex";             // int 0..2, default 0
inline constexpr const char* location = "location";             // int 0..9, default 0
inline constexpr const char* WeatherIndex = "WeatherIndex";     // int, default 0
inline constexpr const char* control = "control";               // int: 1 tilt, 2 buttons; default 1
inline constexpr const char* Infocount = "Infocount";           // int, runs started
inline constexpr const char* BestDistance = "BestDistance";     // float, metres
inline constexpr const char* number = "number";                 // int, next screenshot number
inline constexpr const char* Privacy = "Privacy";               // string, "true" once consent given

inline constexpr const char* PrivacyAccepted = "true";
inline constexpr int Purchased = 1; // a purchase flag counts only when it holds exactly this

// "isPlayer" + n + "Purchased", vehicle n = 1..9
inline std::string isPlayerPurchased(int n) { return "isPlayer" + std::to_string(n) + "Purchased"; }
// "isPlayerGun" + n + "Purchased", gun n = 1..2
inline std::string isPlayerGunPurchased(int n) { return "isPlayerGun" + std::to_string(n) + "Purchased"; }
// "Nitrous" + n, extra nitrous charges of vehicle n - 1 (n = 1..8)
inline std::string Nitrous(int n) { return "Nitrous" + std::to_string(n); }
// "Nitrous" + n + "Cost", price of the next charge of vehicle n - 1
inline std::string NitrousCost(int n) { return "Nitrous" + std::to_string(n) + "Cost"; }
// "BestRun" + n, int metres of the n-th longest run on the local board (n = 1..5); absent: no run yet
inline std::string BestRun(int n) { return "BestRun" + std::to_string(n); }
// "iscar" + n + "Purchased", showroom car n = 1..5
inline std::string iscarPurchased(int n) { return "iscar" + std::to_string(n) + "Purchased"; }

} // namespace Keys
