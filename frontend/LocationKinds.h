#pragma once
// The ten locations a run can take place in, in the order of their stored "location" values. The
// menu's location buttons are named so.
#include <array>
#include <cstddef>
#include <string_view>

namespace LocationKinds {

inline constexpr std::array<std::string_view, 10> names{"desert", "beach",    "canyon",  "market",    "rural",
                                                        "port",   "cityNight", "cityDay", "townNight", "townDay"};
inline constexpr std::size_t count = names.size();

// The stored value for a location name, or -1 for a name that is not a location.
constexpr int indexOf(std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

} // namespace LocationKinds
