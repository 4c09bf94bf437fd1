#include "platform/app/FrameLoop.h"

#include "platform/app/Application.h"
#include "platform/app/ScreenCapture.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace rw {

void FrameLoop::step(double frameSeconds) {
    World& w = World::get();
    Clock& c = Clock::get();
    frameSeconds = std::max(0.0, frameSeconds);

    c.frame += 1;
    c.unscaledDeltaTime = frameSeconds;
    c.deltaTime = frameSeconds * c.timeScale;
    c.unscaledTime += frameSeconds;
    c.time += c.deltaTime;
    Log::setFrame(c.frame);

    // 1. input
    for (System* s : w.systems()) s->beginFrame();

    // 2. fixed steps. Behaviours start before their first fixed update as well as before their first update.
    w.runPendingStarts();
    c.fixedAccumulator += c.deltaTime;
    const double step = Time::kFixedStep;
    const double maxBacklog = step * kMaxFixedStepsPerFrame;
    if (c.fixedAccumulator > maxBacklog) c.fixedAccumulator = maxBacklog;
    while (c.fixedAccumulator + 1e-9 >= step) {
        c.fixedAccumulator -= step;
        c.inFixedStep = true;
        w.runFixedUpdates();
        for (System* s : w.systems()) s->fixedStep(Time::kFixedStep);
        c.inFixedStep = false;
    }

    // 3. starts and updates
    w.runPendingStarts();
    w.runUpdates();

    // 4. scheduled calls and routines
    Scheduler::get().runDue();

    // 5. after-frame updates
    w.runLateUpdates();

    // 6. held scene activation, drawing
    SceneManager::advanceAsync();
    for (System* s : w.systems()) s->render();
    ScreenCapture::writeRequested();

    // 7. end of frame
    w.runDueDestructions();
    SceneManager::applyPendingLoad();
    for (System* s : w.systems()) s->endFrame();
    Application::reapOpeners();
}

void resetEngine() {
    SceneManager::reset();
    ScreenCapture::clearRequests();
    World::get().reset();
    Settings::useMemory();
    Time::setTimeScale(1.f);
}

} // namespace rw
