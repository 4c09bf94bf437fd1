/*
 * Sells nitrous charges by slot number, with the settings store as the only record of counts and
 * prices. A press reaches increaseNitrous() either through OnButtonClick() and the button table or
 * directly through an operation name in calls(). The purchase takes the coins from the shared
 * wallet first and then writes the new price and count. start() lights the icons of charges bought
 * earlier, while update() rereads the prices each frame, so a purchase needs no label refresh of
 * its own. Stored values pass through storedCount() and storedPrice(), which replace impossible
 * ones.
 */
#include "frontend/StoreMenu.h"

#include "frontend/NitrousPrices.h"
#include "frontend/MenuSteps.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"
#include "state/TotalCoins.h"

#include <array>

namespace {

using Icons = std::vector<rw::Ref<rw::GameObject>>;

// Store slot n (1..8) is entry n - 1 of each table.
constexpr std::array<Icons StoreMenu::*, NitrousPrices::vehicles> kIcons{
    &StoreMenu::Nitrous1, &StoreMenu::Nitrous2, &StoreMenu::Nitrous3, &StoreMenu::Nitrous4,
    &StoreMenu::Nitrous5, &StoreMenu::Nitrous6, &StoreMenu::Nitrous7, &StoreMenu::Nitrous8};
// Has to keep the same slot order as kIcons, since both tables are read with the same index.
constexpr std::array<rw::Ref<rw::Text> StoreMenu::*, NitrousPrices::vehicles> kLabels{
    &StoreMenu::Nitrous1cost_text, &StoreMenu::Nitrous2cost_text, &StoreMenu::Nitrous3cost_text,
    &StoreMenu::Nitrous4cost_text, &StoreMenu::Nitrous5cost_text, &StoreMenu::Nitrous6cost_text,
    &StoreMenu::Nitrous7cost_text, &StoreMenu::Nitrous8cost_text};

// Ties together the two names a purchase can be asked for by: the button name that OnButtonClick()
// compares, and the operation name registered in the call table.
struct BuyButton {
    const char* name;
    const char* operation;
    void (StoreMenu::*purchase)();
    const char* logLine; // nullptr: the button logs nothing
};
constexpr std::array<BuyButton, NitrousPrices::vehicles> kButtons{{
    {.name = "Nitrous1", .operation = "IncraseNitrousforVehicle1",
     .purchase = &StoreMenu::IncraseNitrousforVehicle1, .logLine = "Clicked on buy item1"},
    {.name = "Nitrous2", .operation = "IncraseNitrousforVehicle2",
     .purchase = &StoreMenu::IncraseNitrousforVehicle2, .logLine = "Clicked on buy item2"},
    {.name = "Nitrous3", .operation = "IncraseNitrousforVehicle3",
     .purchase = &StoreMenu::IncraseNitrousforVehicle3, .logLine = nullptr},
    {.name = "Nitrous4", .operation = "IncraseNitrousforVehicle4",
     .purchase = &StoreMenu::IncraseNitrousforVehicle4, .logLine = nullptr},
    {.name = "Nitrous5", .operation = "IncraseNitrousforVehicle5",
     .purchase = &StoreMenu::IncraseNitrousforVehicle5, .logLine = nullptr},
    {.name = "Nitrous6", .operation = "IncraseNitrousforVehicle6",
     .purchase = &StoreMenu::IncraseNitrousforVehicle6, .logLine = nullptr},
    {.name = "Nitrous7", .operation = "IncraseNitrousforVehicle7",
     .purchase = &StoreMenu::IncraseNitrousforVehicle7, .logLine = nullptr},
    {.name = "Nitrous8", .operation = "IncraseNitrousforVehicle8",
     .purchase = &StoreMenu::IncraseNitrousforVehicle8, .logLine = nullptr},
}};

// The one slot whose label the layout puts a blank in front of.
constexpr int kSpacedLabelSlot = 2;

// n has to be at least 1: a 0 would turn into a huge unsigned index, and the table lookups do no
// range check.
std::size_t slotIndex(int n) { return static_cast<std::size_t>(n - 1); }

} // namespace

// Icons are only switched on here, never off, so the scene has to start with them hidden. A stored
// count of 3 lights icons 0, 1 and 2.
void StoreMenu::start() {
    for (int n = 1; n <= NitrousPrices::vehicles; ++n) {
        const int bought = storedCount(n);
        for (int icon = 0; icon < bought; ++icon) showIcon(n, icon);
    }
}

void StoreMenu::update() {
    // Clears the entire settings store, not just the nitrous keys, and repeats on every frame the
    // key is held. It comes before the labels, so they already show the prices read after the
    // wipe.
    if (rw::Application::devMode() && rw::Input::getKey(rw::Key::D)) rw::Settings::deleteAll();
    for (int n = 1; n <= NitrousPrices::vehicles; ++n) {
        const std::string price = std::to_string(storedPrice(n));
        menu::setText(priceLabel(n), n == kSpacedLabelSlot ? " " + price : price);
    }
}

const rw::CallTable& StoreMenu::calls() const {
    // Built once, on the first call, and shared by all instances; the entries are member pointers,
    // so none of them is tied to one object.
    static const rw::CallTable table = [] {
        rw::CallTable t;
        t.on("OnButtonClick", &StoreMenu::OnButtonClick);
        for (const BuyButton& b : kButtons) t.on(b.operation, b.purchase);
        return t;
    }();
    return table;
}

