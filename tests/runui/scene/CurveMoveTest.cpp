// The slide-in: jump aside at start, wait, ease back by the curve each frame, remove itself.
#include "EngineTest.h"

#include "platform/core/GameObject.h"
#include "platform/render/AnimationCurve.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "runui/scene/curveMove.h"

namespace rw::test {
namespace {

// A quarter second has an exact binary value, so four frames add up to exactly one second and the
// delays fall on whole frames.
constexpr double kFrame = 0.25;

class CurveMove : public EngineTest {
protected:
    // A curve of 0.5 everywhere halves the distance left every frame.
    static curveMove* slider(GameObject* g, float delay) {
        // The fields are filled in after the component is added but before the first frame, which
        // is when the cases see the jump happen.
        auto* m = g->addComponent<curveMove>();
        m->curve = AnimationCurve::constant(0.5f);
        m->move_delay_time = delay;
        return m;
    }
};

// The jump is 200 units along x, so 5 becomes -195 in the first frame. The delay runs out in the
// fifth frame and the first move comes in the sixth.
TEST_F(CurveMove, JumpsAsideWaitsThenCatchesUpHalfTheGapEachFrameAndRemovesItself) {
    GameObject* g = GameObject::create("Badge");
    g->transform().setPosition(glm::vec3(5.f, 1.f, 2.f));
    curveMove* m = slider(g, 1.f);
    frames(1, kFrame);
    EXPECT_EQ(g->transform().position(), glm::vec3(-195.f, 1.f, 2.f));
    EXPECT_EQ(m->targetToReach, glm::vec3(5.f, 1.f, 2.f));
    frames(3, kFrame);
    EXPECT_EQ(g->transform().position(), glm::vec3(-195.f, 1.f, 2.f)) << "moved before its delay";
    EXPECT_FALSE(m->isDelay);
    frames(1, kFrame); // a second after it started: the delay is called after this frame's updates
    EXPECT_TRUE(m->isDelay);
    EXPECT_EQ(g->transform().position(), glm::vec3(-195.f, 1.f, 2.f));
    frames(1, kFrame);
    // The gap to 5 is 200, and half of it takes -195 to -95. The next frame halves the remaining
    // 100 and gives -45.
    EXPECT_EQ(g->transform().position(), glm::vec3(-95.f, 1.f, 2.f));
    frames(1, kFrame);
    EXPECT_EQ(g->transform().position(), glm::vec3(-45.f, 1.f, 2.f));
    EXPECT_FLOAT_EQ(m->incrementStep, 0.5f);
    // Four seconds after the slide began the behaviour goes and its object stays.
    frames(13, kFrame);
    // Twenty frames have run by now. The slide began in the fifth, so its sixteen frames end with
    // the twenty-first.
    EXPECT_NE(g->getComponent<curveMove>(), nullptr);
    frames(1, kFrame);
    EXPECT_EQ(g->getComponent<curveMove>(), nullptr);
    ASSERT_NE(GameObject::find("Badge"), nullptr);
    const glm::vec3 settled = g->transform().position();
    // 200 divided by 65536 leaves about 0.003, inside the tolerance.
    EXPECT_NEAR(settled.x, 5.f, 0.01f); // sixteen halvings of the 200 units
    frames(4, kFrame);
    EXPECT_EQ(g->transform().position(), settled);
}

// Both delays are ten seconds, so the single frame can show only the jump and never the way back.
TEST_F(CurveMove, SlidesAlongItsOwnAxesAndNotAtAllWithoutQuickSlide) {
    GameObject* turned = GameObject::create("Turned");
    turned->transform().setRotation(eulerToQuat(glm::vec3(0.f, 90.f, 0.f))); // own x is the world's -z
    slider(turned, 10.f);
    GameObject* still = GameObject::create("Still");
    still->transform().setPosition(glm::vec3(3.f, 0.f, 0.f));
    slider(still, 10.f)->QuickSlideOnEnable = false;
    frames(1, kFrame);
    const glm::vec3 p = turned->transform().position();
    EXPECT_NEAR(p.x, 0.f, 1e-3f);
    // 200 units back along an own x that points to -z is +200 on the world's z. The rotation goes
    // through a quaternion, hence the tolerance.
    EXPECT_NEAR(p.z, 200.f, 1e-3f);
    EXPECT_EQ(still->transform().position(), glm::vec3(3.f, 0.f, 0.f));
}

TEST_F(CurveMove, AnInterfaceElementSlidesByItsAnchoredPosition) {
    GameObject* canvas = ui::makeCanvas("Canvas");
    GameObject* title = ui::makePanel(canvas, "Title", RectLayout::centred({300.f, 80.f}, {100.f, 50.f}));
    auto* rect = title->getComponent<RectTransform>();
    slider(title, 0.25f);
    frames(1, kFrame);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(-100.f, 50.f));
    // The first of these frames uses up the 0.25 s delay, the second halves the 200 gap from -100
    // to 0.
    frames(2, kFrame);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.f, 50.f));
    EXPECT_EQ(title->transform().position(), glm::vec3(0.f)) << "the interface places by its rectangle";
}

TEST_F(CurveMove, APausedGameHoldsItBeforeTheSlide) {
    GameObject* g = GameObject::create("Badge");
    slider(g, 0.5f);
    frames(1, kFrame);
    Time::setTimeScale(0.f);
    frames(20, kFrame);
    EXPECT_EQ(g->transform().position(), glm::vec3(-200.f, 0.f, 0.f));
    EXPECT_FALSE(g->getComponent<curveMove>()->isDelay);
    Time::setTimeScale(1.f);
    // Scaled time stood still for twenty frames, so the whole 0.5 s delay is still to come: two
    // frames for it, and a third for the first move.
    frames(3, kFrame);
    EXPECT_GT(g->transform().position().x, -200.f);
}

} // namespace
} // namespace rw::test
