/*
 * Keeps named bool and trigger flags in two separate maps. Every set, get, reset and consume first
 * passes through known, which checks the map of the wanted kind, so a bool's name does not pass as
 * a trigger. A failed check turns writes into no-ops and reads into false.
 */
#include "platform/render/Animator.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace rw {

// Declaring a bool again overwrites its value, whereas addTrigger's emplace leaves an existing
// trigger as it is.
void Animator::addBool(const std::string& name, bool initial) { bools_[name] = initial; }

void Animator::addTrigger(const std::string& name) { triggers_.emplace(name, false); }

bool Animator::hasParameter(const std::string& name) const {
    return bools_.count(name) != 0 || triggers_.count(name) != 0;
}

bool Animator::known(const std::string& name, bool trigger) const {
    if ((trigger ? triggers_.count(name) : bools_.count(name)) != 0) return true;
    // insert reports true only the first time, which limits the log to one warning. The set is
    // keyed by name alone, so a name missing as both a bool and a trigger is still reported once.
    if (reported_.insert(name).second) {
        Log::warning("Animator on " + gameObject().name() + " has no " + (trigger ? "trigger" : "bool") +
                     " parameter \"" + name + "\".");
    }
    return false;
}

void Animator::setBool(const std::string& name, bool value) {
    if (known(name, false)) bools_[name] = value;
}

bool Animator::getBool(const std::string& name) const {
    if (!known(name, false)) return false;
    return bools_.at(name);
}

void Animator::setTrigger(const std::string& name) {
    if (known(name, true)) triggers_[name] = true;
}

void Animator::resetTrigger(const std::string& name) {
    if (known(name, true)) triggers_[name] = false;
}

bool Animator::getTrigger(const std::string& name) const {
    if (!known(name, true)) return false;
    return triggers_.at(name);
}

bool Animator::consumeTrigger(const std::string& name) {
    if (!known(name, true)) return false;
    const bool was = triggers_[name];
    triggers_[name] = false;
    return was;
}

} // namespace rw
