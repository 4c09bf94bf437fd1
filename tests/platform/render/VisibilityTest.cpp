// "No longer rendered by any camera" comes from the cameras' view volumes on the CPU, so these run
// without any drawing back end, as headless runs do.
#include "EngineTest.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"

namespace rw::test {
namespace {

class CountsInvisible : public Behaviour {
public:
    RW_COMPONENT(CountsInvisible)
    int calls = 0;
    bool destroySelf = false;
    int* tally = nullptr; // outlives a behaviour that destroys itself
    void onBecameInvisible() override {
        ++calls;
        if (tally) ++*tally;
        if (destroySelf) destroy(&gameObject());
    }
};

class Visibility : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RenderSystem::get(); // joins the frame loop
        World::get().setActiveScene(World::get().createScene("Test", 0));
        cam_ = GameObject::create("Camera");
        cam_->addComponent<Camera>()->farClipPlane = 200.f;
    }
    static GameObject* cube(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
        GameObject* g = GameObject::create(name, parent);
        g->transform().setPosition(at);
        g->addComponent<MeshRenderer>(shapes::box(glm::vec3(1.f)).build(), Material::opaque());
        return g;
    }
    GameObject* cam_ = nullptr;
};

TEST_F(Visibility, LeavingTheViewTellsTheObjectOnceAndNeverSeenObjectsNothing) {
    GameObject* ahead = cube("Ahead", {0.f, 0.f, 10.f});
    auto* a = ahead->addComponent<CountsInvisible>();
    GameObject* behind = cube("Behind", {0.f, 0.f, -10.f});
    auto* b = behind->addComponent<CountsInvisible>();
    frames(2);
    EXPECT_TRUE(RenderSystem::get().rendered(*ahead));
    EXPECT_FALSE(RenderSystem::get().rendered(*behind));
    EXPECT_EQ(a->calls, 0);

    ahead->transform().setPosition({0.f, 0.f, -20.f}); // passed by the camera
    frames(1);
    EXPECT_EQ(a->calls, 1);
    frames(5);
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(b->calls, 0);

    // Seen again and lost again: told again.
    ahead->transform().setPosition({0.f, 0.f, 10.f});
    frames(1);
    ahead->transform().setPosition({500.f, 0.f, 10.f});
    frames(1);
    EXPECT_EQ(a->calls, 2);
}

