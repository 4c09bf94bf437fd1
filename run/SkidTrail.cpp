/*
 * Runs one routine from start: poll for a parent, wait, fade, then destroy the object. Once
 * detachment is seen, the parent is not checked again.
 */
#include "run/SkidTrail.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/TrailRenderer.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace {
constexpr float kDetachPoll = 1.f;
}

void SkidTrail::start() { startRoutine(fadeWhenDetached()); }

rw::Routine SkidTrail::fadeWhenDetached() {
    for (;;) {
        co_await rw::WaitSeconds{kDetachPoll};
        if (transform().parent()) continue;

        rw::Ref<rw::TrailRenderer> trail = gameObject().getComponent<rw::TrailRenderer>();
        // The starting colour is kept so each step scales the original alpha; scaling the current
        // one would compound the fade.
        const glm::vec4 startColour = trail ? trail->material.colour : glm::vec4(1.f);
        co_await rw::WaitSeconds{persistTime};
        const float t0 = rw::Time::time();
        // A fadeDuration of 0 skips the loop and its division. With 2 s, half a second in gives k
        // 0.25 and 75% alpha.
        while (rw::Time::time() < t0 + fadeDuration) {
            const float k = std::clamp((rw::Time::time() - t0) / fadeDuration, 0.f, 1.f);
            if (rw::TrailRenderer* t = trail.get()) t->material.colour = startColour * glm::vec4(1.f, 1.f, 1.f, 1.f - k);
            co_await rw::NextFrame{};
        }
        rw::destroy(&gameObject());
        co_return;
    }
}
