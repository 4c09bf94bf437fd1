/*
 * Fills the game-end panel and connects what it makes to a GameEnd component on that panel.
 * buildScorecard searches the panel by object name for places to build in, makes the ones it does
 * not find, and passes the number texts, the sticker and the button group to GameEnd. The sticker
 * and the buttons are left inactive, to be switched on later. Buttons made here are bound to the
 * Kel_IngameUiControl found in the same hierarchy, so that controller has to be in place, and the
 * panel attached under the same top object, before the scorecard is built.
 */
#include "content/gameplay/Scorecard.h"

#include "content/scenes/Scenes.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"
#include "runui/BestDistanceUIMover.h"
#include "runui/GameEnd.h"
#include "runui/Kel_IngameUiControl.h"

#include <string>

namespace content {
namespace {

using rw::RectLayout;

const glm::vec4 kLabelColour(0.75f, 0.72f, 0.70f, 1.f);
const glm::vec4 kValueColour(1.f, 1.f, 1.f, 1.f);
const glm::vec4 kRowColour(0.f, 0.f, 0.f, 0.28f);
const glm::vec4 kStickerColour(1.f, 0.78f, 0.15f, 1.f);
const glm::vec4 kRibbonColour(0.86f, 0.22f, 0.16f, 1.f);
const glm::vec4 kPlayAgainColour(0.20f, 0.62f, 0.95f, 0.90f);
const glm::vec4 kHomeColour(0.92f, 0.92f, 0.92f, 0.55f);

constexpr float kRowHeight = 78.f;
constexpr float kRowGap = 10.f;
constexpr float kAreaWidth = 700.f;

// Searches depth first and does not test the starting object itself. A match deep under the first
// child is returned before a direct second child of the same name, so names looked up this way
// should be unique within the panel. Returns null when nothing matches.
rw::GameObject* findBelow(rw::GameObject& from, const std::string& name) {
    for (const auto& child : from.children()) {
        if (child->name() == name) return child.get();
        if (rw::GameObject* g = findBelow(*child, name)) return g;
    }
    return nullptr;
}

// Unlike findBelow, this tests the starting object before its children, so a component on the top
// object itself is found.
template <class T>
T* findComponentBelow(rw::GameObject& from) {
    if (T* t = from.getComponent<T>()) return t;
    for (const auto& child : from.children()) {
        if (T* t = findComponentBelow<T>(*child)) return t;
    }
    return nullptr;
}

// Climbs until an object has no parent; an object that is already a root is returned as it is, so
// the result is not null.
rw::GameObject* topOf(rw::GameObject& g) {
    rw::GameObject* top = &g;
    while (top->parentObject()) top = top->parentObject();
    return top;
}

// One line: its label on the left, the counting number on the right.
rw::Text* line(rw::GameObject* area, int index, const std::string& name, const std::string& label) {
    // Rows stack downwards from the top of the area, 78 + 10 = 88 apart, so index 3 sits at -264.
    // Four rows need 3 * 88 + 78 = 342, which fits the 360 high area that buildScorecard makes.
    const float y = -static_cast<float>(index) * (kRowHeight + kRowGap);
    rw::GameObject* row = rw::ui::makePanel(area, name + "Row", RectLayout::pinned({0.5f, 1.f}, {kAreaWidth, kRowHeight}, {0.f, y}),
                                            kRowColour);
    if (auto* img = row->getComponent<rw::Image>()) {
        img->cornerRadius = 14.f;
        img->raycastTarget = false;
    }
    rw::Text* l = rw::ui::makeText(row, name + "Label", label, RectLayout::fill({28.f, 0.f, 300.f, 0.f}), 32.f,
                                   rw::TextAlign::Left);
    l->colour = kLabelColour;
    l->raycastTarget = false;
    // The number's object takes the bare name, such as "KillsValue", while the row and label add a
    // suffix; an exact search by name therefore reaches the number.
    rw::Text* v = rw::ui::makeText(row, name, "0", RectLayout::fill({300.f, 0.f, 28.f, 0.f}), 44.f, rw::TextAlign::Right);
    v->colour = kValueColour;
    v->bold = true;
    v->raycastTarget = false;
    return v;
}

// A badge by the best-distance line, with a ribbon that slides across it when it appears.
rw::GameObject* sticker(rw::GameObject* area) {
    // The 3 is the row index of the best-distance line in buildScorecard and has to change with
    // it. Here y is -264 + 8 = -256, and the badge is pinned 14 lower at -270, just under that
    // row's own -264.
    const float y = -3.f * (kRowHeight + kRowGap) + 8.f;
    rw::Image* badge = rw::ui::makeImage(area, "NewBestSticker", RectLayout::pinned({0.5f, 1.f}, {150.f, 52.f}, {40.f, y - 14.f}),
                                         kStickerColour);
    badge->cornerRadius = 26.f;
    badge->raycastTarget = false;
    rw::Text* t = rw::ui::makeText(&badge->gameObject(), "NewBestText", "NEW BEST!", RectLayout::fill(), 26.f);
    t->bold = true;
    t->raycastTarget = false;

    rw::Image* ribbon = rw::ui::makeImage(&badge->gameObject(), "NewBestRibbon", RectLayout::centred({260.f, 40.f}, {0.f, 52.f}),
                                          kRibbonColour);
    ribbon->raycastTarget = false;
    light(rw::ui::makeText(&ribbon->gameObject(), "NewBestRibbonText", "RECORD RUN", RectLayout::fill(), 24.f))->raycastTarget =
        false;
    auto* mover = ribbon->gameObject().addComponent<BestDistanceUIMover>();
    // A blend that starts gentle and firms up: the ribbon eases in, then settles.
    mover->curve = rw::AnimationCurve::linear(0.f, 0.04f, 1.f, 0.3f);
    mover->move_delay_time = 0.3f;
    mover->quickSlideDistance = glm::vec3(-420.f, 0.f, 0.f);

    // The ribbon and its mover are children of the badge, so they are inactive with it until
    // newSticker is switched on.
    badge->gameObject().setActive(false);
    return &badge->gameObject();
}

rw::GameObject* buttons(rw::GameObject& card) {
    rw::GameObject* group =
        rw::ui::makePanel(&card, "ButtonGroup", RectLayout::pinned({0.5f, 0.f}, {kAreaWidth, 128.f}, {0.f, 24.f}));
    // The controller is not expected on the card, so the search starts from the top of the whole
    // hierarchy. When there is none, the buttons are still made and coloured, but pressing them is
    // bound to nothing.
    Kel_IngameUiControl* hud = findComponentBelow<Kel_IngameUiControl>(*topOf(card));
    if (!hud) rw::Log::info("Scorecard: no run interface controller to bind the game-end buttons to.");
    const struct {
        const char* name;
        const char* label;
        glm::vec2 anchor;
        glm::vec4 colour;
    } made[] = {{"PlayAgain", "PLAY AGAIN", {0.f, 0.5f}, kPlayAgainColour}, {"Home", "MAIN MENU", {1.f, 0.5f}, kHomeColour}};
    for (const auto& m : made) {
        rw::Button* b = rw::ui::makeButton(group, m.name, m.label, RectLayout::pinned(m.anchor, {330.f, 110.f}));
        // Both buttons call the same method, given as a string, so renaming that method means
        // changing it here as well. The object names "PlayAgain" and "Home" are what differ
        // between them.
        if (hud) b->bind(hud, "OnButtonClick");
        if (auto* img = b->gameObject().getComponent<rw::Image>()) {
            img->colour = m.colour;
            img->cornerRadius = 18.f;
        }
    }
    return group;
}

} // namespace

// Call it once per panel: a second call would add another GameEnd and a second set of lines over
// the first.
void buildScorecard(rw::GameObject* gameEndPanel) {
    if (!gameEndPanel) {
        rw::Log::info("Scorecard: there is no game-end panel to build the scorecard on.");
        return;
    }
    rw::GameObject* area = findBelow(*gameEndPanel, "Scorecard");
    rw::GameObject* card = findBelow(*gameEndPanel, "Card");
    // The card has to be settled before the area, since it is the parent of an area made here and
    // later of the buttons. The panel itself stands in when it has no "Card".
    if (!card) card = gameEndPanel;
    if (!area) area = rw::ui::makePanel(card, "Scorecard", RectLayout::pinned({0.5f, 1.f}, {kAreaWidth, 360.f}, {0.f, -100.f}));

    auto* scorecard = gameEndPanel->addComponent<GameEnd>();
    // The GameEnd field names do not match what is shown: finalCoins holds the kills and
    // finalScore the cash. Go by the labels when wiring values.
    scorecard->finalCoins = line(area, 0, "KillsValue", "ZOMBIES KILLED");
    scorecard->finalScore = line(area, 1, "CashValue", "CASH EARNED");
    scorecard->finalDistance = line(area, 2, "DistanceValue", "DISTANCE");
    scorecard->bestDistance = line(area, 3, "BestDistanceValue", "BEST DISTANCE");
    scorecard->newSticker = sticker(area);

    rw::GameObject* group = findBelow(*gameEndPanel, "ButtonGroup");
    // A group already in the panel is taken as it is, with no binding or styling done here; those
    // steps belong to buttons().
    scorecard->buttonGroup = group ? group : buttons(*card);
    // Hidden until the last line has counted up, so they never flash on for the frame the panel
    // appears in.
    scorecard->buttonGroup->setActive(false);
}

} // namespace content
