// The test drive scene: the showroom's car with its look, driven by the tilt, chased by the camera.
#include "RunTestSupport.h"

#include "content/BuildList.h"
#include "content/tuning/ShowroomTuning.h"
#include "content/tuning/VehicleTuning.h"
#include "frontend/carSelection.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scenes/SceneManager.h"
#include "run/Car.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace rw::test {
namespace {

class TestDriveScene : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        content::installBuildList();
    }
    static GameObject* loadDrive(int showroomCar) {
        carSelection::carIndex = showroomCar;
        if (!SceneManager::loadNow(SceneManager::indexOf("TestDrive"))) return nullptr;
        frames(1);
        return GameObject::find("TestCar");
    }
    static float yawOf(const GameObject& g) {
        const glm::vec3 f = g.transform().forward();
        return std::atan2(f.x, f.z);
    }
};

TEST_F(TestDriveScene, TheCarWearsTheLookOfTheShowroomRow) {
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        GameObject* car = loadDrive(row);
        ASSERT_NE(car, nullptr);
        const int look = content::tuning::kShowroomLooks[static_cast<std::size_t>(row)];
        const std::string model = std::string(content::tuning::kVehicles[static_cast<std::size_t>(look)].name) + "Model";
        EXPECT_NE(car->transform().find(model), nullptr) << model;
        // The model's tyres ride on the simulated wheels.
        Transform* tyre = car->transform().find("Tyre_FL");
        ASSERT_NE(tyre, nullptr);
        EXPECT_NE(tyre->find("Wheel_FL"), nullptr);
    }
    EXPECT_EQ(logLinesContaining("has no look"), 0);
}

TEST_F(TestDriveScene, ACarTheTableDoesNotKnowDrivesAsTheFirstAndSaysSo) {
    GameObject* car = loadDrive(17);
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->transform().find("Lingo01Model"), nullptr);
    EXPECT_EQ(logLinesContaining("showroom car 17 has no look"), 1);
}

// Wheels on the ground, the tilt turns the car, and the camera stays behind it at a bounded range.
TEST_F(TestDriveScene, TheTiltSteersAndTheCameraFollowsFromBehind) {
    GameObject* car = loadDrive(0);
    ASSERT_NE(car, nullptr);
    GameObject* cam = GameObject::find("MainCamera");
    ASSERT_NE(cam, nullptr);
    frames(60);
    // The tyres stand on the ground (isGrounded is not asked: reading a wheel's pose, as Car does
    // every frame, clears Bullet's contact flag until the next step).
    for (WheelCollider* w : car->getComponentsInChildren<WheelCollider>()) {
        glm::vec3 p;
        glm::quat q;
        w->getWorldPose(p, q);
        EXPECT_NEAR(p.y, w->radius(), 0.03f) << w->gameObject().name();
    }
    const glm::vec3 from = car->transform().position();
    const float yaw0 = yawOf(*car);
    InputState::get().setAcceleration(glm::vec3(0.5f, 0.f, -1.f));
    float nearest = 1e9f, farthest = 0.f, turned = 0.f;
    for (int i = 0; i < 60 * 4; ++i) {
        frames(1);
        const float d = glm::distance(cam->transform().position(), car->transform().position());
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
        turned = std::max(turned, std::abs(yawOf(*car) - yaw0));
    }
    EXPECT_GT(glm::distance(car->transform().position(), from), 20.f);
    EXPECT_GT(turned, glm::half_pi<float>() * 0.5f);
    EXPECT_GT(car->transform().position().x, from.x + 2.f); // tilting right turns right
    EXPECT_GT(nearest, 4.f);
    EXPECT_LT(farthest, 16.f);
    EXPECT_LT(car->transform().up().y, 1.01f);
    EXPECT_GT(car->transform().up().y, 0.9f); // upright through the turn

    InputState::get().setAcceleration(glm::vec3(0.f, 0.f, -1.f));
    frames(60 * 3);
    const glm::vec3 toCar = car->transform().position() - cam->transform().position();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toCar.x, 0.f, toCar.z)), car->transform().forward()), 0.9f);
    EXPECT_GT(cam->transform().position().y, car->transform().position().y + 2.f);
}

} // namespace
} // namespace rw::test
