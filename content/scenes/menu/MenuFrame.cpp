// What frames every screen of the menu: the top bar with the balance, the coin-pack button and the
// back button; the wallet; the back navigation; and the links that keep the stage, the backdrop and
// the back button in step with the screen that shows. Then every handler's panel fields.
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/menu/MenuScreens.h"

#include "frontend/BackButtonHandler.h"
#include "frontend/ControlSelection.h"
#include "frontend/CurrentEquipment.h"
#include "frontend/InAppMenu.h"
#include "frontend/MainMenu.h"
#include "frontend/PanelLink.h"
#include "frontend/SaveWarning.h"
#include "frontend/StoreMenu.h"
#include "frontend/UnsufficentCoinsForPlayerselection.h"
#include "frontend/WeatherSettings.h"
#include "frontend/Gunselection.h"
#include "frontend/Playerselection.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"
#include "state/TotalCoins.h"

namespace content::menu {

namespace {
using rw::RectLayout;

void buildTopBar(MenuParts& parts, TotalCoins* wallet, BackButtonHandler* back) {
    parts.topBar = rw::ui::makePanel(parts.canvas, "TopBar",
                                     RectLayout{{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {0.f, kTopBarHeight}},
                                     colours::kBar);
    rw::Button* backButton = button(parts.topBar, "BackButton", "<  BACK", RectLayout::pinned({0.f, 0.5f}, {200.f, 76.f}, {14.f, 0.f}),
                                    back, "Action", ButtonStyle::Secondary, 30.f);
    parts.backButton = &backButton->gameObject();
    parts.backButton->setActive(false);
    // Kept to the right third of the bar: a banner sits in the middle of the top edge.
    rw::GameObject* coins = rw::ui::makePanel(parts.topBar, "CoinDisplay", RectLayout::pinned({1.f, 0.5f}, {310.f, 80.f}, {-10.f, 0.f}));
    parts.coinDisplay = coins;
    picture(coins, "CoinIcon", "coin", RectLayout::pinned({0.f, 0.5f}, {46.f, 46.f}, {0.f, 0.f}), colours::kCoin);
    parts.coinLabel = label(coins, "TotalCoinsText", "0", RectLayout::pinned({0.f, 0.5f}, {114.f, 60.f}, {52.f, 0.f}), 34.f,
                            rw::TextAlign::Left, colours::kCoin);
    parts.coinLabel->bold = true;
    button(coins, "BuyCoins", "+ COINS", RectLayout::pinned({1.f, 0.5f}, {140.f, 76.f}, {0.f, 0.f}), wallet, "OnButtonClic",
           ButtonStyle::Accent, 24.f);
    wallet->TotalCoinstext = parts.coinLabel;
}

// A strip under the top bar, on every screen, while progress cannot be saved.
void buildSaveWarning(MenuParts& parts, rw::GameObject* control) {
    rw::GameObject* strip = card(parts.canvas, "SaveWarning",
                                 RectLayout{{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -kTopBarHeight}, {-40.f, 54.f}},
                                 glm::vec4(0.55f, 0.12f, 0.08f, 0.92f));
    auto* warning = control->addComponent<SaveWarning>();
    warning->banner = strip;
    warning->label = label(strip, "Text", "", RectLayout::fill({16.f, 0.f, 16.f, 0.f}), 22.f);
    strip->setActive(false);
}

void rule(BackButtonHandler* back, rw::GameObject* from, rw::GameObject* to, bool toMainMenu = false) {
    back->MenusCombinations.push_back(ActivateAndDeactivateMenu{from, to, toMainMenu});
}

// Rules fire one after another in one pass, so a rule that leads back to the main menu comes before
// the rules that lead to the screen it leaves, and the pop-ups, which lead to screens that have rules
// of their own, come last.
void backRules(MenuParts& p, BackButtonHandler* back) {
    for (rw::GameObject* top : {p.credits, p.loadout, p.store, p.coinPacks}) rule(back, top, p.mainMenu, true);
    for (rw::GameObject* setup : {p.vehicles, p.guns, p.location, p.weather, p.controls, p.noCoinsShop}) rule(back, setup, p.loadout);
    rule(back, p.noCoinsStore, p.store);
    rule(back, p.vehicleBuy, p.vehicles);
    rule(back, p.gunBuy, p.guns);
}

void links(MenuParts& p) {
    p.mainMenu->addComponent<PanelLink>()->inverse = {p.backButton};
    for (rw::GameObject* shop : {p.vehicles, p.guns}) {
        auto* l = shop->addComponent<PanelLink>();
        l->follow = {p.stage};
        l->inverse = {p.backdrop};
    }
    p.coinPacks->addComponent<PanelLink>()->closeOnOpen = {p.loadout, p.guns, p.gunBuy, p.location, p.weather, p.controls,
                                                           p.vehicles, p.stage};
}

void wireWallet(MenuParts& p, TotalCoins* w) {
    w->MainMenuParent = p.mainMenu;
    w->LoadingMenuParent = p.loading;
    w->PlayerSelectionParent = p.vehicles;
    w->ControlselectionMenuParent = p.controls;
    w->CredtsMenuParent = p.credits;
    w->ByPopupMenuParent = p.vehicleBuy;
    w->UnSufficentCoinsMenuParent = p.noCoinsStore;
    w->LevelSelectionMenuParent = p.weather;
    w->StoreMenuParent = p.store;
    w->InnAppMenuParent = p.coinPacks;
    w->UnsufficentCoinsForPlayerselectionMenu = p.noCoinsShop;
}

void wireHandlers(MenuParts& p, TotalCoins* wallet) {
    auto* menu = p.menuControl->getComponent<MainMenu>();
    menu->StoreMunuParent = p.store;
    menu->PlayerSelectionmenuParent = p.vehicles;
    menu->currentequpmentmenu = p.loadout;
    auto* eq = p.loadout->getComponent<CurrentEquipment>();
    eq->MainMenuParent = p.mainMenu;
    eq->PlayerSelectionmenuParent = p.vehicles;
    eq->currentequpmentmenu = p.loadout;
    eq->Gunselectionparent = p.guns;
    eq->ControlSelectionMenu = p.controls;
    eq->vehicleMeshObjectParent = p.vehicleShowcase;
    eq->gunMeshObjectParent = p.gunShowcase;
    auto* ws = p.loadout->getComponent<WeatherSettings>();
    ws->MainMenuParent = p.mainMenu;
    ws->PlayerSelectionmenuParent = p.vehicles;
    ws->currentequpmentmenu = p.loadout;
    ws->Gunselectionparent = p.guns;
    ws->ControlSelectionMenu = p.controls;
    ws->weatherSeectionMenu = p.loadout;
    ws->weatherPanel = p.weather;
    ws->locationPanel = p.location;
    p.controls->getComponent<ControlSelection>()->TotalCoinsParent = p.coinDisplay;
    p.vehicles->getComponent<Playerselection>()->currentequpmentmenu = p.loadout;
    auto* guns = p.guns->getComponent<Gunselection>();
    guns->currentequpmentmenu = p.loadout;
    guns->total = wallet;
    p.store->getComponent<StoreMenu>()->mainMenuParent = p.mainMenu;
    p.coinPacks->getComponent<InAppMenu>()->MainMenuParent = p.mainMenu;
    p.noCoinsShop->getComponent<UnsufficentCoinsForPlayerselection>()->InAppMenuParent = p.coinPacks;
}
} // namespace

void buildMenuFrame(MenuParts& parts) {
    rw::GameObject* control = rw::GameObject::create("MenuFlow", parts.canvas);
    auto* wallet = control->addComponent<TotalCoins>();
    auto* back = control->addComponent<BackButtonHandler>();
    buildTopBar(parts, wallet, back);
    buildSaveWarning(parts, control);
    back->backButton = parts.backButton;
    backRules(parts, back);
    wireWallet(parts, wallet);
    wireHandlers(parts, wallet);
    links(parts);
    // Modals cover the top bar, so nothing behind a question can be pressed; the loading screens
    // cover everything.
    for (rw::GameObject* top : {parts.vehicleBuy, parts.gunBuy, parts.noCoinsShop, parts.noCoinsStore, parts.coinPacks,
                                parts.loading, parts.progress, parts.privacy})
        top->transform().setAsLastSibling();
}

} // namespace content::menu
