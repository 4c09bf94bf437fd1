// The behaviours that tune rendering once, when they start.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/AntiAliasing.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Shapes.h"
#include "platform/render/StaticBatch.h"
#include "runui/scene/AntiAliasDisable.h"
#include "runui/scene/ChangeParticleSystemSortingOrder.h"
#include "runui/scene/MeshCombiner.h"
#include "runui/scene/TextureShifter.h"

#include <algorithm>

namespace rw::test {
namespace {

class SetUpBehaviours : public EngineTest {
protected:
    // Counts the warnings from any source, so a case expecting a number also rules out unrelated
    // ones.
    static long warnings() {
        return std::count_if(Log::lines().begin(), Log::lines().end(), [](const LogLine& l) { return l.level == LogLevel::Warning; });
    }
};

// The combiner does its work when it starts, not when it is added: there is no batch before the
// first frame and one covering all three houses after it. The children therefore have to exist by
// that frame.
TEST_F(SetUpBehaviours, MeshCombinerBatchesTheStillMeshesUnderItsObject) {
    GameObject* street = GameObject::create("Street");
    const MeshRef house = shapes::box(glm::vec3(2.f)).build();
    for (int i = 0; i < 3; ++i) {
        GameObject* h = GameObject::create("House" + std::to_string(i), street);
        // Boxes two units wide placed four apart, so the houses stay separate.
        h->transform().setLocalPosition(glm::vec3(4.f * static_cast<float>(i), 0.f, 0.f));
        h->addComponent<MeshRenderer>(house, Material::opaque());
    }
    street->addComponent<MeshCombiner>();
    EXPECT_EQ(street->getComponent<StaticBatch>(), nullptr);
    frames(1);
    const StaticBatch* batch = street->getComponent<StaticBatch>();
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->sourceCount(), 3u);
}

TEST_F(SetUpBehaviours, ParticlesTakeTheNewSortingOrder) {
    GameObject* fx = GameObject::create("Smoke");
    auto* particles = fx->addComponent<ParticleEmitter>();
    fx->addComponent<ChangeParticleSystemSortingOrder>()->NewSortingOrder = 7;
    // An object without particles: it is the source of the one warning expected below, and it must
    // not upset the other.
    GameObject::create("Nothing")->addComponent<ChangeParticleSystemSortingOrder>();
    frames(1);
    EXPECT_EQ(particles->sortingOrder, 7);
    EXPECT_EQ(warnings(), 1);
}

// The main camera is known by its tag. The untagged one is created first, so simply taking the
// first camera would switch off the wrong component.
TEST_F(SetUpBehaviours, AntiAliasingGoesOffOnTheMainCameraOnly) {
    GameObject* side = GameObject::create("SideCamera");
    side->addComponent<Camera>();
    auto* sideAa = side->addComponent<AntiAliasing>();
    GameObject* main = GameObject::create("MainCamera");
    main->setTag("MainCamera");
    main->addComponent<Camera>();
    auto* mainAa = main->addComponent<AntiAliasing>();
    // The behaviour sits on an object with no camera, so it has to look the camera up in the
    // scene.
    GameObject::create("Settings")->addComponent<AntiAliasDisable>();
    frames(1);
    EXPECT_FALSE(mainAa->enabled());
    EXPECT_TRUE(sideAa->enabled());
}

TEST_F(SetUpBehaviours, AntiAliasDisableWithoutACameraDoesNothing) {
    GameObject::create("Settings")->addComponent<AntiAliasDisable>();
    frames(1);
    // A scene without a main camera is a normal case here, passed over without a warning, unlike
    // missing particles or materials.
    EXPECT_EQ(warnings(), 0);
}

// The constructor's red material has index 0 and the blue one added after it index 1. Index 1
// picks blue, while index 5 is past the end.
TEST_F(SetUpBehaviours, TextureShifterPicksItsMaterialByIndex) {
    GameObject* road = GameObject::create("Road");
    auto* renderer = road->addComponent<MeshRenderer>(shapes::plane(glm::vec2(4.f)).build(), Material::opaque(glm::vec4(1.f, 0.f, 0.f, 1.f)));
    renderer->materials.push_back(Material::opaque(glm::vec4(0.f, 0.f, 1.f, 1.f)));
    auto* picked = road->addComponent<TextureShifter>();
    picked->materialIndex = 1;
    auto* beyond = road->addComponent<TextureShifter>();
    beyond->materialIndex = 5;
    // No renderer at all, which is the second way to end up without a material.
    GameObject::create("Bare")->addComponent<TextureShifter>();
    frames(1);
    EXPECT_EQ(picked->materialToShift.colour, glm::vec4(0.f, 0.f, 1.f, 1.f));
    // Plain white is what the field holds when no material could be picked.
    EXPECT_EQ(beyond->materialToShift.colour, glm::vec4(1.f));
    // One for the index out of range and one for the missing renderer; the valid pick adds none.
    EXPECT_EQ(warnings(), 2);
    // It shifts nothing, frame after frame.
    frames(3);
    // Read from the renderer's own list, so a shift of what is actually drawn would show.
    EXPECT_EQ(renderer->materials[1].textureOffset, glm::vec2(0.f));
}

} // namespace
} // namespace rw::test
