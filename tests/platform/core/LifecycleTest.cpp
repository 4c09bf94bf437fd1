/*
 * Pins down the order in which behaviours get their hooks, and how objects are cloned, reparented,
 * found, destroyed and kept across scene loads. Recorder appends its id and the hook's name to the
 * shared events log, which SetUp empties before each test, and the hook tests compare that log
 * with an expected sequence. Hooks that run inside a call such as setActive or instantiate are
 * checked before any frame passes; start, update and deferred destruction need frames() to move
 * on.
 */
#include "EngineTest.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/ClassField.h"
#include "platform/core/World.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"

#include <string>
#include <vector>

namespace rw::test {
namespace {

std::vector<std::string> events;

class Recorder : public Behaviour {
public:
    RW_COMPONENT(Recorder)
    std::string id;
    void awake() override { events.push_back(id + ".awake"); }
    void onEnable() override { events.push_back(id + ".enable"); }
    void start() override { events.push_back(id + ".start"); }
    void update() override { events.push_back(id + ".update"); }
    void onDisable() override { events.push_back(id + ".disable"); }
    void onDestroy() override { events.push_back(id + ".destroy"); }
};

Recorder* addRecorder(GameObject* g, const std::string& id) {
    auto* r = g->addComponent<Recorder>();
    // The id arrives after addComponent returns, so a hook run inside that call would log an empty
    // id. Tests that expect named awake entries therefore build inside a scene load or a template,
    // or on an inactive object, where awake waits until the id is set.
    r->id = id;
    return r;
}

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }
};

TEST_F(Lifecycle, SceneObjectsAllAwakeAndEnableBeforeAnyStart) {
    SceneManager::setBuildList({{"One", {}, [](Scene&) {
                                     addRecorder(GameObject::create("a"), "a");
                                     // b has no behaviour and so leaves no entry, yet its child c
                                     // must still be woken.
                                     GameObject* b = GameObject::create("b");
                                     addRecorder(GameObject::create("c", b), "c");
                                 }}});
    SceneManager::loadNow(0);
    // Awake and enable come in pairs, object by object, before loadNow returns. Start waits for
    // the first frame, where both starts precede both updates.
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable", "c.awake", "c.enable"}));
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable", "c.awake", "c.enable", "a.start", "c.start",
                                                "a.update", "c.update"}));
}

