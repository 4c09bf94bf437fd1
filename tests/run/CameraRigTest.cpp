/*
 * Checks the run's camera: a rig that follows the target, and a child camera that carries the
 * shake and the field-of-view easing. The follower moves the rig while the shake moves the camera
 * in local space, so the two do not overwrite each other. State, target and effect instances are
 * reached through static members. Most tests run one or two frames first, so the components can
 * take their starting values before anything is changed.
 */
#include "RunTestSupport.h"

#include "platform/render/Camera.h"
#include "run/CameraFieldOfViewChange.h"
#include "run/CameraShake.h"
#include "run/PlayerCamera.h"

namespace rw::test {
namespace {

class CameraRig : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        rig = GameObject::create("Rig");
        rig->transform().setPosition(glm::vec3(0.f, 9.f, -3.f));
        // The 15 degree pitch gives the tests a rotation that following must keep and the end of a
        // run must clear.
        rig->transform().setRotation(eulerToQuat(glm::vec3(15.f, 0.f, 0.f)));
        follow = rig->addComponent<PlayerCamera>();
        follow->offset = glm::vec3(1.f, 4.f, -8.f);
        cam = GameObject::create("Camera", rig);
        cam->transform().setLocalPosition(glm::vec3(0.f, 0.5f, 0.f));
        camera = cam->addComponent<Camera>();
        camera->fieldOfView = 60.f;
        shake = cam->addComponent<CameraShake>();
        fov = cam->addComponent<CameraFieldOfViewChange>();
        fov->SpeedtoChange = 3.f;
        target = GameObject::create("Target");
        target->transform().setPosition(glm::vec3(2.f, -0.4f, 50.f));
    }
    GameObject* rig = nullptr;
    PlayerCamera* follow = nullptr;
    GameObject* cam = nullptr;
    Camera* camera = nullptr;
    CameraShake* shake = nullptr;
    CameraFieldOfViewChange* fov = nullptr;
    GameObject* target = nullptr;
};

TEST_F(CameraRig, IntroLastsOneFrameThenTheRigFollowsAtItsHeight) {
    // Starting from the end state proves that the first frame puts the state back to gameplay by
    // itself.
    PlayerCamera::currentCamState = CameraStates::gameEnd; // a previous run's state
    PlayerCamera::targetTrans = target;
    frames(1);
    EXPECT_EQ(PlayerCamera::currentCamState.value, CameraStates::gameplay);
    EXPECT_EQ(rig->transform().position(), glm::vec3(0.f, 9.f, -3.f));
    frames(1);
    // The target (2, -0.4, 50) plus the offset (1, 4, -8) would give y = 3.6; the expected 4 shows
    // that height comes from the offset alone.
    EXPECT_EQ(rig->transform().position(), glm::vec3(3.f, 4.f, 42.f));
    const glm::quat pitched = eulerToQuat(glm::vec3(15.f, 0.f, 0.f));
    EXPECT_NEAR(glm::dot(rig->transform().rotation(), pitched), 1.f, 1e-6f);
}

TEST_F(CameraRig, WithoutATargetTheRigStays) {
    frames(5);
    EXPECT_EQ(rig->transform().position(), glm::vec3(0.f, 9.f, -3.f));
}

