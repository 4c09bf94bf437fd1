/*
 * Pairs each slot's icon list and price label with a purchase method that takes no argument, so
 * that every slot can be bound by name. Those methods all lead to one private routine that takes
 * the slot number. The object itself remembers only which warnings it has given; everything a
 * purchase changes lasts in the settings store and the wallet.
 */
#pragma once
// The nitrous store: up to four extra charges for each of the first eight vehicles, each charge
// 100 coins dearer than the one before. Counts and prices live in the settings store only.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <set>
#include <string>
#include <vector>

namespace rw {
class Text;
}

class StoreMenu : public rw::Behaviour {
public:
    RW_COMPONENT(StoreMenu)

    std::vector<rw::Ref<rw::GameObject>> Nitrous1;
    std::vector<rw::Ref<rw::GameObject>> Nitrous2;
    std::vector<rw::Ref<rw::GameObject>> Nitrous3;
    std::vector<rw::Ref<rw::GameObject>> Nitrous4;
    std::vector<rw::Ref<rw::GameObject>> Nitrous5;
    std::vector<rw::Ref<rw::GameObject>> Nitrous6;
    std::vector<rw::Ref<rw::GameObject>> Nitrous7;
    std::vector<rw::Ref<rw::GameObject>> Nitrous8;
    // Shown in place of StoreMenuParent when the coins do not cover a charge.
    rw::Ref<rw::GameObject> unSufficentCoinsParent;
    rw::Ref<rw::GameObject> mainMenuParent;
    rw::Ref<rw::GameObject> StoreMenuParent;
    // Rewritten every frame from the stored price, so text set from elsewhere does not last.
    rw::Ref<rw::Text> Nitrous1cost_text;
    rw::Ref<rw::Text> Nitrous2cost_text;
    rw::Ref<rw::Text> Nitrous3cost_text;
    rw::Ref<rw::Text> Nitrous4cost_text;
    rw::Ref<rw::Text> Nitrous5cost_text;
    rw::Ref<rw::Text> Nitrous6cost_text;
    rw::Ref<rw::Text> Nitrous7cost_text;
    rw::Ref<rw::Text> Nitrous8cost_text;

    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);
    void IncraseNitrousforVehicle1();
    void IncraseNitrousforVehicle2();
    void IncraseNitrousforVehicle3();
    void IncraseNitrousforVehicle4();
    void IncraseNitrousforVehicle5();
    void IncraseNitrousforVehicle6();
    void IncraseNitrousforVehicle7();
    void IncraseNitrousforVehicle8();

private:
    // Store slot n = 1..8.
    void increaseNitrous(int n);
    // The result is always within 0..4, which lets callers use it as a loop bound and an icon
    // index.
    int storedCount(int n);
    int storedPrice(int n);
    void showIcon(int n, int icon);
    const std::vector<rw::Ref<rw::GameObject>>& icons(int n) const;
    const rw::Ref<rw::Text>& priceLabel(int n) const;
    void reportOnce(const std::string& what, const std::string& line);

    // Holds keys of several kinds side by side: "wallet", settings keys, and "icons" followed by
    // the slot number.
    std::set<std::string> reported_;
};
