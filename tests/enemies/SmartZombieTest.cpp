/*
 * Puts side zombies into the fixture's run scene and checks their effect on the vehicle, the kill
 * and cash counters, the lane-target pools and the log. A test spawns a zombie on a lane target or
 * far from it, then lets it act, sets its state or calls its handlers directly. Zombie, vehicle,
 * counters and pools share one world, so loops whose cases would disturb each other tear it down
 * and build it again. Time moves in steps of 0.02 s, so 50 steps make a second and the step counts
 * below sit just before or after a deadline.
 */
#include "tests/enemies/RunFixture.h"

#include "platform/core/Random.h"
#include "platform/render/Animator.h"
#include "platform/settings/Settings.h"
#include "platform/time/Time.h"
#include "state/Keys.h"

namespace rw::test {
namespace {

// Adds shortcuts to the run fixture for zombies that should do nothing by themselves, so that a
// test decides what happens to them.
class SmartZombie : public RunFixture {
protected:
    // A zombie that has just started, on a side, well away from everything.
    SmartZombieController* idle(Side side) {
        SmartZombieController* z = spawn(side, {side == Side::left ? -20.f : 20.f, -0.406f, 60.f});
        // The first step runs the zombie's start, in which it takes its lane target. Tests that
        // look at the pool after this call rely on that.
        steps(1);
        return z;
    }
    static Image* bar(SmartZombieController* z) { return z->healthimage.get(); }
};

// Spawning a zombie exactly on its lane target makes it latch within a step, so no approach or
// leap has to be simulated.
TEST_F(SmartZombie, ALatchedZombieDrainsEveryFrameAndTwoDrainTwiceAsFast) {
    for (int zombies : {1, 2}) {
        SCOPED_TRACE(zombies);
        SetUp();
        SmartZombieController* left = spawn(Side::left, targetPosition(leftTargets[0]));
        steps(1);
        SmartZombieController* right = zombies == 2 ? spawn(Side::right, targetPosition(rightTargets[0])) : nullptr;
        steps(1);
        ASSERT_EQ(left->PresentState, ZState::Attack);
        EXPECT_EQ(left->gameObject().parentObject(), attach);
        EXPECT_EQ(car->leftslots, 1);
        EXPECT_TRUE(left->health->activeSelf());
        if (right) {
            ASSERT_EQ(right->PresentState, ZState::Attack);
            EXPECT_EQ(car->rightslots, 1);
        }
        // Read only after every zombie has latched, because the steps above have already drained
        // some health.
        const float before = car->health;
        // Not scaled by frame time: the same per frame at any frame rate.
        frames(10, 1.0 / 30.0);
        // One zombie takes 10 * 0.0005 = 0.005 in ten frames, two take 0.01. The frames last 1/30
        // s instead of the usual 0.02 s, so a drain multiplied by frame time would miss these
        // figures.
        EXPECT_NEAR(before - car->health, 10 * zombies * 0.0005f, 1e-5f);
        EXPECT_NEAR(carBar->fillAmount(), car->health, 1e-6f);
        EXPECT_EQ(logged("PlayerShit"), zombies);
        // The ten frames above lasted 0.33 s and these steps add 0.6 s, which carries every latch
        // past its half second. The count must still be one per zombie, not one per frame.
        steps(30);
        EXPECT_EQ(count("PlayerShit"), zombies) << "Sound2Call half a second after the latch";
        TearDown();
    }
}

// The zombie's x decides the result: a left one at -3 still has the vehicle ahead and leaps, while
// at 1.2 it has crossed the middle and keeps running. The right side mirrors this.
TEST_F(SmartZombie, LeapsOnlyWhileItHasNotCrossedPastTheVehicle) {
    // Something tagged "Player" beyond the vehicle, for a ray from a zombie that is past it to hit.
    GameObject* wall = GameObject::create("FarWall");
    // Parent and boxes all carry the tag, so a hit reads as "Player" whichever of them is asked.
    wall->setTag("Player");
    wall->transform().setPosition({0.f, 0.f, 0.f});
    // A box on either side, since left and right zombies look in opposite directions. Without them
    // a ray from a crossed zombie could simply hit nothing, and staying in run would not prove
    // that its position was checked.
    for (float x : {-6.f, 6.f}) {
        GameObject* side = GameObject::create("Wall", wall);
        side->setTag("Player");
        auto* c = side->addComponent<BoxCollider>();
        c->gameObject().transform().setLocalPosition({x, 0.f, 0.f});
        c->setSize({0.5f, 4.f, 20.f});
    }
    struct Case {
        Side side;
        float x;
        ZState expected;
    };
    for (const Case& c : {Case{Side::left, -3.f, ZState::jumpToCar}, Case{Side::left, 1.2f, ZState::run},
                          Case{Side::right, 3.f, ZState::jumpToCar}, Case{Side::right, -1.2f, ZState::run}}) {
        SCOPED_TRACE(c.x);
        SmartZombieController* z = spawn(c.side, {c.x, -0.406f, 0.f});
        steps(1);
        // State and bar are forced after the start step, so the single step that follows decides
        // both. The bar must be on beforehand, or hiding it on a leap would not be visible.
        z->PresentState = ZState::run;
        z->health->setActive(true);
        steps(1);
        EXPECT_EQ(z->PresentState, c.expected);
        // One that is past the vehicle leaves the bar as it was this frame.
        EXPECT_EQ(z->health->activeSelf(), c.expected == ZState::run);
        // Removal takes effect at the end of a frame, hence the step: the next case must not begin
        // with this zombie still in the scene.
        destroy(&z->gameObject());
        steps(1);
    }
}

TEST_F(SmartZombie, BulletsNeedFourTwoOrOneHitsByGunAndOtherGunsDoNothing) {
    struct Case {
        int gun;
        int hitsToKill; // 0: immune
    };
    // The last two guns lie just outside the range that does damage, one above it and one below.
    for (const Case& c : {Case{0, 4}, Case{1, 2}, Case{2, 1}, Case{3, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.gun);
        Settings::setInt(Keys::gunindex, c.gun);
        SmartZombieController* z = idle(Side::left);
        Collider* bullet = thing("Bullet1(Clone)", "Bullets");
        const int kills = hud->inGameKillsCount;
        const int cash = hud->inGameCashCount;
        const float carFill = carBar->fillAmount();
        // No frame runs between here and the check, so only the trigger calls can move the bar.
        // From 0.5 the kill's small gain of 0.00005 gives 0.50005.
        carBar->setFillAmount(0.5f);
        // Immune cases get six bullets, more than the four that the slowest killing gun needs.
        const int hits = c.hitsToKill ? c.hitsToKill : 6;
        for (int i = 1; i <= hits; ++i) {
            z->onTriggerEnter(*bullet);
            // Death must come on exactly the last hit: with gun 0 the zombie survives hits 1 to 3
            // and dies on hit 4.
            const bool dead = c.hitsToKill != 0 && i == c.hitsToKill;
            EXPECT_EQ(z->PresentState == ZState::dead, dead) << "hit " << i;
        }
        if (c.hitsToKill) {
            EXPECT_FLOAT_EQ(bar(z)->fillAmount(), 0.f);
            EXPECT_EQ(hud->inGameKillsCount, kills + 1);
            EXPECT_EQ(hud->inGameCashCount, cash + 5);
            EXPECT_NEAR(carBar->fillAmount(), 0.50005f, 1e-6f);
            EXPECT_EQ(count("PlayerHaha"), 1);
        } else {
            EXPECT_FLOAT_EQ(bar(z)->fillAmount(), 1.f);
            EXPECT_EQ(hud->inGameKillsCount, kills);
            EXPECT_EQ(z->PresentState, ZState::walk);
        }
        // The roar answers the hit and not the damage, so guns that do nothing cause it as well.
        EXPECT_EQ(count("ZomieRoar2"), hits);
        // A blood splash per hit, each gone three frames later.
        EXPECT_EQ(live("BloodSplash(Clone)"), hits);
        steps(4);
        EXPECT_EQ(live("BloodSplash(Clone)"), 0);
        carBar->setFillAmount(carFill);
        // Rebuilding after the case gives the next one fresh counters, and leaves a built world
        // for the framework's own TearDown after the last case.
        TearDown();
        SetUp();
    }
}

// The handler is called directly with no frame in between, so a latched zombie's steady drain
// stays out of the health figures and only the hits count.
TEST_F(SmartZombie, DamagingVolumesEmptyTheBarInTwoHitsAndADeadZombieStillCounts) {
    struct Case {
        const char* name;
        int bulletsFirst;
        int scrapes;
        int kills;
        int cash;
    };
    // A bar at 0.75 after one bullet reaches exactly 0 on the second scrape, as a full one does.
    // A zombie whose bar is already empty counts every further scrape again.
    for (const Case& c : {Case{"full bar", 0, 2, 1, 15}, Case{"after a bullet", 1, 2, 1, 15}, Case{"dead already", 0, 3, 2, 30},
                          Case{"one scrape", 0, 1, 0, 0}}) {
        SCOPED_TRACE(c.name);
        SmartZombieController* z = spawn(Side::left, targetPosition(leftTargets[0]));
        steps(1);
        ASSERT_EQ(z->PresentState, ZState::Attack);
        Collider* wreck = thing("Wreck_0", "Damagecars");
        Collider* bullet = thing("Bullet1(Clone)", "Bullets");
        for (int i = 0; i < c.bulletsFirst; ++i) z->onTriggerEnter(*bullet);
        // Taken after the latch step, which has already cost the vehicle some health.
        const float health = car->health;
        for (int i = 0; i < c.scrapes; ++i) z->onTriggerEnter(*wreck);
        // The counter starts at 2 and drops with each scrape, even past zero: three scrapes leave
        // it at -1.
        EXPECT_EQ(z->danagecarhit, 2 - c.scrapes);
        // With three scrapes the second empties the bar and the third counts again, which makes 2
        // kills and 2 * 15 = 30 cash.
        EXPECT_EQ(hud->inGameKillsCount, c.kills);
        EXPECT_EQ(hud->inGameCashCount, c.cash);
        EXPECT_EQ(count("ZomieHit"), 1 + c.scrapes) << "the latch and each scrape";
        if (c.kills) {
            EXPECT_EQ(z->PresentState, ZState::dead);
            EXPECT_EQ(z->gameObject().parentObject(), nullptr) << "detached where it is";
            // The slot ends at 0 after the second counted kill too, so it is not lowered below
            // zero.
            EXPECT_EQ(car->leftslots, 0);
            EXPECT_EQ(car->rightslots, 0);
            // Each counted kill also takes 0.0005 from the vehicle, so the case with two kills
            // costs 0.001.
            EXPECT_NEAR(health - car->health, 0.0005f * static_cast<float>(c.kills), 1e-6f);
        } else {
            EXPECT_EQ(z->PresentState, ZState::Attack);
            EXPECT_FLOAT_EQ(car->health, health);
        }
        TearDown();
        SetUp();
    }
}

// Both sides die on contact without taking a slot or draining health. They differ only in the
// reward: 1 kill and 15 cash on the left, nothing on the right.
TEST_F(SmartZombie, UnderNitrousItDiesOnReachingTheVehicleCountingOnlyOnTheLeft) {
    struct Case {
        Side side;
        int kills;
        int cash;
    };
    for (const Case& c : {Case{Side::left, 1, 15}, Case{Side::right, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.side));
        // Set before the spawn, because the zombie reaches its target in the very next step and
        // must find nitrous already on.
        hud->isN2o = true;
        SmartZombieController* z =
            spawn(c.side, targetPosition(c.side == Side::left ? leftTargets[1] : rightTargets[1]));
        steps(1);
        EXPECT_EQ(z->PresentState, ZState::dead);
        EXPECT_FALSE(z->isOnce);
        EXPECT_EQ(car->leftslots + car->rightslots, 0);
        EXPECT_FLOAT_EQ(car->health, 1.f);
        EXPECT_EQ(hud->inGameKillsCount, c.kills);
        EXPECT_EQ(hud->inGameCashCount, c.cash);
        EXPECT_TRUE(z->ZombieAnim->getBool("death"));
        // The reference turns false once the object is destroyed, so it can be tested after the
        // zombie is gone, when z may no longer be used.
        Ref<GameObject> object(&z->gameObject());
        // The zombie died in the step above. 123 steps make 2.46 s and three more make 2.52 s, on
        // either side of the 2.5 s limit.
        steps(123);
        EXPECT_TRUE(object) << "still falling at 2.46 s";
        steps(3);
        EXPECT_FALSE(object) << "gone 2.5 s after it died";
        TearDown();
        SetUp();
    }
}

TEST_F(SmartZombie, RunOverItLeavesACorpseForASecondAndTheBloodForGood) {
    SmartZombieController* z = idle(Side::left);
    Collider* runOver = thing("carTrigger", "Untagged", {0.f, -0.443f, 3.f});
    Ref<GameObject> zombie(&z->gameObject());
    z->onTriggerEnter(*runOver);
    EXPECT_EQ(hud->inGameKillsCount, 1);
    EXPECT_EQ(hud->inGameCashCount, 5);
    // One of three sounds is played, so the sum is checked and not a particular name.
    EXPECT_EQ(count("Death2") + count("ZomieRoar") + count("Death3"), 1);
    EXPECT_EQ(count("ZomieHit"), 0);
    steps(1);
    EXPECT_FALSE(zombie) << "removed at the end of the frame";
    GameObject* corpse = GameObject::find("ZombieCorpse(Clone)");
    GameObject* blood = GameObject::find("BloodPool(Clone)");
    ASSERT_TRUE(corpse);
    ASSERT_TRUE(blood);
    // The blood lies where the run-over volume is, at z = 3, and not where the zombie stood, at z
    // = 60.
    EXPECT_NEAR(blood->transform().position().z, 3.f, 1e-4f);
    Ref<GameObject> corpseRef(corpse);
    // With the step above this makes 54 steps, or 1.08 s. Three more give 1.14 s, just past the
    // corpse's 1.1 s.
    steps(53);
    EXPECT_TRUE(corpseRef);
    steps(3);
    EXPECT_FALSE(corpseRef) << "gone 1.1 s after the run-over";
    EXPECT_TRUE(GameObject::find("BloodPool(Clone)"));
}

TEST_F(SmartZombie, OnlyAZombieThatNeverAttackedGoesAfterFifteenSeconds) {
    SmartZombieController* wanderer = idle(Side::right);
    SmartZombieController* rider = spawn(Side::left, targetPosition(leftTargets[0]));
    Ref<GameObject> a(&wanderer->gameObject()), b(&rider->gameObject());
    // 740 frames are 14.8 s and the 20 below bring it to 15.2 s, so the check at 15 s falls
    // between the two looks.
    frames(14 * 50 + 40, kStep);
    EXPECT_TRUE(a);
    // By now the rider has taken about 740 * 0.0005 = 0.37 from the vehicle.
    car->health = 1.f; // keep the rider from mattering to anything else
    frames(20, kStep);
    EXPECT_FALSE(a) << "15 s without attacking";
    EXPECT_TRUE(b) << "a latched zombie stays";
}

// Every way a side zombie ends gives its lane target back and lowers its side's count.
TEST_F(SmartZombie, EveryEndReturnsTheLaneTarget) {
    struct Case {
        const char* name;
        // Must exceed the slowest step of that ending: 3 s covers the 2.5 s a dead zombie lies
        // there, and 16 s covers the 15 s check.
        int seconds; // how long until the zombie is gone, at most
        // A plain function pointer, so the lambdas below cannot capture anything. They receive the
        // fixture to create objects with, and the zombie to act on.
        void (*end)(SmartZombie&, SmartZombieController&);
    };
    const Case cases[] = {
        {"run over", 1, [](SmartZombie& f, SmartZombieController& z) { z.onTriggerEnter(*f.thing("carTrigger", "Untagged")); }},
        {"shot", 3,
         [](SmartZombie& f, SmartZombieController& z) {
             // Gun 2 kills with a single bullet.
             Settings::setInt(Keys::gunindex, 2);
             z.onTriggerEnter(*f.thing("Bullet1(Clone)", "Bullets"));
         }},
        {"scraped off", 3,
         [](SmartZombie& f, SmartZombieController& z) {
             z.onTriggerEnter(*f.thing("Wreck_0", "Damagecars"));
             z.onTriggerEnter(*f.thing("Wreck_1", "Damagecars"));
         }},
        {"never attacked", 16, [](SmartZombie&, SmartZombieController&) {}},
        {"out of sight", 1, [](SmartZombie&, SmartZombieController& z) { z.onBecameInvisible(); }},
    };
    for (const Case& c : cases) {
        for (Side side : {Side::left, Side::right}) {
            SCOPED_TRACE(std::string(c.name) + (side == Side::left ? " left" : " right"));
            auto& pool = side == Side::left ? ZombiestargetLeft::Avalabletargets.value
                                            : ZombiestargetRight::Avalabletargets.value;
            SmartZombieController* z = idle(side);
            ASSERT_EQ(pool.size(), 1u);
            // Remembered now, because the zombie no longer exists when the pool is compared.
            const Ref<GameObject> taken = side == Side::left ? z->zombiepositionLeft : z->zombiepositionRight;
            ASSERT_TRUE(taken);
            // An idle zombie has not latched, so both slots are filled by hand. Otherwise a slot
            // being freed could not be told from one that was never taken.
            car->leftslots = 1;
            car->rightslots = 1;
            Ref<GameObject> object(&z->gameObject());
            c.end(*this, *z);
            frames(c.seconds * 50 + 1, kStep);
            ASSERT_FALSE(object);
            EXPECT_EQ(pool.size(), 2u);
            // The same object must come back, at the end of the list. The size alone would not
            // show a wrong target being returned.
            EXPECT_TRUE(pool.back() == taken);
            EXPECT_EQ(side == Side::left ? run->numberofzombiesleft : run->numberofzombiesright, 0);
            // The left side frees its slot as it goes; the right side's slot is left as it was.
            if (side == Side::left) {
                EXPECT_EQ(car->leftslots, 0);
            } else if (std::string(c.name) == "never attacked") {
                EXPECT_EQ(car->rightslots, 1);
            }
            TearDown();
            SetUp();
        }
    }
}

TEST_F(SmartZombie, AnEmptyPoolGivesNoTargetNoLatchAndOneLogLine) {
    // Emptied before the spawn, since a zombie takes its target as it starts.
    ZombiestargetLeft::Avalabletargets->clear();
    SmartZombieController* z = spawn(Side::left, targetPosition(leftTargets[0]));
    // Several steps, so that a message repeated every frame would fail the check for exactly one
    // line.
    steps(5);
    EXPECT_FALSE(z->zombiepositionLeft);
    EXPECT_NE(z->PresentState, ZState::Attack);
    EXPECT_FALSE(z->isOnce);
    EXPECT_EQ(car->leftslots, 0);
    EXPECT_FLOAT_EQ(car->health, 1.f);
    EXPECT_EQ(logged("SmartZombieController: the left lane-target pool is empty; this zombie takes no target and "
                     "will not latch on."),
              1);
    // Leaping toward nothing, it goes at the 15 s check and returns nothing to the pool.
    z->PresentState = ZState::jumpToCar;
    // These 15 s come on top of the five steps above, which carries the zombie past its check.
    frames(15 * 50, kStep);
    EXPECT_TRUE(ZombiestargetLeft::Avalabletargets->empty());
    // Leaving without a target must not push the side's count below zero either.
    EXPECT_EQ(run->numberofzombiesleft, 0);
}

TEST_F(SmartZombie, ItsStatesPoseItsBodyDifferently) {
    SmartZombieController* z = idle(Side::left);
    GameObject* hand = GameObject::find("HandL");
    GameObject* head = GameObject::find("Head");
    ASSERT_TRUE(hand && head);
    // Where the hand and the head are in the zombie's own frame: what a snapshot shows of a pose.
    auto poseIn = [&](ZState s) {
        // Two steps let the animator follow the new state before the bones are measured.
        z->PresentState = s;
        steps(2);
        return std::pair{z->transform().inverseTransformPoint(hand->transform().position()),
                         z->transform().inverseTransformPoint(head->transform().position())};
    };
    std::vector<std::pair<glm::vec3, glm::vec3>> poses = {poseIn(ZState::walk), poseIn(ZState::run),
                                                           poseIn(ZState::jumpToCar)};
    // The attack pose is requested from the animator itself, with the controller's state at none,
    // so no latch is needed.
    z->ZombieAnim->setBool("Attack", true);
    poses.push_back(poseIn(ZState::none));
    const float standingHead = poses[0].second.y;
    z->ZombieAnim->setBool("death", true);
    // 40 steps, 0.8 s, give the fall time to bring the body down.
    steps(40);
    poses.push_back({z->transform().inverseTransformPoint(hand->transform().position()),
                     z->transform().inverseTransformPoint(head->transform().position())});
    // Compares each of the ten pairs among the five poses. Hand and head distances are added, so a
    // pair may differ in just one of them.
    for (std::size_t i = 0; i < poses.size(); ++i) {
        for (std::size_t j = i + 1; j < poses.size(); ++j) {
            EXPECT_GT(glm::distance(poses[i].first, poses[j].first) + glm::distance(poses[i].second, poses[j].second), 0.05f)
                << "poses " << i << " and " << j;
        }
    }
    EXPECT_LT(poses.back().second.y, standingHead - 0.6f) << "the dead one lies on the road";
}

} // namespace
} // namespace rw::test
