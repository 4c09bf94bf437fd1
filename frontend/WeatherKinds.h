#pragma once
// The weathers a run can have, in the order of their stored "WeatherIndex" values. The menu's
// weather buttons are named so, and the run side reads the same table to show the chosen one.
#include <array>
#include <cstddef>
#include <string_view>

namespace WeatherKinds {

inline constexpr std::array<std::string_view, 5> names{"clear", "sandstorm", "rain", "snow", "fog"};
inline constexpr std::size_t count = names.size();

// The stored value for a weather name, or -1 for a name that is not a weather.
constexpr int indexOf(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace WeatherKinds
