// The run set-up panels: loadout and run-setup pictures from the store (bad stored values included),
// the steering choice that starts a run, and the location, level and weather buttons.
#include "MenuFixture.h"

#include "frontend/ControlSelection.h"
#include "frontend/CurrentEquipment.h"
#include "frontend/LoadingRotation.h"
#include "frontend/LocationKinds.h"
#include "frontend/LocationSelection.h"
#include "frontend/WeatherKinds.h"
#include "frontend/WeatherSelection.h"
#include "frontend/WeatherSettings.h"
#include "frontend/levelSelection.h"
#include "platform/core/World.h"
#include "platform/scenes/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"

#include <vector>

namespace rw::test {
namespace {

// Makes the pictures as children of one parent named with an added "s". A picture's place in the
// list equals the number in its name, so a stored index can be compared directly with what shownOf
// returns.
std::vector<Ref<GameObject>> pictures(const std::string& prefix, int count) {
    std::vector<Ref<GameObject>> out;
    GameObject* parent = GameObject::create(prefix + "s");
    for (int i = 0; i < count; ++i) out.emplace_back(GameObject::create(prefix + std::to_string(i), parent));
    return out;
}

// The one shown picture's index, or -1 when none or several are shown.
int shownOf(const std::vector<Ref<GameObject>>& list) {
    int shown = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]->activeSelf()) continue;
        // A second shown picture makes the result -1, so a picture left on from an earlier value
        // fails the comparison instead of hiding behind the right one.
        if (shown >= 0) return -1;
        shown = static_cast<int>(i);
    }
    return shown;
}

// ---- Pictures from the store ----

TEST_F(FrontEnd, LoadoutShowsTheStoredGunAndVehicleAndFallsBackOnBadValues) {
    auto* loadout = GameObject::create("Loadout")->addComponent<CurrentEquipment>();
    loadout->gunimages = pictures("Gun", 3);
    loadout->vehicle = pictures("Vehicle", 10);
    // Three guns allow 0 to 2 and ten vehicles allow 0 to 9. Each value falls back alone: {1, 99}
    // keeps gun 1 and shows vehicle 0, and {-1, 9} shows gun 0 beside vehicle 9, the last valid
    // one.
    const struct {
        int gun, vehicle;      // stored; -99 leaves the key absent
        int gunShown, vehicleShown;
    } rows[] = {{-99, -99, 0, 0}, {2, 7, 2, 7}, {1, 99, 1, 0}, {-1, 9, 0, 9}, {2, 99, 2, 0}};
    for (const auto& r : rows) {
        // Clears the previous row's values, so a -99 row really tests absent keys.
        Settings::deleteAll();
        if (r.gun != -99) Settings::setInt(Keys::gunindex, r.gun);
        if (r.vehicle != -99) Settings::setInt(Keys::VehicleIndex, r.vehicle);
        // Several frames for each row, so a warning written on every frame would show up in the
        // counts below.
        frames(3);
        EXPECT_EQ(shownOf(loadout->gunimages), r.gunShown) << r.gun;
        EXPECT_EQ(shownOf(loadout->vehicle), r.vehicleShown) << r.vehicle;
    }
    // One line for each bad value, however many frames showed it.
    EXPECT_EQ(logged("VehicleIndex 99"), 1);
    EXPECT_EQ(logged("gunindex -1"), 1);
    // 99 is stored in two rows with a valid 9 between them and still gives one line, so a good
    // value does not make the component forget what it has reported. The two warnings are 99 and
    // -1; absent keys fall back to picture 0 silently.
    EXPECT_EQ(warnings(), 2);
}

