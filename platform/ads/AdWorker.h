#pragma once
// The simulated networks' own thread. Work is scheduled on the simulated clock; the worker runs
// each piece once the main thread has advanced the clock past its due time, and what it hands back
// (notifications) waits in a queue until the main thread takes it. advanceTo() returns only when
// everything due by then has run, so the order of notifications is the order of due times and
// never depends on how the two threads happen to interleave. With nothing due the worker sleeps on
// a condition variable and advanceTo() does not even wake it.
// The browser build has no threads: there advanceTo() runs the same due work itself, on the main
// thread at the same point of the frame, so the order and the timing of notifications are the same.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace rw {

class AdWorker {
public:
    using Delivery = std::function<void()>;
    class Context;
    using Job = std::function<void(Context&)>;

    // What a job may do while it runs on the worker.
    class Context {
    public:
        double now() const { return due_; }
        // Hands a notification to the main thread.
        void deliver(Delivery d) { delivered_.push_back(std::move(d)); }
        // Further work at a later (or the same) simulated time.
        void schedule(double due, Job job) { later_.push_back({due, std::move(job)}); }

    private:
        friend class AdWorker;
        double due_ = 0.0;
        std::vector<Delivery> delivered_;
        std::vector<std::pair<double, Job>> later_;
    };

    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Main thread: queue work due at the given simulated time.
    void schedule(double due, Job job);
    // Main thread: lets the worker run everything due up to t and waits until it has.
    void advanceTo(double t);
    // Main thread: the notifications handed over so far, in order.
    std::vector<Delivery> takeDelivered();
    // Jobs not yet run plus notifications not yet taken.
    std::size_t pending() const;
    // Stops and joins the thread; work not yet run and notifications not yet taken are dropped.
    void stop();
    // How many times the thread woke up (the browser build: ran due work), for the benchmark of an
    // idle service.
    std::uint64_t wakeups() const;

private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        Job job;
        bool operator>(const Entry& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
    };
    void run();
    // Runs every job due by target_, in due order, with the lock held between jobs.
    void runDue(std::unique_lock<std::mutex>& lock);
    bool hasDueLocked() const { return !jobs_.empty() && jobs_.top().due <= target_; }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable caughtUp_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> jobs_;
    std::vector<Delivery> delivered_;
    std::uint64_t sequence_ = 0;
    double target_ = 0.0;
    bool busy_ = false;
    bool stopping_ = false;
    std::uint64_t wakeups_ = 0;
    std::thread thread_;
};

} // namespace rw
