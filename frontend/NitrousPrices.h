#pragma once
// Extra nitrous charges of the store: the first eight vehicles can each buy up to four, and every
// charge costs 100 more than the one before.
#include <array>
#include <cstddef>

namespace NitrousPrices {

inline constexpr int vehicles = 8;   // store slots 1..8 belong to vehicles 0..7
inline constexpr int maxCharges = 4;

// Price of the next charge by the number already bought; the last entry is what a capped vehicle
// shows (it cannot be bought).
inline constexpr std::array<int, maxCharges + 1> nextPriceByCount{100, 200, 300, 400, 500};

inline constexpr int defaultPrice = nextPriceByCount[0];
inline constexpr int priceStep = 100;

// The price that follows from a count; counts outside 0..maxCharges are clamped.
constexpr int priceFor(int count) {
    if (count < 0) count = 0;
    if (count > maxCharges) count = maxCharges;
    return nextPriceByCount[static_cast<std::size_t>(count)];
}

// Whether a purchase could ever have stored this price.
constexpr bool isKnownPrice(int price) {
    for (int p : nextPriceByCount)
        if (p == price) return true;
    return false;
}

} // namespace NitrousPrices
