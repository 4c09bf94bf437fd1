/*
 * Clones random templates on a repeating timer and moves each one to the owner's position plus
 * offset and scatter. The owner is looked up once, in start; if that fails, the timer may still
 * run but every tick returns early. Disabling cancels the timer, and enabling does not restart it:
 * StartCreatingObjects must be called again.
 */
#include "run/ObjectCreatorOnScene.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

void ObjectCreatorOnScene::start() {
    Owner = rw::GameObject::findWithTag(OwerTag);
    if (!Owner) rw::Log::error("UNABLE TO FIND PLAYER FOR OBJECT CREATOR" + ObjectName);
}

void ObjectCreatorOnScene::onDisable() { cancelInvoke("CreateObject"); }

const rw::CallTable& ObjectCreatorOnScene::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("StartCreatingObjects", &ObjectCreatorOnScene::StartCreatingObjects)
                                           .on("CreateObject", &ObjectCreatorOnScene::CreateObject);
    return table;
}

void ObjectCreatorOnScene::StartCreatingObjects() {
    invokeRepeating("CreateObject", startAtCreationTime, TimeDifferenceBetweenEachCreation);
}

void ObjectCreatorOnScene::CreateObject() {
    rw::GameObject* owner = Owner.get();
    if (!owner || PrefabToCreate.empty()) return;
    // The upper bound leaves out the last template of a longer list; the scenery lists are built
    // knowing that.
    const int count = static_cast<int>(PrefabToCreate.size());
    // Four templates give index 0, 1 or 2.
    const int index = rw::Random::range(0, count - 1);
    rw::GameObject* clone = rw::instantiate(PrefabToCreate[static_cast<std::size_t>(index)]);
    if (!clone) return;
    // The owner's position is read at each tick, so scenery keeps pace with the vehicle.
    clone->transform().setPosition(owner->transform().position() + OffsetPosition + GetRandomizeValues());
}

glm::vec3 ObjectCreatorOnScene::GetRandomizeValues() {
    glm::vec3 scatter{0.f};
    // The multiplier scales the range and its sign picks the side: a last value of 5 with
    // multiplier -1 scatters between 0 and -5. An axis switched off adds 0.
    if (RandomizeOffsetAxis[0]) scatter.x = rw::Random::range(0.f, RandomizeLastValueForX) * static_cast<float>(X_multipler);
    if (RandomizeOffsetAxis[1]) scatter.y = rw::Random::range(0.f, RandomizeLastValueForY) * static_cast<float>(Y_multipler);
    if (RandomizeOffsetAxis[2]) scatter.z = rw::Random::range(0.f, RandomizeLastValueForZ) * static_cast<float>(Z_multipler);
    return scatter;
}