TEST_F(CameraRig, AfterTheDeathTheRigLooksDownTheRoadAndCoastsToAStop) {
    frames(2);
    PlayerCamera::currentCamState = CameraStates::gameEnd;
    // One long frame of 0.1 s: 4 x 1 x 0.1 = 0.4 units, after which the speed factor drops once,
    // to 0.995.
    frames(1, 0.1);
    EXPECT_EQ(rig->transform().rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_NEAR(rig->transform().position().z, -3.f + 0.4f, 1e-5f); // 4 units per second at first
    EXPECT_FLOAT_EQ(follow->speed, 0.995f);
    // By now the factor is about 0.995^3000, or 3e-7, so the 600 frames that follow add far less
    // than the tolerance.
    frames(3000);
    const float z = rig->transform().position().z;
    frames(600);
    EXPECT_NEAR(rig->transform().position().z, z, 1e-3f);
    // The whole glide: 4 x dt x (sum of 0.995^n) = 4 x (1/60) x 200 with the first frame at 0.1 s.
    EXPECT_LT(z, -3.f + 0.4f + 4.f / 60.f * 200.f + 0.01f);
    EXPECT_EQ(rig->transform().position().y, 9.f);
}

TEST_F(CameraRig, ShakeRunsForTheWrittenTimeAndRestsAtTheOriginalPosition) {
    frames(1);
    EXPECT_EQ(CameraShake::Static.get(), shake);
    EXPECT_EQ(shake->camTransform.get(), cam);
    // The rest position is taken from the camera's local position on the first frame, so the
    // camera must be placed before then.
    EXPECT_EQ(shake->originalPos, glm::vec3(0.f, 0.5f, 0.f));

    shake->shake = 0.01f; // one frame at 60 frames a second
    frames(1);
    EXPECT_NE(cam->transform().localPosition(), glm::vec3(0.f, 0.5f, 0.f));
    EXPECT_LE(glm::distance(cam->transform().localPosition(), glm::vec3(0.f, 0.5f, 0.f)), 0.7f + 1e-5f);
    // The countdown ran out in the previous frame, but the camera was still displaced; this next
    // frame writes an exact 0 and restores the position.
    frames(1);
    EXPECT_EQ(shake->shake, 0.f);
    EXPECT_EQ(cam->transform().localPosition(), glm::vec3(0.f, 0.5f, 0.f));

    shake->shake = 1.f;
    frames(10);
    // About 0.83 s remain here. With 1/60 s taken per frame, 0.03 leaves 0.013 and then falls
    // below zero, matching the checks below.
    shake->shake = 0.03f; // replaces, even when shorter: two frames' worth
    frames(1);
    EXPECT_GT(shake->shake, 0.f);
    frames(1);
    EXPECT_LE(shake->shake, 0.f);
    frames(1);
    EXPECT_EQ(cam->transform().localPosition(), glm::vec3(0.f, 0.5f, 0.f));
}

TEST_F(CameraRig, FieldOfViewEasesToTheTargetAndBackToTheRestValue) {
    frames(1);
    EXPECT_EQ(CameraFieldOfViewChange::Static.get(), fov);
    EXPECT_EQ(fov->currentFOV, 60.f);
    EXPECT_EQ(fov->targetFiledOfViewValue, 60.f);
    fov->targetFiledOfViewValue = 90.f; // the nitrous boost
    frames(1);
    // One frame covers 3 / 60 = 0.05 of the gap: 60 + 30 x 0.05 = 61.5.
    EXPECT_NEAR(camera->fieldOfView, 60.f + 30.f * 3.f / 60.f, 1e-4f);
    EXPECT_NEAR(fov->incrementCount, 0.05f, 1e-6f);
    frames(300);
    EXPECT_NEAR(camera->fieldOfView, 90.f, 1e-3f);
    // Reset aims for the remembered rest value of 60 and the frames after it do the easing.
    fov->Reset();
    frames(300);
    EXPECT_NEAR(camera->fieldOfView, 60.f, 1e-3f);
    fov->SmoothChangeFov(75.f);
    EXPECT_EQ(fov->targetFiledOfViewValue, 75.f);
}

TEST_F(CameraRig, CameraRaysGoThroughTheScreen) {
    frames(1);
    EXPECT_EQ(Camera::main(), camera);
    // The middle of the 1280x720 screen must map to the camera's forward axis, here pitched by the
    // rig.
    const Ray centre = camera->screenPointToRay(glm::vec2(640.f, 360.f));
    EXPECT_NEAR(glm::distance(centre.direction, cam->transform().forward()), 0.f, 1e-4f);
    const glm::vec3 ahead = cam->transform().position() + cam->transform().forward() * 10.f;
    const glm::vec3 screen = camera->worldToScreenPoint(ahead);
    EXPECT_NEAR(screen.x, 640.f, 0.01f);
    EXPECT_NEAR(screen.y, 360.f, 0.01f);
    // z is the depth in world units, so a point 10 units ahead gives 10.
    EXPECT_NEAR(screen.z, 10.f, 1e-4f);
    cam->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace rw::test
