/*
 * Ties the panel to the menus and picture lists set on it. Pictures follow the stored choices
 * through update(), while button presses arrive by name through calls() and only switch menus.
 */
#pragma once
// The run-setup panel: shows the chosen location's and weather's pictures and switches between the
// location and weather panels.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <set>
#include <string>
#include <vector>

class WeatherSettings : public rw::Behaviour {
public:
    RW_COMPONENT(WeatherSettings)

    rw::Ref<rw::GameObject> MainMenuParent;
    rw::Ref<rw::GameObject> PlayerSelectionmenuParent;
    rw::Ref<rw::GameObject> currentequpmentmenu;
    rw::Ref<rw::GameObject> Gunselectionparent;
    rw::Ref<rw::GameObject> ControlSelectionMenu;
    rw::Ref<rw::GameObject> weatherSeectionMenu;
    std::vector<rw::Ref<rw::GameObject>> waetherImgs;
    std::vector<rw::Ref<rw::GameObject>> LocationImgs;
    rw::Ref<rw::GameObject> weatherPanel;
    rw::Ref<rw::GameObject> locationPanel;

    void update() override;
    const rw::CallTable& calls() const override;

    void OnButtunClick(std::string ButtonName);

private:
    void hideTheFour();
    // Handed to both showStoredPicture() calls in update(), so the location and weather pictures
    // share one set.
    std::set<std::string> reported_;
};
