#pragma once
// The test-mode switch on the ad object: AdMob requests go to AdMob's test ad units and the Velmo
// network starts in test mode. Read at each request, so a change takes effect from the next one.
#include "platform/core/Behaviour.h"

#include <string>

namespace rw {
class GameObject;
}

class TestModesAllNetworks : public rw::Behaviour {
public:
    RW_COMPONENT(TestModesAllNetworks)

    bool isTestAdds = true;

    // The flag of the switch on `object`; an object without a switch is not in test mode.
    static bool isTestModeOn(const rw::GameObject* object);
    // The AdMob ad unit a request on `object` is made for: the format's test unit in test mode.
    static std::string admobUnit(const rw::GameObject* object, const std::string& configured, const char* testUnit);
};
