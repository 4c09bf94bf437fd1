#include "platform/ads/AdWorker.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace rw {
namespace {

// The page has no threads: the due work runs inside advanceTo(), on the caller's thread, in the
// order of due times and then of asking, exactly as the desktop's worker hands it over.
TEST(AdWorkerInPage, RunsDueWorkOnTheCallersThreadInDueOrderWhenTheClockPassesIt) {
    AdWorker w;
    std::vector<std::string> seen;
    std::vector<std::thread::id> ranOn;
    const auto job = [&](const char* name) {
        return [&, name](AdWorker::Context& c) {
            ranOn.push_back(std::this_thread::get_id());
            c.deliver([&seen, name] { seen.push_back(name); });
        };
    };
    w.schedule(2.0, job("late"));
    w.schedule(1.0, job("early"));
    w.schedule(1.0, job("early, asked second"));
    w.advanceTo(0.5);
    EXPECT_EQ(w.pending(), 3u) << "nothing runs before it is due";
    w.advanceTo(1.0);
    EXPECT_EQ(w.pending(), 3u) << "two ran, and wait as notifications until the frame takes them";
    for (auto& d : w.takeDelivered()) d();
    EXPECT_EQ(seen, (std::vector<std::string>{"early", "early, asked second"}));
    w.advanceTo(5.0);
    for (auto& d : w.takeDelivered()) d();
    EXPECT_EQ(seen.back(), "late");
    EXPECT_EQ(w.wakeups(), 2u) << "one run of due work per advance that had any";
    ASSERT_EQ(ranOn.size(), 3u);
    for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

} // namespace
} // namespace rw
