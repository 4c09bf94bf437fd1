#pragma once
// One value of the settings store. The variant's index is the type number written to the file, so
// the order of the alternatives is part of the file format and must not change.
#include <string>
#include <variant>

namespace rw {

enum class SettingType { Int = 0, Float = 1, String = 2 };

using SettingValue = std::variant<int, float, std::string>;

inline SettingType settingType(const SettingValue& value) {
    return static_cast<SettingType>(value.index());
}

} // namespace rw