// A name that matches no button does nothing at all, not even the click.
void StoreMenu::OnButtonClick(std::string ButtonName) {
    for (const BuyButton& b : kButtons) {
        if (ButtonName != b.name) continue;
        if (b.logLine) rw::Log::info(b.logLine);
        (this->*b.purchase)();
        // Follows every matched press, including one that was refused for lack of coins or because
        // the slot is full.
        menu::click();
        return;
    }
}

void StoreMenu::IncraseNitrousforVehicle1() { increaseNitrous(1); }
void StoreMenu::IncraseNitrousforVehicle2() { increaseNitrous(2); }
void StoreMenu::IncraseNitrousforVehicle3() { increaseNitrous(3); }
void StoreMenu::IncraseNitrousforVehicle4() { increaseNitrous(4); }
void StoreMenu::IncraseNitrousforVehicle5() { increaseNitrous(5); }
void StoreMenu::IncraseNitrousforVehicle6() { increaseNitrous(6); }
void StoreMenu::IncraseNitrousforVehicle7() { increaseNitrous(7); }
void StoreMenu::IncraseNitrousforVehicle8() { increaseNitrous(8); }

// Checked against both the wallet's cache and the store, so a stale cache never takes the balance
// below zero.
void StoreMenu::increaseNitrous(int n) {
    TotalCoins* wallet = TotalCoins::Static.get();
    if (!wallet) {
        reportOnce("wallet", "StoreMenu finds no coin wallet in the scene; nothing can be bought.");
        return;
    }
    const int price = storedPrice(n);
    const int bought = storedCount(n);
    // A full slot ends here, before the wallet is touched and without opening the panel for
    // missing coins.
    if (bought >= NitrousPrices::maxCharges) return;
    // spend() is called only when the cached balance covers the price, and nothing is recorded
    // unless it succeeds.
    if (wallet->totalCoins >= price && wallet->spend(price)) {
        rw::Settings::setInt(Keys::NitrousCost(n), price + NitrousPrices::priceStep);
        // The count before the purchase is also the index of the new icon: with 2 charges bought,
        // icon 2 lights up and 3 is stored.
        showIcon(n, bought);
        rw::Settings::setInt(Keys::Nitrous(n), bought + 1);
        return;
    }
    // Reached when either the cached balance or spend() refuses; price, count and icons are then
    // unchanged.
    menu::setActive(unSufficentCoinsParent, true);
    menu::setActive(StoreMenuParent, false);
}

// A count outside 0..4 was not written by a purchase; it is read as the nearest possible one.
int StoreMenu::storedCount(int n) {
    const int stored = rw::Settings::getInt(Keys::Nitrous(n), 0);
    if (stored >= 0 && stored <= NitrousPrices::maxCharges) return stored;
    // The settings key serves as the report key, so a slot's bad count is logged once even though
    // storedPrice() may ask for it every frame.
    reportOnce(Keys::Nitrous(n), "StoreMenu reads " + Keys::Nitrous(n) + " = " + std::to_string(stored) +
                                     "; it counts as " + (stored < 0 ? "0." : "the full four charges."));
    return stored < 0 ? 0 : NitrousPrices::maxCharges;
}

// A price no purchase could have written is replaced by the one that follows from the count.
int StoreMenu::storedPrice(int n) {
    const int stored = rw::Settings::getInt(Keys::NitrousCost(n), NitrousPrices::defaultPrice);
    if (NitrousPrices::isKnownPrice(stored)) return stored;
    // storedCount() has already limited the count to 0..4, so priceFor() never sees a damaged one.
    // The result is not written back; the stored price stays as it is until a purchase replaces
    // it.
    const int price = NitrousPrices::priceFor(storedCount(n));
    reportOnce(Keys::NitrousCost(n), "StoreMenu reads " + Keys::NitrousCost(n) + " = " + std::to_string(stored) +
                                         "; the price " + std::to_string(price) + " is used instead.");
    return price;
}

// A missing icon is only reported and does not stop the purchase, because the count and not the
// picture records the charge.
void StoreMenu::showIcon(int n, int icon) {
    const Icons& list = icons(n);
    if (icon < static_cast<int>(list.size()) && list[static_cast<std::size_t>(icon)]) {
        menu::setActive(list[static_cast<std::size_t>(icon)], true);
        return;
    }
    reportOnce("icons" + std::to_string(n), "StoreMenu has no charge icon " + std::to_string(icon) + " for Nitrous" +
                                                std::to_string(n) + "; the charge is bought without one.");
}

const std::vector<rw::Ref<rw::GameObject>>& StoreMenu::icons(int n) const { return this->*kIcons[slotIndex(n)]; }

const rw::Ref<rw::Text>& StoreMenu::priceLabel(int n) const { return this->*kLabels[slotIndex(n)]; }

// insert() tells whether the key is new, so later lines under the same key are dropped even if
// their text differs.
void StoreMenu::reportOnce(const std::string& what, const std::string& line) {
    if (reported_.insert(what).second) rw::Log::warning(line);
}
