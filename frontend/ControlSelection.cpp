#include "frontend/ControlSelection.h"

#include "ads/AdCallGuard.h"
#include "frontend/MenuSteps.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"

namespace {
constexpr int kTiltControl = 1;
constexpr int kButtonControl = 2;
} // namespace

const rw::CallTable& ControlSelection::calls() const {
    static const rw::CallTable table = rw::CallTable().on("OnButtonClick", &ControlSelection::OnButtonClick);
    return table;
}

void ControlSelection::OnButtonClick(std::string ButtonName) {
    if (ButtonName == "TiltLayout") {
        startRun(kTiltControl);
    } else if (ButtonName == "ButtonLayout") {
        startRun(kButtonControl);
    } else if (ButtonName == "Back") {
        menu::click();
        menu::hide(ControlSelectionParent);
        menu::show(EquipmentMenu);
    }
}

// Opening the loading panel is what starts the run (it loads the gameplay scene a second later);
// the interstitial is only asked for, so a missing ad object or no network never holds the run up.
void ControlSelection::startRun(int control) {
    menu::click2();
    menu::show(LoadingMenuParent);
    menu::hide(ControlSelectionParent);
    menu::hide(TotalCoinsParent);
    rw::Settings::setInt(Keys::control, control);
    requestInterstitial();
}
