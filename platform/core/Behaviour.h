#pragma once
// A game behaviour: a component the frame loop calls every frame, fixed step and after-frame, that
// can schedule its own operations by name and run timed routines.
#include "platform/core/CallTable.h"
#include "platform/core/Component.h"
#include "platform/time/Routine.h"

#include <array>
#include <string>

namespace rw {

class Collider;
struct Collision;
struct PointerEvent;

class Behaviour : public Component {
public:
    Behaviour() : Component(true) {}
    ~Behaviour() override = default;

    virtual void start() {}
    // The frame passes. These base versions only tell the world that the class has no such hook,
    // so that it is left out of that pass from then on; an override never calls them.
    virtual void fixedUpdate();
    virtual void update();
    virtual void lateUpdate();
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    virtual void onMouseDown() {}       // a tap on this object's collider
    virtual void onBecameInvisible() {} // no longer rendered by any camera

    // The operations reachable by name; a class with scheduled calls or button handlers lists them.
    virtual const CallTable& calls() const;

    // Calls a named operation now; an unknown name is logged and ignored.
    bool callByName(const std::string& name, const std::string& arg = "");

    // Scheduled calls of the behaviour's own operations, by exact name, in seconds of scaled time.
    void invoke(const std::string& name, float delay);
    void invokeRepeating(const std::string& name, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& name);
    bool isInvoking(const std::string& name) const;

    // Runs the routine up to its first wait, then resumes it from the frame loop.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    bool started() const { return started_; }

private:
    friend class World;
    bool started_ = false;
    bool startQueued_ = false;
    int updateSlot_ = -1;
    std::array<int, 3> passSlots_{-1, -1, -1}; // place in each of the world's pass lists
};

} // namespace rw
