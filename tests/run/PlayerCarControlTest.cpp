/*
 * Tests the player's vehicle from its enable step through driving, steering, damage and death,
 * together with the camera shake, sounds, animator and run controller it acts on. The fixture
 * builds those services first and then instantiates the vehicle from a template, so its scene
 * values are set before it is enabled. Tests change tilt, health or contacts, advance fixed steps
 * of 0.02 s and read the results. Death takes two stages: one step or contact marks the state
 * dead, and the following step carries out the effects and sets the state to none.
 */
#include "RunTestSupport.h"

#include "content/gameplay/GamePlay.h"
#include "frontend/SoundController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/TrailRenderer.h"
#include "run/CameraShake.h"
#include "run/GameController.h"
#include "run/InputController.h"
#include "run/PlayerCamera.h"
#include "run/playerCarControl.h"
#include "runui/Kel_IngameUiControl.h"
#include "state/Keys.h"

#include <cmath>

namespace rw::test {
namespace {

// The speed before enabling; the vehicle then climbs towards 1.25 times this, 12.5.
constexpr float kSpeed = 10.f;
// Sideways speed for an axis of 1, so a tilt of 0.5 gives 3 units a second.
constexpr float kSteer = 6.f;
// Enabling the vehicle doubles this, so the yaw factor in the tests is 1.
constexpr float kTilt = 0.5f;
constexpr float kLimit = 3.f;
// Degrees a second: one 0.02 s step turns the wheel 7.2 degrees.
constexpr float kWheelSpeed = 360.f;

// A bare vehicle with the run's services around it: steering input (tilt layout), the camera
// shake, the run controller, the HUD's game end and the sound manager.
class Vehicle : public RunTest {
protected:
    // The vehicle comes last, after the services it uses. The closing frame has zero length, so
    // everything starts while position and speed still hold their scene values.
    void SetUp() override {
        RunTest::SetUp();
        probe = GameObject::create("Probe")->addComponent<Probe>();
        content::buildRunSoundManager();
        GameObject::create("InputController")->addComponent<InputController>();
        shake = GameObject::create("Camera")->addComponent<CameraShake>();
        gc = GameObject::create("GameController")->addComponent<GameController>();
        gc->explosionPrefab = Template("Explosion", [](GameObject&) {});
        gc->hitParticles = Template("Sparks", [](GameObject&) {});
        hud = GameObject::create("Hud")->addComponent<Kel_IngameUiControl>();

        // Built as a template, as scenes build vehicles, so the scene values are in place before
        // the vehicle is enabled.
        Template vehicle("Car", [this](GameObject& r) {
            // The builder hands the parts of this one clone to the fixture. Instantiating the
            // template again would redirect these pointers and append two more trails to skids, so
            // it is meant to run once per test.
            root = &r;
            r.setTag("Player");
            r.transform().setPosition(glm::vec3(0.f, -0.443f, 0.f));
            body = r.addComponent<Rigidbody>();
            // Without gravity and with rotation frozen, height and heading change through the
            // controller and not through the physics, which lets the tests compare them closely.
            body->setUseGravity(false);
            body->setConstraints(RigidbodyConstraints::FreezeRotation);
            auto* hull = r.addComponent<BoxCollider>();
            hull->setCenter(glm::vec3(0.f, 0.6f, 0.f));
            hull->setSize(glm::vec3(1.8f, 1.f, 4.f));
            anim = r.addComponent<Animator>();
            anim->addBool("Idle", true);
            anim->addBool("Left");
            anim->addBool("Right");
            anim->addTrigger("Dead");
            anim->addTrigger("Nitro");
            wheel = GameObject::create("Wheel_FL", &r);
            camTarget = GameObject::create("CamTarget", &r);
            for (const char* n : {"SkidTrail_L", "SkidTrail_R"}) {
                auto* t = GameObject::create(n, &r)->addComponent<TrailRenderer>();
                // Off at the start, so an enabled trail in a test was switched on by the vehicle.
                t->setEnabled(false);
                skids.push_back(t);
            }
            car = r.addComponent<playerCarControl>();
            car->turnSpeed = 1.f;
            car->carSpeed = kSpeed;
            car->tilt = kTilt;
            car->limits = {-kLimit, kLimit};
            car->wheelObjs = {wheel};
            car->wheelSpeed = kWheelSpeed;
            car->steerAngle = kSteer;
            car->camTarget = camTarget;
            car->skid_marks = {skids[0], skids[1]};
            car->PlayerAnim = anim;
        });
        instantiate(vehicle);
        frames(1, 0.0); // start everything without a physics step
    }
    static void tilt(float x) { InputState::get().setAcceleration(glm::vec3(x, 0.f, -1.f)); }

