#pragma once
// The state snapshot a scenario's "dump" writes: one JSON object describing time, the scene, the
// settings store, every object, and the most recent lines of the development log and sounds played,
// with how many older ones are no longer kept.
#include <nlohmann/json.hpp>

#include <string>

namespace app {

nlohmann::json takeSnapshot();
// Writes the snapshot whole or not at all; false (with the reason in error) when the file cannot be
// written.
bool writeSnapshot(const std::string& path, std::string& error);

} // namespace app
