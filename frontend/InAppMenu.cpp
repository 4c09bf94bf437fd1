/*
 * Turns a button's name into an action: a name found in the pack table logs its line and clicks,
 * "Back" swaps this panel for the main menu, and a name that matches nothing does nothing, not
 * even a click.
 */
#include "frontend/InAppMenu.h"

#include "frontend/MenuSteps.h"
#include "platform/log/Log.h"

#include <array>

namespace {
struct Pack {
    const char* button;
    const char* logLine;
};
constexpr std::array<Pack, 3> kPacks{{
    {.button = "Buy1", .logLine = "button1 is Clicked"},
    {.button = "Buy2", .logLine = "button2 is Clicked"},
    {.button = "Buy3", .logLine = "button3 is Clicked"},
}};
} // namespace

const rw::CallTable& InAppMenu::calls() const {
    // Built on the first call and shared by all instances.
    static const rw::CallTable table = rw::CallTable().on("OnButtonClicked", &InAppMenu::OnButtonClicked);
    return table;
}

void InAppMenu::OnButtonClicked(std::string ButtonName) {
    for (const Pack& pack : kPacks) {
        if (ButtonName != pack.button) continue;
        rw::Log::info(pack.logLine);
        menu::click();
        return;
    }
    if (ButtonName == "Back") {
        menu::setActive(InAppMenuParent, false);
        menu::setActive(MainMenuParent, true);
        menu::click();
    }
}
