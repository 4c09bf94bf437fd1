#pragma once
// Widget parts of the scenario runner and the snapshot: buttons pressed by name, pointer events on
// named widgets, and the widget values an object shows.
#include <nlohmann/json.hpp>

#include <string>

namespace rw {
class GameObject;
}

namespace app {

bool pressButton(const std::string& name, std::string& error);
bool pointerOnWidget(const std::string& name, bool down, std::string& error);
// Adds text, fill, isOn, value and size where the object has a widget that shows them.
void addWidgetState(rw::GameObject& g, nlohmann::json& out);

} // namespace app
