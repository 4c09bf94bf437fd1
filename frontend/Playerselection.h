#pragma once
// The vehicle screen: browse the ten vehicles on the turntable, see name, speed and price, buy one
// through the yes/no pop-up and select it. Showing a free or bought vehicle selects it.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <set>
#include <string>
#include <vector>

namespace rw {
class Text;
}

class Playerselection : public rw::Behaviour {
public:
    RW_COMPONENT(Playerselection)

    rw::Ref<rw::GameObject> buyButton;
    rw::Ref<rw::GameObject> playButton;
    rw::Ref<rw::GameObject> buyPopUp;
    rw::Ref<rw::GameObject> vehicleSelectionMenu;
    rw::Ref<rw::GameObject> UnsufficentCoinsForPlayerselection;
    rw::Ref<rw::GameObject> currentequpmentmenu;
    rw::Ref<rw::GameObject> vehicleMeshObjectParent;
    rw::Ref<rw::GameObject> gunMeshObjectParent;
    rw::Ref<rw::GameObject> Showcase;
    float carRotationSpeed = 10.f;
    // The vehicle shown; kept for the whole launch, across screens and scene loads.
    static inline rw::ClassField<int> vehicleIndex{0};
    std::vector<rw::Ref<rw::GameObject>> vehicleMeshObjs;
    std::vector<rw::Ref<rw::GameObject>> Nitrous;
    rw::Ref<rw::Text> vehicleNameText;
    rw::Ref<rw::Text> vehiclePriceDisplayText;
    rw::Ref<rw::Text> headingText;
    // How to unlock the vehicle that is not for sale; hidden for every other vehicle.
    rw::Ref<rw::Text> unlockHintText;

    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);
    void showvehicleINFO();
    void showNextvehicle();
    void showPreviousvehicle();
    void purchaseVehicle();

private:
    int browseCount();
    int currentIndex();
    void showOnlyCurrentModel();
    void leaveScreen();
    bool isAvailable(int index);
    void showHint(bool on);
    void reportOnce(const std::string& what, const std::string& line);

    std::set<std::string> reported_;
};
