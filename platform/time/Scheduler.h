#pragma once
// Named scheduled calls and timed routines, both on scaled time, run once per frame by the loop.
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

#include <limits>
#include <string>
#include <vector>

namespace rw {

class Behaviour;

class Scheduler {
public:
    static Scheduler& get();
    // Routines still waiting when the program ends (a trail polling for ever) are freed with it.
    ~Scheduler() { clear(); }

    void schedule(Behaviour& owner, const std::string& name, double delay, double repeatRate);
    void cancel(const Behaviour& owner);
    void cancel(const Behaviour& owner, const std::string& name);
    bool isScheduled(const Behaviour& owner, const std::string& name) const;

    void startRoutine(Behaviour& owner, Routine routine);
    void stopRoutines(const Behaviour& owner);

    // Runs the calls that are due and resumes the routines whose wait is over.
    void runDue();
    void clear();
    std::size_t routineCount() const { return routines_.size(); }

private:
    struct Call {
        Ref<Behaviour> owner;
        const Behaviour* key; // identity only, never dereferenced
        std::string name;
        double due;
        double repeat; // < 0: once
        long sequence;
        bool cancelled = false;
    };
    struct Running {
        Ref<Behaviour> owner;
        const Behaviour* key;
        Routine::Handle handle;
    };
    void resume(Running& r);
    static bool ownerRuns(const Running& r);
    void runDueCalls(double now);
    void runDueRoutines();

    std::vector<Call> calls_;
    // No call is due before this; a frame before it, with nothing cancelled to clear, skips the
    // calls without reading one.
    double nextDue_ = std::numeric_limits<double>::infinity();
    bool cancelledAny_ = false;
    std::vector<Running> routines_;
    long sequence_ = 0;
};

} // namespace rw
