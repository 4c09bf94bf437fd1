#include "frontend/BackButtonHandler.h"

#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace {
constexpr const char* kAction = "Action";
} // namespace

// The on-screen back button does what the back key does; a scene that already wired it keeps one
// binding, so a press never steps back twice.
void BackButtonHandler::start() {
    rw::GameObject* g = backButton.get();
    rw::Button* button = g ? g->getComponent<rw::Button>() : nullptr;
    if (!button) return;
    const bool bound = std::any_of(button->bindings.begin(), button->bindings.end(), [this](const rw::Binding& b) {
        return b.target.get() == this && b.operation == kAction;
    });
    if (!bound) button->bind(this, kAction);
}

// A hidden back button means the player is on a screen with nowhere to go back to: back leaves the game.
void BackButtonHandler::update() {
    if (!rw::Input::backKeyDown()) return;
    const rw::GameObject* g = backButton.get();
    if (g && g->activeSelf()) {
        Action();
    } else {
        rw::Application::quit();
    }
}

const rw::CallTable& BackButtonHandler::calls() const {
    static const rw::CallTable table = rw::CallTable().on(kAction, &BackButtonHandler::Action);
    return table;
}

// Each rule sees what the rules before it did in the same pass, so a chain of rules can move
// several screens at once. Indexing, not iterators: a panel's hooks may touch the rules.
void BackButtonHandler::Action() {
    for (std::size_t i = 0; i < MenusCombinations.size(); ++i) {
        const ActivateAndDeactivateMenu rule = MenusCombinations[i];
        rw::GameObject* leaving = rule.DeactivateMenu.get();
        if (!leaving || !leaving->activeSelf()) continue;
        if (rw::GameObject* g = rule.ActivateMenu.get()) g->setActive(true);
        if (rw::GameObject* g = rule.DeactivateMenu.get()) g->setActive(false);
        if (rule.isDisable) {
            if (rw::GameObject* g = backButton.get()) g->setActive(false);
        }
    }
}
