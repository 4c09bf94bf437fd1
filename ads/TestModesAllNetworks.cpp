/*
 * Reads the test switch from whichever object the caller passes.
 */
#include "ads/TestModesAllNetworks.h"

#include "platform/core/GameObject.h"

bool TestModesAllNetworks::isTestModeOn(const rw::GameObject* object) {
    // A null object and a missing switch both give false, so admobUnit then returns the configured
    // unit.
    const TestModesAllNetworks* modes = object ? object->getComponent<TestModesAllNetworks>() : nullptr;
    return modes && modes->isTestAdds;
}

std::string TestModesAllNetworks::admobUnit(const rw::GameObject* object, const std::string& configured,
                                            const char* testUnit) {
    return isTestModeOn(object) ? std::string(testUnit) : configured;
}
