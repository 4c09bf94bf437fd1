// The run's interface, laid out on the 1280×720 reference for a phone held in landscape: counters
// along the top, thumbs at the bottom corners. Every touch target is at least 88 units (about a
// finger's width on a phone) and the steering buttons are the biggest, since they are held.
#include "content/gameplay/Hud.h"
#include "content/gameplay/Scorecard.h"

#include "content/scenes/Scenes.h"
#include "frontend/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuild.h"
#include "run/InputController.h"
#include "run/OnpointerDown.h"
#include "runui/GPGDemo.h"
#include "runui/GamePlayStarter.h"
#include "runui/Kel_IngameUiControl.h"
#include "runui/TutorialButtonSequencer.h"
#include "runui/BestRuns.h"
#include "runui/TutorialController.h"
#include "state/Keys.h"

#include <string>
#include <tuple>

namespace content {

namespace {
using rw::RectLayout;

const glm::vec4 kBarColour(0.04f, 0.04f, 0.05f, 0.55f);
const glm::vec4 kDimColour(0.02f, 0.02f, 0.03f, 0.82f);
const glm::vec4 kCardColour(0.12f, 0.10f, 0.11f, 0.96f);
const glm::vec4 kFireColour(0.86f, 0.30f, 0.18f, 0.85f);
const glm::vec4 kSteerColour(0.92f, 0.92f, 0.92f, 0.55f);
// Also marks the main choice on a card, such as RESUME or PLAY AGAIN, while the other choices take
// the steering colour.
const glm::vec4 kNitrousColour(0.20f, 0.62f, 0.95f, 0.90f);
const glm::vec4 kHealthColour(0.35f, 0.85f, 0.25f, 1.f);
const glm::vec4 kHealthBackColour(0.25f, 0.05f, 0.05f, 0.85f);
const glm::vec4 kCoinColour(1.f, 0.8f, 0.2f, 1.f);
const glm::vec4 kKillColour(0.55f, 0.75f, 0.35f, 1.f);

// The anchors span the parent's full top edge, so a width of 0 in sizeDelta means exactly the
// parent's width. The pivot is on the top edge too, so the strip grows downward from it by its
// height.
RectLayout topStrip(float height) {
    RectLayout l;
    l.anchorMin = {0.f, 1.f};
    l.anchorMax = {1.f, 1.f};
    l.pivot = {0.5f, 1.f};
    l.sizeDelta = {0.f, height};
    return l;
}

// A button handled by the HUD's OnButtonClick, which tells the buttons apart by their object names.
rw::Button* hudButton(rw::GameObject* parent, const std::string& name, const std::string& label,
                      const RectLayout& layout, Kel_IngameUiControl* ui, glm::vec4 colour, float fontSize = 30.f) {
    rw::Button* b = rw::ui::makeButton(parent, name, label, layout);
    // Names need not be unique: "Resume" and "Home" each stand on two panels and the gun names on
    // both layouts. Buttons that share a name reach the handler as the same command.
    b->bind(ui, "OnButtonClick");
    if (auto* img = b->gameObject().getComponent<rw::Image>()) {
        img->colour = colour;
        img->cornerRadius = 18.f;
    }
    // The label is taken to be the button's first child, so nothing may be put in front of it. A
    // button without a child or a text keeps working and just misses this styling.
    if (rw::GameObject* l = b->gameObject().children().empty() ? nullptr : b->gameObject().children().front().get()) {
        if (auto* t = l->getComponent<rw::Text>()) {
            t->fontSize = fontSize;
            t->bold = true;
            light(t);
        }
    }
    return b;
}

// A count shown on a button's corner; it lets taps through to the button under it.
rw::Text* badge(rw::GameObject* parent, const std::string& name, const RectLayout& layout) {
    // The text is a child of the dark plate and fills it, so the two move together. Each would
    // catch taps by itself, which is why both switch raycastTarget off.
    rw::Image* back = rw::ui::makeImage(parent, name + "Badge", layout, glm::vec4(0.f, 0.f, 0.f, 0.75f));
    back->cornerRadius = 22.f;
    back->raycastTarget = false;
    rw::Text* t = light(rw::ui::makeText(&back->gameObject(), name, "0", RectLayout::fill(), 30.f));
    t->bold = true;
    t->raycastTarget = false;
    return t;
}

// Four fire buttons, one per gun; the fourth name ends in a blank, as the handler expects.
void fireButtons(rw::GameObject* layoutPanel, Kel_IngameUiControl* ui, const RectLayout& frontLeft,
                 const RectLayout& backLeft, const RectLayout& frontRight, const RectLayout& backRight) {
    // The names are keys, so their spelling and case must stay as they are, including the small l
    // in "Topleft". The label is the same on all four and says nothing about which gun fires.
    hudButton(layoutPanel, "Topleft", "FIRE", frontLeft, ui, kFireColour);
    hudButton(layoutPanel, "BottomLeft", "FIRE", backLeft, ui, kFireColour);
    hudButton(layoutPanel, "TopRight", "FIRE", frontRight, ui, kFireColour);
    hudButton(layoutPanel, "BottomRight ", "FIRE", backRight, ui, kFireColour);
}

// Nitrous sits up the right edge, above the right thumb's buttons, where it leaves the vehicle in
// view; offset places its bottom-right corner from the screen's.
rw::Text* nitrousButton(rw::GameObject* layoutPanel, Kel_IngameUiControl* ui, const std::string& countName,
                        glm::vec2 offset) {
    const float side = 150.f;
    rw::Button* n2o = hudButton(layoutPanel, "N20", "N2O", RectLayout::pinned({1.f, 0.f}, {side, side}, offset), ui,
                                kNitrousColour, 38.f);
    // Half the side as radius turns the square into a circle: 75 for a side of 150. It must follow
    // hudButton, which has already set a radius of 18.
    if (auto* img = n2o->gameObject().getComponent<rw::Image>()) img->cornerRadius = side / 2.f;
    // The badge is a sibling of the button, placed from the same screen corner. With offset (-53,
    // 350) the button reaches 53 from the right edge and 500 up; the badge starts at (-43, 470)
    // and is 44 high, so it sticks out 10 to the right and 14 above.
    return badge(layoutPanel, countName, RectLayout::pinned({1.f, 0.f}, {60.f, 44.f}, offset + glm::vec2(10.f, side - 30.f)));
}

void buildTopBar(rw::GameObject* hudMenu, Kel_IngameUiControl* ui) {
    rw::GameObject* bar = rw::ui::makePanel(hudMenu, "TopBar", topStrip(108.f), kBarColour);

    // The dark back has the same rectangle as the health image and is made first, so it shows only
    // where the health fill has drawn back.
    rw::ui::makeImage(bar, "HealthBarBack", RectLayout::pinned({0.f, 1.f}, {340.f, 34.f}, {24.f, -16.f}), kHealthBackColour)
        ->cornerRadius = 8.f;
    rw::Image* health =
        rw::ui::makeImage(bar, "PlayerHealthBar", RectLayout::pinned({0.f, 1.f}, {340.f, 34.f}, {24.f, -16.f}), kHealthColour);
    // The fill shrinks towards the left end: at half health it covers the left 170 of the 340
    // units. Without a fill method the image would be drawn whole.
    health->fillMethod = rw::FillMethod::Horizontal;
    health->fillOrigin = rw::FillOrigin::Left;
    health->cornerRadius = 8.f;
    ui->playerhealthimage = health;

    // Each counter is an icon of 36 units, a gap of 8, then its text: 24 + 36 + 8 = 68 here and
    // 200 + 36 + 8 = 244 for the cash. The kills text ends at 188, so a wider one would run into
    // the coin at 200.
    rw::ui::makeImage(bar, "KillsIcon", RectLayout::pinned({0.f, 1.f}, {36.f, 36.f}, {24.f, -62.f}), kKillColour, "zombie");
    ui->ZombiekillsText = light(rw::ui::makeText(bar, "KillsText", "0",
                                                 RectLayout::pinned({0.f, 1.f}, {120.f, 40.f}, {68.f, -60.f}), 32.f,
                                                 rw::TextAlign::Left));
    rw::ui::makeImage(bar, "CashIcon", RectLayout::pinned({0.f, 1.f}, {36.f, 36.f}, {200.f, -62.f}), kCoinColour, "coin");
    ui->cashCountText = light(rw::ui::makeText(bar, "CashText", "0",
                                               RectLayout::pinned({0.f, 1.f}, {140.f, 40.f}, {244.f, -60.f}), 32.f,
                                               rw::TextAlign::Left));

    rw::Text* distance = light(rw::ui::makeText(bar, "DistanceText", "0 m",
                                                RectLayout::pinned({0.5f, 1.f}, {320.f, 62.f}, {0.f, -8.f}), 54.f));
    distance->bold = true;
    ui->distanceCountText = distance;
    // Label and value meet around the middle: the label ends 6 units left of centre and is
    // right-aligned, the value starts 6 units right of it and is left-aligned. A longer number
    // therefore grows away from the word.
    light(rw::ui::makeText(bar, "BestLabel", "BEST", RectLayout::pinned({0.5f, 1.f}, {80.f, 32.f}, {-46.f, -70.f}), 24.f,
                           rw::TextAlign::Right));
    ui->bestDistancecount = light(rw::ui::makeText(bar, "BestDistanceText", "0",
                                                   RectLayout::pinned({0.5f, 1.f}, {140.f, 32.f}, {76.f, -70.f}), 26.f,
                                                   rw::TextAlign::Left));

    // Offsets are to the right edge of each button. Pause covers 16 to 112 units from the screen's
    // edge and this one 128 to 224, which leaves 16 between them; both end 100 below the top,
    // inside the bar's 108.
    hudButton(bar, "Setting", "SET", RectLayout::pinned({1.f, 1.f}, {96.f, 92.f}, {-128.f, -8.f}), ui, kSteerColour, 26.f);
    hudButton(bar, "Pause", "II", RectLayout::pinned({1.f, 1.f}, {96.f, 92.f}, {-16.f, -8.f}), ui, kSteerColour, 40.f);
}

// Tilt layout: nothing to steer with on screen, so the guns take the corners under the thumbs.
rw::GameObject* buildTiltLayout(rw::GameObject* hudMenu, Kel_IngameUiControl* ui) {
    // The inset of 108 is the height of the top bar, so the two must change together. The button
    // layout uses the same number.
    rw::GameObject* panel = rw::ui::makePanel(hudMenu, "TiltLayout", RectLayout::fill({0.f, 0.f, 0.f, 108.f}));
    const glm::vec2 fire(200.f, 140.f);
    // The lower guns cover 28 to 168 units from the bottom and the upper ones 186 to 326. Nitrous
    // starts at 350, centred over the right pair: both centres lie 128 from the right edge.
    fireButtons(panel, ui, RectLayout::pinned({0.f, 0.f}, fire, {28.f, 186.f}),
                RectLayout::pinned({0.f, 0.f}, fire, {28.f, 28.f}), RectLayout::pinned({1.f, 0.f}, fire, {-28.f, 186.f}),
                RectLayout::pinned({1.f, 0.f}, fire, {-28.f, 28.f}));
    // Each layout has its own nitrous count, so the interface keeps two texts, one per layout.
    ui->nitrousCount_ForAccelarationMode = nitrousButton(panel, ui, "NitrousCountTilt", {-53.f, 350.f});
    return panel;
}

// Button layout: the held steering buttons take the corners, the guns sit just inside them.
rw::GameObject* buildButtonLayout(rw::GameObject* hudMenu, Kel_IngameUiControl* ui) {
    rw::GameObject* panel = rw::ui::makePanel(hudMenu, "ButtonLayout", RectLayout::fill({0.f, 0.f, 0.f, 108.f}));
    const glm::vec2 steer(224.f, 224.f);
    // The two steering buttons differ only in name, arrow and corner, so one loop builds both. The
    // offsets mirror each other in x.
    for (auto [name, label, anchor, offset] :
         {std::tuple{"Button_left", "<", glm::vec2(0.f, 0.f), glm::vec2(28.f, 28.f)},
          std::tuple{"Button_Right", ">", glm::vec2(1.f, 0.f), glm::vec2(-28.f, 28.f)}}) {
        rw::Button* b = rw::ui::makeButton(panel, name, label, RectLayout::pinned(anchor, steer, offset));
        // These buttons are not bound to OnButtonClick like the others: a click is a single event,
        // while steering has to know how long the finger stays down.
        b->gameObject().addComponent<OnpointerDown>();
        if (auto* img = b->gameObject().getComponent<rw::Image>()) {
            img->colour = kSteerColour;
            // Half of the 224 side, so the button is round.
            img->cornerRadius = 112.f;
        }
        if (auto* t = b->gameObject().children().front()->getComponent<rw::Text>()) {
            t->fontSize = 96.f;
            t->bold = true;
        }
    }
    const glm::vec2 fire(164.f, 112.f);
    // The guns are anchored to the middle of the bottom edge, the steering to the corners, so
    // extra screen width opens the space between them. At 1280 wide a gun ends 317 from the centre
    // and the steering starts at 388.
    fireButtons(panel, ui, RectLayout::pinned({0.5f, 0.f}, fire, {-235.f, 152.f}),
                RectLayout::pinned({0.5f, 0.f}, fire, {-235.f, 28.f}), RectLayout::pinned({0.5f, 0.f}, fire, {235.f, 152.f}),
                RectLayout::pinned({0.5f, 0.f}, fire, {235.f, 28.f}));
    // The steering button ends 252 above the bottom, so nitrous at 276 clears it by 24. Both are
    // centred 140 from the right edge.
    ui->nitrousCount_ForButtonMode = nitrousButton(panel, ui, "NitrousCountButtons", {-65.f, 276.f});
    return panel;
}

// Returns the inner box, so callers can add their content to it. The full-screen dimmer is its
// parent; that is the object to show or hide, which is why the panel builders return
// box->parentObject().
rw::GameObject* card(rw::GameObject* canvas, const std::string& name, const std::string& title, glm::vec2 size) {
    rw::GameObject* dim = rw::ui::makePanel(canvas, name, RectLayout::fill(), kDimColour);
    rw::GameObject* box = rw::ui::makePanel(dim, "Card", RectLayout::centred(size), kCardColour);
    if (auto* img = box->getComponent<rw::Image>()) img->cornerRadius = 24.f;
    // The title keeps 20 units free on each side and takes the card's top 100 units, so content
    // placed from the top has to start at 100 or lower.
    rw::Text* t = light(rw::ui::makeText(box, "Title", title, RectLayout::pinned({0.5f, 1.f}, {size.x - 40.f, 80.f}, {0.f, -20.f}), 56.f));
    t->bold = true;
    return box;
}

rw::GameObject* buildPausePanel(rw::GameObject* canvas, Kel_IngameUiControl* ui) {
    rw::GameObject* box = card(canvas, "PauseMenu", "PAUSED", {520.f, 520.f});
    // Three buttons of 104 at steps of 124 leave gaps of 20. The last one ends 240 below the
    // centre, 20 short of the card's edge, so a fourth needs a taller card.
    const glm::vec2 size(400.f, 104.f);
    hudButton(box, "Resume", "RESUME", RectLayout::centred(size, {0.f, 60.f}), ui, kNitrousColour, 36.f);
    hudButton(box, "Home", "MAIN MENU", RectLayout::centred(size, {0.f, -64.f}), ui, kSteerColour, 32.f);
    // The handler sees "FbLike", not the label. The wording may change freely, the object name may
    // not.
    hudButton(box, "FbLike", "LEADERBOARD", RectLayout::centred(size, {0.f, -188.f}), ui, kSteerColour, 32.f);
    return box->parentObject();
}

// The local board of the longest runs, opened from the pause panel's "LEADERBOARD".
rw::GameObject* buildLeaderboardPanel(rw::GameObject* canvas, GPGDemo* board) {
    const float rowHeight = 52.f;
    // The 220 is what the card needs besides its rows: 104 above them for the title and 116 below
    // for the close button, which takes 24 to 112 from the bottom. Each further place adds one row
    // height.
    rw::GameObject* box = card(canvas, "LeaderboardPanel", "BEST RUNS", {520.f, 220.f + BestRuns::kPlaces * rowHeight});
    for (int place = 0; place < BestRuns::kPlaces; ++place) {
        const RectLayout at = RectLayout::pinned({0.5f, 1.f}, {320.f, rowHeight}, {0.f, -104.f - place * rowHeight});
        rw::Text* row = light(rw::ui::makeText(box, "BestRun" + std::to_string(place + 1), "", at, 34.f, rw::TextAlign::Left));
        // Rows are added from the top down, so index 0 is the text "BestRun1". They start blank.
        board->rows.emplace_back(row);
    }
    // Built without hudButton, which would bind it to the HUD's handler; this button answers to
    // the board instead. That is also why its colour and corners are set by hand.
    rw::Button* close = rw::ui::makeButton(box, "Close", "CLOSE", RectLayout::pinned({0.5f, 0.f}, {300.f, 88.f}, {0.f, 24.f}));
    close->bind(board, "OnCloseLeaderBoard");
    if (auto* img = close->gameObject().getComponent<rw::Image>()) {
        img->colour = kSteerColour;
        img->cornerRadius = 18.f;
    }
    board->boardPanel = box->parentObject();
    return box->parentObject();
}

rw::GameObject* buildSettingPanel(rw::GameObject* canvas, Kel_IngameUiControl* ui) {
    rw::GameObject* box = card(canvas, "SettingPanel", "SETTINGS", {560.f, 560.f});
    // The settings component sits on the card itself and receives the toggles' calls, while the
    // Resume button below still goes to the HUD's handler.
    auto* settings = box->addComponent<GameSettings>();
    const glm::vec2 size(380.f, 72.f);
    // On, as the run's weather comes on with the scene; the panel shows what is on screen once opened.
    rw::Toggle* effects = rw::ui::makeToggle(box, "EffectsToggle", "Weather effects", RectLayout::centred(size, {0.f, 110.f}), true);
    rw::Toggle* lights = rw::ui::makeToggle(box, "LightToggle", "Lights", RectLayout::centred(size, {0.f, 20.f}), true);
    rw::Toggle* sound = rw::ui::makeToggle(box, "SoundToggle", "Sound", RectLayout::centred(size, {0.f, -70.f}), true);
    for (rw::Toggle* t : {effects, lights, sound}) {
        if (rw::Graphic* check = t->graphic()) check->colour = kHealthColour; // on reads as green, not dark
        // In a toggle the label is the second child, not the first as in a button, hence the check
        // for more than one child.
        if (rw::GameObject* label = t->gameObject().children().size() > 1 ? t->gameObject().children()[1].get() : nullptr) {
            if (auto* text = label->getComponent<rw::Text>()) {
                text->fontSize = 32.f;
                light(text);
            }
        }
    }
    // Bound only after the toggles were made with their first value, so setting that value cannot
    // call the handlers through these bindings.
    effects->bind(settings, "WeatherEffectsBtn");
    lights->bind(settings, "LightBtn");
    sound->bind(settings, "SoundBtn");
    settings->togleEffectBtn = effects;
    settings->togleLight = lights;
    settings->togleSound = sound;
    hudButton(box, "Resume", "RESUME", RectLayout::centred({400.f, 104.f}, {0.f, -190.f}), ui, kNitrousColour, 36.f);
    return box->parentObject();
}

// The scorecard of the run's results comes in the middle of this panel; its buttons stay below it.
rw::GameObject* buildGameEndPanel(rw::GameObject* canvas, Kel_IngameUiControl* ui) {
    rw::GameObject* box = card(canvas, "GameEndMenu", "WRECKED", {760.f, 620.f});
    // Left empty here; buildRunHud passes the finished panel to buildScorecard. It covers 100 to
    // 460 from the top of the 620 card, and the button group starts at 468, so there are only 8
    // units to spare between them.
    rw::ui::makePanel(box, "Scorecard", RectLayout::pinned({0.5f, 1.f}, {700.f, 360.f}, {0.f, -100.f}));
    rw::GameObject* buttons = rw::ui::makePanel(box, "ButtonGroup", RectLayout::pinned({0.5f, 0.f}, {700.f, 128.f}, {0.f, 24.f}));
    // The buttons are pinned to the two ends of the 700-wide group: 330 + 330 leaves a gap of 40.
    hudButton(buttons, "PlayAgain", "PLAY AGAIN", RectLayout::pinned({0.f, 0.5f}, {330.f, 110.f}), ui, kNitrousColour, 36.f);
    hudButton(buttons, "Home", "MAIN MENU", RectLayout::pinned({1.f, 0.5f}, {330.f, 110.f}), ui, kSteerColour, 32.f);
    return box->parentObject();
}

// What steers in this run: the stored layout, and on the tilt layout what the device tilts with.
std::string steerHint() {
    // With nothing stored under the key, the default makes this read as the tilt layout, and the
    // hint then depends on the tilt source.
    if (rw::Settings::getInt(Keys::control, InputController::kTiltLayout) != InputController::kTiltLayout) return "Hold  <  >  to steer"; // the buttons' layout
    switch (rw::Input::tiltSource()) {
    case rw::TiltSource::Accelerometer: return "Tilt the phone to steer";
    case rw::TiltSource::Controller: return "Steer with the left stick";
    // Leaves the switch for the keyboard text at the end, which also covers a value that has no
    // case of its own.
    case rw::TiltSource::Keys: break;
    }
    return "Steer with the arrow keys or A and D";
}

// A phone has only its buttons; a computer's keyboard presses them too.
std::string fireHint() {
    // Only the accelerometer counts as a phone here. With a controller as tilt source the text
    // still names the keyboard keys.
    if (rw::Input::tiltSource() == rw::TiltSource::Accelerometer) return "Tap FIRE to shoot zombies\nTap N2O for a nitrous boost";
    // Starting from a std::string makes each + join text. The key names come from the handler's
    // own constants, so the hint follows when those change.
    return std::string("FIRE or ") + rw::keyName(Kel_IngameUiControl::kFireKey) + " shoots zombies\nN2O or " +
           rw::keyName(Kel_IngameUiControl::kNitrousKey) + " for a nitrous boost";
}

// The opening's hints. The starters sit on the always-active parent: the tutorial hides the hints
// at once for seasoned players, and the run starter must still start then.
void buildInformationPanel(rw::GameObject* canvas, rw::GameObject* hudMenu) {
    rw::GameObject* root = rw::ui::makePanel(canvas, "InformationPanel", RectLayout::fill());
    // Created in this order so the tutorial reads "Infocount" before the run starter raises it.
    auto* tutorial = root->addComponent<TutorialController>();
    auto* starter = root->addComponent<GamePlayStarter>();

    // The panel stands 300 above the bottom edge and is 860 wide, centred, which keeps it over the
    // guns of the button layout, whose tops are at 264.
    rw::GameObject* info = rw::ui::makePanel(root, "TutorialInfo", RectLayout::pinned({0.5f, 0.f}, {860.f, 230.f}, {0.f, 300.f}),
                                             glm::vec4(0.f, 0.f, 0.f, 0.6f));
    if (auto* img = info->getComponent<rw::Image>()) {
        img->cornerRadius = 24.f;
        img->raycastTarget = false;
    }
    // The hints are worded once, when the scene is built; a change of layout or tilt source during
    // the run does not alter them.
    rw::Text* steer = light(rw::ui::makeText(info, "HintSteer", steerHint(), RectLayout::fill({24.f, 24.f, 24.f, 24.f}), 40.f));
    rw::Text* fire = light(rw::ui::makeText(info, "HintFire", fireHint(), RectLayout::fill({24.f, 24.f, 24.f, 24.f}), 40.f));
    steer->raycastTarget = false;
    fire->raycastTarget = false;
    // Both hints fill the same rectangle, so only one may be visible at a time. The sequencer gets
    // the visible one as present and this one as next.
    fire->gameObject().setActive(false);
    auto* sequencer = info->addComponent<TutorialButtonSequencer>();
    sequencer->PresentButton = &steer->gameObject();
    sequencer->NextShownButton = &fire->gameObject();

    // The tutorial and the run starter work on the same two objects, the HUD and the hint panel,
    // so a change to how one of them shows or hides these affects the other.
    tutorial->hud = hudMenu;
    tutorial->tutorial_info = info;
    starter->hud = hudMenu;
    starter->tutorial_info = info;
}
} // namespace

// The interface component is made first because the builders bind buttons to it and store their
// texts and images in it. The panels follow, and they are hidden and handed over at the end, once
// their contents are complete.
void buildRunHud(rw::GameObject* parent) {
    rw::GameObject* canvas = rw::ui::makeCanvas("HudCanvas", 10, parent);

    rw::GameObject* uiObject = rw::GameObject::create("IngameUi", canvas);
    auto* ui = uiObject->addComponent<Kel_IngameUiControl>();
    ui->leaderBoardScript = uiObject->addComponent<GPGDemo>();

    rw::GameObject* hudMenu = rw::ui::makePanel(canvas, "HudMenu", RectLayout::fill());
    buildTopBar(hudMenu, ui);
    rw::GameObject* tilt = buildTiltLayout(hudMenu, ui);
    rw::GameObject* buttons = buildButtonLayout(hudMenu, ui);
    // Shown as the scene has them when "control" holds neither layout: the button layout, which is
    // what the steering then uses.
    tilt->setActive(false);

    // The controller hangs on the canvas, not in one of the layouts it is given, so hiding either
    // layout leaves it active.
    auto* input = rw::GameObject::create("InputController", canvas)->addComponent<InputController>();
    input->Accelaration_Mode = tilt;
    input->Button_mode = buttons;

    buildInformationPanel(canvas, hudMenu);

    rw::GameObject* pause = buildPausePanel(canvas, ui);
    rw::GameObject* board = buildLeaderboardPanel(canvas, ui->leaderBoardScript.get());
    // Can only be set here, after both panels exist. The board is opened from the pause panel, so
    // that is the one it gets to return to.
    ui->leaderBoardScript->returnPanel = pause;
    rw::GameObject* setting = buildSettingPanel(canvas, ui);
    rw::GameObject* gameEnd = buildGameEndPanel(canvas, ui);
    buildScorecard(gameEnd);
    // These are the full-screen dimmers, so switching one off hides its card and everything on it.
    // The information panel is left out on purpose of its starters, which need an active parent.
    for (rw::GameObject* p : {pause, board, setting, gameEnd}) p->setActive(false);

    ui->HudMenu = hudMenu;
    ui->ResumeMenuParent = pause;
    ui->settingPanel = setting;
    ui->GameEndMenuParent = gameEnd;
}

} // namespace content
