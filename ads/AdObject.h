#pragma once
// The ad object: the scene object that carries the interstitial and banner mediation and the
// test-mode switch. Everything outside those two behaviours reaches it by this name only.
#include "platform/core/GameObject.h"

namespace ads {

inline constexpr const char* kAdObjectName = "AdCallScriptPrefab";

// The active ad object, or null when no scene holds one.
inline rw::GameObject* findAdObject() { return rw::GameObject::find(kAdObjectName); }

// A behaviour of the ad object, or null when there is no ad object or it lacks the behaviour.
template <class B>
B* adBehaviour() {
    rw::GameObject* adObject = findAdObject();
    return adObject ? adObject->getComponent<B>() : nullptr;
}

} // namespace ads