    Probe* probe = nullptr;
    CameraShake* shake = nullptr;
    GameController* gc = nullptr;
    Kel_IngameUiControl* hud = nullptr;
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    Animator* anim = nullptr;
    GameObject* wheel = nullptr;
    GameObject* camTarget = nullptr;
    std::vector<TrailRenderer*> skids;
    playerCarControl* car = nullptr;
};

// Enabling rewrites some scene values: tilt goes from 0.5 to 1 and the top speed becomes 1.25 × 10
// = 12.5. Running that step twice on one vehicle would scale tilt again.
TEST_F(Vehicle, EnableSequence) {
    EXPECT_EQ(playerCarControl::Static.get(), car);
    EXPECT_EQ(car->rigidbody.get(), body);
    EXPECT_EQ(car->thisTrans.get(), root);
    EXPECT_FLOAT_EQ(car->tilt, 2.f * kTilt);
    EXPECT_FLOAT_EQ(car->topSpeedToReach, 1.25f * kSpeed);
    EXPECT_EQ(PlayerCamera::targetTrans.value.get(), camTarget);
    EXPECT_EQ(playerCarControl::isDoubleSpeed.value, 1.f);
}

TEST_F(Vehicle, DrivesForwardAtARisingSpeedAndHoldsItsHeight) {
    steps(100);
    // Each step closes 0.3 % of the gap to the top speed.
    const float expected = 12.5f - 2.5f * std::pow(0.997f, 100.f);
    // The gap starts at 2.5 and shrinks to about 1.85 after 100 steps, so the speed is about
    // 10.65. The body's velocity lags one ramp behind, at about 10.64.
    EXPECT_NEAR(car->carSpeed, expected, 1e-3f);
    EXPECT_NEAR(body->velocity().z, 12.5f - 2.5f * std::pow(0.997f, 99.f), 1e-3f); // set before the last ramp
    EXPECT_FLOAT_EQ(root->transform().position().y, -0.443f);
    // 100 steps last 2 s, so the distance lies between 20 at the starting speed and 25 at the top
    // speed.
    EXPECT_GT(root->transform().position().z, 100 * 0.02f * kSpeed);
    EXPECT_LT(root->transform().position().z, 100 * 0.02f * 12.5f);
    EXPECT_FLOAT_EQ(root->transform().position().x, 0.f);
}

TEST_F(Vehicle, NitrousSpeedsUpTheRoadAndTheWheelsButNotTheSteering) {
    tilt(0.5f);
    steps(2); // the axis follows the tilt from the first frame on, the vehicle from the next step
    const glm::vec3 normal = body->velocity();
    const glm::quat wheelBefore = wheel->transform().localRotation();
    steps(1);
    // The inverse of the earlier rotation times the later one leaves the turn of this single step,
    // 7.2 degrees here and 10.8 under the boost.
    const float normalSpin = glm::degrees(glm::angle(glm::inverse(wheelBefore) * wheel->transform().localRotation()));
    playerCarControl::isDoubleSpeed = 1.5f;
    const glm::quat wheelMid = wheel->transform().localRotation();
    steps(1);
    const glm::vec3 boosted = body->velocity();
    const float boostedSpin = glm::degrees(glm::angle(glm::inverse(wheelMid) * wheel->transform().localRotation()));
    // The tolerance covers the speed ramp, which has gone on for two steps between the readings.
    EXPECT_NEAR(boosted.z / normal.z, 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(boosted.x, normal.x);
    EXPECT_FLOAT_EQ(normal.x, 0.5f * kSteer);
    EXPECT_NEAR(normalSpin, kWheelSpeed * 0.02f, 1e-3f);
    EXPECT_NEAR(boostedSpin, 1.5f * kWheelSpeed * 0.02f, 1e-3f);
}

TEST_F(Vehicle, ExtremeSteeringStopsAtTheLaneLimitWithTheYawOfTheVelocity) {
    for (float g : {8.f, -8.f}) {
        SCOPED_TRACE(g);
        tilt(g);
        // Read right after the controller's step and again in the frame, once the physics step
        // has moved the body on: 8 g carries it a metre a step, so a limit that only holds before
        // the step would show here.
        std::vector<float> clamped, moved;
        probe->onFixed = nullptr;
        // Added to the vehicle after its controller, so this fixed hook sees the position the
        // controller has just limited.
        auto* after = root->addComponent<Probe>();
        after->onFixed = [&] { clamped.push_back(body->position().x); };
        after->onUpdate = [&] { moved.push_back(body->position().x); };
        steps(60);
        ASSERT_EQ(moved.size(), 60u);
        EXPECT_FLOAT_EQ(clamped.back(), g > 0.f ? kLimit : -kLimit);
        EXPECT_NEAR(moved.back(), g > 0.f ? kLimit : -kLimit, 1e-4f);
        for (float x : clamped) EXPECT_LE(std::abs(x), kLimit);
        for (float x : moved) EXPECT_LE(std::abs(x), kLimit + 1e-4f);
        const float yaw = glm::degrees(glm::eulerAngles(body->rotation()).y);
        // The tilt factor was doubled to 1 on enabling, so 8 × 6 × 1 asks for 48 degrees, and the
        // opposite tilt for -48.
        const float want = g * kSteer * car->tilt;
        // Past 90 degrees the Euler split flips; compare the facing instead.
        const glm::vec3 facing = body->rotation() * glm::vec3(0.f, 0.f, 1.f);
        const glm::vec3 expected = eulerToQuat(glm::vec3(0.f, want, 0.f)) * glm::vec3(0.f, 0.f, 1.f);
        EXPECT_NEAR(glm::distance(facing, expected), 0.f, 1e-4f) << yaw;
        // The hooks hold references to this pass's vectors, so the probe has to go before they
        // leave scope. The cast names the component as the thing to destroy, not the vehicle it
        // sits on.
        destroy(static_cast<Component*>(after));
        // A frame of zero length lets the removal take effect without another physics step.
        frames(1, 0.0);
    }
}

TEST_F(Vehicle, LowHealthAlarm) {
    // The alarm limit is strict: 0.15 stays silent and 0.1499 sounds. At zero or below the vehicle
    // dies and the alarm stays quiet.
    const struct {
        float health;
        int alarms;
        bool dead;
    } cases[] = {{0.15f, 0, false}, {0.1499f, 1, false}, {0.f, 0, true}, {-0.2f, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.health);
        const int before = soundsNamed("Alarm");
        // The row before ended in the none state, in which health is not acted on, so every row
        // has to put the vehicle back to moving.
        car->presentstate = playerCarControl::PlayercarStates::move;
        car->alarm = true;
        car->health = c.health;
        steps(1);
        EXPECT_EQ(soundsNamed("Alarm") - before, c.alarms);
        EXPECT_EQ(car->presentstate == playerCarControl::PlayercarStates::dead, c.dead);
        // Overwrites dead before the next step can carry out the death, which would remove the
        // body and zero the speeds that later rows need.
        car->presentstate = playerCarControl::PlayercarStates::none;
        // 0.4 s, longer than the 0.2 s re-arm delay, so a pending re-arm from this row cannot fall
        // into the next one.
        steps(20);
    }
}

TEST_F(Vehicle, AlarmRearmsAfterAFifthOfASecond) {
    car->health = 0.1f;
    steps(1);
    EXPECT_EQ(soundsNamed("Alarm"), 1);
    EXPECT_FALSE(car->alarm);
    steps(9); // 0.18 s
    EXPECT_EQ(soundsNamed("Alarm"), 1);
    // Now 0.24 s after the first alarm. The delay has run out once, so exactly one more sound is
    // expected.
    steps(3);
    EXPECT_EQ(soundsNamed("Alarm"), 2);
}

TEST_F(Vehicle, DeathStepRunsOnce) {
    std::vector<float> shakes;
    // The shake is sampled every frame because its value can change after the step that set it.
    probe->onUpdate = [&] { shakes.push_back(shake->shake); };
    car->health = 0.f;
    // This step marks the vehicle dead and plays the crash; the effects checked further down
    // belong to the step after it.
    steps(1);
    EXPECT_EQ(car->presentstate, playerCarControl::PlayercarStates::dead);
    EXPECT_EQ(soundsNamed("crash"), 1);
    steps(1);
    EXPECT_EQ(car->presentstate, playerCarControl::PlayercarStates::none);
    EXPECT_FLOAT_EQ(shakes.back(), 1.f);
    EXPECT_TRUE(anim->getTrigger("Dead"));
    EXPECT_FALSE(root->getComponent<BoxCollider>()->enabled());
    // The body is removed, so code that runs after the death step must not rely on the pointer in
    // the fixture's body field.
    EXPECT_EQ(root->getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(PlayerCamera::currentCamState.value, CameraStates::gameEnd);
    EXPECT_TRUE(gc->isgameOver);
    EXPECT_TRUE(hud->doOnce);
    EXPECT_EQ(SoundController::Static->Booster->volume(), 0.f);
    // With these four at zero, a later step has nothing left to drive, steer or spin with.
    EXPECT_EQ(car->carSpeed, 0.f);
    EXPECT_EQ(car->turnSpeed, 0.f);
    EXPECT_EQ(car->wheelSpeed, 0.f);
    EXPECT_EQ(car->steerAngle, 0.f);

    const glm::vec3 where = root->transform().position();
    const glm::quat wheelAt = wheel->transform().localRotation();
    // Two seconds of further steps show that the none state keeps the explosion and the sound from
    // repeating, although health is still 0.
    steps(100);
    EXPECT_EQ(countRoots("Explosion"), 1);
    EXPECT_EQ(soundsNamed("crash"), 1);
    EXPECT_EQ(root->transform().position(), where);
    EXPECT_EQ(wheel->transform().localRotation(), wheelAt);
}

TEST_F(Vehicle, SideAnimation) {
    // Idle follows the right count in these rows: 1,0 leaves it true although Left is on, while
    // 0,1 clears it.
    const struct {
        int left, right;
        bool idle, l, r;
    } cases[] = {{0, 0, true, false, false}, {1, 0, true, true, false}, {0, 1, false, false, true},
                 {1, 1, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.right);
        car->leftslots = c.left;
        car->rightslots = c.right;
        steps(1);
        EXPECT_EQ(anim->getBool("Idle"), c.idle);
        EXPECT_EQ(anim->getBool("Left"), c.l);
        EXPECT_EQ(anim->getBool("Right"), c.r);
    }
    // Any other count leaves that side's parameters alone.
    car->leftslots = 2;
    car->rightslots = 2;
    // Both values are the opposite of what a left count of 0 with a right count of 0 gives, so a
    // stray write would show.
    anim->setBool("Left", true);
    anim->setBool("Idle", false);
    steps(1);
    EXPECT_TRUE(anim->getBool("Left"));
    EXPECT_FALSE(anim->getBool("Idle"));
}

TEST_F(Vehicle, SkidMarksFollowTheKeysAndAOneSidedTilt) {
    // The tilt limit is strict and one-sided: 0.2 leaves the trails off, 0.21 turns them on, and
    // -0.9 turns them off again.
    const struct {
        float tilt;
        bool on;
    } cases[] = {{0.f, false}, {0.2f, false}, {0.21f, true}, {-0.9f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tilt);
        tilt(c.tilt);
        steps(1);
        EXPECT_EQ(skids[0]->enabled(), c.on);
        EXPECT_EQ(skids[1]->enabled(), c.on);
    }
    // The tilt is levelled first, so the key alone can account for the trails coming on.
    tilt(0.f);
    InputState::get().setKey(Key::Left, true);
    steps(3);
    EXPECT_TRUE(skids[0]->enabled());
    InputState::get().setKey(Key::Left, false);
}

// The contact hooks, fed with hand-made contacts so each case is exact.
class VehicleContacts : public Vehicle {
protected:
    // Contact i lies at x = i, which lets a test tell from a spark's position which contact made
    // it. With 0 points the call just supplies a tagged object with a collider, handed out through
    // other, as the trigger tests need.
    Collision hit(const std::string& tag, int points, GameObject** other = nullptr) {
        GameObject* g = GameObject::create("Other");
        g->setTag(tag);
        auto* c = g->addComponent<BoxCollider>();
        if (other) *other = g;
        Collision col;
        col.collider = c;
        col.gameObject = g;
        for (int i = 0; i < points; ++i) col.contacts.push_back({glm::vec3(float(i), 0.f, 0.f), glm::vec3(0.f, 90.f, 0.f)});
        return col;
    }
    // Runs on the scene clock and stops at the first frame at or past the given time, so it can
    // overshoot by a frame. A time already passed returns at once. The vehicle goes on driving
    // meanwhile.
    void waitUntil(double sceneSeconds) {
        while (Time::timeSinceLevelLoad() < sceneSeconds) frames(1);
    }
};

TEST_F(VehicleContacts, SparksAreThrottledToOneBurstInTwoSeconds) {
    car->onCollisionEnter(hit("Wall", 2)); // within the first 2 s: nothing
    EXPECT_EQ(countRoots("Sparks"), 0);
    waitUntil(2.1);
    car->onCollisionEnter(hit("Wall", 3));
    ASSERT_EQ(countRoots("Sparks"), 3);
    EXPECT_EQ(rootsNamed("Sparks")[1]->transform().position(), glm::vec3(1.f, 0.f, 0.f));
    // 1.8 s after the burst, so this hit is dropped. It does not restart the wait either: the hit
    // at 4.2 s comes 0.3 s after it but 2.1 s after the burst, and sparks again.
    waitUntil(3.9);
    car->onCollisionEnter(hit("Wall", 2));
    EXPECT_EQ(countRoots("Sparks"), 3);
    waitUntil(4.2);
    car->onCollisionEnter(hit("Wall", 1));
    EXPECT_EQ(countRoots("Sparks"), 4);
}

TEST_F(VehicleContacts, TrafficCarKillsAtOnceWithoutSparks) {
    // Past the opening 2 s in which sparks are held back, so their absence below is due to the
    // tag.
    waitUntil(3.0);
    GameObject* wreck = nullptr;
    car->onCollisionEnter(hit("EnemyCars", 2, &wreck));
    EXPECT_EQ(car->presentstate, playerCarControl::PlayercarStates::dead);
    EXPECT_FLOAT_EQ(shake->shake, 0.01f);
    EXPECT_EQ(soundsNamed("crash"), 1);
    EXPECT_EQ(countRoots("Sparks"), 0);
    // Death by traffic goes through the state and leaves health untouched.
    EXPECT_EQ(car->health, 1.f);
    // The wreck was made without a body, so the one found here was added by the hit.
    auto* pushed = wreck->getComponent<Rigidbody>();
    ASSERT_NE(pushed, nullptr);
    // Gravity goes off before the step, so the push is the only thing expected to move the wreck.
    pushed->setUseGravity(false);
    steps(1);
    EXPECT_GT(pushed->velocity().z, 0.f);
    EXPECT_EQ(car->presentstate, playerCarControl::PlayercarStates::none);
    EXPECT_EQ(car->health, 1.f);
}

// The body is added before the contact is delivered, so the vehicle finds it and neither adds a
// second one nor pushes it. The run still ends, and the longer tag counts as traffic too.
TEST_F(VehicleContacts, TrafficCarWithItsOwnBodyIsNotPushed) {
    GameObject* wreck = nullptr;
    Collision col = hit("EnemyCarsRow", 1, &wreck);
    auto* own = wreck->addComponent<Rigidbody>();
    own->setUseGravity(false);
    car->onCollisionEnter(col);
    steps(1);
    EXPECT_EQ(wreck->getComponents<Rigidbody>().size(), 1u);
    EXPECT_EQ(own->velocity(), glm::vec3(0.f));
    EXPECT_EQ(car->presentstate, playerCarControl::PlayercarStates::none);
}

TEST_F(VehicleContacts, DamageTriggersShakeEachTimeAndSoundAtMostTwiceASecond) {
    GameObject* zone = nullptr;
    // The returned collision is not needed, just the tagged object and its collider.
    hit("Damagecars", 0, &zone);
    Collider& c = *zone->getComponent<Collider>();
    car->onTriggerEnter(c); // within the first 0.5 s: shake, no sound
    EXPECT_FLOAT_EQ(shake->shake, 0.03f);
    EXPECT_EQ(soundsNamed("CarHit"), 0);
    waitUntil(0.6);
    car->onTriggerEnter(c);
    EXPECT_EQ(soundsNamed("CarHit"), 1);
    waitUntil(0.9);
    // Cleared so that the 0.03 below must come from this call. The sound stays out because 0.9 s
    // is just 0.3 s after the last one, while 1.2 s is 0.6 s after it.
    shake->shake = 0.f;
    car->onTriggerEnter(c);
    EXPECT_FLOAT_EQ(shake->shake, 0.03f);
    EXPECT_EQ(soundsNamed("CarHit"), 1);
    waitUntil(1.2);
    car->onTriggerEnter(c);
    EXPECT_EQ(soundsNamed("CarHit"), 2);

    GameObject* other = nullptr;
    hit("Bullets", 0, &other);
    shake->shake = 0.f;
    car->onTriggerEnter(*other->getComponent<Collider>());
    EXPECT_EQ(shake->shake, 0.f);
}

// A real crash through the physics: the vehicle drives into a wreck standing on its path.
TEST_F(Vehicle, DrivingIntoAWreckEndsTheRun) {
    std::vector<float> shakes;
    probe->onUpdate = [&] { shakes.push_back(shake->shake); };
    GameObject* wreck = GameObject::create("Wreck");
    wreck->setTag("EnemyCars");
    // The boxes are 4 long, so the vehicle's nose starts at z = 2 and the wreck's near face is at
    // 6. At 10 units a second the gap of 4 closes in about 0.4 s, well inside the 120 steps.
    wreck->transform().setPosition(glm::vec3(0.f, -0.443f, 8.f));
    auto* box = wreck->addComponent<BoxCollider>();
    box->setCenter(glm::vec3(0.f, 0.6f, 0.f));
    box->setSize(glm::vec3(1.8f, 1.f, 4.f));
    steps(120);
    EXPECT_EQ(car->presentstate, playerCarControl::PlayercarStates::none);
    EXPECT_EQ(soundsNamed("crash"), 1);
    EXPECT_EQ(countRoots("Explosion"), 1);
    // The 0.01 of the impact is soon replaced by the stronger shake of the death step, so the
    // whole record is searched and not its last entry.
    EXPECT_NE(std::find(shakes.begin(), shakes.end(), 0.01f), shakes.end());
    EXPECT_EQ(countRoots("Sparks"), 0);
    ASSERT_NE(wreck->getComponent<Rigidbody>(), nullptr);
    EXPECT_GT(wreck->transform().position().z, 8.f);
}

TEST_F(Vehicle, FiringClonesTheSideBulletAtItsMuzzleForOneAndAHalfSeconds) {
    GameObject* muzzles[4];
    for (int i = 0; i < 4; ++i) {
        muzzles[i] = GameObject::create("Muzzle" + std::to_string(i + 1), root);
        // Muzzles 1 and 2 sit on the left and 3 and 4 on the right, with 1 and 3 in front. Four
        // distinct places make a shot from the wrong muzzle visible.
        muzzles[i]->transform().setLocalPosition(glm::vec3(i < 2 ? -1.f : 1.f, 1.f, i % 2 == 0 ? 1.f : -1.f));
    }
    car->BulletPosition1 = muzzles[0];
    car->BulletPosition2 = muzzles[1];
    car->BulletPosition3 = muzzles[2];
    car->BulletPosition4 = muzzles[3];
    car->Bullet1 = Template("LeftBullet", [](GameObject&) {});
    car->Bullet2 = Template("RightBullet", [](GameObject&) {});

    car->Bulletegenerateinposition2();
    ASSERT_EQ(countRoots("LeftBullet"), 1);
    // Compared before any frame runs, because the muzzle moves on with the vehicle while the
    // bullet is a separate root object.
    EXPECT_EQ(rootsNamed("LeftBullet")[0]->transform().position(), muzzles[1]->transform().position());
    EXPECT_EQ(soundsNamed("Bullet1"), 1);
    // The sound's number is one above the stored index: 2 plays Bullet3, and the shot before this
    // setting played Bullet1.
    Settings::setInt(Keys::gunindex, 2);
    car->Bulletegenerateinposition3();
    ASSERT_EQ(countRoots("RightBullet"), 1);
    EXPECT_EQ(rootsNamed("RightBullet")[0]->transform().position(), muzzles[2]->transform().position());
    EXPECT_EQ(soundsNamed("Bullet3"), 1);
    // 88 frames are about 1.47 s and the four after them make 1.53 s, on either side of the 1.5 s
    // life. The templates are empty, so the removal comes from the firing code.
    frames(88, 1.0 / 60.0);
    EXPECT_EQ(countRoots("LeftBullet") + countRoots("RightBullet"), 2);
    frames(4, 1.0 / 60.0);
    EXPECT_EQ(countRoots("LeftBullet") + countRoots("RightBullet"), 0);
}

} // namespace
} // namespace rw::test