TEST_F(FrontEnd, RunSetupShowsTheStoredLocationAndWeather) {
    auto* setup = GameObject::create("RunSetup")->addComponent<WeatherSettings>();
    setup->LocationImgs = pictures("Location", 10);
    setup->waetherImgs = pictures("Weather", 5);
    Settings::setInt(Keys::location, 6);
    Settings::setInt(Keys::WeatherIndex, 3);
    frames(1);
    EXPECT_EQ(shownOf(setup->LocationImgs), 6);
    EXPECT_EQ(shownOf(setup->waetherImgs), 3);
    // Both values lie past their lists, 42 against ten locations and 7 against five weathers. They
    // change while the component is running, so the pictures must follow the store from frame to
    // frame and not just at the start.
    Settings::setInt(Keys::location, 42);
    Settings::setInt(Keys::WeatherIndex, 7);
    frames(5);
    EXPECT_EQ(shownOf(setup->LocationImgs), 0);
    EXPECT_EQ(shownOf(setup->waetherImgs), 0);
    EXPECT_EQ(logged("location 42"), 1);
    EXPECT_EQ(logged("WeatherIndex 7"), 1);
}

TEST_F(FrontEnd, PictureListsLeftEmptyDoNothing) {
    GameObject::create("Loadout")->addComponent<CurrentEquipment>();
    GameObject::create("RunSetup")->addComponent<WeatherSettings>();
    // With no pictures at all the index has nothing to be out of range of, so even 99 must give no
    // warning and touch no element.
    Settings::setInt(Keys::VehicleIndex, 99);
    Settings::setInt(Keys::WeatherIndex, 7);
    frames(3);
    EXPECT_EQ(warnings(), 0);
}

// ---- Loadout and run-setup buttons ----

TEST_F(FrontEnd, LoadoutButtonsOpenTheirScreensAndShowcases) {
    auto* loadout = GameObject::create("Loadout")->addComponent<CurrentEquipment>();
    // The order matters: the reset in the loop below picks panels by index, and the expected
    // strings list the names in this order.
    GameObject* p[] = {panel("Main", false), panel("Vehicles", false), panel("LoadoutPanel", true),
                       panel("Guns", false), panel("Controls", false), panel("VehicleShowcase", true),
                       panel("GunShowcase", true)};
    loadout->MainMenuParent = p[0];
    loadout->PlayerSelectionmenuParent = p[1];
    loadout->currentequpmentmenu = p[2];
    loadout->Gunselectionparent = p[3];
    loadout->ControlSelectionMenu = p[4];
    loadout->vehicleMeshObjectParent = p[5];
    loadout->gunMeshObjectParent = p[6];
    // Each screen keeps only the showcase that belongs to it: "vehicle" leaves the vehicle model
    // on and hides the gun, "Gun" does the reverse, and "Back" hides both. The last row differs
    // from "Gun" only in case and must leave the starting state as it was.
    const struct {
        const char* button;
        const char* shown; // of the seven, in order
    } rows[] = {{"ControlSelectionMenu", "Controls VehicleShowcase GunShowcase"},
                {"vehicle", "Vehicles VehicleShowcase"},
                {"Gun", "Guns GunShowcase"},
                {"Back", "Main"},
                {"gun", "LoadoutPanel VehicleShowcase GunShowcase"}};
    for (const auto& r : rows) {
        // Every row starts from the open loadout: LoadoutPanel (2) and the two showcases (5 and 6)
        // on, the rest off.
        for (std::size_t i = 0; i < 7; ++i) p[i]->setActive(i == 2 || i >= 5);
        loadout->OnButtunClick(r.button);
        std::string shown;
        for (GameObject* g : p) {
            if (g->activeSelf()) shown += (shown.empty() ? "" : " ") + g->name();
        }
        EXPECT_EQ(shown, r.shown) << r.button;
    }
    // Four of the five rows match a button and click once each; the lower-case "gun" makes no
    // sound.
    EXPECT_EQ(played("Click"), 4);
}

