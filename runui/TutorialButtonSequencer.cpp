/*
 * Start schedules one delayed call by name, the call table ties that name to its method, and the
 * method swaps the two scene objects.
 */
#include "runui/TutorialButtonSequencer.h"

namespace {
constexpr float kStepSeconds = 2.5f;
}

void TutorialButtonSequencer::start() { invoke("Buttonenabled", kStepSeconds); }

const rw::CallTable& TutorialButtonSequencer::calls() const {
    static const rw::CallTable table = rw::CallTable().on("Buttonenabled", &TutorialButtonSequencer::Buttonenabled);
    return table;
}

void TutorialButtonSequencer::Buttonenabled() {
    cancelInvoke("Buttonenabled");
    // An empty reference skips its own half of the swap.
    if (rw::GameObject* next = NextShownButton.get()) next->setActive(true);
    if (rw::GameObject* present = PresentButton.get()) present->setActive(false);
}
