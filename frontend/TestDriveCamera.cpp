#include "frontend/TestDriveCamera.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

#include <cmath>

namespace {
// Below this the car points (nearly) straight up or down and its heading on the ground is kept.
constexpr float kFlatHeadingMin = 0.05f;
} // namespace

glm::vec3 TestDriveCamera::wantedPosition(const rw::GameObject& car) {
    const glm::vec3 forward = car.transform().forward();
    const glm::vec3 flat(forward.x, 0.f, forward.z);
    if (glm::length(flat) > kFlatHeadingMin) heading_ = glm::normalize(flat);
    return car.transform().position() - heading_ * distance + glm::vec3(0.f, height, 0.f);
}

void TestDriveCamera::aimAt(const rw::GameObject& car) {
    transform().lookAt(car.transform().position() + glm::vec3(0.f, lookHeight, 0.f));
}

// Starts in place, so the first picture is already behind the car.
void TestDriveCamera::start() {
    if (rw::GameObject* car = target.get()) {
        transform().setPosition(wantedPosition(*car));
        aimAt(*car);
    }
}

void TestDriveCamera::lateUpdate() {
    rw::GameObject* car = target.get();
    if (!car) return;
    // Frame-rate independent easing: the same share of the gap closes per second at any frame rate.
    const float share = 1.f - std::exp(-followRate * rw::Time::deltaTime());
    const glm::vec3 at = transform().position();
    transform().setPosition(at + (wantedPosition(*car) - at) * share);
    aimAt(*car);
}