TEST_F(FrontEnd, RunSetupButtonsSwitchLocationAndWeatherPanels) {
    auto* setup = GameObject::create("RunSetup")->addComponent<WeatherSettings>();
    GameObject* p[] = {panel("Main", false),  panel("Vehicles", true), panel("LoadoutPanel", true), panel("Guns", true),
                       panel("Controls", false), panel("WeatherMenu", true), panel("WeatherPanel", false),
                       panel("LocationPanel", false)};
    setup->MainMenuParent = p[0];
    setup->PlayerSelectionmenuParent = p[1];
    setup->currentequpmentmenu = p[2];
    setup->Gunselectionparent = p[3];
    setup->ControlSelectionMenu = p[4];
    setup->weatherSeectionMenu = p[5];
    setup->weatherPanel = p[6];
    setup->locationPanel = p[7];
    // The capital in "Weather" matches no button, so that row lists the whole starting state. The
    // other rows must end with a single panel.
    const struct {
        const char* button;
        const char* shown;
    } rows[] = {{"ControlSelectionMenu", "Controls"}, {"weather", "WeatherPanel"}, {"location", "LocationPanel"},
                {"Back", "Main"}, {"Weather", "Vehicles LoadoutPanel Guns WeatherMenu WeatherPanel LocationPanel"}};
    for (const auto& r : rows) {
        // Turns on everything but Main (0) and Controls (4), whatever state the panels were
        // created in. A button therefore has to hide the others itself: "weather" passes only if
        // it also closes LocationPanel.
        for (std::size_t i = 0; i < 8; ++i) p[i]->setActive(i != 0 && i != 4);
        setup->OnButtunClick(r.button);
        std::string shown;
        for (GameObject* g : p) {
            if (g->activeSelf()) shown += (shown.empty() ? "" : " ") + g->name();
        }
        EXPECT_EQ(shown, r.shown) << r.button;
    }
    EXPECT_EQ(played("Click"), 4);
}

// ---- The steering choice ----

// Stands in for the interstitial mediation on the ad object.
class CountingInterstitial : public Behaviour {
public:
    RW_COMPONENT(AdCallScriptsInterstitialAll)
    static inline int shows = 0;
    // Only counts, so a row can tell one ad request from none or two.
    void ShowAllInterstitialAds() { ++shows; }
    const CallTable& calls() const override {
        static const CallTable table = CallTable().on("ShowAllInterstitialAds", &CountingInterstitial::ShowAllInterstitialAds);
        return table;
    }
};

class Controls : public FrontEnd {
protected:
    // Registers the scenes but loads none. A test first decides on withAdObject and then calls
    // openMenu, because the builder reads that flag while it runs.
    void SetUp() override {
        FrontEnd::SetUp();
        CountingInterstitial::shows = 0;
        // The builder captures the fixture and rewrites its pointers on each load, so after a
        // reload they refer to the new menu's objects and not to those of the scene before it.
        SceneManager::setBuildList({{"MainMenu", {}, [this](Scene&) {
                                         makeSoundManager();
                                         choice = GameObject::create("ControlSelection")->addComponent<ControlSelection>();
                                         loading = panel("Loading", false);
                                         // The panel is inactive here, so its one-second count
                                         // towards the run begins only when a layout choice opens
                                         // it.
                                         loading->addComponent<LoadingRotation>();
                                         choice->LoadingMenuParent = loading;
                                         choice->ControlSelectionParent = controls = panel("Controls", true);
                                         choice->TotalCoinsParent = coins = panel("Coins", true);
                                         choice->EquipmentMenu = loadout = panel("Loadout", false);
                                         if (withAdObject) GameObject::create("AdCallScriptPrefab")->addComponent<CountingInterstitial>();
                                     }},
                                    {"GamePlay", {}, [](Scene&) { GameObject::create("RunMarker"); }}});
    }
    // Call this before using choice or the panel pointers, which are null until the first load.
    // The extra frame lets the new components start.
    void openMenu() {
        SceneManager::loadNow(0);
        frames(1);
    }
    bool withAdObject = true;
    ControlSelection* choice = nullptr;
    GameObject *loading = nullptr, *controls = nullptr, *coins = nullptr, *loadout = nullptr;
};

