/*
 * Tests the vehicle's guns, from the flight of a single bullet to a hit on a zombie, and the two
 * effect components for nitrous and muzzle flash. Bullets are cloned from the real content
 * templates, and the firing methods are called directly on a disabled vehicle control. Time is
 * advanced in frames of 1/60 s, so lifetimes are checked by counting frames just before and just
 * after the expected end.
 */
#include "tests/enemies/RunFixture.h"

#include "content/gameplay/GamePlay.h"
#include "platform/settings/Settings.h"
#include "platform/time/Scheduler.h"
#include "run/BulletController.h"
#include "run/carMuzzleFlash.h"
#include "run/carParticleController.h"
#include "state/Keys.h"

namespace rw::test {
namespace {

using Move = BulletController::BulletMove;

class Guns : public RunFixture {};

// The bullet goes along its own x axis, so a muzzle turned with the vehicle turns its shots too.
TEST_F(Guns, BulletsFlyAlongTheirOwnXAxisAtTenTimesTheirSpeed) {
    const glm::quat turned = glm::angleAxis(glm::radians(30.f), glm::vec3(0.f, 1.f, 0.f));
    struct Case {
        const char* name;
        rw::Template t;
        float speed; // < 0: as the template has it
        Move side;
        float out;   // along the muzzle's x, per second
    };
    // The side is set on each bullet after cloning, so the rows need not match their template. A
    // value that is neither left nor right must leave the bullet where it is.
    const Case cases[] = {
        {"left bullet", content::leftBulletTemplate(), -1.f, Move::left, -30.f},
        {"right bullet", content::rightBulletTemplate(), -1.f, Move::right, 30.f},
        {"initial speed", content::leftBulletTemplate(), 0.5f, Move::left, -5.f},
        {"unknown side", content::rightBulletTemplate(), -1.f, static_cast<Move>(7), 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* b = instantiate(c.t, {0.f, 40.f, 0.f}, turned);
        auto* bullet = b->getComponent<BulletController>();
        EXPECT_EQ(b->tag(), "Bullets");
        if (c.speed >= 0.f) bullet->Speed = c.speed;
        bullet->PresentMoveSide = c.side;
        frames(30, 1.0 / 60.0);
        const glm::vec3 moved = b->transform().position() - glm::vec3(0.f, 40.f, 0.f);
        // 30 frames are half a second, so a left bullet covers 15 units. Turned by 30 degrees,
        // (-15, 0, 0) becomes about (-12.99, 0, 7.5).
        const glm::vec3 expected = turned * glm::vec3(c.out * 0.5f, 0.f, 0.f);
        EXPECT_NEAR(glm::distance(moved, expected), 0.f, 1e-3f);
        destroy(b);
    }
    // A bare component has speed 0.5, whereas the templates' 30 units a second mean a speed of 3.
    EXPECT_EQ(BulletController().Speed, 0.5f);
    EXPECT_EQ(BulletController().PresentMoveSide, Move::left);
}

// Every shot clones its side's bullet at its gun, plays the selected gun's sound, shows a short
// flash there and is gone 1.5 s later.
TEST_F(Guns, EachGunFiresItsSidesBulletAtItsMuzzleForOneAndAHalfSeconds) {
    GameObject* v = instantiate(content::vehicleTemplates()[0], {0.f, -0.443f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* gunner = v->getComponent<playerCarControl>();
    // Disabled so that the vehicle's own frame work does not interfere while the shots are in the
    // air; calling its methods still works.
    gunner->setEnabled(false);
    Settings::setInt(Keys::gunindex, 2);
    // Member pointers let one loop cover the four guns. The first two fire the left bullet, the
    // other two the right one.
    struct Shot {
        void (playerCarControl::*fire)();
        Ref<GameObject> playerCarControl::*muzzle;
        const char* bullet;
    };
    const Shot shots[] = {
        {&playerCarControl::Bulletegenerateinposition1, &playerCarControl::BulletPosition1, "Bullet1(Clone)"},
        {&playerCarControl::Bulletegenerateinposition2, &playerCarControl::BulletPosition2, "Bullet1(Clone)"},
        {&playerCarControl::Bulletegenerateinposition3, &playerCarControl::BulletPosition3, "Bullet2(Clone)"},
        {&playerCarControl::Bulletegenerateinposition4, &playerCarControl::BulletPosition4, "Bullet2(Clone)"},
    };
    // A Ref turns false once its object is destroyed, which is how the end of a bullet is seen
    // below. Plain pointers would dangle.
    std::vector<Ref<GameObject>> fired;
    for (const Shot& s : shots) {
        (gunner->*s.fire)();
        GameObject* last = nullptr;
        // A new clone is added at the end of the scene's roots, so the last root is the bullet
        // just fired.
        for (const auto& r : World::get().activeScene()->roots()) last = r.get();
        ASSERT_TRUE(last);
        EXPECT_EQ(last->name(), s.bullet);
        EXPECT_NEAR(glm::distance(last->transform().position(), (gunner->*s.muzzle)->transform().position()), 0.f, 1e-4f);
        fired.emplace_back(last);
    }
    // These are sounds, not objects: the clones are called Bullet1 and Bullet2, but gun index 2
    // plays Bullet3 whichever side fires.
    EXPECT_EQ(count("Bullet3"), 4);
    EXPECT_EQ(count("Bullet1") + count("Bullet2"), 0);
    GameObject* flash = fired[0]->transform().find("MuzzleFlash") ? &fired[0]->transform().find("MuzzleFlash")->gameObject() : nullptr;
    ASSERT_TRUE(flash);
    EXPECT_TRUE(flash->activeSelf());
    frames(5, 1.0 / 60.0);
    EXPECT_FALSE(flash->activeSelf()) << "the flash lasts a few frames";
    // With the 5 frames above this makes 88, or 1.47 s. Three more reach 91, or 1.52 s, just past
    // the bullet's end.
    frames(83, 1.0 / 60.0);
    for (const auto& b : fired) EXPECT_TRUE(b) << "still flying at 1.47 s";
    frames(3, 1.0 / 60.0);
    for (const auto& b : fired) EXPECT_FALSE(b) << "gone 1.5 s after the shot";
}

TEST_F(Guns, ABulletFromTheFrontLeftGunHitsAZombieBesideIt) {
    GameObject* v = instantiate(content::vehicleTemplates()[0], {0.f, -0.443f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    auto* gunner = v->getComponent<playerCarControl>();
    gunner->setEnabled(false);
    const glm::vec3 muzzle = gunner->BulletPosition1->transform().position();
    SmartZombieController* z = spawn(Side::left, {-4.5f, -0.406f, muzzle.z});
    steps(1);
    // Keeps the zombie level with the muzzle while the bullet is on its way.
    z->moveSpeed = 0.f;
    gunner->Bulletegenerateinposition1();
    frames(20, 1.0 / 60.0);
    // One shot must count once, leaving three quarters of the bar and 3 health.
    EXPECT_FLOAT_EQ(z->healthimage->fillAmount(), 0.75f);
    EXPECT_EQ(z->zombiehealth, 3);
}

TEST_F(Guns, NitrousEffectsAreOffOnEnableAndFollowTheSwitch) {
    GameObject* car2 = GameObject::create("Car");
    std::vector<Ref<GameObject>> flames;
    for (const char* n : {"FlameL", "FlameR"}) flames.emplace_back(GameObject::create(n, car2));
    auto* fx = car2->addComponent<carParticleController>();
    EXPECT_TRUE(flames[0]->activeSelf()) << "set before the list is given";
    // Adding the component enabled it while its list was still empty, so the flames stayed on.
    // Switching it off and on again runs the enable step with the list filled.
    fx->setEnabled(false);
    fx->ObjectsToEnable = flames;
    fx->ObjectsToEnable.emplace_back(nullptr); // a missing effect is skipped
    fx->setEnabled(true);
    EXPECT_EQ(carParticleController::Static.get(), fx);
    for (const auto& f : flames) EXPECT_FALSE(f->activeSelf());
    fx->SwithchNitrousEffect(true);
    for (const auto& f : flames) EXPECT_TRUE(f->activeSelf());
    fx->SwithchNitrousEffect(false);
    for (const auto& f : flames) EXPECT_FALSE(f->activeSelf());
}

TEST_F(Guns, FlashOperationsEachRunTheirWaitAndChangeNothingElse) {
    auto* flash = GameObject::create("Car")->addComponent<carMuzzleFlash>();
    flash->timeToWait = 0.1f;
    EXPECT_FALSE(carMuzzleFlash::Static);
    frames(1);
    EXPECT_EQ(carMuzzleFlash::Static.get(), flash);
    // Other routines may already be waiting, so the test compares with this count instead of with
    // 0.
    const std::size_t before = Scheduler::get().routineCount();
    flash->flashPositionfrontLeft();
    flash->flashPositionbackLeft();
    flash->flashPositionFrontRight();
    flash->flashPositionbackRight();
    EXPECT_EQ(Scheduler::get().routineCount(), before + 4) << "several flashes run at once";
    // At 1/60 s a frame, 5 frames are 0.083 s, still inside the wait of 0.1 s. Two more make 0.117
    // s, and the four routines must be gone.
    frames(5);
    EXPECT_EQ(Scheduler::get().routineCount(), before + 4);
    frames(2);
    EXPECT_EQ(Scheduler::get().routineCount(), before);
}

} // namespace
} // namespace rw::test
