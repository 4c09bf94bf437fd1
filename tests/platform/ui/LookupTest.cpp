/*
 * Checks finding widgets by object name and driving them through named commands. The fixture
 * builds a menu with duplicate, disabled, inactive and near-miss names, and the lookup either
 * yields a single match or a sentence saying why there is none. The commands resolve names through
 * the same rules and hand that sentence back as their error, so the exact wording and the order of
 * the listed paths are part of what is tested.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetCommands.h"
#include "platform/ui/WidgetLookup.h"

namespace rw::test::uitest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LookupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const RectLayout box = RectLayout::centred(glm::vec2(100.f));
        GameObject* menu = ui::makePanel(canvas, "Menu");
        // The object name and the label differ on purpose: lookup goes by the object name, so
        // "Play" does not find this button although its label says so.
        ui::makeButton(menu, "PlayButton", "Play", box)->bind(controller, "OnButtonClick");
        ui::makeButton(menu, "Back", "Back", box);
        GameObject* shop = ui::makePanel(canvas, "Shop");
        ui::makeButton(shop, "Back", "Back", box);
        ui::makeButton(shop, "Sell", "Sell", box)->setEnabled(false);
        GameObject* hidden = ui::makePanel(canvas, "Hidden");
        ui::makeButton(hidden, "Play", "Play", box);
        // Switching off the parent makes the button inside inactive too, although the button
        // itself is untouched.
        hidden->setActive(false);
        ui::makeToggle(canvas, "Music", "Music", box)->bind(controller, "Toggled");
    }
};

TEST_F(LookupTest, FindsTheOneActiveButtonOrExplainsWhyNot) {
    const struct {
        const char* name;
        int count;
        std::string problem;
    } cases[] = {
        {"PlayButton", 1, ""},
        {"Back", 2, "2 active buttons named \"Back\": Canvas/Menu/Back, Canvas/Shop/Back"},
        // The inactive exact match comes first, then near names.
        {"Play", 0, "no active button named \"Play\"; similar: Canvas/Hidden/Play (inactive), Canvas/Menu/PlayButton"},
        {"back ", 0, "no active button named \"back \"; similar: Canvas/Menu/Back, Canvas/Shop/Back"},
        {"Sell", 0, "no active button named \"Sell\"; similar: Canvas/Shop/Sell (disabled)"},
        // A toggle is a widget but not a button.
        {"Music", 0, "no active button named \"Music\", and none with a similar name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::WidgetMatch m = ui::findActiveButton(c.name);
        EXPECT_EQ(m.count, c.count);
        // Both zero and several matches fail to be unique, and both then carry a problem text; a
        // single match leaves it empty.
        EXPECT_EQ(m.unique(), c.count == 1);
        EXPECT_EQ(m.problem(), c.problem);
    }
    EXPECT_EQ(ui::findActiveButton("PlayButton").object->path(), "Canvas/Menu/PlayButton");
    EXPECT_TRUE(ui::findActiveWidget("Music").unique());
    EXPECT_EQ(ui::findActiveWidget("Back").count, 2);
}

TEST_F(LookupTest, CommandsActOnTheNamedWidgetOrReportTheProblem) {
    EXPECT_TRUE(ui::pressButton("PlayButton").ok);
    // The binding was made without an argument, so the handler receives the name of the button's
    // object.
    EXPECT_THAT(controller->seen, ElementsAre("OnButtonClick:PlayButton"));

    const ui::CommandResult ambiguous = ui::pressButton("Back");
    EXPECT_FALSE(ambiguous.ok);
    EXPECT_EQ(ambiguous.error, ui::findActiveButton("Back").problem());

    // down and up go through the pointer route: a toggle flips on the release.
    controller->seen.clear();
    // Pressing alone must not flip the toggle, which is why the recorder is checked between the
    // two commands.
    EXPECT_TRUE(ui::pointerDownOn("Music").ok);
    EXPECT_THAT(controller->seen, IsEmpty());
    EXPECT_TRUE(ui::pointerUpOn("Music").ok);
    EXPECT_THAT(controller->seen, ElementsAre("Toggled:true"));
    EXPECT_FALSE(ui::pointerDownOn("Nothing").ok);

    // A greyed-out button can be pressed as a player would: nothing happens, and the log says so.
    GameObject::find("PlayButton")->getComponent<Button>()->interactable = false;
    controller->seen.clear();
    // Here ok means that the name was resolved and the press was tried, not that a handler ran.
    EXPECT_TRUE(ui::pressButton("PlayButton").ok);
    EXPECT_THAT(controller->seen, IsEmpty());
    // This reads the last log line, so nothing else may log between the press and this check.
    EXPECT_EQ(Log::lines().back().text,
              "press PlayButton: Canvas/Menu/PlayButton is not interactable; nothing happened.");
}

} // namespace
} // namespace rw::test::uitest
