/*
 * Sells the car the picker currently shows. Opening the pop-up fills in name and price from the
 * picker's shared index, and "YES" reads that index again, takes the coins and sets the car's
 * purchased flag. close() then returns to the picker and refreshes it.
 */
#include "frontend/ShowroomBuyPopUp.h"

#include "frontend/MenuSteps.h"
#include "frontend/ShowroomCatalogue.h"
#include "frontend/carSelection.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/TotalCoins.h"

void ShowroomBuyPopUp::reportOnce(const std::string& line) {
    // Keyed by the whole line, so each unsellable car is reported once.
    if (reported_.insert(line).second) rw::Log::info(line);
}

void ShowroomBuyPopUp::onEnable() {
    const int row = carSelection::carIndex.value;
    if (!ShowroomCatalogue::forSale(row)) return;
    menu::setText(carNameText, ShowroomCatalogue::carName(row));
    menu::setText(priceText, std::to_string(ShowroomCatalogue::kRows[static_cast<std::size_t>(row)].coinsNeeded) + " coins");
}

const rw::CallTable& ShowroomBuyPopUp::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtonClick", &ShowroomBuyPopUp::OnButtonClick);
    return table;
}

void ShowroomBuyPopUp::OnButtonClick(std::string ButtonName) {
    if (ButtonName == "YES") {
        buy();
    } else if (ButtonName == "NO") {
        menu::click();
        close();
    }
}

// The picker compared the wallet's cached balance when it opened the pop-up; the store is read
// again here, so a purchase never takes the balance below zero.
void ShowroomBuyPopUp::buy() {
    menu::click();
    const int row = carSelection::carIndex.value;
    TotalCoins* wallet = TotalCoins::Static.get();
    if (!ShowroomCatalogue::forSale(row) || !wallet) {
        reportOnce(wallet ? "ShowroomBuyPopUp: car " + std::to_string(row) + " is not for sale; nothing is bought."
                          : std::string("ShowroomBuyPopUp finds no coin wallet; nothing is bought."));
        close();
        return;
    }
    const std::string flag = Keys::iscarPurchased(row);
    // A car already bought is not charged again; the pop-up just closes.
    if (rw::Settings::getInt(flag, 0) != Keys::Purchased) {
        const int price = ShowroomCatalogue::kRows[static_cast<std::size_t>(row)].coinsNeeded;
        if (!wallet->spend(price)) {
            if (!coinPackPanel) {
                reportOnce("ShowroomBuyPopUp has no coinPackPanel to open; nothing is bought.");
                close();
                return;
            }
            // Hides the pop-up without close(), so the picker is not brought up together with the
            // coin packs.
            coinPackPanel->setActive(true);
            gameObject().setActive(false);
            return;
        }
        // Stored only after spend() succeeded, so a refused payment never unlocks the car.
        rw::Settings::setInt(flag, Keys::Purchased);
    }
    close();
}

void ShowroomBuyPopUp::close() {
    gameObject().setActive(false);
    if (carSelection* p = picker.get()) {
        p->gameObject().setActive(true);
        // Refreshes the picker so that it reflects the flag just stored.
        p->showcarINFO();
    }
}
