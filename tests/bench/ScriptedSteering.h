#pragma once
// The benchmarks' scripted driver: steers for the gap between the wrecks ahead and keeps the four
// guns going, as a player clears the zombies off both sides.
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "run/playerCarControl.h"
#include "runui/Kel_IngameUiControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

constexpr float kLookAhead = 45.f;
constexpr long kFireEvery = 15; // frames: four shots a second from each gun
constexpr float kCandidates[] = {-2.5f, 0.f, 2.5f};

// Picks the lane centre whose corridor is clear of the nearest row ahead and tilts toward it.
inline float steeringFor(const rw::GameObject& car) {
    const glm::vec3 p = car.transform().position();
    std::vector<glm::vec3> ahead;
    float nearest = kLookAhead;
    for (rw::GameObject* w : rw::GameObject::findGameObjectsWithTag("EnemyCars")) {
        const glm::vec3 q = w->transform().position();
        const float dz = q.z - p.z;
        if (dz <= -3.f || dz >= kLookAhead) continue;
        ahead.push_back(q);
        nearest = std::min(nearest, dz);
    }
    float target = p.x;
    if (!ahead.empty()) {
        float best = 1e9f;
        for (float c : kCandidates) {
            const bool clear = std::none_of(ahead.begin(), ahead.end(), [&](const glm::vec3& q) {
                return std::abs(q.z - p.z - nearest) < 6.f && std::abs(q.x - c) < 2.6f;
            });
            if (clear && std::abs(c - p.x) < best) {
                best = std::abs(c - p.x);
                target = c;
            }
        }
    }
    return std::clamp((target - p.x) * 0.8f, -1.f, 1.f);
}

// One frame's hands on the controls, before the frame runs.
inline void steerAndFire(long frame) {
    if (playerCarControl* car = playerCarControl::Static.get())
        rw::InputState::get().setAcceleration(glm::vec3(steeringFor(car->gameObject()), 0.f, -1.f));
    if (Kel_IngameUiControl* hud = Kel_IngameUiControl::Static.get(); hud && frame % kFireEvery == 0) {
        for (const char* gun : {"Topleft", "BottomLeft", "TopRight", "BottomRight "}) hud->OnButtonClick(gun);
    }
}

} // namespace bench
