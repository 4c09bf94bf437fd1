/*
 * Swaps the panel, and the player selection along with it, for the coin packs; names other than
 * "Ok", "ok" included, are ignored.
 */
#include "frontend/UnsufficentCoinsMenu.h"

#include "frontend/MenuSteps.h"

const rw::CallTable& UnsufficentCoinsMenu::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtonClick", &UnsufficentCoinsMenu::OnButtonClick);
    return table;
}

void UnsufficentCoinsMenu::OnButtonClick(std::string ButtonName) {
    if (ButtonName != "Ok") return;
    menu::setActive(InAppMenuParent, true);
    menu::setActive(UnsufficentMenu, false);
    menu::setActive(PlayerSelection, false);
    menu::click();
}
