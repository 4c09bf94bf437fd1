/*
 * Hands a behaviour's requests to the two shared services behind it: the world for the frame
 * hooks, the scheduler for delayed calls and routines. Each request carries the behaviour itself,
 * so cancelling and querying address the same object that scheduled the call.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/time/Scheduler.h"

namespace rw {

void Behaviour::fixedUpdate() { World::get().hookIsEmpty(); }
void Behaviour::update() { World::get().hookIsEmpty(); }
void Behaviour::lateUpdate() { World::get().hookIsEmpty(); }

// One empty table serves every class that lists no operations, so callByName on such a class finds
// nothing, logs the name and returns false.
const CallTable& Behaviour::calls() const {
    static const CallTable none;
    return none;
}

bool Behaviour::callByName(const std::string& name, const std::string& arg) {
    if (calls().call(*this, name, arg)) return true;
    Log::error(std::string(className()) + " has no operation named " + name + ".");
    return false;
}

void Behaviour::invoke(const std::string& name, float delay) { Scheduler::get().schedule(*this, name, delay, -1.0); }

void Behaviour::invokeRepeating(const std::string& name, float delay, float rate) {
    Scheduler::get().schedule(*this, name, delay, rate);
}

void Behaviour::cancelInvoke() { Scheduler::get().cancel(*this); }
void Behaviour::cancelInvoke(const std::string& name) { Scheduler::get().cancel(*this, name); }
bool Behaviour::isInvoking(const std::string& name) const { return Scheduler::get().isScheduled(*this, name); }

void Behaviour::startRoutine(Routine routine) { Scheduler::get().startRoutine(*this, std::move(routine)); }
void Behaviour::stopAllRoutines() { Scheduler::get().stopRoutines(*this); }

} // namespace rw
