/*
 * Checks where interface rectangles land in screen pixels once anchors, margins, pivots, scale and
 * nesting are applied. The tests build small trees of panels on the fixture's canvas, some change
 * the screen size or a transform, and all compare the result with corners worked out by hand.
 * Layout lengths are in reference units, which the canvas scale factor turns into pixels counted
 * from the bottom-left corner.
 */
#include "UiTestSupport.h"

#include "platform/ui/Screen.h"

namespace rw::test::uitest {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, AnchorsStretchAndReferenceUnitsScaleWithTheScreen) {
    // The margins run left, bottom, right, top: on 1280x720 the far corner is 1280 - 30 = 1250 and
    // 720 - 40 = 680.
    GameObject* panel = ui::makePanel(canvas, "Panel", RectLayout::fill(glm::vec4(10.f, 20.f, 30.f, 40.f)));
    // Centred in the panel, not the screen: the panel's middle (630, 350) plus the offset gives
    // (680, 350), so x spans 580..780.
    GameObject* box = ui::makePanel(panel, "Box", RectLayout::centred(glm::vec2(200.f, 100.f), glm::vec2(50.f, 0.f)));
    GameObject* corner = ui::makePanel(canvas, "Corner",
                                       RectLayout::pinned(glm::vec2(1.f, 1.f), glm::vec2(100.f, 50.f), glm::vec2(-10.f)));

    struct Case {
        glm::ivec2 screen;
        glm::vec2 referenceSize;
        glm::vec2 panelMin, panelMax, boxMin, boxMax, cornerMin, cornerMax;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, {10, 20}, {1250, 680}, {580, 300}, {780, 400}, {1170, 660}, {1270, 710}},
        // A wide phone: the height sets the scale (1.5) and the spare width goes to the stretched panel.
        {{2340, 1080}, {1560, 720}, {15, 30}, {2295, 1020}, {1080, 450}, {1380, 600}, {2175, 990}, {2325, 1065}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        Screen::setSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(Canvas::referenceScreenSize().x, c.referenceSize.x, 1e-3f);
        EXPECT_NEAR(Canvas::referenceScreenSize().y, c.referenceSize.y, 1e-3f);
        expectRect(screenRectOf(*canvas), glm::vec2(0.f), glm::vec2(c.screen));
        expectRect(screenRectOf(*panel), c.panelMin, c.panelMax);
        expectRect(screenRectOf(*box), c.boxMin, c.boxMax);
        expectRect(screenRectOf(*corner), c.cornerMin, c.cornerMax);
    }
}

TEST_F(LayoutTest, TallScreenTakesItsScaleFromTheWidth) {
    Screen::setSize(720, 1280);
    // The smaller ratio wins, 720 / 1280 = 0.5625 against 1280 / 720 = 1.78, so 720 units of
    // height become 405 px, 202.5 either side of the middle.
    EXPECT_FLOAT_EQ(Canvas::scaleFactor(), 720.f / 1280.f);
    GameObject* box = ui::makePanel(canvas, "Box", RectLayout::centred(glm::vec2(1280.f, 720.f)));
    // The whole reference screen still fits across.
    expectRect(screenRectOf(*box), glm::vec2(0.f, 640.f - 202.5f), glm::vec2(720.f, 640.f + 202.5f));
}

TEST_F(LayoutTest, ObjectsWithoutRectTransformAreSkippedAndScaleGrowsAboutThePivot) {
    GameObject* panel = ui::makePanel(canvas, "Panel", RectLayout::pinned(glm::vec2(0.f), glm::vec2(400.f, 200.f)));
    GameObject* group = GameObject::create("Group", panel); // no RectTransform
    GameObject* child = ui::makePanel(group, "Child", RectLayout::fill(glm::vec4(100.f, 50.f, 100.f, 50.f)));
    // The group answers with its parent's rectangle, and the child's margins are measured from
    // that.
    expectRect(screenRectOf(*group), glm::vec2(0.f), glm::vec2(400.f, 200.f));
    expectRect(screenRectOf(*child), glm::vec2(100.f, 50.f), glm::vec2(300.f, 150.f));

    // Scaled twice about its pivot (the bottom-left corner), the panel and all it holds double.
    panel->transform().setLocalScale(glm::vec3(2.f, 2.f, 1.f));
    expectRect(screenRectOf(*panel), glm::vec2(0.f), glm::vec2(800.f, 400.f));
    expectRect(screenRectOf(*child), glm::vec2(200.f, 100.f), glm::vec2(600.f, 300.f));

    // The same rectangle with a centred pivot grows about its centre instead.
    panel->getComponent<RectTransform>()->pivot = glm::vec2(0.5f);
    // The anchored position places the pivot, so it must move to the old centre (200, 100) to keep
    // the unscaled rectangle where it was.
    panel->getComponent<RectTransform>()->anchoredPosition = glm::vec2(200.f, 100.f);
    expectRect(screenRectOf(*panel), glm::vec2(-200.f, -100.f), glm::vec2(600.f, 300.f));
    expectRect(screenRectOf(*child), glm::vec2(0.f), glm::vec2(400.f, 200.f));
}

TEST_F(LayoutTest, CanvasNestedInAnotherLaysOutLikeARectangle) {
    GameObject* panel = ui::makePanel(canvas, "Panel", RectLayout::pinned(glm::vec2(1.f, 0.f), glm::vec2(300.f, 100.f)));
    // The nested canvas fills its panel, from 1280 - 300 = 980 to the right edge, and defers to
    // the outer canvas as root.
    GameObject* inner = ui::makeCanvas("Inner", 5, panel);
    EXPECT_FALSE(inner->getComponent<Canvas>()->isRoot());
    EXPECT_EQ(rootCanvasOf(*inner), canvas->getComponent<Canvas>());
    expectRect(screenRectOf(*inner), glm::vec2(980.f, 0.f), glm::vec2(1280.f, 100.f));
}

} // namespace
} // namespace rw::test::uitest