TEST_F(Visibility, TableOfBoxesAroundTheViewVolume) {
    struct Case {
        const char* what;
        glm::vec3 at;
        bool seen;
    };
    const Case cases[] = {
        {"straight ahead", {0.f, 0.f, 20.f}, true},
        {"just past the far plane", {0.f, 0.f, 201.f}, false},
        {"straddling the far plane", {0.f, 0.f, 200.3f}, true},
        {"behind the camera", {0.f, 0.f, -3.f}, false},
        {"straddling the near plane", {0.f, 0.f, 0.2f}, true},
        {"far off to the side", {40.f, 0.f, 10.f}, false},
        {"at the edge of the view", {10.f, 0.f, 10.f}, true},
        {"high above", {0.f, 30.f, 10.f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* g = cube(c.what, c.at);
        frames(1);
        EXPECT_EQ(RenderSystem::get().rendered(*g), c.seen);
        destroy(g);
        frames(1);
    }
}

TEST_F(Visibility, AnObjectMadeOfPartsIsSeenWhileAnyPartIs) {
    GameObject* zombie = GameObject::create("Zombie");
    zombie->transform().setPosition({0.f, 0.f, 10.f});
    auto* z = zombie->addComponent<CountsInvisible>();
    int told = 0;
    z->destroySelf = true;
    z->tally = &told;
    cube("Body", {0.f, 0.f, 10.f}, zombie);
    GameObject* arm = cube("Arm", {0.f, 0.f, 10.f}, zombie);
    frames(1);
    EXPECT_TRUE(RenderSystem::get().rendered(*zombie));

    zombie->transform().setPosition({0.f, 0.f, -30.f});
    arm->transform().setPosition({0.f, 0.f, 10.f}); // one part still in view
    frames(1);
    EXPECT_EQ(told, 0);
    arm->transform().setPosition({0.f, 0.f, -30.f});
    frames(1);
    EXPECT_EQ(told, 1);
    frames(1); // its hook destroyed it at the end of that frame
    EXPECT_EQ(GameObject::find("Zombie"), nullptr);
}

TEST_F(Visibility, SwitchingOffTheRendererOrTheCameraEndsBeingSeen) {
    GameObject* g = cube("Box", {0.f, 0.f, 10.f});
    auto* c = g->addComponent<CountsInvisible>();
    frames(1);
    g->getComponent<MeshRenderer>()->setEnabled(false);
    frames(1);
    EXPECT_EQ(c->calls, 1);
    g->getComponent<MeshRenderer>()->setEnabled(true);
    frames(1);
    cam_->getComponent<Camera>()->setEnabled(false);
    frames(1);
    EXPECT_EQ(c->calls, 2);
}

TEST_F(Visibility, AnObjectSwitchedOffIsNotTold) {
    GameObject* g = cube("Box", {0.f, 0.f, 10.f});
    auto* c = g->addComponent<CountsInvisible>();
    frames(1);
    g->setActive(false);
    frames(2);
    EXPECT_EQ(c->calls, 0);
}

TEST_F(Visibility, ParticlesCountAsRenderedWhereTheyFly) {
    GameObject* g = GameObject::create("Sparks");
    g->transform().setPosition({0.f, 0.f, -5.f}); // behind the camera
    auto* e = g->addComponent<ParticleEmitter>();
    e->looping = false;
    e->rate = 0.f;
    e->burst = 24;
    e->direction = glm::vec3(0.f, 0.f, 1.f);
    e->spreadDegrees = 0.f;
    e->speed = 20.f;
    e->gravity = glm::vec3(0.f);
    e->lifetime = 5.f;
    frames(1);
    EXPECT_FALSE(RenderSystem::get().rendered(*g));
    frames(30); // half a second: they are ahead of the camera now
    EXPECT_TRUE(RenderSystem::get().rendered(*g));
}

// The box the pass keeps for a renderer follows whatever it was made from: the object, a parent,
// the mesh put in its place, and moves made while the renderer was switched off.
TEST_F(Visibility, AMeshsWorldBoxFollowsItsObjectItsParentAndItsMesh) {
    GameObject* holder = GameObject::create("Holder");
    GameObject* g = cube("Part", glm::vec3(0.f, 0.f, 10.f), holder);
    auto* r = g->getComponent<MeshRenderer>();
    auto expectBox = [&](glm::vec3 centre, float half, const char* what) {
        const Bounds b = r->worldBounds();
        EXPECT_NEAR(glm::distance(b.centre(), centre), 0.f, 1e-4f) << what;
        EXPECT_NEAR(glm::distance(b.extents(), glm::vec3(half)), 0.f, 1e-4f) << what;
    };
    frames(1);
    EXPECT_TRUE(r->isVisible());
    expectBox({0.f, 0.f, 10.f}, 0.5f, "placed");
    holder->transform().setPosition(glm::vec3(0.f, 0.f, -20.f)); // behind the camera
    frames(1);
    EXPECT_FALSE(r->isVisible());
    expectBox({0.f, 0.f, -10.f}, 0.5f, "the parent moved");

    // A mesh far larger than the last, swapped in with nothing moving: it reaches into the view.
    r->mesh = shapes::box(glm::vec3(30.f)).build();
    frames(1);
    EXPECT_TRUE(r->isVisible());
    expectBox({0.f, 0.f, -10.f}, 15.f, "a new mesh");

    r->setEnabled(false);
    g->transform().setLocalPosition(glm::vec3(0.f, 0.f, 50.f));
    expectBox({0.f, 0.f, 30.f}, 15.f, "moved while off");
    r->setEnabled(true);
    frames(1);
    EXPECT_TRUE(r->isVisible());
    expectBox({0.f, 0.f, 30.f}, 15.f, "on again");
}

} // namespace
} // namespace rw::test