TEST_F(Lifecycle, CloneRunsCreatedAndEnabledInsideTheCloneCall) {
    Template t("Thing", [](GameObject& root) {
        addRecorder(&root, "root");
        addRecorder(GameObject::create("child", &root), "child");
    });
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    GameObject* clone = instantiate(t, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Thing(Clone)");
    EXPECT_EQ(clone->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"root.awake", "root.enable", "child.awake", "child.enable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstActivated) {
    GameObject* panel = GameObject::create("panel");
    // Must come before addRecorder: on an active object the behaviour would not wait for the
    // activation tested below.
    panel->setActive(false);
    addRecorder(panel, "p");
    frames(2);
    EXPECT_TRUE(events.empty());
    panel->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p.awake", "p.enable"}));
    frames(1);
    // Off and on again adds disable and enable but no second awake, and both run inside setActive,
    // since no frame follows.
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p.awake", "p.enable", "p.start", "p.update", "p.disable", "p.enable"}));
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildren) {
    GameObject* root = GameObject::create("root");
    GameObject* child = GameObject::create("child", root);
    Recorder* r = addRecorder(child, "c");
    // Drops what adding the recorder logged, so only the deactivation is compared.
    events.clear();
    root->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays set; activeInHierarchy also takes the parent's into account.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(r->isActiveAndEnabled());
    EXPECT_EQ(events, (std::vector<std::string>{"c.disable"}));
    EXPECT_EQ(GameObject::find("child"), nullptr); // lookups see active objects only
}

TEST_F(Lifecycle, DestroyHappensAtEndOfFrameAndHandlesReadNull) {
    GameObject* g = GameObject::create("doomed");
    Recorder* r = addRecorder(g, "d");
    Ref<GameObject> handle(g);
    Ref<Recorder> behaviour(r);
    destroy(g);
    EXPECT_TRUE(handle); // still there until the frame ends
    // After this frame g and r dangle, so only the handles may be asked.
    frames(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(behaviour);
    EXPECT_EQ(behaviour.get(), nullptr);
    EXPECT_EQ(events.back(), "d.destroy");
}

TEST_F(Lifecycle, DelayedDestroyUsesScaledTime) {
    Ref<GameObject> g(GameObject::create("later"));
    destroy(g.get(), 0.5f);
    // 29 frames make about 0.483 s, short of the 0.5 s delay, and two more make about 0.517 s.
    // Neither check falls on frame 30, where the sum meets the limit and rounding could decide.
    frames(29, 1.0 / 60.0);
    EXPECT_TRUE(g);
    frames(2, 1.0 / 60.0);
    EXPECT_FALSE(g);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    GameObject* g = GameObject::create("host");
    Recorder* r = addRecorder(g, "r");
    Ref<Recorder> handle(r);
    // Given a component, destroy takes just that one; g stays valid and can be used after the
    // frame.
    destroy(r);
    frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(g->getComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::find("host"), g);
}

TEST_F(Lifecycle, ReparentKeepsOrDropsWorldPosition) {
    GameObject* a = GameObject::create("a");
    a->transform().setPosition({10, 0, 0});
    GameObject* b = GameObject::create("b");
    b->transform().setPosition({1, 2, 3});
    // True keeps the world position, so the local x becomes 1 - 10 = -9.
    b->transform().setParent(&a->transform(), true);
    EXPECT_NEAR(b->transform().position().x, 1.f, 1e-5);
    EXPECT_NEAR(b->transform().localPosition().x, -9.f, 1e-5);
    GameObject* c = GameObject::create("c");
    c->transform().setPosition({1, 2, 3});
    // False keeps the local position, so the world x becomes 10 + 1 = 11.
    c->transform().setParent(&a->transform(), false);
    EXPECT_NEAR(c->transform().position().x, 11.f, 1e-5);
    EXPECT_EQ(b->path(), "a/b");
}

TEST_F(Lifecycle, SiblingOrderCanBeChanged) {
    GameObject* root = GameObject::create("root");
    GameObject* a = GameObject::create("a", root);
    GameObject* b = GameObject::create("b", root);
    GameObject* c = GameObject::create("c", root);
    // The order goes from a, b, c to b, c, a here, and to c, b, a once c is put first.
    a->transform().setAsLastSibling();
    EXPECT_EQ(root->transform().child(0), &b->transform());
    EXPECT_EQ(root->transform().child(2), &a->transform());
    c->transform().setAsFirstSibling();
    EXPECT_EQ(c->transform().siblingIndex(), 0u);
    EXPECT_EQ(a->transform().siblingIndex(), 2u);
}

TEST_F(Lifecycle, TranslateAndRotateInOwnOrWorldAxes) {
    GameObject* g = GameObject::create("g");
    g->transform().setEulerAngles({0, 90, 0});
    g->transform().translate({0, 0, 1}, Space::Self); // forward is +x after a quarter turn
    EXPECT_NEAR(g->transform().position().x, 1.f, 1e-5);
    // World axes ignore the object's turn, so this adds to z and leaves it at (1, 0, 1).
    g->transform().translate({0, 0, 1}, Space::World);
    EXPECT_NEAR(g->transform().position().z, 1.f, 1e-5);
    g->transform().rotate({0, 90, 0}, Space::World);
    EXPECT_NEAR(g->transform().eulerAngles().y, 180.f, 1e-3);
}

TEST_F(Lifecycle, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 45}, {80, 120, 200}};
    for (const auto& e : cases) {
        const glm::vec3 back = quatToEuler(eulerToQuat(e));
        const glm::quat q1 = eulerToQuat(e), q2 = eulerToQuat(back);
        // Compares rotations, not angles, because different Euler triples can describe the same
        // rotation. A quaternion and its negative are also one rotation, hence the absolute value
        // of the dot product, which is 1 for a match.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.f, 1e-4) << e.x << "," << e.y << "," << e.z;
    }
}

TEST_F(Lifecycle, FindByNameAndTag) {
    GameObject* a = GameObject::create("Car");
    a->setTag("EnemyCars");
    GameObject* b = GameObject::create("Car2");
    b->setTag("EnemyCars");
    EXPECT_EQ(GameObject::find("Car"), a);
    // Name lookup is case-sensitive.
    EXPECT_EQ(GameObject::find("car"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("EnemyCars"), a);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("EnemyCars").size(), 2u);
    EXPECT_EQ(GameObject::findWithTag("Enemy"), nullptr); // equality, not containment
}

TEST_F(Lifecycle, BroadcastReachesChildrenAndSkipsUnknownNames) {
    struct Receiver : Behaviour {
        RW_COMPONENT(Receiver)
        int hits = 0;
        std::string last;
        void Hit(std::string what) {
            ++hits;
            last = what;
        }
        // Maps the message name to the method. The table is static, so it is built on the first
        // call and shared by all Receivers.
        const CallTable& calls() const override {
            static const CallTable t = CallTable().on("Hit", &Receiver::Hit);
            return t;
        }
    };
    GameObject* root = GameObject::create("root");
    auto* r1 = root->addComponent<Receiver>();
    auto* r2 = GameObject::create("child", root)->addComponent<Receiver>();
    root->broadcastMessage("Hit", "x");
    // No table has this name, so nothing is called and both hit counts stay at 1.
    root->broadcastMessage("Nothing");
    EXPECT_EQ(r1->hits, 1);
    EXPECT_EQ(r2->hits, 1);
    EXPECT_EQ(r2->last, "x");
}

TEST_F(Lifecycle, KeptObjectsSurviveLoads) {
    SceneManager::setBuildList({{"A", {}, [](Scene&) { GameObject::create("keeper"); }},
                                {"B", {}, [](Scene&) { GameObject::create("other"); }}});
    SceneManager::loadNow(0);
    // Has to happen before the next load, which would otherwise take the object along with scene
    // A.
    dontDestroyOnLoad(GameObject::find("keeper"));
    SceneManager::loadScene("B");
    frames(1);
    EXPECT_NE(GameObject::find("keeper"), nullptr);
    EXPECT_NE(GameObject::find("other"), nullptr);
    EXPECT_EQ(World::get().activeScene()->name(), "B");
}

TEST_F(Lifecycle, ResetClearsClassWideFields) {
    // Static, so it outlives the test body. The reset brings back the 5 it was built with, not
    // zero.
    static ClassField<int> counter{5};
    counter = 9;
    resetEngine();
    EXPECT_EQ(counter.value, 5);
}

} // namespace
} // namespace rw::test
