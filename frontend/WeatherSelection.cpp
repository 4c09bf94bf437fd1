/*
 * Saves the weather picked by button name and moves the marker to match. The store is the only
 * record of the choice: showSelected() reads it back on enabling and after a click, so a click has
 * to save before it refreshes.
 */
#include "frontend/WeatherSelection.h"

#include "frontend/MenuSteps.h"
#include "frontend/WeatherKinds.h"
#include "platform/core/Transform.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"

namespace {
constexpr const char* kSelectedMarker = "selected";
} // namespace

void WeatherSelection::onEnable() { showSelected(); }

const rw::CallTable& WeatherSelection::calls() const {
    static const rw::CallTable table = rw::CallTable().on("ButtonClick", &WeatherSelection::ButtonClick);
    return table;
}

void WeatherSelection::ButtonClick(std::string name) {
    const int weather = WeatherKinds::indexOf(name);
    // A name outside the table, such as "hail", gives -1 and leaves the stored choice alone.
    if (weather < 0) return;
    rw::Settings::setInt(Keys::WeatherIndex, weather);
    menu::click();
    showSelected();
}

// A stored value with no button (a damaged store) marks none; the run shows clear weather for it.
void WeatherSelection::showSelected() {
    const int stored = rw::Settings::getInt(Keys::WeatherIndex, 0);
    for (std::size_t i = 0; i < weatherButtons.size(); ++i) {
        rw::GameObject* button = weatherButtons[i].get();
        rw::Transform* marker = button ? button->transform().find(kSelectedMarker) : nullptr;
        if (marker) marker->gameObject().setActive(static_cast<int>(i) == stored);
    }
}
