/*
 * Checks a worker that runs timed jobs on its own thread and hands results back to the caller. A
 * job is scheduled for a clock time, advanceTo() moves the clock and lets due jobs run, and the
 * callbacks they deliver wait until deliverAll() calls them on the test's thread.
 */
#include "platform/ads/AdWorker.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace rw {
namespace {

// Runs the deliveries handed over so far, as the frame loop does.
void deliverAll(AdWorker& w) {
    for (auto& d : w.takeDelivered()) d();
}

TEST(AdWorker, RunsWorkOnItsThreadInDueOrderOnceTheClockHasPassedIt) {
    AdWorker w;
    std::vector<std::string> seen;
    // Sized up front, because each job writes its own slot from the worker's thread and the vector
    // must not grow meanwhile.
    std::vector<std::thread::id> ranOn(3);
    const auto job = [&](int i, const char* name) {
        return [&, i, name](AdWorker::Context& c) {
            ranOn[std::size_t(i)] = std::this_thread::get_id();
            c.deliver([&seen, name] { seen.push_back(name); });
        };
    };
    w.schedule(2.0, job(0, "late"));
    w.schedule(1.0, job(1, "early"));
    w.schedule(1.0, job(2, "early, asked second"));

    w.advanceTo(0.5);
    deliverAll(w);
    EXPECT_TRUE(seen.empty());
    w.advanceTo(1.0);
    deliverAll(w);
    EXPECT_EQ(seen, (std::vector<std::string>{"early", "early, asked second"}));
    w.advanceTo(5.0);
    deliverAll(w);
    EXPECT_EQ(seen.back(), "late");
    for (const auto& id : ranOn) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(AdWorker, WorkScheduledByAJobThatFallsDueBeforeTheTargetRunsInTheSameAdvance) {
    AdWorker w;
    int delivered = 0;
    w.schedule(1.0, [&](AdWorker::Context& c) {
        // Falls due at 1.5, before the target of 2.0, so it runs in the same advance. The next one
        // is due at 10.0 and stays pending.
        c.schedule(c.now() + 0.5, [&](AdWorker::Context& later) { later.deliver([&] { ++delivered; }); });
        c.schedule(c.now() + 9.0, [&](AdWorker::Context& later) { later.deliver([&] { delivered += 100; }); });
    });
    w.advanceTo(2.0);
    deliverAll(w);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(w.pending(), 1u);
}

TEST(AdWorker, AnIdleWorkerIsNeverWoken) {
    AdWorker w;
    for (int i = 1; i <= 1000; ++i) w.advanceTo(i / 60.0);
    EXPECT_EQ(w.wakeups(), 0u);
    w.schedule(100.0, [](AdWorker::Context&) {});
    for (int i = 1; i <= 60; ++i) w.advanceTo(i / 60.0);
    EXPECT_EQ(w.wakeups(), 0u) << "work that is not due yet does not wake the thread either";
}

TEST(AdWorker, StoppingWithWorkAndNotificationsInFlightJoinsAndDropsThem) {
    int delivered = 0;
    {
        AdWorker w;
        for (int i = 0; i < 100; ++i)
            w.schedule(i * 0.01, [&](AdWorker::Context& c) { c.deliver([&] { ++delivered; }); });
        // Due times run from 0.00 to 0.99, so about half the jobs are still waiting. The callbacks
        // of the others are never taken, so they have to be dropped with the worker.
        w.advanceTo(0.5);
        EXPECT_GT(w.pending(), 0u);
        w.stop();
        EXPECT_EQ(w.pending(), 0u);
        w.schedule(0.0, [](AdWorker::Context&) {});
        w.advanceTo(1.0); // after stopping: nothing runs, nothing waits
        w.stop();
    }
    EXPECT_EQ(delivered, 0);
}

} // namespace
} // namespace rw
