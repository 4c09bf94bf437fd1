#pragma once
// The loadout panel: shows the selected vehicle's and gun's pictures and leads to the vehicle, gun
// and control screens.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <set>
#include <string>
#include <vector>

class CurrentEquipment : public rw::Behaviour {
public:
    RW_COMPONENT(CurrentEquipment)

    rw::Ref<rw::GameObject> MainMenuParent;
    rw::Ref<rw::GameObject> PlayerSelectionmenuParent;
    rw::Ref<rw::GameObject> currentequpmentmenu;
    rw::Ref<rw::GameObject> Gunselectionparent;
    rw::Ref<rw::GameObject> ControlSelectionMenu;
    rw::Ref<rw::GameObject> vehicleMeshObjectParent;
    rw::Ref<rw::GameObject> gunMeshObjectParent;
    std::vector<rw::Ref<rw::GameObject>> gunimages;
    std::vector<rw::Ref<rw::GameObject>> vehicle;

    void update() override;
    const rw::CallTable& calls() const override;

    void OnButtunClick(std::string ButtonName);

private:
    std::set<std::string> reported_;
};
