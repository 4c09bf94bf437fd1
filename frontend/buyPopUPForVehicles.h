#pragma once
// The yes/no pop-up of the vehicle screen: "YES" pays for the vehicle shown and marks it bought.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

class buyPopUPForVehicles : public rw::Behaviour {
public:
    RW_COMPONENT(buyPopUPForVehicles)

    rw::Ref<rw::GameObject> PlayerSelectionMenuParent;
    rw::Ref<rw::GameObject> buyPopUpMenuParent;
    rw::Ref<rw::GameObject> SelectBtn;
    rw::Ref<rw::GameObject> BuyBtn;
    rw::Ref<rw::GameObject> vehicleMeshObjectParent;
    // The price of the pending purchase, set by the vehicle screen when it opens the pop-up.
    static inline rw::ClassField<int> PlayerCost{0};
    // Opened instead of paying when the balance no longer covers the price.
    rw::Ref<rw::GameObject> UnsufficentCoinsForPlayerselection;

    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);

private:
    void confirm();
    void decline();
};
