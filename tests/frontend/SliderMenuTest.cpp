// The slide carousel: its layout at start, easing onto the nearest slide, the focus slide growing,
// next/previous stepping, and a drag taking over from the buttons.
#include "MenuFixture.h"

#include "frontend/SliderMenu.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiBuild.h"

#include <vector>

namespace rw::test {
namespace {

// Sets up a scroll bar, a strip of slides and the slider that ties them together. The tests move
// the bar, the target k or the pointer, let frames pass and read back the bar's value and the
// slides' scales.
class Carousel : public FrontEnd {
protected:
    void build(int slides) {
        GameObject* canvas = ui::makeCanvas("Canvas");
        bar = ui::makeScrollbar(canvas, "Bar", RectLayout::pinned({0.5f, 0.f}, {600.f, 20.f}));
        // The strip and its slides start at sizes other than the ones the slider is given, so the
        // layout test can tell that they were set.
        GameObject* content = ui::makePanel(canvas, "Content", RectLayout::centred({100.f, 100.f}));
        for (int i = 0; i < slides; ++i)
            thumbs.emplace_back(ui::makePanel(content, "Slide" + std::to_string(i), RectLayout::centred({10.f, 10.f})));
        GameObject* owner = GameObject::create("Slider");
        auto* source = owner->addComponent<AudioSource>();
        // Keeps the source quiet until a button is used, so that counting the swooshes counts
        // button calls.
        source->setPlayOnAwake(false);
        slider = owner->addComponent<SliderMenu>();
        slider->HorizontalScrollBar = bar;
        slider->ScrollContent = content->getComponent<RectTransform>();
        slider->LevelThumbnails = thumbs;
        slider->Element_Width = 100.f;
        slider->Element_Height = 80.f;
        slider->Transition_In = 0.2f;
        slider->Transition_Out = 0.2f;
        slider->Enable_Show_ScrollBar = true;
        slider->buttonSound = clipOf("Swoosh", 0.05);
        // The slider lays the strip out on its first frame, so everything it needs has to be
        // assigned before this.
        frames(1);
    }
    float scaleOf(int i) const { return thumbs[static_cast<std::size_t>(i)]->transform().localScale().x; }
    std::vector<Ref<GameObject>> thumbs;
    Scrollbar* bar = nullptr;
    SliderMenu* slider = nullptr;
};

// Five slides have four gaps, so n is 4 and one step of the bar is 1 / 4 = 0.25.
TEST_F(Carousel, StartLaysTheStripOut) {
    build(5);
    EXPECT_EQ(slider->Element_Margin, 36.f);
    EXPECT_FLOAT_EQ(slider->Element_Scale, 1.3f);
    EXPECT_EQ(slider->n, 4.f);
    EXPECT_EQ(slider->ScrollSteps, 0.25f);
    // Each slide takes its width plus a margin of 36 on both sides, 172 in all, and the strip is
    // two such places longer than its five slides: 172 * 7 = 1204.
    EXPECT_EQ(slider->ScrollContent->sizeDelta, glm::vec2((100.f + 72.f) * 7.f, 80.f));
    EXPECT_EQ(thumbs[3]->getComponent<RectTransform>()->sizeDelta, glm::vec2(100.f, 80.f));
}

TEST_F(Carousel, ValueEasesOntoTheNearestSlideWhichGrowsOnTop) {
    build(5);
    bar->setValue(0.3f);
    frames(1);
    // The nearest slide to 0.3 is slide 1 at 0.25, and a frame covers a tenth of the way: 0.3 -
    // 0.005 = 0.295.
    EXPECT_NEAR(bar->value(), 0.3f + (0.25f - 0.3f) * 0.1f, 1e-6f);
    // Growth covers the Transition_In share, 0.2, of the way from 1 to 1.3 in a frame, which gives
    // 1.06.
    EXPECT_NEAR(scaleOf(1), 1.f + 0.3f * 0.2f, 1e-5f);
    EXPECT_EQ(thumbs[1]->transform().localScale().z, 0.f);
    // The focus slide moves to the end of its siblings, index 4 of five, which puts it over its
    // neighbours. Anything that identifies slides by sibling order would break; the thumbs list
    // keeps the original order.
    EXPECT_EQ(thumbs[1]->siblingIndex(), 4u);
    frames(120);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-3f);
    EXPECT_NEAR(scaleOf(1), 1.3f, 1e-3f);
    for (int i : {0, 2, 3, 4}) EXPECT_NEAR(scaleOf(i), 1.f, 1e-3f) << i;
}

// Two separate reasons for the bar to stay at 0.3 instead of easing to 0.25: the desktop flag, and
// a pointer held down anywhere on the screen.
TEST_F(Carousel, DesktopDoesNotSnapAndAHeldFingerHoldsTheValue) {
    build(5);
    slider->DesktopPlatform = true;
    bar->setValue(0.3f);
    frames(30);
    EXPECT_FLOAT_EQ(bar->value(), 0.3f);
    slider->DesktopPlatform = false;
    InputState::get().setPointer({5.f, 700.f}, true); // a finger away from the strip
    frames(30);
    EXPECT_FLOAT_EQ(bar->value(), 0.3f);
    EXPECT_GT(scaleOf(1), 1.2f); // the focus still follows the value
}

// The buttons only move the target k; the bar catches up in later frames. Without a frame in
// between, the steps can be checked on k alone.
TEST_F(Carousel, NextAndPreviousStepOneSlideWithinTheEnds) {
    build(5);
    slider->NextButton();
    EXPECT_EQ(slider->k, 0.25f);
    EXPECT_TRUE(slider->ButtonClicked);
    slider->k = 1.f;
    slider->NextButton();
    EXPECT_EQ(slider->k, 1.f);
    // A full step back would give 0.1 - 0.25 = -0.15, so the target is held at 0.
    slider->k = 0.1f;
    slider->PreviousButton();
    EXPECT_EQ(slider->k, 0.f);
    // The call that could not move beyond the end makes its sound as well.
    EXPECT_EQ(played("Swoosh"), 3);
    slider->k = 0.5f;
    frames(200); // the bar follows the target onto slide 2
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
    EXPECT_NEAR(scaleOf(2), 1.3f, 1e-3f);
}

TEST_F(Carousel, DragTakesOverFromTheButtonsAndSnapsOnRelease) {
    build(5);
    slider->NextButton();
    frames(3);
    ASSERT_GT(bar->value(), 0.f); // easing towards the next slide
    const ScreenRect strip = slider->ScrollContent->screenRect();
    const glm::vec2 at = strip.centre();
    InputState::get().setPointer(at, true);
    frames(1);
    const float before = bar->value();
    // Moving left by 0.4 of the strip's width raises the value by 0.4, as the content follows the
    // finger. The frame before, with the pointer just pressed, gives the drag its starting point.
    InputState::get().setPointer(at - glm::vec2(0.4f * strip.size().x, 0.f), true);
    frames(1);
    EXPECT_FALSE(slider->ButtonClicked);
    EXPECT_NEAR(bar->value(), before + 0.4f, 1e-4f);
    frames(20); // held still: the value stays under the finger
    EXPECT_NEAR(bar->value(), before + 0.4f, 1e-4f);
    // The pointer goes back to where it started in the same frame as it lifts, and that jump must
    // not count. The dragged value lies between 0.4 and 0.65, nearer to 0.5 than to the button's
    // old target of 0.25.
    InputState::get().setPointer(at, false);
    frames(200);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
}

TEST_F(Carousel, PressOutsideTheStripDoesNotDrag) {
    build(5);
    slider->NextButton();
    InputState::get().setPointer({5.f, 700.f}, true);
    frames(1);
    // The same kind of sideways move as a drag, but begun off the strip, so the button's target
    // stays in charge and the bar still reaches 0.25.
    InputState::get().setPointer({300.f, 700.f}, true);
    frames(200);
    EXPECT_TRUE(slider->ButtonClicked);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-3f);
}

TEST_F(Carousel, SingleSlideOwnsTheWholeBar) {
    build(1);
    EXPECT_EQ(slider->n, 0.f);
    // With n at 0 there is no gap to divide by, so the step is the whole bar.
    EXPECT_EQ(slider->ScrollSteps, 1.f);
    bar->setValue(0.7f);
    frames(200);
    // The bar returns to 0 although 0.7 is nearer to 1, because the only slide sits at 0.
    EXPECT_NEAR(bar->value(), 0.f, 1e-3f);
    EXPECT_NEAR(scaleOf(0), 1.3f, 1e-3f);
    slider->NextButton();
    EXPECT_EQ(slider->k, 1.f);
}

TEST_F(Carousel, NoSlidesAndHiddenBarAreHarmless) {
    build(0);
    slider->Enable_Show_ScrollBar = false;
    bar->setValue(0.6f);
    frames(10);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    // Without slides there is nothing to ease onto, so the value stays where it was put.
    EXPECT_FLOAT_EQ(bar->value(), 0.6f);
}

} // namespace
} // namespace rw::test
