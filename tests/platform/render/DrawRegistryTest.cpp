// The registry hands the frame its drawables in the order a walk from the roots meets them, however
// they were switched on, moved or re-parented: drawing, the sun and the order of the hooks follow it.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"
#include "platform/scenes/Scene.h"
#include "platform/ui/Canvas.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rw::test {
namespace {

// Gives each case an active scene to create objects in, and turns what the render system collects
// into names, so that an expected order can be written as a plain list.
class DrawOrder : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        World::get().setActiveScene(World::get().createScene("Test", 0));
    }
    static MeshRenderer* mesh(GameObject* g) {
        return g->addComponent<MeshRenderer>(shapes::box(glm::vec3(1.f)).build(), Material::opaque());
    }
    // A non-zero sortingOrder is appended, as in "a#2", which tells two renderers on one object
    // apart. For meshes it is only a label here: "a#2" is expected ahead of "a1", whose order is
    // zero.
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
    // Switched on as b, a2, a1, a, almost the reverse of the walk, so a list kept in order of
    // arrival would fail the first check.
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
    // The walk goes depth first: b now follows its new parent a1 and comes before a1's sibling a2.
    EXPECT_EQ(meshOrder(), (Names{"a", "a#2", "a1", "b", "a2"}));
    a2->transform().setAsFirstSibling();
    EXPECT_EQ(meshOrder(), (Names{"a", "a#2", "a2", "a1", "b"}));
    a1->setParentObject(nullptr);
    // The list reads as before though the tree has changed: a1 is now a root after a, and b went
    // with it. The next move, of a behind a1, shows the difference.
    EXPECT_EQ(meshOrder(), (Names{"a", "a#2", "a2", "a1", "b"}));
    a->transform().setAsLastSibling();
    EXPECT_EQ(meshOrder(), (Names{"a1", "b", "a", "a#2", "a2"}));

    destroy(a);
    frames(1);
    // a2 was a child of a and goes with it, while a1 and b had already moved out.
    EXPECT_EQ(meshOrder(), (Names{"a1", "b"}));
    mesh(GameObject::create("late", a1));
    EXPECT_EQ(meshOrder(), (Names{"a1", "b", "late"}));
}

// What a walk over the whole tree finds, to hold the registry's lists against.
void walkMeshes(const GameObject& g, std::vector<std::string>& out) {
    // An inactive object ends the walk for its whole branch.
    if (!g.activeInHierarchy()) return;
    for (const MeshRenderer* r : g.getComponents<MeshRenderer>()) {
        // A disabled renderer is left out, but the walk still goes on to the children. Names carry
        // no sortingOrder, so they match meshOrder() only while every order is zero, as in the
        // test below.
        if (r->isActiveAndEnabled()) out.push_back(g.name());
    }
    for (const auto& c : g.children()) walkMeshes(*c, out);
}

std::vector<std::string> walkOrder() {
    std::vector<std::string> out;
    for (Scene* s : World::get().loadedScenes()) {
        for (const auto& r : s->roots()) walkMeshes(*r, out);
    }
    return out;
}

// Nine changes are applied one after another to the same tree. After each, the collected order
// must equal a fresh walk, and the bounds kept with each renderer must equal bounds worked out
// anew from its mesh and transform.
TEST_F(DrawOrder, StaysInTheWalksOrderWithItsBoxesThroughMovesOfOneOrManyEntries) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 10; ++i) {
        roots.push_back(GameObject::create("r" + std::to_string(i)));
        // Roots stand at x = 0, 3, ... 27 and the children of r3 at heights 2, 4 and 6, so a box
        // that ended up with the wrong entry would show.
        roots.back()->transform().setPosition(glm::vec3(3.f * static_cast<float>(i), 0.f, 0.f));
        mesh(roots.back());
    }
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) {
        kids.push_back(GameObject::create("c" + std::to_string(i), roots[3]));
        kids.back()->transform().setLocalPosition(glm::vec3(0.f, 2.f * static_cast<float>(i + 1), 0.f));
        mesh(kids.back());
    }
    // The order of the steps matters, as each starts from the tree the last one left. After the
    // first the list is r1 to r9, r0; after the second r3 and its children c0, c1, c2 stand behind
    // r0. The last step switches on again the branch that the seventh switched off.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"one entry jumps to the end", [&] { roots[0]->transform().setAsLastSibling(); }},
        {"an object and its children go last", [&] { roots[3]->transform().setAsLastSibling(); }},
        {"and first", [&] { roots[3]->transform().setAsFirstSibling(); }},
        {"a root goes under a later one", [&] { roots[5]->setParentObject(roots[8]); }},
        {"a child becomes a root", [&] { kids[1]->setParentObject(nullptr); }},
        {"one off and one new at once",
         [&] {
             // One entry leaves and one joins, so the number of entries stays the same while the
             // list differs.
             roots[2]->getComponent<MeshRenderer>()->setEnabled(false);
             mesh(GameObject::create("new", roots[9]));
         }},
        {"a branch switched off", [&] { roots[3]->setActive(false); }},
        {"one kept across loads", [&] { dontDestroyOnLoad(roots[1]); }},
        {"the branch on again and a second sibling moved",
         [&] {
             roots[3]->setActive(true);
             roots[6]->transform().setSiblingIndex(1);
         }},
    };
    for (const auto& [what, step] : steps) {
        step();
        // Compared before any frame runs, so the order must be right straight after the change.
        EXPECT_EQ(meshOrder(), walkOrder()) << what;
        frames(1); // the pass fills the boxes it keeps in the entries
        for (const MeshRenderer* r : RenderSystem::get().collect(640, 360).meshes) {
            const Bounds want = r->mesh->bounds().transformed(r->gameObject().transform().localToWorld());
            const Bounds got = r->worldBounds();
            // Exact equality: a box left over from before a move fails, however small the
            // difference.
            EXPECT_EQ(got.min, want.min) << what << ": " << r->gameObject().name();
            EXPECT_EQ(got.max, want.max) << what << ": " << r->gameObject().name();
        }
    }
}

// The object in the second scene is created first yet listed last, because scenes go by when they
// were made. Keeping an object across loads moves it from its scene's place to behind all scenes.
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
    // The order of -1 puts Menu ahead of Hud, though Hud was created first. Unlike meshes,
    // canvases are sorted by this value.
    menu->addComponent<Canvas>()->sortingOrder = -1;
    auto names = [] {
        std::vector<std::string> out;
        for (const Canvas* c : RenderSystem::get().collect(640, 360).canvases) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(), (Names{"Menu", "Hud"}));
    // Only the component goes off. Hud itself stays active, so Panel below it can still draw.
    outer->setEnabled(false); // the nested one stands on its own now
    EXPECT_EQ(names(), (Names{"Menu", "Panel"}));
}

TEST_F(DrawOrder, AFreshLaunchLeavesNothingBehind) {
    mesh(GameObject::create("a"));
    GameObject::create("sun")->addComponent<Light>()->intensity = 3.f;
    // A frame runs first, so that the mesh and the light have been through a full pass before the
    // reset.
    frames(1);
    resetEngine();
    // The reset took the scene from SetUp() with it, so new objects need another one.
    World::get().setActiveScene(World::get().createScene("Again", 0));
    EXPECT_TRUE(meshOrder().empty());
    mesh(GameObject::create("b"));
    frames(1);
    EXPECT_EQ(meshOrder(), (Names{"b"})); // and the light's entry went too (the sanitizer build reads it)
}

} // namespace
} // namespace rw::test
