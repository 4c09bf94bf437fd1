/*
 * Looks the pressed button's name up in the location list, stores its index and swaps this panel
 * for the weather one.
 */
#include "frontend/LocationSelection.h"

#include "frontend/LocationKinds.h"
#include "frontend/MenuSteps.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"

const rw::CallTable& LocationSelection::calls() const {
    static const rw::CallTable table = rw::CallTable().on("ButtonClick", &LocationSelection::ButtonClick);
    return table;
}

void LocationSelection::ButtonClick(std::string name) {
    const int location = LocationKinds::indexOf(name);
    // An unknown name changes neither setting nor panels.
    if (location < 0) return;
    rw::Settings::setInt(Keys::location, location);
    menu::hide(locationSelectionMenu);
    menu::show(weatherMenu);
}