TEST_F(Controls, LayoutChoiceStoresSteeringHidesCoinsAndStartsTheRun) {
    // The rows separate the two conditions for an ad. Online with the ad object gives one request;
    // offline gives none and logs one line; online without the object gives neither. In all three
    // the steering is stored and the run starts, so the ad never blocks play.
    const struct {
        const char* button;
        int control;
        bool online;
        bool adObject;
        int interstitials;
        long offlineLines;
    } rows[] = {{"TiltLayout", 1, true, true, 1, 0},
                {"ButtonLayout", 2, false, true, 0, 1},
                {"ButtonLayout", 2, true, false, 0, 0}};
    for (const auto& r : rows) {
        // Has to come before openMenu, whose scene builder decides from it whether to create the
        // ad object.
        withAdObject = r.adObject;
        Network::overrideReachable(r.online ? 1 : 0);
        CountingInterstitial::shows = 0;
        Settings::deleteAll();
        openMenu();
        // Log lines and sounds add up over the rows, so each row notes the counts first and checks
        // only the difference.
        const long offlineBefore = logged("Put your functionality here");
        const long clicksBefore = played("Click2");
        choice->OnButtonClick(r.button);
        EXPECT_EQ(Settings::getInt(Keys::control, 0), r.control) << r.button;
        EXPECT_TRUE(loading->activeSelf()) << r.button;
        EXPECT_FALSE(controls->activeSelf()) << r.button;
        EXPECT_FALSE(coins->activeSelf()) << r.button;
        EXPECT_EQ(played("Click2") - clicksBefore, 1) << r.button;
        EXPECT_EQ(CountingInterstitial::shows, r.interstitials) << r.button;
        EXPECT_EQ(logged("Put your functionality here") - offlineBefore, r.offlineLines) << r.button;
        // The loading panel that just opened takes the run on a second later.
        frames(70);
        // 70 frames at 60 a second are about 1.17 s, past the panel's one-second wait. By now the
        // menu scene has been left, so only the marker is checked; the next row opens the menu
        // afresh.
        EXPECT_NE(GameObject::find("RunMarker"), nullptr) << r.button;
    }
}

TEST_F(Controls, BackReturnsToTheLoadout) {
    openMenu();
    choice->OnButtonClick("Back");
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(loadout->activeSelf());
    // Coins are hidden only by a layout choice; going back leaves them on.
    EXPECT_TRUE(coins->activeSelf());
    EXPECT_EQ(played("Click"), 1);
    // Differs from "TiltLayout" only in the first letter, so it must store no steering and open
    // nothing. The key's absence is checked because reading it with a default could not tell
    // "never stored" from "stored as the default".
    choice->OnButtonClick("tiltLayout");
    EXPECT_FALSE(Settings::hasKey(Keys::control));
    EXPECT_FALSE(loading->activeSelf());
}

// ---- Location, level and weather buttons ----

TEST_F(FrontEnd, LocationButtonsStoreTheirLocationAndOpenTheWeatherPanel) {
    auto* locations = GameObject::create("Locations")->addComponent<LocationSelection>();
    GameObject* list = panel("LocationList", true);
    GameObject* weather = panel("WeatherList", false);
    locations->locationSelectionMenu = list;
    locations->weatherMenu = weather;
    // The position in this list is the number each name must store, from desert as 0 to townDay as
    // 9. Saved values and the picture lists rely on these numbers, so reordering the kinds would
    // change what an old value means.
    const char* names[] = {"desert", "beach", "canyon", "market", "rural", "port", "cityNight", "cityDay", "townNight", "townDay"};
    for (int value = 0; value < 10; ++value) {
        list->setActive(true);
        weather->setActive(false);
        // Without this, "desert" would pass even if nothing were stored, since the read below
        // returns 0 for an absent key.
        Settings::setInt(Keys::location, -1);
        locations->ButtonClick(names[value]);
        EXPECT_EQ(Settings::getInt(Keys::location, 0), value) << names[value];
        EXPECT_FALSE(list->activeSelf());
        EXPECT_TRUE(weather->activeSelf());
    }
    list->setActive(true);
    weather->setActive(false);
    // Wrong case, an added space and an empty name all miss. The store keeps 9 from the last valid
    // button, and the list stays open.
    for (const char* unknown : {"Desert", "city Night", ""}) locations->ButtonClick(unknown);
    EXPECT_EQ(Settings::getInt(Keys::location, 0), 9);
    EXPECT_TRUE(list->activeSelf());
    EXPECT_FALSE(weather->activeSelf());
    // Location buttons are silent here, the ten valid ones included.
    EXPECT_EQ(played("Click"), 0);
    EXPECT_EQ(LocationKinds::count, 10u);
}

