/*
 * Browses the vehicles by an index that outlives the scene, and stores the shown one as the chosen
 * vehicle as soon as it is available. Previous and Next move the index, switch the model and
 * rewrite the texts. currentIndex() checks the index against browseCount() before it is used,
 * which keeps catalogue lookups in range. Buying only compares the balance here and hands the
 * price to a pop-up; what marks a vehicle as bought is its settings flag, which isAvailable()
 * reads.
 */
#include "frontend/Playerselection.h"

#include "frontend/MenuSteps.h"
#include "frontend/VehicleCatalogue.h"
#include "frontend/buyPopUPForVehicles.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/TotalCoins.h"

#include <glm/glm.hpp>

namespace {

constexpr int kCatalogueSize = static_cast<int>(VehicleCatalogue::count);

// Does no range check: callers pass a value from currentIndex(), which stays below kCatalogueSize.
const VehicleCatalogue::Vehicle& entry(int index) {
    return VehicleCatalogue::vehicles[static_cast<std::size_t>(index)];
}

} // namespace

void Playerselection::start() {
    showOnlyCurrentModel();
    showvehicleINFO();
}

void Playerselection::update() {
    rw::GameObject* turntable = Showcase.get();
    if (!turntable || !turntable->activeInHierarchy()) return;
    // Scaled by frame time, so the default speed of 10 means 10 degrees a second at any frame
    // rate.
    turntable->transform().rotate(glm::vec3(0.f, carRotationSpeed * rw::Time::deltaTime(), 0.f), rw::Space::Self);
}

const rw::CallTable& Playerselection::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("OnButtonClick", &Playerselection::OnButtonClick)
                                           .on("showvehicleINFO", &Playerselection::showvehicleINFO)
                                           .on("showNextvehicle", &Playerselection::showNextvehicle)
                                           .on("showPreviousvehicle", &Playerselection::showPreviousvehicle)
                                           .on("purchaseVehicle", &Playerselection::purchaseVehicle);
    return table;
}

void Playerselection::OnButtonClick(std::string ButtonName) {
    if (ButtonName == "Select" || ButtonName == "Back") {
        menu::click();
        // "Back" stores the shown vehicle just as "Select" does; if it is locked, the earlier
        // choice stays stored.
        showvehicleINFO();
        leaveScreen();
        if (ButtonName == "Back") rw::Log::info("BackBtn");
    } else if (ButtonName == "Previous") {
        menu::click();
        showPreviousvehicle();
    } else if (ButtonName == "Next") {
        menu::click();
        showNextvehicle();
    } else if (ButtonName == "Buy") {
        menu::click();
        purchaseVehicle();
        menu::setActive(vehicleMeshObjectParent, false);
        menu::setActive(gunMeshObjectParent, false);
    }
}

void Playerselection::showvehicleINFO() {
    const int index = currentIndex();
    const VehicleCatalogue::Vehicle& vehicle = entry(index);
    menu::setText(headingText, VehicleCatalogue::heading);
    menu::setText(vehicleNameText, vehicle.nameText);
    // The locked text goes in first and is replaced below once the vehicle is bought or earned; a
    // free vehicle keeps it.
    menu::setText(vehiclePriceDisplayText, vehicle.lockedPriceText);

    const bool available = isAvailable(index);
    if (available) {
        if (vehicle.access != VehicleCatalogue::Access::Free)
            menu::setText(vehiclePriceDisplayText, vehicle.boughtPriceText);
        // Written only for an available vehicle, so browsing past locked ones never makes one of
        // them the stored choice.
        rw::Settings::setInt(Keys::VehicleIndex, index);
    }
    menu::setActive(playButton, available);
    menu::setActive(buyButton, !available);
    showHint(vehicle.access == VehicleCatalogue::Access::ByDistance && !available);
}

void Playerselection::showNextvehicle() {
    const int count = browseCount();
    // Wraps at the end: with a count of 10, index 9 gives 10 % 10 = 0.
    vehicleIndex = (currentIndex() + 1) % count;
    showOnlyCurrentModel();
    showvehicleINFO();
}

void Playerselection::showPreviousvehicle() {
    const int count = browseCount();
    // Adding count first keeps the sum from going negative, since % would keep the sign: with a
    // count of 10, index 0 gives 9 % 10 = 9, not -1.
    vehicleIndex = (currentIndex() + count - 1) % count;
    showOnlyCurrentModel();
    showvehicleINFO();
}

