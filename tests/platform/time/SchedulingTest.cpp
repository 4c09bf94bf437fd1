/*
 * Checks that delayed and repeating calls, coroutines and fixed steps follow scaled game time. The
 * frames helper advances the engine by a number of frames, often of 1/60 s here, and small
 * components record what ran, so a test can compare that record with the time that has passed.
 * Cycler's methods are reached by name through its call table, and Waiter's routine is resumed by
 * the scheduler.
 */
#include "EngineTest.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

#include <string>
#include <vector>

namespace rw::test {
namespace {

class Cycler : public Behaviour {
public:
    RW_COMPONENT(Cycler)
    std::vector<std::pair<std::string, long>> log;
    void Left() {
        log.emplace_back("Left", Time::frameCount());
        // Left is itself run from the schedule, so scheduling has to work from inside a scheduled
        // call.
        invoke("Right", 2.f);
    }
    void Right() { log.emplace_back("Right", Time::frameCount()); }
    void Tick() { log.emplace_back("Tick", Time::frameCount()); }
    const CallTable& calls() const override {
        // Ties the text given to invoke to a method. It is built on the first call and then shared
        // by all Cyclers, as it names members and not objects.
        static const CallTable t =
            CallTable().on("Left", &Cycler::Left).on("Right", &Cycler::Right).on("Tick", &Cycler::Tick);
        return t;
    }
};

class Waiter : public Behaviour {
public:
    RW_COMPONENT(Waiter)
    std::vector<std::string> steps;
    // Each co_await gives control back until its wait is over, so steps shows how far the routine
    // has come.
    Routine run() {
        steps.push_back("begin");
        co_await NextFrame{};
        steps.push_back("frame");
        co_await WaitSeconds{1.f};
        steps.push_back("second");
    }
};

using Scheduling = EngineTest;

TEST_F(Scheduling, NamedCallRunsAfterItsDelayAndCanBeCancelled) {
    auto* c = GameObject::create("c")->addComponent<Cycler>();
    c->invoke("Left", 0.5f);
    frames(29, 1.0 / 60.0); // 0.483 s
    EXPECT_TRUE(c->log.empty());
    frames(1, 1.0 / 60.0); // 0.5 s
    ASSERT_EQ(c->log.size(), 1u);
    EXPECT_TRUE(c->isInvoking("Right"));
    c->cancelInvoke("Right");
    // Without the cancel, Right would run 2 s after Left, at 2.5 s, and add a second entry.
    frames(200);
    EXPECT_EQ(c->log.size(), 1u);
}

TEST_F(Scheduling, AnEarlierCallScheduledAfterALaterOneRunsOnTime) {
    auto* c = GameObject::create("c")->addComponent<Cycler>();
    // Scheduled first but due last, so calls have to run by due time and not in the order they
    // were made.
    c->invoke("Right", 10.f);
    c->invoke("Left", 1.f); // Left schedules Right 2 s on
    const auto names = [&] {
        std::vector<std::string> out;
        for (const auto& [name, frame] : c->log) out.push_back(name);
        return out;
    };
    frames(59, 1.0 / 60.0);
    EXPECT_TRUE(c->log.empty());
    frames(1, 1.0 / 60.0); // 1 s
    EXPECT_EQ(names(), (std::vector<std::string>{"Left"}));
    // Left ran at frame 60 and its Right is due 120 frames later, at frame 180. One frame short of
    // that, nothing more has run.
    frames(119, 1.0 / 60.0);
    EXPECT_EQ(c->log.size(), 1u);
    frames(1, 1.0 / 60.0); // 3 s
    EXPECT_EQ(names(), (std::vector<std::string>{"Left", "Right"}));
    // 180 + 419 + 1 = 600 frames, the 10 s of the call that was scheduled first.
    frames(419, 1.0 / 60.0);
    EXPECT_EQ(c->log.size(), 2u);
    frames(1, 1.0 / 60.0); // 10 s
    EXPECT_EQ(names(), (std::vector<std::string>{"Left", "Right", "Right"}));
}

TEST_F(Scheduling, RepeatingCallAndUnknownName) {
    auto* c = GameObject::create("c")->addComponent<Cycler>();
    c->invokeRepeating("Tick", 0.f, 0.1f);
    frames(60, 1.0 / 60.0); // one second: ticks at 0, 0.1, ... 1.0
    // Both ends count: ten gaps of 0.1 s in one second make eleven ticks.
    EXPECT_EQ(c->log.size(), 11u);
    c->invoke("NoSuchThing", 0.f);
    frames(1);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back().level, LogLevel::Error);
    EXPECT_NE(Log::lines().back().text.find("NoSuchThing"), std::string::npos);
}

TEST_F(Scheduling, TimeScaleZeroHoldsCallsRoutinesAndPhysicsSteps) {
    auto* c = GameObject::create("c")->addComponent<Cycler>();
    auto* w = GameObject::create("w")->addComponent<Waiter>();
    frames(1);
    w->startRoutine(w->run());
    c->invoke("Tick", 0.1f);
    frames(1);
    EXPECT_EQ(w->steps, (std::vector<std::string>{"begin", "frame"}));
    Time::setTimeScale(0.f);
    // Unscaled time goes on during these frames, yet neither the 0.1 s call nor the 1 s wait may
    // come due.
    frames(300);
    EXPECT_TRUE(c->log.empty());
    EXPECT_EQ(w->steps.size(), 2u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.f);
    EXPECT_GT(Time::unscaledTime(), 4.f);
    Time::setTimeScale(1.f);
    frames(61);
    EXPECT_EQ(c->log.size(), 1u);
    EXPECT_EQ(w->steps.back(), "second");
}

TEST_F(Scheduling, RoutineEndsWithItsObject) {
    GameObject* g = GameObject::create("w");
    auto* w = g->addComponent<Waiter>();
    frames(1);
    w->startRoutine(w->run());
    ASSERT_EQ(Scheduler::get().routineCount(), 1u) << "waiting for its next frame";
    destroy(g);
    frames(120);
    // Kept, it would be resumed into a destroyed behaviour or leak its frame.
    EXPECT_EQ(Scheduler::get().routineCount(), 0u);
}

TEST_F(Scheduling, FixedStepCountFollowsScaledTime) {
    struct Counter : Behaviour {
        RW_COMPONENT(Counter)
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    auto* c = GameObject::create("c")->addComponent<Counter>();
    frames(60, 1.0 / 60.0); // one second of 0.02 s steps
    // 1 s / 0.02 s = 50 steps. At half scale the next 60 frames are worth 0.5 s, so 25 more steps
    // make 75.
    EXPECT_EQ(c->steps, 50);
    Time::setTimeScale(0.5f);
    frames(60, 1.0 / 60.0);
    EXPECT_EQ(c->steps, 75);
}

} // namespace
} // namespace rw::test