TEST_F(FrontEnd, LevelButtonsLeadToTheControlSelection) {
    auto* levels = GameObject::create("Levels")->addComponent<levelSelection>();
    GameObject* controls = panel("Controls", false);
    GameObject* list = panel("Levels", true);
    levels->ControlSelection = controls;
    levels->LevelSelectionParent = list;
    // Level1 moves on without a click while Level2 and Level3 click once. Level4 is unknown, so it
    // neither moves nor clicks.
    const struct {
        const char* button;
        bool moves;
        long clicks;
    } rows[] = {{"Level1", true, 0}, {"Level2", true, 1}, {"Level3", true, 1}, {"Level4", false, 0}};
    for (const auto& r : rows) {
        controls->setActive(false);
        list->setActive(true);
        const long before = played("Click");
        levels->OnButtonClick(r.button);
        EXPECT_EQ(controls->activeSelf(), r.moves) << r.button;
        EXPECT_EQ(list->activeSelf(), !r.moves) << r.button;
        EXPECT_EQ(played("Click") - before, r.clicks) << r.button;
    }
}

TEST_F(FrontEnd, WeatherButtonsStoreTheWeatherAndMarkTheirButton) {
    // Stored before the panel first opens, so the opening itself has to mark the third button.
    Settings::setInt(Keys::WeatherIndex, 2);
    // Created inactive so that the component does not run before its buttons are wired; turning
    // the panel on further down starts it.
    GameObject* panelObject = panel("WeatherPanel", false);
    auto* weathers = panelObject->addComponent<WeatherSelection>();
    std::vector<GameObject*> markers;
    // Buttons are made in the order of the weather kinds, so a button's place equals its stored
    // index. Each gets a child named "selected", which is the marker being switched.
    for (std::string_view name : WeatherKinds::names) {
        GameObject* button = GameObject::create(std::string(name), panelObject);
        markers.push_back(GameObject::create("selected", button));
        weathers->weatherButtons.emplace_back(button);
    }
    weathers->weatherPanel = panelObject;
    // Draws the markers as one character per weather: index 2 alone gives "..x..". One comparison
    // then covers both the new marker being on and the old one being off.
    auto marked = [&] {
        std::string out;
        for (GameObject* m : markers) out += m->activeSelf() ? "x" : ".";
        return out;
    };
    panelObject->setActive(true);
    EXPECT_EQ(marked(), "..x..");
    weathers->ButtonClick("fog");
    EXPECT_EQ(Settings::getInt(Keys::WeatherIndex, 0), 4);
    EXPECT_EQ(marked(), "....x");
    // Neither an unknown name nor a wrong capital may change the store or click. The index stays 4
    // from "fog", and the two clicks at the end come from "fog" and "clear".
    weathers->ButtonClick("hail");
    weathers->ButtonClick("Clear");
    EXPECT_EQ(Settings::getInt(Keys::WeatherIndex, 0), 4);
    weathers->ButtonClick("clear");
    EXPECT_EQ(marked(), "x....");
    EXPECT_EQ(played("Click"), 2);
    EXPECT_EQ(WeatherKinds::indexOf("sandstorm"), 1);
    EXPECT_EQ(WeatherKinds::indexOf("snow"), 3);
}

} // namespace
} // namespace rw::test
