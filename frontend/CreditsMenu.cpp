/*
 * Swaps the credits panel for the main menu on the exact name "Back"; other names do nothing, not
 * even click.
 */
#include "frontend/CreditsMenu.h"

#include "frontend/MenuSteps.h"

const rw::CallTable& CreditsMenu::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtonClick", &CreditsMenu::OnButtonClick);
    return table;
}

void CreditsMenu::OnButtonClick(std::string ButtonName) {
    if (ButtonName != "Back") return;
    menu::hide(CreditsMenuParent);
    menu::show(MainMenuParent);
    menu::click();
}
