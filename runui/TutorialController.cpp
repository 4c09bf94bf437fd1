/*
 * Compares the stored run count with a threshold at start and, once it is reached, swaps the
 * information panel for the HUD and tells the run controller to begin.
 */
#include "runui/TutorialController.h"

#include "platform/settings/Settings.h"
#include "run/GameController.h"
#include "state/Keys.h"

namespace {
// Players who have begun this many runs know the controls.
constexpr int kRunsBeforeSkipping = 6;
}

void TutorialController::start() {
    // A missing count reads as 0, so the panel stays; 5 keeps it too, 6 skips it.
    if (rw::Settings::getInt(Keys::Infocount, 0) >= kRunsBeforeSkipping) Show_Info();
}

const rw::CallTable& TutorialController::calls() const {
    static const rw::CallTable table = rw::CallTable().on("Show_Info", &TutorialController::Show_Info);
    return table;
}

void TutorialController::Show_Info() {
    if (rw::GameObject* h = hud.get()) h->setActive(true);
    if (rw::GameObject* info = tutorial_info.get()) info->setActive(false);
    if (GameController* run = GameController::Static.get()) run->onGameStart();
}
