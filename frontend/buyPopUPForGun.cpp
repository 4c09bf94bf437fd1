/*
 * Settles the pending gun purchase: "YES" tries to pay, "NO" goes back to the gun screen. The
 * price and the gun index are read only on confirming, so both must still describe the gun the
 * pop-up was opened for.
 */
#include "frontend/buyPopUPForGun.h"

#include "frontend/Gunselection.h"
#include "frontend/MenuSteps.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"
#include "state/TotalCoins.h"

const rw::CallTable& buyPopUPForGun::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtonClick", &buyPopUPForGun::OnButtonClick);
    return table;
}

void buyPopUPForGun::OnButtonClick(std::string ButtonName) {
    if (ButtonName == "YES") confirm();
    else if (ButtonName == "NO") decline();
}

// The screen checked the wallet's cached balance when it opened the pop-up; the stored one may
// have changed since, so the price is checked against the store before paying.
void buyPopUPForGun::confirm() {
    TotalCoins* wallet = TotalCoins::Static.get();
    if (!wallet) {
        rw::Log::warning("buyPopUPForGun finds no coin wallet in the scene; nothing is bought.");
        decline();
        return;
    }
    // A false result ends the purchase before the gun is marked, and the pop-up gives way to the
    // not-enough-coins panel.
    if (!wallet->spend(PlayerCost)) {
        menu::setActive(UnsufficentCoinsForPlayerselection, true);
        menu::setActive(buyPopUpMenuParent, false);
        menu::click();
        return;
    }
    // Written only once spend() has succeeded, so an unpaid gun is never marked here.
    rw::Settings::setInt(Keys::isPlayerGunPurchased(Gunselection::GunIndex), Keys::Purchased);
    menu::setActive(SelectBtn, true);
    menu::setActive(BuyBtn, false);
    menu::setActive(gunSelectionMenuParent, true);
    menu::setActive(buyPopUpMenuParent, false);
    menu::setActive(gunMeshObjectParent, true);
    menu::click();
}

// Also the way out when there is no wallet.
void buyPopUPForGun::decline() {
    menu::click();
    menu::setActive(gunSelectionMenuParent, true);
    menu::setActive(gunMeshObjectParent, true);
    menu::setActive(buyPopUpMenuParent, false);
}
