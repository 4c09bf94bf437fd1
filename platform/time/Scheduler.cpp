/*
 * Runs named calls and coroutines from two lists against the scaled clock; runDue takes the calls
 * first, then the routines. Cancelling a call or stopping a routine only marks its entry, and a
 * later sweep erases it, so indices stay valid while callbacks change the lists. An entry pairs a
 * Ref, which tells whether the owner still lives, with a raw pointer used just for comparing.
 */
#include "platform/time/Scheduler.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace rw {

namespace {
// Sums of float seconds drift; a call due "now" must not slip to the next frame because of it.
constexpr double kEpsilon = 1e-7;
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitsForFrame = false;
    // At frame 10 and time 2.0, a wait of 0.5 is over once time reaches 2.5 and the frame is at
    // least 11.
    p.resumeAtTime = Clock::get().time + static_cast<double>(seconds);
    // Even a zero wait gives the frame back once.
    p.resumeAtFrame = Clock::get().frame + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.waitsForFrame = true;
    p.resumeAtFrame = Clock::get().frame + 1;
}

Scheduler& Scheduler::get() {
    static Scheduler s;
    return s;
}

void Scheduler::schedule(Behaviour& owner, const std::string& name, double delay, double repeatRate) {
    if (!owner.calls().has(name)) {
        Log::error("Trying to schedule " + std::string(owner.className()) + "." + name +
                   ", which has no operation of that name.");
        return;
    }
    const double due = Clock::get().time + std::max(0.0, delay);
    calls_.push_back({Ref<Behaviour>(&owner), &owner, name, due, repeatRate, sequence_++});
    nextDue_ = std::min(nextDue_, due);
}

void Scheduler::cancel(const Behaviour& owner) {
    for (auto& c : calls_) {
        // The flag makes the next runDue sweep the list even when no call is due.
        if (c.key == &owner && !c.cancelled) c.cancelled = cancelledAny_ = true;
    }
}

void Scheduler::cancel(const Behaviour& owner, const std::string& name) {
    for (auto& c : calls_) {
        if (c.key == &owner && !c.cancelled && c.name == name) c.cancelled = cancelledAny_ = true;
    }
}

bool Scheduler::isScheduled(const Behaviour& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.key == &owner && c.name == name && !c.cancelled && c.owner;
    });
}

void Scheduler::startRoutine(Behaviour& owner, Routine routine) {
    // From here the list owns the coroutine frame and has to destroy it.
    Routine::Handle h = routine.release();
    if (!h) return;
    routines_.push_back({Ref<Behaviour>(&owner), &owner, h});
    // A copy, because the routine may start another before its first wait and so reallocate
    // routines_.
    Running r = routines_.back();
    resume(r);
}

void Scheduler::stopRoutines(const Behaviour& owner) {
    for (auto& r : routines_) {
        // Dropping the owner instead of destroying the frame lets a routine stop itself while it
        // runs; runDueRoutines frees the frame.
        if (r.key == &owner) r.owner.reset();
    }
}

// A routine under an inactive object is held, not ended: it can resume once the object is active
// again and its wait is over.
bool Scheduler::ownerRuns(const Running& r) {
    Behaviour* b = r.owner.get();
    return b && b->gameObject().activeInHierarchy();
}

void Scheduler::resume(Running& r) {
    if (!r.handle || r.handle.done() || !r.owner) return;
    r.handle.resume();
}

void Scheduler::runDue() {
    const double now = Clock::get().time + kEpsilon;
    if (now >= nextDue_ || cancelledAny_) runDueCalls(now);
    if (!routines_.empty()) runDueRoutines();
}

// The due ones in order of due time, then of scheduling; then the list is cleared of those done.
void Scheduler::runDueCalls(double now) {
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (!c.cancelled && c.owner && c.due <= now) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
        return calls_[a].sequence < calls_[b].sequence;
    });
    for (std::size_t i : due) {
        // Copy what the call needs: the callee may schedule more calls and grow the vector.
        Ref<Behaviour> owner = calls_[i].owner;
        const std::string name = calls_[i].name;
        // An earlier call in this pass may have cancelled this one or destroyed its owner.
        if (calls_[i].cancelled || !owner) continue;
        if (calls_[i].repeat >= 0) {
            // Counting from the due time, not from now, keeps the rhythm: a call due at 1.0 with
            // repeat 0.5, run at 1.7, is next due at 1.5 and catches up one call per pass. The
            // floor moves a zero repeat forward too.
            calls_[i].due += std::max(calls_[i].repeat, 1e-3);
        } else {
            // Marked before the callee runs, so a callee that schedules itself again adds a fresh
            // entry that outlives this one.
            calls_[i].cancelled = true;
        }
        owner->callByName(name);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const Call& c) { return c.cancelled || !c.owner; }),
                 calls_.end());
    cancelledAny_ = false;
    nextDue_ = std::numeric_limits<double>::infinity();
    for (const Call& c : calls_) nextDue_ = std::min(nextDue_, c.due);
}

// Routines started during this pass have already run to their first wait.
void Scheduler::runDueRoutines() {
    const Clock& clock = Clock::get();
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Running r = routines_[i];
        if (!ownerRuns(r) || r.handle.done()) continue;
        const auto& p = r.handle.promise();
        const bool ready = p.waitsForFrame
                               ? clock.frame >= p.resumeAtFrame
                               : (clock.frame >= p.resumeAtFrame && clock.time + kEpsilon >= p.resumeAtTime);
        if (ready) resume(r);
    }
    auto finished = [](const Running& r) { return !r.owner || !r.handle || r.handle.done(); };
    for (auto& r : routines_) {
        // A handle does not own its frame, so the frame is destroyed before the entry is erased.
        if (finished(r) && r.handle) {
            r.handle.destroy();
            r.handle = nullptr;
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.handle; }),
                    routines_.end());
}

void Scheduler::clear() {
    calls_.clear();
    nextDue_ = std::numeric_limits<double>::infinity();
    cancelledAny_ = false;
    for (auto& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
}

} // namespace rw