void Playerselection::purchaseVehicle() {
    const VehicleCatalogue::Vehicle& vehicle = entry(currentIndex());
    if (vehicle.access != VehicleCatalogue::Access::Purchase) return;
    TotalCoins* wallet = TotalCoins::Static.get();
    if (!wallet) {
        reportOnce("wallet", "Playerselection finds no coin wallet in the scene; nothing can be bought.");
        return;
    }
    // A balance equal to the charge is enough.
    if (wallet->totalCoins < vehicle.charge) {
        menu::setActive(UnsufficentCoinsForPlayerselection, true);
    } else {
        // Set before the pop-up is shown, because a PriceQuestion writes its text on enable and
        // would miss a later change.
        buyPopUPForVehicles::PlayerCost = vehicle.charge;
        menu::setActive(buyPopUp, true);
    }
    // Reached whether the coins suffice or not; the early returns above leave the menu open.
    menu::setActive(vehicleSelectionMenu, false);
}

// Browsing goes round the models the scene holds, never past the catalogue; a scene without models
// still browses the catalogue's texts.
int Playerselection::browseCount() {
    const int models = static_cast<int>(vehicleMeshObjs.size());
    if (models == 0) {
        reportOnce("models", "Playerselection has no vehicle models; the screen shows the catalogue's texts only.");
        return kCatalogueSize;
    }
    if (models > kCatalogueSize) {
        reportOnce("models", "Playerselection has " + std::to_string(models) + " vehicle models; only the first " +
                                 std::to_string(kCatalogueSize) + " are in the catalogue.");
        return kCatalogueSize;
    }
    return models;
}

// The shown index outlives the scene that set it, so a scene with fewer models may inherit one it
// cannot show.
int Playerselection::currentIndex() {
    const int count = browseCount();
    if (vehicleIndex < 0 || vehicleIndex >= count) {
        reportOnce("index", "Playerselection cannot show vehicle " + std::to_string(vehicleIndex.value) +
                                "; vehicle 0 is shown instead.");
        // Written back to the shared field, so later calls agree: index 7 in a scene with 5 models
        // becomes 0 for good.
        vehicleIndex = 0;
    }
    return vehicleIndex;
}

void Playerselection::showOnlyCurrentModel() {
    const int index = currentIndex();
    // The two lists pair up by position; a model without a companion is still shown alone.
    if (Nitrous.size() < vehicleMeshObjs.size())
        reportOnce("companions", "Playerselection has fewer companion objects than vehicle models.");
    // Goes over all models, including those past the catalogue, so the extra ones are switched off
    // too.
    for (std::size_t i = 0; i < vehicleMeshObjs.size(); ++i) {
        const bool shown = static_cast<int>(i) == index;
        menu::setActive(vehicleMeshObjs[i], shown);
        if (i < Nitrous.size()) menu::setActive(Nitrous[i], shown);
    }
}

void Playerselection::leaveScreen() {
    menu::setActive(vehicleSelectionMenu, false);
    menu::setActive(currentequpmentmenu, true);
    menu::setActive(vehicleMeshObjectParent, false);
    menu::setActive(gunMeshObjectParent, false);
}

// A vehicle is available when it is free or its flag says bought. The one that is not for sale
// earns its flag the first time it is shown after a long enough run.
bool Playerselection::isAvailable(int index) {
    const VehicleCatalogue::Vehicle& vehicle = entry(index);
    if (vehicle.access == VehicleCatalogue::Access::Free) return true;
    const std::string flag = Keys::isPlayerPurchased(index);
    // Checked before the distance, so a vehicle once earned stays available whatever the stored
    // best distance says later.
    if (rw::Settings::getInt(flag, 0) == Keys::Purchased) return true;
    if (vehicle.access != VehicleCatalogue::Access::ByDistance) return false;
    if (rw::Settings::getFloat(Keys::BestDistance, 0.f) < VehicleCatalogue::unlockDistance) return false;
    rw::Settings::setInt(flag, Keys::Purchased);
    return true;
}

// A vehicle earned on the road cannot be bought: its "Buy" stays in view, greyed, under the hint
// that says how to earn it, so a press neither buys nor hides the showcase.
void Playerselection::showHint(bool on) {
    if (rw::GameObject* b = buyButton.get())
        if (auto* button = b->getComponent<rw::Button>()) button->interactable = !on;
    rw::Text* hint = unlockHintText.get();
    if (!hint) return;
    if (on) hint->setText(VehicleCatalogue::unlockHint);
    hint->gameObject().setActive(on);
}

void Playerselection::reportOnce(const std::string& what, const std::string& line) {
    // Keyed by what, not by the text: a second message under the same key is dropped for this
    // instance's lifetime.
    if (reported_.insert(what).second) rw::Log::warning(line);
}
