/*
 * Answers "ok" by closing the panel and opening the coin packs; the comparison is case-sensitive,
 * so "Ok" or any other name changes nothing.
 */
#include "frontend/UnsufficentCoinsForPlayerselection.h"

#include "frontend/MenuSteps.h"

const rw::CallTable& UnsufficentCoinsForPlayerselection::calls() const {
    static const rw::CallTable table =
        rw::CallTable().on("OnButtonClick", &UnsufficentCoinsForPlayerselection::OnButtonClick);
    return table;
}

void UnsufficentCoinsForPlayerselection::OnButtonClick(std::string ButtonName) {
    if (ButtonName != "ok") return;
    menu::click();
    menu::setActive(UnsufficentCoinsForPlayerselectionMenu, false);
    menu::setActive(InAppMenuParent, true);
}
