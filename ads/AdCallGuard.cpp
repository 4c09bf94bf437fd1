/*
 * Looks up one behaviour on the ad object by its class name and runs one of its operations by
 * string, reporting the outcome as a result code.
 */
#include "ads/AdCallGuard.h"

#include "ads/AdObject.h"
#include "ads/CheckInternetConnectionScript.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"


namespace {
// Compares exact class names and returns the first match; components that are not behaviours are
// skipped.
rw::Behaviour* behaviourNamed(rw::GameObject& object, const std::string& className) {
    for (const auto& c : object.components()) {
        auto* b = dynamic_cast<rw::Behaviour*>(c.get());
        if (b && className == b->className()) return b;
    }
    return nullptr;
}
} // namespace

AdCallResult callAdOperation(const std::string& behaviour, const std::string& operation) {
    rw::GameObject* adObject = ads::findAdObject();
    if (!adObject) return AdCallResult::NoAdObject;
    // Tested after the lookup, so a missing ad object is reported as NoAdObject even when offline.
    if (!CheckInternetConnectionScript::isInternetConnected()) {
        rw::Log::info("Put your functionality here");
        return AdCallResult::Offline;
    }
    // The ad behaviours are reached by name only, so a build without one of them still runs.
    rw::Behaviour* target = behaviourNamed(*adObject, behaviour);
    if (!target || !target->calls().has(operation)) return AdCallResult::NoSuchBehaviour;
    target->calls().call(*target, operation);
    return AdCallResult::Called;
}
