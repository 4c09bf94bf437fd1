// Between the main menu and a run: the loadout with the chosen vehicle, gun, road and weather; the
// road carousel; the weather choice; the steering choice; the loading screen that starts the run;
// and the progress panel the ad layer opens for its own loads.
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/menu/MenuScreens.h"

#include "frontend/AsyncOperationProgressExample.h"
#include "frontend/ControlSelection.h"
#include "frontend/CurrentEquipment.h"
#include "frontend/LoadingRotation.h"
#include "frontend/LocationKinds.h"
#include "frontend/LocationSelection.h"
#include "frontend/SliderMenu.h"
#include "frontend/WeatherKinds.h"
#include "frontend/WeatherSelection.h"
#include "frontend/WeatherSettings.h"
#include "frontend/levelSelection.h"
#include "frontend/loadingText.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiBuild.h"
#include "content/sound/Synth.h"

#include <string>

namespace content::menu {

namespace {
using rw::RectLayout;

// The three cards stand at x = -400, 0 and 400, so a width of 380 leaves gaps of 20.
const glm::vec2 kLoadoutCard(380.f, 400.f);
const glm::vec2 kSlide(400.f, 250.f);
constexpr float kSlideMargin = 36.f; // the carousel sets the same margin when it starts
// One title for each of the LocationKinds, in the same order: buildCarousel uses a single index
// for the kind's name, this title and the "location" sprite. A new kind needs an entry here, or
// the loop reads past the end.
const char* const kLocationTitles[] = {"Desert", "Beach", "Canyon", "Market", "Rural",
                                       "Port", "City by night", "City by day", "Town by night", "Town by day"};
// Follows the order of WeatherKinds in the same way. Both the loadout's road card and the weather
// screen index it up to WeatherKinds::count.
const char* const kWeatherTitles[] = {"Clear skies", "Sandstorm", "Rain", "Snow", "Fog"};
const char* const kLoadingCaptions[] = {"Fuelling up", "Loading the guns", "Waking the dead", "Clearing the road"};

// The card is raised by 40 to leave room for the DRIVE button at the bottom of the screen.
rw::GameObject* loadoutCard(rw::GameObject* panel, const std::string& name, const std::string& title, float x) {
    rw::GameObject* c = card(panel, name, RectLayout::centred(kLoadoutCard, {x, 40.f}));
    heading(c, "Title", title, RectLayout::pinned({0.5f, 1.f}, {340.f, 50.f}, {0.f, -12.f}), 34.f);
    return c;
}

// Two handlers share this panel. CurrentEquipment serves the vehicle card, the gun card and DRIVE;
// WeatherSettings serves the road card. A card's pictures are stacked on one spot and none is
// switched off here, so which one shows is left to the handlers' lists.
void buildLoadout(MenuParts& parts) {
    parts.loadout = screen(parts.canvas, "CurrentEquipment", "YOUR LOADOUT");
    auto* eq = parts.loadout->addComponent<CurrentEquipment>();
    auto* ws = parts.loadout->addComponent<WeatherSettings>();
    rw::GameObject* v = loadoutCard(parts.loadout, "VehicleCard", "VEHICLE", -400.f);
    // The number in the sprite name is also the position in the list: eq->vehicle[3] is the
    // picture of "vehicle3". Keep the order when adding vehicles.
    for (int i = 0; i < 10; ++i)
        eq->vehicle.emplace_back(&picture(v, "Vehicle" + std::to_string(i), "vehicle" + std::to_string(i),
                                          RectLayout::centred({340.f, 212.f}, {0.f, 24.f}))->gameObject());
    // The name is what OnButtunClick receives, so its case counts: "vehicle" here, "Gun" on the
    // next card, and neither is the text the player reads.
    button(v, "vehicle", "CHANGE", RectLayout::pinned({0.5f, 0.f}, {300.f, 88.f}, {0.f, 16.f}), eq, "OnButtunClick",
           ButtonStyle::Secondary, 30.f);
    rw::GameObject* g = loadoutCard(parts.loadout, "GunCard", "GUN", 0.f);
    for (int i = 0; i < 3; ++i)
        eq->gunimages.emplace_back(&picture(g, "Gun" + std::to_string(i), "gun" + std::to_string(i),
                                            RectLayout::centred({340.f, 212.f}, {0.f, 24.f}))->gameObject());
    button(g, "Gun", "CHANGE", RectLayout::pinned({0.5f, 0.f}, {300.f, 88.f}, {0.f, 16.f}), eq, "OnButtunClick",
           ButtonStyle::Secondary, 30.f);
    rw::GameObject* road = loadoutCard(parts.loadout, "RoadCard", "ROAD", 400.f);
    for (int i = 0; i < 10; ++i)
        ws->LocationImgs.emplace_back(&picture(road, "Location" + std::to_string(i), "location" + std::to_string(i),
                                               RectLayout::centred({340.f, 180.f}, {0.f, 60.f}))->gameObject());
    // Weather has no pictures on this card. Its titles are stacked in a line just under the road
    // picture, which ends at y = -30 while the line starts at -36.
    for (int i = 0; i < static_cast<int>(WeatherKinds::count); ++i)
        ws->waetherImgs.emplace_back(&label(road, "Weather" + std::to_string(i), kWeatherTitles[i],
                                            RectLayout::centred({340.f, 40.f}, {0.f, -56.f}), 28.f, rw::TextAlign::Centre,
                                            colours::kMuted)->gameObject());
    // Two buttons of 166 with margins of 16 at the card's edges fill its width of 380 and leave 16
    // between them.
    button(road, "location", "ROAD", RectLayout::pinned({0.f, 0.f}, {166.f, 88.f}, {16.f, 16.f}), ws, "OnButtunClick",
           ButtonStyle::Secondary, 28.f);
    button(road, "weather", "WEATHER", RectLayout::pinned({1.f, 0.f}, {166.f, 88.f}, {-16.f, 16.f}), ws, "OnButtunClick",
           ButtonStyle::Secondary, 28.f);
    // The name stands for the steering choice, the screen that comes before the loading screen,
    // although the caption reads DRIVE.
    button(parts.loadout, "ControlSelectionMenu", "DRIVE", RectLayout::pinned({0.5f, 0.f}, {420.f, 100.f}, {0.f, 14.f}), eq,
           "OnButtunClick", ButtonStyle::Primary, 44.f);
}

// Slide i sits one slot in from the content's left end, so the first and last can be centred; it
// grows about its own centre when in focus.
rw::ScrollRect* buildCarousel(rw::GameObject* panel, LocationSelection* choice, SliderMenu* slider) {
    // The viewport leaves 120 free at the bottom for the scroll bar and the hint, and 90 at the
    // top for the title.
    rw::GameObject* view = rw::ui::makePanel(panel, "Viewport", RectLayout::fill({0.f, 120.f, 0.f, 90.f}));
    auto* scroll = view->addComponent<rw::ScrollRect>();
    // One slot is the slide with a margin on both sides: 400 + 2 * 36 = 472.
    const float step = kSlide.x + 2.f * kSlideMargin;
    // The span runs from the centre of the first slide to the centre of the last. With ten roads
    // that is 472 * 1.5 = 708 to 472 * 10.5 = 4956, the same values the loop below gives for i = 0
    // and i = 9. Change both formulas together.
    scroll->centreSpan = {step * 1.5f, step * (static_cast<float>(LocationKinds::count) + 0.5f)};
    // Slides are anchored to the content's left edge, so its width of 100 has no part in where
    // they are placed.
    rw::GameObject* content = rw::ui::makePanel(view, "ScrollContent", RectLayout::pinned({0.f, 0.5f}, {100.f, kSlide.y}));
    // The slider and the scroll view are given the same transform, so a swipe and an arrow press
    // act on one strip.
    slider->ScrollContent = content->getComponent<rw::RectTransform>();
    scroll->content = slider->ScrollContent;
    for (int i = 0; i < static_cast<int>(LocationKinds::count); ++i) {
        const float x = (kSlide.x + 2.f * kSlideMargin) * (static_cast<float>(i) + 1.5f);
        // The slide carries the kind's own name, because ButtonClick learns the chosen road from
        // it. The button's caption stays empty, as the readable title goes on a card of its own
        // below.
        rw::Button* slide = button(content, std::string(LocationKinds::names[static_cast<std::size_t>(i)]), "",
                                   RectLayout{{0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {x, 0.f}, kSlide}, choice, "ButtonClick",
                                   ButtonStyle::Secondary);
        // The inset of 8 leaves the button's colour visible as a frame. The picture lets the
        // pointer through, so a tap on it still presses the slide.
        picture(&slide->gameObject(), "Picture", "location" + std::to_string(i), RectLayout::fill({8.f, 8.f, 8.f, 8.f}));
        rw::GameObject* caption = card(&slide->gameObject(), "Caption", RectLayout::pinned({0.5f, 0.f}, {kSlide.x - 16.f, 48.f}, {0.f, 8.f}),
                                       colours::kDim);
        label(caption, "Name", kLocationTitles[i], RectLayout::fill(), 28.f);
        // Added in the order of LocationKinds, which is also left to right, so a thumbnail's index
        // is its slot.
        slider->LevelThumbnails.emplace_back(&slide->gameObject());
    }
    return scroll;
}

// Two handlers divide the screen: SliderMenu moves the strip and LocationSelection takes the tap
// on a slide. The slider's sizes come from kSlide, the constant that buildCarousel lays the slides
// out with, so the two agree.
void buildLocation(MenuParts& parts) {
    parts.location = screen(parts.canvas, "LocationSelection", "CHOOSE A ROAD");
    auto* choice = parts.location->addComponent<LocationSelection>();
    parts.location->addComponent<rw::AudioSource>();
    auto* slider = parts.location->addComponent<SliderMenu>();
    slider->Element_Width = kSlide.x;
    slider->Element_Height = kSlide.y;
    slider->Transition_In = 0.15f;
    slider->Transition_Out = 0.15f;
    slider->buttonSound = synth::click("Swipe", 900.f);
    rw::ScrollRect* scroll = buildCarousel(parts.location, choice, slider);
    // The slider and the scroll view share this one bar. It is made after the carousel and handed
    // to both, so they work from the same position.
    slider->HorizontalScrollBar = rw::ui::makeScrollbar(parts.location, "ScrollBar",
                                                        RectLayout::pinned({0.5f, 0.f}, {700.f, 24.f}, {0.f, 70.f}),
                                                        rw::ScrollDirection::LeftToRight, 0.f, 0.1f);
    slider->Enable_Show_ScrollBar = true;
    scroll->scrollbar = slider->HorizontalScrollBar;
    // The arrows are bound to the slider, not to the choice: they change the slide in focus and
    // select nothing.
    button(parts.location, "PreviousSlide", "<", RectLayout::pinned({0.f, 0.5f}, {110.f, 130.f}, {24.f, 10.f}), slider,
           "PreviousButton", ButtonStyle::Quiet, 68.f);
    button(parts.location, "NextSlide", ">", RectLayout::pinned({1.f, 0.5f}, {110.f, 130.f}, {-24.f, 10.f}), slider,
           "NextButton", ButtonStyle::Quiet, 68.f);
    label(parts.location, "Hint", "Swipe or use the arrows, then tap a road.", RectLayout::pinned({0.5f, 0.f}, {900.f, 40.f}, {0.f, 16.f}),
          26.f, rw::TextAlign::Centre, colours::kMuted);
    choice->locationSelectionMenu = parts.location;
}

// Picking a weather and moving on are separate steps: the weather buttons go to WeatherSelection,
// and NEXT goes to levelSelection on the same panel.
void buildWeather(MenuParts& parts) {
    parts.weather = screen(parts.canvas, "WeatherPanel", "CHOOSE THE WEATHER");
    auto* choice = parts.weather->addComponent<WeatherSelection>();
    for (int i = 0; i < static_cast<int>(WeatherKinds::count); ++i) {
        // The offset (i - 2) centres a row of five: x runs from -472 to 472 in steps of 236, and a
        // width of 220 leaves gaps of 16. With another number of kinds the 2 must change, or the
        // row sits off centre.
        rw::Button* b = button(parts.weather, std::string(WeatherKinds::names[static_cast<std::size_t>(i)]), kWeatherTitles[i],
                               RectLayout::centred({220.f, 150.f}, {(i - 2) * 236.f, 60.f}), choice, "ButtonClick",
                               ButtonStyle::Secondary, 28.f);
        // Every button gets its own bar along the lower edge, and all start switched off, so no
        // weather is marked until a handler turns a bar on.
        rw::GameObject* marker = card(&b->gameObject(), "selected", RectLayout::pinned({0.5f, 0.f}, {180.f, 10.f}, {0.f, 12.f}),
                                      colours::kPrimary);
        marker->setActive(false);
        choice->weatherButtons.emplace_back(&b->gameObject());
    }
    auto* level = parts.weather->addComponent<levelSelection>();
    button(parts.weather, "Level2", "NEXT", RectLayout::pinned({0.5f, 0.f}, {420.f, 100.f}, {0.f, 40.f}), level, "OnButtonClick",
           ButtonStyle::Primary, 44.f);
    choice->weatherPanel = parts.weather;
    level->LevelSelectionParent = parts.weather;
}

// Each layout is one large button, so the whole 500 by 380 area can be pressed. The heading and
// the text on it let the pointer through. At x = -280 and 280 the two leave a gap of 60.
void buildControls(MenuParts& parts) {
    parts.controls = screen(parts.canvas, "ControlSelection", "HOW DO YOU STEER?");
    auto* cs = parts.controls->addComponent<ControlSelection>();
    const struct {
        const char* name;
        const char* caption;
        const char* about;
        float x;
    } layouts[] = {{"TiltLayout", "TILT", "Tilt the phone to steer.\nOn a keyboard: arrow keys or A and D.", -280.f},
                   {"ButtonLayout", "BUTTONS", "Hold the on-screen arrows\nin the corners to steer.", 280.f}};
    for (const auto& l : layouts) {
        // The caption is left empty and the texts are added after button() returns, because
        // button() would give its own font size to text it found there.
        rw::Button* b = button(parts.controls, l.name, "", RectLayout::centred({500.f, 380.f}, {l.x, -10.f}), cs, "OnButtonClick",
                               ButtonStyle::Secondary);
        heading(&b->gameObject(), "Caption", l.caption, RectLayout::pinned({0.5f, 1.f}, {460.f, 90.f}, {0.f, -40.f}), 64.f);
        // The top inset of 150 clears the heading, which ends 130 below the button's upper edge.
        label(&b->gameObject(), "About", l.about, RectLayout::fill({30.f, 40.f, 30.f, 150.f}), 30.f);
    }
    cs->ControlSelectionParent = parts.controls;
}

// Uses a plain full panel instead of screen(), so the area reaches under the top bar as well.
// buildMenuFrame later moves it in front of the bar.
void buildLoading(MenuParts& parts) {
    parts.loading = rw::ui::makePanel(parts.canvas, "LoadingMenu", RectLayout::fill(), glm::vec4(0.03f, 0.03f, 0.04f, 1.f));
    rw::GameObject* spinner = rw::ui::makePanel(parts.loading, "Spinner", RectLayout::centred({140.f, 140.f}, {0.f, 60.f}));
    // The ring is made of two circles: this one filled to three quarters, and a smaller one laid
    // over its middle. An inset of 22 in a spinner of 140 gives a hole of 96 and a band 22 thick.
    // The missing quarter is what makes the turning visible.
    rw::Image* ring = picture(spinner, "Ring", "circle", RectLayout::fill(), colours::kPrimary);
    ring->fillMethod = rw::FillMethod::Radial;
    ring->setFillAmount(0.75f);
    // The hole must have the panel's background colour and be added after the ring, or it stops
    // looking like a hole.
    picture(spinner, "Hole", "circle", RectLayout::fill({22.f, 22.f, 22.f, 22.f}), glm::vec4(0.03f, 0.03f, 0.04f, 1.f));
    auto* rot = parts.loading->addComponent<LoadingRotation>();
    // The handler is given the spinner and not the whole panel, so the caption and the tip stay
    // out of the rotation.
    rot->LoadinBg = spinner;
    auto* text = parts.loading->addComponent<loadingText>();
    text->loading = heading(parts.loading, "LoadingText", kLoadingCaptions[0], RectLayout::centred({900.f, 70.f}, {0.f, -80.f}), 48.f);
    // The list includes the caption already on display, so index 0 matches what the player sees
    // first.
    text->TextArray.assign(std::begin(kLoadingCaptions), std::end(kLoadingCaptions));
    label(parts.loading, "Tip", "Tip: a nitrous boost flattens every zombie that reaches you.",
          RectLayout::pinned({0.5f, 0.f}, {1000.f, 40.f}, {0.f, 60.f}), 28.f, rw::TextAlign::Centre, colours::kMuted);
    parts.loading->setActive(false);
}

void buildProgress(MenuParts& parts) { parts.progress = progressPanel(parts.canvas, "ProgressPanel"); }
} // namespace

// Each call builds a separate panel with its own handler, so it can be used under any parent. The
// caller keeps the returned pointer, and the panel stays hidden until something activates it.
rw::GameObject* progressPanel(rw::GameObject* parent, const std::string& name) {
    rw::GameObject* panel = rw::ui::makePanel(parent, name, RectLayout::fill(), glm::vec4(0.03f, 0.03f, 0.04f, 0.96f));
    auto* p = panel->addComponent<AsyncOperationProgressExample>();
    p->m_Text = heading(panel, "ProgressText", "Loading progress: 0%", RectLayout::centred({1000.f, 70.f}, {0.f, 80.f}), 44.f);
    p->scroller = rw::ui::makeScrollbar(panel, "ProgressBar", RectLayout::centred({800.f, 36.f}, {0.f, 0.f}),
                                        rw::ScrollDirection::LeftToRight, 0.f, 0.1f);
    // The bar only displays progress; the player cannot drag it.
    p->scroller->interactable = false;
    rw::Button* play = button(panel, "PlayNow", "PLAY NOW", RectLayout::centred({400.f, 100.f}, {0.f, -120.f}), p, "PlayNow",
                              ButtonStyle::Primary, 44.f);
    // Switched off on its own as well as through the panel, so opening the panel shows the
    // progress without PLAY NOW. The handler gets the object and the button, and has to activate
    // the object before it can be pressed.
    play->gameObject().setActive(false);
    p->PlayNowBtn = &play->gameObject();
    p->m_Button = play;
    panel->setActive(false);
    return panel;
}

// Builds the screens first and links them afterwards, because the links point from one screen to
// another and the pointers in parts are null until each builder has run. They chain the road to
// the weather, the weather to the steering choice and the steering choice to the loading screen.
// Links to other groups, such as the vehicle and gun screens, are added by buildMenuFrame.
void buildRunSetupScreens(MenuParts& parts) {
    buildLoadout(parts);
    buildLocation(parts);
    buildWeather(parts);
    buildControls(parts);
    buildLoading(parts);
    buildProgress(parts);
    // The handlers are fetched from the panels the builders put them on, so a handler moved to
    // another object must be looked up there too.
    parts.location->getComponent<LocationSelection>()->weatherMenu = parts.weather;
    parts.weather->getComponent<levelSelection>()->ControlSelection = parts.controls;
    auto* cs = parts.controls->getComponent<ControlSelection>();
    cs->LoadingMenuParent = parts.loading;
    cs->EquipmentMenu = parts.loadout;
}

} // namespace content::menu
