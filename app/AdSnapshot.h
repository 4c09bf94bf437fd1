#pragma once
// The snapshot's "ads" section: per simulated network whether it is initialised and in test mode,
// every request it received (format, ad unit, frame), what it has loaded and what it has on screen.
#include <nlohmann/json.hpp>

namespace app {

nlohmann::json adsSnapshot();

} // namespace app
