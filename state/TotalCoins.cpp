/*
 * Keeps the coin balance in the settings store and treats the `totalCoins` field and the label as
 * copies of it. Each add or subtract reads the stored value, does the sum with saturation, writes
 * the result back and calls UpdateCoins to refresh both copies. A purchase through spend is
 * decided on the stored value, never on the cached field.
 */
#include "state/TotalCoins.h"

#include "frontend/SoundController.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

#include <climits>
#include <cstdint>

namespace {
// The balance is a 32-bit int; a sum past either end stops at that end instead of wrapping round
// to a negative balance.
int saturatingAdd(int a, long long b) {
    // Widened before adding: INT_MAX plus 1 is 2147483648 here and comes back as INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}
} // namespace

void TotalCoins::start() {
    UpdateCoins();
    Static = this;
}

void TotalCoins::update() {
    if (!rw::Application::devMode()) return;
    if (rw::Input::getKeyDown(rw::Key::P)) AddCoins(10000);
    // Empties the whole store, not just the coins; the field and label keep their old values until
    // the next UpdateCoins.
    if (rw::Input::getKeyDown(rw::Key::Q)) rw::Settings::deleteAll();
}

void TotalCoins::UpdateCoins() {
    totalCoins = rw::Settings::getInt(Keys::TotalCoins, 0);
    if (rw::Text* label = TotalCoinstext.get()) label->setText(std::to_string(rw::Settings::getInt(Keys::TotalCoins, 0)));
}

void TotalCoins::AddCoins(int AddingCoins) {
    rw::Settings::setInt(Keys::TotalCoins, saturatingAdd(rw::Settings::getInt(Keys::TotalCoins, 0), AddingCoins));
    UpdateCoins();
}

void TotalCoins::SubtractCoins(int SubtractingCoins) {
    // Negated after widening, because the negative of INT_MIN does not fit an int.
    rw::Settings::setInt(Keys::TotalCoins,
                         saturatingAdd(rw::Settings::getInt(Keys::TotalCoins, 0), -static_cast<long long>(SubtractingCoins)));
    UpdateCoins();
}

bool TotalCoins::spend(int price) {
    const int balance = getCoinCount();
    // A price equal to the balance is covered: 500 coins buy a 500-coin item and leave 0.
    if (balance < price) {
        rw::Log::info("TotalCoins: the balance of " + std::to_string(balance) + " no longer covers " +
                      std::to_string(price) + "; nothing is bought.");
        return false;
    }
    SubtractCoins(price);
    return true;
}

int TotalCoins::getCoinCount() { return rw::Settings::getInt(Keys::TotalCoins, 0); }

void TotalCoins::ClearCoins() { rw::Settings::deleteAll(); }

void TotalCoins::OnButtonClic(std::string ButtonName) {
    if (ButtonName == "BuyCoins") {
        // DeActive hides InnAppMenuParent too, so it has to run before that panel is switched on.
        DeActive();
        if (rw::GameObject* p = InnAppMenuParent.get()) p->setActive(true);
        if (SoundController* s = SoundController::Static.get()) s->PlayClickSound();
    }
}

void TotalCoins::DeActive() {
    // The list holds pointers to the references themselves; one that refers to no object is
    // skipped.
    for (auto* panel : {&MainMenuParent, &LoadingMenuParent, &PlayerSelectionParent, &ControlselectionMenuParent,
                        &CredtsMenuParent, &ByPopupMenuParent, &UnSufficentCoinsMenuParent, &LevelSelectionMenuParent,
                        &StoreMenuParent, &InnAppMenuParent, &UnsufficentCoinsForPlayerselectionMenu}) {
        if (rw::GameObject* g = panel->get()) g->setActive(false);
    }
}

const rw::CallTable& TotalCoins::calls() const {
    // Built on the first call and shared by every instance after that.
    static const rw::CallTable table = rw::CallTable()
                                           .on("UpdateCoins", &TotalCoins::UpdateCoins)
                                           .on("ClearCoins", &TotalCoins::ClearCoins)
                                           .on("OnButtonClic", &TotalCoins::OnButtonClic)
                                           .on("DeActive", &TotalCoins::DeActive);
    return table;
}
