#pragma once
// A periodic roadside spawner: once started, clones scenery at an offset from the object tagged
// OwerTag (the vehicle), with optional random scatter per axis, until it is disabled.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

class ObjectCreatorOnScene : public rw::Behaviour {
public:
    RW_COMPONENT(ObjectCreatorOnScene)

    std::string OwerTag = "Player";
    std::string ObjectName;
    std::vector<rw::Template> PrefabToCreate;
    glm::vec3 OffsetPosition{0.f};
    float startAtCreationTime = 0.f;
    float TimeDifferenceBetweenEachCreation = 1.f;
    std::array<bool, 3> RandomizeOffsetAxis{false, false, false};
    float RandomizeLastValueForX = 0.f;
    int X_multipler = 1;
    float RandomizeLastValueForY = 0.f;
    int Y_multipler = 1;
    float RandomizeLastValueForZ = 0.f;
    int Z_multipler = 1;
    rw::Ref<rw::GameObject> Owner;

    void start() override;
    void onDisable() override;
    const rw::CallTable& calls() const override;

    void StartCreatingObjects();
    void CreateObject();
    glm::vec3 GetRandomizeValues();
};
