#pragma once
// The menu scene's screens, built one group at a time by buildMainMenu. Each builder lays out its
// screens and wires their handlers; what other groups need to reach is recorded in MenuParts.
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rw {
class GameObject;
class Text;
} // namespace rw

namespace content::menu {

struct MenuParts {
    rw::GameObject* canvas = nullptr;
    rw::GameObject* backdrop = nullptr;
    // The 3D stage behind the shop screens, and the turntable's two model roots.
    rw::GameObject* stage = nullptr;
    rw::GameObject* showcase = nullptr;
    rw::GameObject* vehicleShowcase = nullptr;
    rw::GameObject* gunShowcase = nullptr;
    std::vector<rw::Ref<rw::GameObject>> vehicleModels;
    std::vector<rw::Ref<rw::GameObject>> gunModels;

    rw::GameObject* mainMenu = nullptr;
    rw::GameObject* credits = nullptr;
    rw::GameObject* loadout = nullptr;
    rw::GameObject* vehicles = nullptr;
    rw::GameObject* vehicleBuy = nullptr;
    rw::GameObject* guns = nullptr;
    rw::GameObject* gunBuy = nullptr;
    rw::GameObject* noCoinsShop = nullptr;
    rw::GameObject* store = nullptr;
    rw::GameObject* noCoinsStore = nullptr;
    rw::GameObject* coinPacks = nullptr;
    rw::GameObject* location = nullptr;
    rw::GameObject* weather = nullptr;
    rw::GameObject* controls = nullptr;
    rw::GameObject* loading = nullptr;
    rw::GameObject* progress = nullptr;
    rw::GameObject* privacy = nullptr;

    rw::GameObject* topBar = nullptr;
    rw::GameObject* backButton = nullptr;
    rw::Text* coinLabel = nullptr;
    rw::GameObject* coinDisplay = nullptr;
    rw::GameObject* menuControl = nullptr; // holds the main menu's handler
};

// The 3D stage with the ten vehicles and three guns on a turntable, seen by the menu's camera.
void buildStage(MenuParts& parts);
// Main menu, credits and the version label.
void buildMainScreens(MenuParts& parts);
// Vehicle and gun screens, their pop-ups and the not-enough-coins panel they share.
void buildGarageScreens(MenuParts& parts);
// Nitrous store, its not-enough-coins panel and the coin packs.
void buildStoreScreens(MenuParts& parts);
// Loadout, location carousel, weather, control choice, loading and the progress panel.
void buildRunSetupScreens(MenuParts& parts);
// The main menu's consent panel and the buttons that reopen it and lead to the ad scenes.
void buildConsentScreen(MenuParts& parts);
// A loading screen with a progress bar that holds at 90 % for "Play Now"; built inactive.
rw::GameObject* progressPanel(rw::GameObject* parent, const std::string& name);
// The top bar with the balance and the back button, the wallet, back navigation and the panel links.
void buildMenuFrame(MenuParts& parts);

} // namespace content::menu
