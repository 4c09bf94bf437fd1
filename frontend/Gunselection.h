#pragma once
// The gun screen: browse the guns, see name and price, buy one through the yes/no pop-up and
// select it; two labels show the balance. Showing a free or bought gun selects it.
#include "platform/core/Behaviour.h"
#include "platform/core/ClassField.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "state/TotalCoins.h"

#include <set>
#include <string>
#include <vector>

namespace rw {
class Text;
}

class Gunselection : public rw::Behaviour {
public:
    RW_COMPONENT(Gunselection)

    rw::Ref<rw::GameObject> buyButton;
    rw::Ref<rw::GameObject> playButton;
    rw::Ref<rw::GameObject> buyPopUp;
    rw::Ref<rw::GameObject> GunSelectionMenu;
    rw::Ref<rw::GameObject> UnsufficentCoinsForPlayerselection;
    rw::Ref<rw::GameObject> currentequpmentmenu;
    rw::Ref<rw::GameObject> vehicleMeshObjectParent;
    rw::Ref<rw::GameObject> gunMeshObjectParent;
    // The gun shown; kept for the whole launch.
    static inline rw::ClassField<int> GunIndex{0};
    rw::Ref<rw::Text> textMy;
    rw::Ref<rw::Text> textMy2;
    rw::Ref<TotalCoins> total;
    std::vector<rw::Ref<rw::GameObject>> GunMeshObjs;
    std::vector<rw::Ref<rw::GameObject>> details;
    rw::Ref<rw::Text> GunNameText;
    rw::Ref<rw::Text> GunPriceDisplayText;
    rw::Ref<rw::Text> headingText;

    void update() override;
    const rw::CallTable& calls() const override;

    void OnButtonClick(std::string ButtonName);
    void showGunINFO();
    void showNextcar();
    void showPreviouscar();
    void purchasePlayer();

private:
    int browseCount();
    int currentIndex();
    void showOnlyCurrentModel();
    void leaveScreen(bool hideVehicleShowcase);
    void reportOnce(const std::string& what, const std::string& line);

    std::set<std::string> reported_;
};
