#include "frontend/buyPopUPForVehicles.h"

#include "frontend/Playerselection.h"
#include "frontend/MenuSteps.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"
#include "state/TotalCoins.h"

const rw::CallTable& buyPopUPForVehicles::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtonClick", &buyPopUPForVehicles::OnButtonClick);
    return table;
}

void buyPopUPForVehicles::OnButtonClick(std::string ButtonName) {
    if (ButtonName == "YES") confirm();
    else if (ButtonName == "NO") decline();
}

// The screen checked the wallet's cached balance when it opened the pop-up; the run's cash may
// since have changed the stored one, so the price is checked against the store before paying.
void buyPopUPForVehicles::confirm() {
    TotalCoins* wallet = TotalCoins::Static.get();
    if (!wallet) {
        rw::Log::warning("buyPopUPForVehicles finds no coin wallet in the scene; nothing is bought.");
        decline();
        return;
    }
    if (!wallet->spend(PlayerCost)) {
        menu::setActive(UnsufficentCoinsForPlayerselection, true);
        menu::setActive(buyPopUpMenuParent, false);
        menu::click();
        return;
    }
    rw::Settings::setInt(Keys::isPlayerPurchased(Playerselection::vehicleIndex), Keys::Purchased);
    menu::setActive(SelectBtn, true);
    menu::setActive(BuyBtn, false);
    menu::setActive(PlayerSelectionMenuParent, true);
    menu::setActive(buyPopUpMenuParent, false);
    menu::setActive(vehicleMeshObjectParent, true);
    menu::click();
}

void buyPopUPForVehicles::decline() {
    menu::click();
    menu::setActive(PlayerSelectionMenuParent, true);
    menu::setActive(vehicleMeshObjectParent, true);
    menu::setActive(buyPopUpMenuParent, false);
}
