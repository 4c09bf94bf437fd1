#pragma once
// The state snapshot a scenario's "dump" writes: one JSON object describing time, the scene, the
// settings store, every object, the development log and every sound played since launch.
#include <nlohmann/json.hpp>

#include <string>

namespace app {

nlohmann::json takeSnapshot();
// Writes the snapshot; false (with the reason in error) when the file cannot be written.
bool writeSnapshot(const std::string& path, std::string& error);

} // namespace app
