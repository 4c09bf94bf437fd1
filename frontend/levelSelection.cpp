/*
 * Takes "Level1", "Level2" and "Level3" to the same place: the control selection opens and the
 * level buttons close. Which level was pressed is not stored here, and any other name changes
 * nothing.
 */
#include "frontend/levelSelection.h"

#include "frontend/MenuSteps.h"

const rw::CallTable& levelSelection::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtonClick", &levelSelection::OnButtonClick);
    return table;
}

void levelSelection::OnButtonClick(std::string ButtonName) {
    if (ButtonName == "Level1") {
        menu::show(ControlSelection);
        menu::hide(LevelSelectionParent);
    } else if (ButtonName == "Level2") {
        menu::show(ControlSelection);
        menu::hide(LevelSelectionParent);
        menu::click();
    } else if (ButtonName == "Level3") {
        menu::click();
        menu::show(ControlSelection);
        menu::hide(LevelSelectionParent);
    }
}
