#include "runui/scene/Kel_Event.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

void Kel_Event::onEnable() {
    if (RunAtOnEnable) DoActivateTrigger();
}

void Kel_Event::onDisable() {
    if (RunAtDisable) DoActivateTrigger();
}

void Kel_Event::onTriggerEnter(rw::Collider&) { DoActivateTrigger(); }

const rw::CallTable& Kel_Event::calls() const {
    static const rw::CallTable table = rw::CallTable().on("DoActivateTrigger", &Kel_Event::DoActivateTrigger);
    return table;
}

void Kel_Event::DoActivateTrigger() {
    // A Trigger aimed at its own object (or at a chain that leads back here) would call this again
    // from inside itself, and with repeatTrigger set never stop: a second firing from within the
    // first does nothing.
    if (firing_) {
        if (repeatTrigger && !reportedLoop_) {
            reportedLoop_ = true;
            rw::Log::warning("Kel_Event on " + gameObject().path() + " triggers itself; the loop is cut after one round.");
        }
        return;
    }
    const int before = triggerCount;
    triggerCount -= 1;
    if (before != 1 && !repeatTrigger) return;

    rw::GameObject* targetObject = &gameObject();
    rw::Behaviour* targetBehaviour = nullptr;
    if (rw::Object* t = target.get()) {
        if (auto* b = dynamic_cast<rw::Behaviour*>(t)) {
            targetBehaviour = b;
            targetObject = &b->gameObject();
        } else if (auto* c = dynamic_cast<rw::Component*>(t)) {
            targetObject = &c->gameObject();
        } else {
            targetObject = dynamic_cast<rw::GameObject*>(t);
        }
    }

    firing_ = true;
    const rw::Ref<Kel_Event> self(this);
    switch (action) {
    case Mode::Trigger:
        if (targetObject) targetObject->broadcastMessage("DoActivateTrigger");
        break;
    case Mode::Replace:
        if (source && targetObject) {
            rw::instantiate(source, targetObject->transform().position(), targetObject->transform().rotation());
            rw::destroy(targetObject);
        }
        break;
    case Mode::Activate:
        if (targetObject) targetObject->setActive(true);
        break;
    case Mode::Enable:
        if (targetBehaviour) targetBehaviour->setEnabled(true);
        break;
    case Mode::Animate:
        // The engine has no clip-playing animation component yet; nothing to play.
        if (!reportedAnimate_) {
            reportedAnimate_ = true;
            rw::Log::warning("Kel_Event on " + gameObject().path() + " has no animation to play.");
        }
        break;
    case Mode::Deactivate:
        if (targetObject) targetObject->setActive(false);
        break;
    }
    // What it triggered may have destroyed it.
    if (self) firing_ = false;
}
