// The vehicle and gun screens over the 3D stage, their yes/no pop-ups, and the not-enough-coins
// panel they share. The screens are see-through in the middle, where the turntable shows.
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/menu/MenuScreens.h"

#include "frontend/Gunselection.h"
#include "frontend/Playerselection.h"
#include "frontend/PriceQuestion.h"
#include "frontend/UnsufficentCoinsForPlayerselection.h"
#include "frontend/buyPopUPForGun.h"
#include "frontend/buyPopUPForVehicles.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"

#include <string>

namespace content::menu {

namespace {
using rw::RectLayout;

// The line under each vehicle's name: what it is like to drive.
const char* const kVehicleBlurbs[] = {
    "Light and quick to turn.",   "A little more grunt.",        "Low, fast and twitchy.",
    "The all-rounder.",           "Sprints past the hordes.",    "Sits high, shrugs off hits.",
    "Heavy and hard to stop.",    "Tiny, furious, very fast.",   "A rig that clears the road.",
    "The rig for the road's end.",
};
// Each gun's line: how many hits a zombie takes.
const char* const kGunBlurbs[] = {"Four shots drop a zombie.", "Two shots drop a zombie.", "One shot drops a zombie."};

// Builds a coin strip near the bottom of the screen and returns just its text, left empty for the
// caller or the screen's handler to fill. The text is inset by 80 because the icon ends at 22 + 48
// = 70. The strip covers 128 to 198 from the bottom, between the buy and select buttons, which end
// at 116, and the unlock hint, which starts at 206.
rw::Text* priceLine(rw::GameObject* panel, const std::string& name) {
    rw::GameObject* strip = card(panel, name + "Strip", RectLayout::pinned({0.5f, 0.f}, {420.f, 70.f}, {0.f, 128.f}));
    picture(strip, "CoinIcon", "coin", RectLayout::pinned({0.f, 0.5f}, {48.f, 48.f}, {22.f, 0.f}), colours::kCoin);
    return label(strip, name, "", RectLayout::fill({80.f, 0.f, 20.f, 0.f}), 38.f, rw::TextAlign::Left, colours::kCoin);
}

// Both arrows call the same method and pass no argument, so the object names "Previous" and "Next"
// are what sets them apart; renaming one can break the handler. The same goes for "Buy", "Select",
// "YES", "NO" and "ok" further down.
void arrows(rw::GameObject* panel, rw::Behaviour* handler) {
    button(panel, "Previous", "<", RectLayout::pinned({0.f, 0.5f}, {120.f, 140.f}, {40.f, 10.f}), handler, "OnButtonClick",
           ButtonStyle::Quiet, 72.f);
    button(panel, "Next", ">", RectLayout::pinned({1.f, 0.5f}, {120.f, 140.f}, {-40.f, 10.f}), handler, "OnButtonClick",
           ButtonStyle::Quiet, 72.f);
}

// "Buy" and "Select" share the bottom centre: a screen shows one of them.
std::pair<rw::GameObject*, rw::GameObject*> buySelect(rw::GameObject* panel, rw::Behaviour* handler) {
    rw::Button* buy = button(panel, "Buy", "BUY", RectLayout::pinned({0.5f, 0.f}, {360.f, 100.f}, {0.f, 16.f}), handler,
                             "OnButtonClick", ButtonStyle::Primary, 40.f);
    rw::Button* select = button(panel, "Select", "SELECT", RectLayout::pinned({0.5f, 0.f}, {360.f, 100.f}, {0.f, 16.f}), handler,
                                "OnButtonClick", ButtonStyle::Accent, 40.f);
    // The screen starts with "Select" showing. The two buttons have the same rectangle, so
    // whatever turns one on must turn the other off.
    buy->gameObject().setActive(false);
    // Buy first, then select: both callers unpack the pair by position, and since the types are
    // equal a swap would still compile.
    return {&buy->gameObject(), &select->gameObject()};
}

// A yes/no pop-up whose handler is T, asking "before PRICE after" with the price its screen set;
// returns the handler, on the pop-up's full-screen panel.
template <class T>
T* yesNo(rw::GameObject* canvas, const std::string& name, const std::string& before, const std::string& after) {
    // modal returns the card, and the card's parent is the full-screen panel. The question and the
    // handler go on that panel, so switching it off takes the card and both behaviours with it.
    rw::GameObject* box = modal(canvas, name, "BUY IT?", {620.f, 380.f});
    auto* question = box->parentObject()->addComponent<PriceQuestion>();
    question->label = label(box, "Question", "", RectLayout::fill({40.f, 140.f, 40.f, 100.f}), 32.f);
    // The spaces around the price belong to these strings: "Buy this vehicle for " and " coins?"
    // with a price of 500 read "Buy this vehicle for 500 coins?".
    question->before = before;
    question->after = after;
    // Passes the address of the handler type's shared cost and not its value, since the price is
    // not known while the scene is being built. Each T has its own, so the vehicle and gun pop-ups
    // do not mix their prices.
    question->price = &T::PlayerCost;
    auto* handler = box->parentObject()->addComponent<T>();
    // The two buttons are 240 wide and centred 140 to either side, which leaves a gap of 40
    // between them.
    button(box, "YES", "YES", RectLayout::pinned({0.5f, 0.f}, {240.f, 96.f}, {-140.f, 36.f}), handler, "OnButtonClick");
    button(box, "NO", "NO", RectLayout::pinned({0.5f, 0.f}, {240.f, 96.f}, {140.f, 36.f}), handler, "OnButtonClick",
           ButtonStyle::Secondary);
    return handler;
}

// Creates the vehicle screen and fills in its handler, apart from the buy pop-up and the
// not-enough-coins panel: those do not exist yet and are set by wireGarage.
void buildVehicleScreen(MenuParts& parts) {
    parts.vehicles = screen(parts.canvas, "PlayerSelection", "");
    auto* sel = parts.vehicles->addComponent<Playerselection>();
    sel->headingText = heading(parts.vehicles, "Heading", "", RectLayout::pinned({0.5f, 1.f}, {900.f, 64.f}, {0.f, -8.f}), 46.f);
    sel->vehicleNameText = label(parts.vehicles, "VehicleName", "", RectLayout::pinned({0.5f, 1.f}, {1000.f, 50.f}, {0.f, -72.f}), 36.f);
    sel->vehiclePriceDisplayText = priceLine(parts.vehicles, "VehiclePrice");
    rw::Text* hint = label(parts.vehicles, "UnlockHint", "", RectLayout::pinned({0.5f, 0.f}, {900.f, 44.f}, {0.f, 206.f}), 30.f,
                           rw::TextAlign::Centre, colours::kHeading);
    // Hidden at first; the handler gets the text and can show it for a vehicle that needs the
    // hint.
    hint->gameObject().setActive(false);
    sel->unlockHintText = hint;
    // Ten lines share one place and the first alone starts visible. The count must match
    // kVehicleBlurbs, as a higher one would read past the end of that array.
    for (int i = 0; i < 10; ++i) {
        rw::Text* blurb = label(parts.vehicles, "About" + std::to_string(i), kVehicleBlurbs[i],
                                RectLayout::pinned({0.5f, 1.f}, {900.f, 40.f}, {0.f, -120.f}), 28.f, rw::TextAlign::Centre,
                                colours::kMuted);
        blurb->gameObject().setActive(i == 0);
        // Added in index order, so entry i is the line about vehicle i and has to follow the order
        // of the vehicle models.
        sel->Nitrous.emplace_back(&blurb->gameObject());
    }
    arrows(parts.vehicles, sel);
    auto [buy, select] = buySelect(parts.vehicles, sel);
    sel->buyButton = buy;
    sel->playButton = select;
    sel->vehicleSelectionMenu = parts.vehicles;
    // The stands and the models are read from parts at this point, so the 3D stage must have
    // filled them in before the garage screens are built.
    sel->vehicleMeshObjectParent = parts.vehicleShowcase;
    sel->gunMeshObjectParent = parts.gunShowcase;
    sel->Showcase = parts.showcase;
    sel->vehicleMeshObjs = parts.vehicleModels;
}

// Follows the vehicle screen, with its own handler type and two balance texts. Its pop-up links
// are likewise left to wireGarage.
void buildGunScreen(MenuParts& parts) {
    parts.guns = screen(parts.canvas, "GunSelection", "");
    auto* sel = parts.guns->addComponent<Gunselection>();
    sel->headingText = heading(parts.guns, "Heading", "Select Player ", RectLayout::pinned({0.5f, 1.f}, {900.f, 64.f}, {0.f, -8.f}), 46.f);
    sel->GunNameText = label(parts.guns, "GunName", "Revolver", RectLayout::pinned({0.5f, 1.f}, {1000.f, 50.f}, {0.f, -72.f}), 36.f);
    sel->GunPriceDisplayText = priceLine(parts.guns, "GunPrice");
    // priceLine returns an empty text, so the price that goes with the starting name is set here.
    sel->GunPriceDisplayText->setText("FREE ");
    // As with the vehicles, one line per gun in the same place, added in gun order, with the first
    // one showing.
    for (int i = 0; i < 3; ++i) {
        rw::Text* about = label(parts.guns, "About" + std::to_string(i), kGunBlurbs[i],
                                RectLayout::pinned({0.5f, 1.f}, {900.f, 40.f}, {0.f, -120.f}), 28.f, rw::TextAlign::Centre,
                                colours::kMuted);
        about->gameObject().setActive(i == 0);
        sel->details.emplace_back(&about->gameObject());
    }
    sel->textMy = label(parts.guns, "Balance", "", RectLayout::pinned({0.f, 0.f}, {360.f, 40.f}, {24.f, 40.f}), 26.f,
                        rw::TextAlign::Left, colours::kMuted);
    sel->textMy2 = label(parts.guns, "Balance2", "", RectLayout::pinned({1.f, 0.f}, {360.f, 40.f}, {-24.f, 40.f}), 26.f,
                         rw::TextAlign::Right, colours::kMuted);
    arrows(parts.guns, sel);
    auto [buy, select] = buySelect(parts.guns, sel);
    sel->buyButton = buy;
    sel->playButton = select;
    sel->GunSelectionMenu = parts.guns;
    sel->vehicleMeshObjectParent = parts.vehicleShowcase;
    sel->gunMeshObjectParent = parts.gunShowcase;
    sel->GunMeshObjs = parts.gunModels;
}

void buildPopUps(MenuParts& parts) {
    // yesNo returns the handler, and its object is the pop-up's full-screen panel. Storing that
    // panel lets wireGarage find the handler on it again.
    parts.vehicleBuy = &yesNo<buyPopUPForVehicles>(parts.canvas, "BuyPopup", "Buy this vehicle for ", " coins?")->gameObject();
    parts.gunBuy = &yesNo<buyPopUPForGun>(parts.canvas, "GunBuyPopup", "Buy this gun for ", " coins?")->gameObject();

    rw::GameObject* noCard = modal(parts.canvas, "UnsufficentCoinsForPlayerselection", "NOT ENOUGH COINS", {640.f, 380.f});
    // Stores the full-screen panel and not the card, so that hiding it removes the whole pop-up.
    // Both screens and both buy pop-ups share this one.
    parts.noCoinsShop = noCard->parentObject();
    label(noCard, "Message", "Earn coins in runs: every zombie pays. See the coin packs?", RectLayout::fill({40.f, 140.f, 40.f, 100.f}), 32.f);
    auto* no = parts.noCoinsShop->addComponent<UnsufficentCoinsForPlayerselection>();
    button(noCard, "ok", "OK", RectLayout::pinned({0.5f, 0.f}, {260.f, 96.f}, {0.f, 36.f}), no, "OnButtonClick");
    no->UnsufficentCoinsForPlayerselectionMenu = parts.noCoinsShop;
}

// Joins the screens and pop-ups, which refer to each other and so cannot be completed while they
// are being built. It finds the handlers again by type on the objects kept in parts, and must run
// after all three builders or those objects would not be there.
void wireGarage(MenuParts& parts) {
    auto* vSel = parts.vehicles->getComponent<Playerselection>();
    auto* gSel = parts.guns->getComponent<Gunselection>();
    auto* vPop = parts.vehicleBuy->getComponent<buyPopUPForVehicles>();
    auto* gPop = parts.gunBuy->getComponent<buyPopUPForGun>();
    vSel->buyPopUp = parts.vehicleBuy;
    vSel->UnsufficentCoinsForPlayerselection = parts.noCoinsShop;
    gSel->buyPopUp = parts.gunBuy;
    gSel->UnsufficentCoinsForPlayerselection = parts.noCoinsShop;
    vPop->PlayerSelectionMenuParent = parts.vehicles;
    vPop->buyPopUpMenuParent = parts.vehicleBuy;
    // Taken from the screen's handler, where buildVehicleScreen put them, so the pop-up and the
    // screen switch the same two buttons.
    vPop->SelectBtn = vSel->playButton;
    vPop->BuyBtn = vSel->buyButton;
    vPop->vehicleMeshObjectParent = parts.vehicleShowcase;
    vPop->UnsufficentCoinsForPlayerselection = parts.noCoinsShop;
    gPop->gunSelectionMenuParent = parts.guns;
    gPop->buyPopUpMenuParent = parts.gunBuy;
    gPop->SelectBtn = gSel->playButton;
    gPop->BuyBtn = gSel->buyButton;
    gPop->gunMeshObjectParent = parts.gunShowcase;
    gPop->UnsufficentCoinsForPlayerselection = parts.noCoinsShop;
}
} // namespace

// The order is fixed: wireGarage reads what the first three calls store in parts. The canvas, the
// stands and the models must be in parts before this is called.
void buildGarageScreens(MenuParts& parts) {
    buildVehicleScreen(parts);
    buildGunScreen(parts);
    buildPopUps(parts);
    wireGarage(parts);
}

} // namespace content::menu
