/*
 * Redraws the location and weather pictures from their stored keys on every update, and moves
 * between menus by button name. Each known button hides the same four menus and then settles which
 * of the two inner panels, if either, stays open.
 */
#include "frontend/WeatherSettings.h"

#include "frontend/MenuSteps.h"
#include "frontend/StoredPicture.h"
#include "state/Keys.h"

void WeatherSettings::update() {
    showStoredPicture(LocationImgs, Keys::location, "WeatherSettings", reported_);
    showStoredPicture(waetherImgs, Keys::WeatherIndex, "WeatherSettings", reported_);
}

const rw::CallTable& WeatherSettings::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtunClick", &WeatherSettings::OnButtunClick);
    return table;
}

// Leaves locationPanel and weatherPanel alone, so each caller has to set both itself; a branch
// that missed one could leave both panels showing at once.
void WeatherSettings::hideTheFour() {
    menu::hide(currentequpmentmenu);
    menu::hide(PlayerSelectionmenuParent);
    menu::hide(Gunselectionparent);
    menu::hide(weatherSeectionMenu);
}

void WeatherSettings::OnButtunClick(std::string ButtonName) {
    if (ButtonName == "ControlSelectionMenu") {
        menu::show(ControlSelectionMenu);
        hideTheFour();
        menu::hide(locationPanel);
        menu::hide(weatherPanel);
        menu::click();
    } else if (ButtonName == "weather") {
        hideTheFour();
        menu::hide(locationPanel);
        menu::show(weatherPanel);
        menu::click();
    } else if (ButtonName == "location") {
        hideTheFour();
        menu::show(locationPanel);
        menu::hide(weatherPanel);
        menu::click();
    } else if (ButtonName == "Back") {
        hideTheFour();
        menu::hide(locationPanel);
        menu::hide(weatherPanel);
        menu::show(MainMenuParent);
        menu::click();
    }
}
