#include "EngineTest.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <functional>
#include <string>
#include <vector>

namespace rw::test {
namespace {

std::vector<std::string> hookLog;

// Every frame hook, with something to do during its update.
class Busy : public Behaviour {
public:
    RW_COMPONENT(Busy)
    std::string id;
    std::function<void()> duringUpdate;
    void fixedUpdate() override { hookLog.push_back(id + ".fixed"); }
    void update() override {
        hookLog.push_back(id + ".update");
        if (duringUpdate) duringUpdate();
    }
    void lateUpdate() override { hookLog.push_back(id + ".late"); }
};

class LateOnly : public Behaviour {
public:
    RW_COMPONENT(LateOnly)
    void lateUpdate() override { hookLog.push_back("late-only.late"); }
};

class NoFrameHooks : public Behaviour {
public:
    RW_COMPONENT(NoFrameHooks)
};

Busy* busy(const std::string& id) {
    auto* b = GameObject::create(id)->addComponent<Busy>();
    b->id = id;
    return b;
}

class FramePass : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hookLog.clear();
    }
    // One frame of exactly one fixed step; what it called.
    static std::vector<std::string> frame() {
        hookLog.clear();
        frames(1, 0.02);
        return hookLog;
    }
};

TEST_F(FramePass, BehavioursWithoutAHookDropOutOfThatPassOnlyAndTheOrderHolds) {
    busy("a");
    GameObject::create("quiet")->addComponent<NoFrameHooks>();
    GameObject::create("late")->addComponent<LateOnly>();
    Busy* b = busy("b");
    const std::vector<std::string> every{"a.fixed", "b.fixed", "a.update", "b.update",
                                         "a.late",  "late-only.late", "b.late"};
    frame();
    EXPECT_EQ(frame(), every);
    EXPECT_EQ(frame(), every);

    // Made after the others were dropped from the lists: it goes at the end of every pass.
    busy("c");
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.fixed", "b.fixed", "c.fixed", "a.update", "b.update", "c.update",
                                                 "a.late", "late-only.late", "b.late", "c.late"}));

    // b's places moved when the lists closed up; destroying it must take b out, not a neighbour.
    World::get().destroyImmediate(b->gameObject());
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.fixed", "c.fixed", "a.update", "c.update", "a.late",
                                                 "late-only.late", "c.late"}));
    EXPECT_EQ(World::get().behaviourCount(), 4u);
}

TEST_F(FramePass, ChangesDuringAnUpdatePassTakeEffectWhereTheyHappen) {
    Busy* a = busy("a");
    Busy* b = busy("b");
    Busy* c = busy("c");
    Busy* self = busy("self");
    busy("d");
    frame();
    Ref<Busy> made;
    a->duringUpdate = [&] {
        b->setEnabled(false);                                // later in this pass: skipped at once
        World::get().destroyImmediate(c->gameObject());      // later in this pass: gone at once
        made = busy("new");                                  // starts with the next frame
        a->duringUpdate = nullptr;
    };
    self->duringUpdate = [&] { World::get().destroyImmediate(self->gameObject()); };
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.fixed", "b.fixed", "c.fixed", "self.fixed", "d.fixed", "a.update",
                                                 "self.update", "d.update", "a.late", "d.late"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.fixed", "d.fixed", "new.fixed", "a.update", "d.update", "new.update",
                                                 "a.late", "d.late", "new.late"}));
    // Disabled is not dropped: enabled again, b is back in its place.
    b->setEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.fixed", "b.fixed", "d.fixed", "new.fixed", "a.update", "b.update",
                                                 "d.update", "new.update", "a.late", "b.late", "d.late", "new.late"}));
    EXPECT_TRUE(made);
}

} // namespace
} // namespace rw::test
