#include "runui/GamePlayStarter.h"

#include "platform/settings/Settings.h"
#include "run/GameController.h"
#include "state/Keys.h"

#include <climits>

namespace {
constexpr float kInfoSeconds = 2.5f;
}

void GamePlayStarter::start() {
    invoke("Show_Info", kInfoSeconds);
    // A count at the top of the range stays there rather than wrapping to a new player's.
    const int begun = rw::Settings::getInt(Keys::Infocount, 0);
    rw::Settings::setInt(Keys::Infocount, begun == INT_MAX ? begun : begun + 1);
}

const rw::CallTable& GamePlayStarter::calls() const {
    static const rw::CallTable table = rw::CallTable().on("Show_Info", &GamePlayStarter::Show_Info);
    return table;
}

void GamePlayStarter::Show_Info() {
    if (rw::GameObject* h = hud.get()) h->setActive(true);
    if (GameController* run = GameController::Static.get()) run->isGameStarted = true;
    if (rw::GameObject* info = tutorial_info.get()) info->setActive(false);
}
