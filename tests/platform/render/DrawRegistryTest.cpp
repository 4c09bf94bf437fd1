// The registry hands the frame its drawables in the order a walk from the roots meets them, however
// they were switched on, moved or re-parented: drawing, the sun and the order of the hooks follow it.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"
#include "platform/ui/Canvas.h"

#include <string>
#include <vector>

namespace rw::test {
namespace {

class DrawOrder : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        World::get().setActiveScene(World::get().createScene("Test", 0));
    }
    static MeshRenderer* mesh(GameObject* g) {
        return g->addComponent<MeshRenderer>(shapes::box(glm::vec3(1.f)).build(), Material::opaque());
    }
    static std::vector<std::string> meshOrder() {
        std::vector<std::string> out;
        for (const MeshRenderer* r : RenderSystem::get().collect(640, 360).meshes) {
            out.push_back(r->gameObject().name() + (r->sortingOrder ? "#" + std::to_string(r->sortingOrder) : ""));
        }
        return out;
    }
    using Names = std::vector<std::string>;
};

TEST_F(DrawOrder, FollowsTheHierarchyWhateverOrderThingsAreSwitchedOnIn) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    GameObject* a1 = GameObject::create("a1", a);
    GameObject* a2 = GameObject::create("a2", a);
    mesh(b);
    mesh(a2);
    mesh(a1);
    MeshRenderer* first = mesh(a);
    mesh(a)->sortingOrder = 2; // a second renderer on one object comes after the first
    EXPECT_EQ(meshOrder(), (Names{"a", "a#2", "a1", "a2", "b"}));

    // Off and on again: back in its place, not at the end.
    first->setEnabled(false);
    EXPECT_EQ(meshOrder(), (Names{"a#2", "a1", "a2", "b"}));
    first->setEnabled(true);
    a1->setActive(false);
    EXPECT_EQ(meshOrder(), (Names{"a", "a#2", "a2", "b"}));
    a1->setActive(true);

    // Moves among the others.
    b->setParentObject(a1);
    EXPECT_EQ(meshOrder(), (Names{"a", "a#2", "a1", "b", "a2"}));
    a2->transform().setAsFirstSibling();
    EXPECT_EQ(meshOrder(), (Names{"a", "a#2", "a2", "a1", "b"}));
    a1->setParentObject(nullptr);
    EXPECT_EQ(meshOrder(), (Names{"a", "a#2", "a2", "a1", "b"}));
    a->transform().setAsLastSibling();
    EXPECT_EQ(meshOrder(), (Names{"a1", "b", "a", "a#2", "a2"}));

    destroy(a);
    frames(1);
    EXPECT_EQ(meshOrder(), (Names{"a1", "b"}));
    mesh(GameObject::create("late", a1));
    EXPECT_EQ(meshOrder(), (Names{"a1", "b", "late"}));
}

TEST_F(DrawOrder, ScenesInTheOrderTheyWereMadeAndKeptObjectsLast) {
    Scene* first = World::get().activeScene();
    Scene* second = World::get().createScene("Second", 1);
    World::get().setActiveScene(second);
    mesh(GameObject::create("inSecond"));
    World::get().setActiveScene(first);
    GameObject* kept = GameObject::create("kept");
    mesh(kept);
    mesh(GameObject::create("inFirst"));
    EXPECT_EQ(meshOrder(), (Names{"kept", "inFirst", "inSecond"}));
    dontDestroyOnLoad(kept);
    EXPECT_EQ(meshOrder(), (Names{"inFirst", "inSecond", "kept"}));
}

TEST_F(DrawOrder, OnlyOutermostEnabledCanvasesDraw) {
    GameObject* hud = GameObject::create("Hud");
    auto* outer = hud->addComponent<Canvas>();
    GameObject* panel = GameObject::create("Panel", hud);
    panel->addComponent<Canvas>();
    GameObject* menu = GameObject::create("Menu");
    menu->addComponent<Canvas>()->sortingOrder = -1;
    auto names = [] {
        std::vector<std::string> out;
        for (const Canvas* c : RenderSystem::get().collect(640, 360).canvases) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(), (Names{"Menu", "Hud"}));
    outer->setEnabled(false); // the nested one stands on its own now
    EXPECT_EQ(names(), (Names{"Menu", "Panel"}));
}

TEST_F(DrawOrder, AFreshLaunchLeavesNothingBehind) {
    mesh(GameObject::create("a"));
    GameObject::create("sun")->addComponent<Light>()->intensity = 3.f;
    frames(1);
    resetEngine();
    World::get().setActiveScene(World::get().createScene("Again", 0));
    EXPECT_TRUE(meshOrder().empty());
    mesh(GameObject::create("b"));
    frames(1);
    EXPECT_EQ(meshOrder(), (Names{"b"})); // and the light's entry went too (the sanitizer build reads it)
}

} // namespace
} // namespace rw::test
