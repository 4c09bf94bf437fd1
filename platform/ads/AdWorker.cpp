/*
 * Runs scheduled jobs in simulated-time order and collects their notifications for the main
 * thread. One mutex guards the queue, the target time and the flags; advanceTo() sets busy_ to
 * start a pass, and run() clears it when nothing due is left.
 */
#include "platform/ads/AdWorker.h"

namespace rw {

#ifdef __EMSCRIPTEN__
AdWorker::AdWorker() = default;
#else
AdWorker::AdWorker() : thread_([this] { run(); }) {}
#endif

AdWorker::~AdWorker() { stop(); }

void AdWorker::schedule(double due, Job job) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // The sequence number breaks ties, so two jobs due at 2.0 run in the order they were
    // scheduled.
    jobs_.push({due, ++sequence_, std::move(job)});
}

void AdWorker::advanceTo(double t) {
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    // The clock never goes back: an earlier t leaves the target as it was.
    target_ = std::max(target_, t);
    if (!hasDueLocked()) return;
#ifdef __EMSCRIPTEN__
    ++wakeups_;
    runDue(lock);
#else
    busy_ = true;
    wake_.notify_one();
    // stopping_ must end this wait too, because run() returns on it without clearing busy_.
    caughtUp_.wait(lock, [this] { return !busy_ || stopping_; });
#endif
}

std::vector<AdWorker::Delivery> AdWorker::takeDelivered() {
    std::vector<Delivery> out;
    std::lock_guard lock(mutex_);
    out.swap(delivered_);
    return out;
}

std::size_t AdWorker::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + delivered_.size();
}

std::uint64_t AdWorker::wakeups() const {
    std::lock_guard lock(mutex_);
    return wakeups_;
}

void AdWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
    }
    wake_.notify_one();
    caughtUp_.notify_all();
    // The mutex is free here, since run() needs it to leave its wait. A thread cannot join itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    std::lock_guard lock(mutex_);
    // Notifications hold closures over main-thread state; they go here, on the thread that owns it.
    jobs_ = {};
    delivered_.clear();
}

void AdWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || busy_; });
        if (stopping_) return;
        ++wakeups_;
        runDue(lock);
        busy_ = false;
        caughtUp_.notify_all();
    }
}

void AdWorker::runDue(std::unique_lock<std::mutex>& lock) {
    while (hasDueLocked() && !stopping_) {
        // Moving out of top() spares a copy of the job; due and sequence stay intact, so pop()
        // still orders the heap correctly.
        Entry e = std::move(const_cast<Entry&>(jobs_.top()));
        jobs_.pop();
        lock.unlock();
        Context ctx;
        ctx.due_ = e.due;
        e.job(ctx);
        lock.lock();
        for (auto& d : ctx.delivered_) delivered_.push_back(std::move(d));
        // A job due at 5.0 that asks for 3.0 gets 5.0, and still runs in this pass.
        for (auto& [due, job] : ctx.later_) jobs_.push({std::max(due, e.due), ++sequence_, std::move(job)});
    }
}

} // namespace rw
