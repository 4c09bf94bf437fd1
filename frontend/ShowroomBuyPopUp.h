#pragma once
// The showroom's purchase pop-up: names the car on the stand and the coins it costs. "YES" pays
// through the wallet and marks the car bought, "NO" closes; either way the showroom comes back with
// its buttons brought up to date. A balance that no longer covers the price opens the coin packs.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <set>
#include <string>

namespace rw {
class Text;
}
class carSelection;

class ShowroomBuyPopUp : public rw::Behaviour {
public:
    RW_COMPONENT(ShowroomBuyPopUp)

    rw::Ref<carSelection> picker;             // its object is the showroom put away behind the pop-up
    rw::Ref<rw::GameObject> coinPackPanel;    // opened when the balance no longer covers the price
    rw::Ref<rw::Text> carNameText;
    rw::Ref<rw::Text> priceText;

    void onEnable() override;
    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);

private:
    void buy();
    void close();
    void reportOnce(const std::string& line);

    std::set<std::string> reported_;
};
