#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace rw::test {
namespace {

using CameraProjection = EngineTest;

// The world's +x is the player's right: a camera looking down the road must show it on the right,
// and a ray through the right half of the screen must head that way, or picking misses what is drawn.
TEST_F(CameraProjection, PlusXIsOnTheRightAndRaysAgree) {
    GameObject* g = GameObject::create("Cam");
    auto* cam = g->addComponent<Camera>();
    const glm::vec3 right = cam->worldToScreenPoint({2.f, 0.f, 10.f});
    const glm::vec3 left = cam->worldToScreenPoint({-2.f, 0.f, 10.f});
    EXPECT_GT(right.x, Screen::width() / 2.f);
    EXPECT_LT(left.x, Screen::width() / 2.f);
    const auto ray = cam->screenPointToRay({right.x, right.y});
    const glm::vec3 at = ray.origin + ray.direction * ((10.f - ray.origin.z) / ray.direction.z);
    EXPECT_NEAR(at.x, 2.f, 1e-2f);
    EXPECT_NEAR(at.y, 0.f, 1e-2f);
}

} // namespace
} // namespace rw::test
