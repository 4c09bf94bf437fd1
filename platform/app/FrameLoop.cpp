#include "platform/app/FrameLoop.h"

#include "platform/ads/AdSdks.h"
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

    // A full-screen advert holds the game where it was: no game time passes while it is up.
    const double gameSeconds = AdSdks::holdsGame() ? 0.0 : frameSeconds;
    c.frame += 1;
    c.unscaledDeltaTime = gameSeconds;
    c.deltaTime = gameSeconds * c.timeScale;
    c.unscaledTime += gameSeconds;
    c.time += c.deltaTime;
    Log::setFrame(c.frame);

    // 0. the ad SDKs' notifications reach the main thread before any game code of the frame runs;
    //    while an advert is up nothing updates, nothing is heard and only the advert takes the pointer
    const bool held = AdSdks::beginFrame(frameSeconds);

    // 1. input
    for (System* s : w.systems()) s->beginFrame();

    if (!held) {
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
    }
    // (the advert is drawn over the held game's last picture)
    for (System* s : w.systems()) s->render();
    ScreenCapture::writeRequested();

    // 7. end of frame
    w.runDueDestructions();
    SceneManager::applyPendingLoad();
    for (System* s : w.systems()) s->endFrame();
    Application::reapOpeners();
}

void resetEngine() {
    AdSdks::reset();
    SceneManager::reset();
    ScreenCapture::clearRequests();
    World::get().reset();
    Settings::useMemory();
    Time::setTimeScale(1.f);
}

} // namespace rw
