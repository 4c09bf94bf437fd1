/*
 * Runs the gun screen: browsing, showing price and lock state, and starting a purchase. Buttons
 * arrive by name and end in a few shared steps, all of which read the position through
 * currentIndex, which first brings it into range. Showing a gun also stores it as the player's
 * choice if it is available, so browsing and selecting are not separate acts. The payment itself
 * is not made here; the popup is handed the cost and opened.
 */
#include "frontend/Gunselection.h"

#include "frontend/GunCatalogue.h"
#include "frontend/MenuSteps.h"
#include "frontend/buyPopUPForGun.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"

namespace {

constexpr int kCatalogueSize = static_cast<int>(GunCatalogue::count);

// Does no range check of its own; callers pass an index from currentIndex, which stays below the
// catalogue size.
const GunCatalogue::Gun& entry(int index) { return GunCatalogue::guns[static_cast<std::size_t>(index)]; }

} // namespace

void Gunselection::update() {
    TotalCoins* wallet = TotalCoins::Static.get();
    if (!wallet) {
        reportOnce("wallet", "Gunselection finds no coin wallet in the scene; the balance is not shown.");
        return;
    }
    const std::string balance = GunCatalogue::balancePrefix + std::to_string(wallet->getCoinCount());
    menu::setText(textMy, balance);
    menu::setText(textMy2, balance);
}

const rw::CallTable& Gunselection::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("OnButtonClick", &Gunselection::OnButtonClick)
                                           .on("showGunINFO", &Gunselection::showGunINFO)
                                           .on("showNextcar", &Gunselection::showNextcar)
                                           .on("showPreviouscar", &Gunselection::showPreviouscar)
                                           .on("purchasePlayer", &Gunselection::purchasePlayer);
    return table;
}

void Gunselection::OnButtonClick(std::string ButtonName) {
    if (ButtonName == "Select") {
        menu::click();
        // Refreshing before leaving stores the gun on show if it is available; a locked one leaves
        // the earlier stored choice in place.
        showGunINFO();
        leaveScreen(false);
        menu::click();
    } else if (ButtonName == "Back") {
        menu::click();
        showGunINFO();
        // Back also puts the vehicle models away, while Select leaves them as they are.
        leaveScreen(true);
    } else if (ButtonName == "Previous") {
        menu::click();
        showPreviouscar();
    } else if (ButtonName == "Next") {
        menu::click();
        showNextcar();
    } else if (ButtonName == "Buy") {
        menu::click();
        purchasePlayer();
        menu::setActive(vehicleMeshObjectParent, false);
        menu::setActive(gunMeshObjectParent, false);
    }
}

void Gunselection::showGunINFO() {
    const int index = currentIndex();
    const GunCatalogue::Gun& gun = entry(index);
    menu::setText(headingText, GunCatalogue::heading);
    menu::setText(GunNameText, gun.nameText);
    // The locked price goes in first and is replaced below once a purchasable gun turns out to be
    // owned; a free gun keeps this text.
    menu::setText(GunPriceDisplayText, gun.lockedPriceText);

    const bool available =
        !gun.purchasable || rw::Settings::getInt(Keys::isPlayerGunPurchased(index), 0) == Keys::Purchased;
    if (available) {
        if (gun.purchasable) menu::setText(GunPriceDisplayText, gun.boughtPriceText);
        // Only an available gun is stored, so paging past a locked one never equips it.
        rw::Settings::setInt(Keys::gunindex, index);
    }
    menu::setActive(playButton, available);
    menu::setActive(buyButton, !available);
}

void Gunselection::showNextcar() {
    const int count = browseCount();
    // Wraps at the end: with three guns, 2 is followed by (2 + 1) % 3 = 0. The count is at least
    // 1, so the remainder is defined.
    GunIndex = (currentIndex() + 1) % count;
    showOnlyCurrentModel();
    showGunINFO();
}

void Gunselection::showPreviouscar() {
    const int count = browseCount();
    // Adding count first keeps the left side from going negative: from 0 with three guns, (0 + 3 -
    // 1) % 3 = 2.
    GunIndex = (currentIndex() + count - 1) % count;
    showOnlyCurrentModel();
    showGunINFO();
}

void Gunselection::purchasePlayer() {
    const GunCatalogue::Gun& gun = entry(currentIndex());
    if (!gun.purchasable) return;
    TotalCoins* wallet = TotalCoins::Static.get();
    if (!wallet) {
        reportOnce("wallet", "Gunselection finds no coin wallet in the scene; nothing can be bought.");
        return;
    }
    // A balance equal to the charge is enough: 1000 coins reach the popup for the 1000-coin gun,
    // 999 do not.
    if (wallet->totalCoins < gun.charge) {
        menu::setActive(UnsufficentCoinsForPlayerselection, true);
    } else {
        // The cost is set before the popup opens, so it is already in place when the popup's own
        // hooks run.
        buyPopUPForGun::PlayerCost = gun.charge;
        menu::setActive(buyPopUp, true);
    }
    // Either panel replaces the gun menu, so this applies to both outcomes.
    menu::setActive(GunSelectionMenu, false);
}

// Gameplay knows the catalogue's guns only, so browsing stops there even when the scene holds more
// models; a scene without models still browses the catalogue's texts.
int Gunselection::browseCount() {
    const int models = static_cast<int>(GunMeshObjs.size());
    if (models == 0) {
        reportOnce("models", "Gunselection has no gun models; the screen shows the catalogue's texts only.");
        return kCatalogueSize;
    }
    if (models > kCatalogueSize) {
        reportOnce("models", "Gunselection has " + std::to_string(models) + " gun models; only the first " +
                                 std::to_string(kCatalogueSize) + " are offered.");
        return kCatalogueSize;
    }
    // With fewer models than guns the models set the limit: two models make only guns 0 and 1
    // reachable.
    return models;
}

int Gunselection::currentIndex() {
    const int count = browseCount();
    // Repairs the stored position itself, not just the returned value, so later calls start from a
    // valid gun. An index of 3 with three guns becomes 0.
    if (GunIndex < 0 || GunIndex >= count) {
        reportOnce("index", "Gunselection cannot show gun " + std::to_string(GunIndex.value) +
                                "; gun 0 is shown instead.");
        GunIndex = 0;
    }
    return GunIndex;
}

void Gunselection::showOnlyCurrentModel() {
    const int index = currentIndex();
    if (details.size() < GunMeshObjs.size())
        reportOnce("details", "Gunselection has fewer details objects than gun models.");
    // Walks all models, including any beyond the catalogue, so the surplus ones are switched off
    // too.
    for (std::size_t i = 0; i < GunMeshObjs.size(); ++i) {
        const bool shown = static_cast<int>(i) == index;
        menu::setActive(GunMeshObjs[i], shown);
        // The details list may be shorter than the models list; the check keeps the index inside
        // it.
        if (i < details.size()) menu::setActive(details[i], shown);
    }
}

void Gunselection::leaveScreen(bool hideVehicleShowcase) {
    menu::setActive(GunSelectionMenu, false);
    menu::setActive(currentequpmentmenu, true);
    if (hideVehicleShowcase) menu::setActive(vehicleMeshObjectParent, false);
    menu::setActive(gunMeshObjectParent, false);
}

void Gunselection::reportOnce(const std::string& what, const std::string& line) {
    // insert reports true only for a new key, so each key logs once per component even when asked
    // every frame. Calls sharing a key, such as the two for "wallet", also share that single
    // warning.
    if (reported_.insert(what).second) rw::Log::warning(line);
}
