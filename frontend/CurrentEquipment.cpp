/*
 * Refreshes the loadout pictures from the stored choices each frame and routes the panel's buttons
 * by name. Each route hides this panel and shows its destination, along with the matching showcase
 * models where the destination has them. An unknown name changes nothing.
 */
#include "frontend/CurrentEquipment.h"

#include "frontend/MenuSteps.h"
#include "frontend/StoredPicture.h"
#include "state/Keys.h"

// Read every frame, so a choice made on the vehicle or gun screen shows as soon as the player is back.
void CurrentEquipment::update() {
    // Both calls share reported_, which outlives the frame, so it can remember across updates what
    // was already reported.
    showStoredPicture(gunimages, Keys::gunindex, "CurrentEquipment", reported_);
    showStoredPicture(vehicle, Keys::VehicleIndex, "CurrentEquipment", reported_);
}

const rw::CallTable& CurrentEquipment::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtunClick", &CurrentEquipment::OnButtunClick);
    return table;
}

void CurrentEquipment::OnButtunClick(std::string ButtonName) {
    if (ButtonName == "ControlSelectionMenu") {
        menu::show(ControlSelectionMenu);
        menu::hide(currentequpmentmenu);
        menu::click();
    } else if (ButtonName == "vehicle") {
        // The vehicle and gun routes mirror each other: each shows its own models and hides the
        // other's, so the two showcases are not left on together.
        menu::hide(currentequpmentmenu);
        menu::show(PlayerSelectionmenuParent);
        menu::show(vehicleMeshObjectParent);
        menu::click();
        menu::hide(gunMeshObjectParent);
    } else if (ButtonName == "Gun") {
        menu::hide(currentequpmentmenu);
        menu::show(Gunselectionparent);
        menu::show(gunMeshObjectParent);
        menu::click();
        menu::hide(vehicleMeshObjectParent);
    } else if (ButtonName == "Back") {
        menu::hide(currentequpmentmenu);
        menu::show(MainMenuParent);
        menu::hide(vehicleMeshObjectParent);
        menu::hide(gunMeshObjectParent);
        menu::click();
    }
}
