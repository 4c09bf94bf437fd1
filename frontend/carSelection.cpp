/*
 * Runs a showroom whose buttons are scene objects. update() passes pointer presses and releases
 * on, castFrom() leaves what the ray met in `hit`, and the name of that object picks the action: a
 * press changes the button's look, the release does the work. carIndex is the shared state:
 * stepCar() moves it, showcarINFO() shows its row and purchasecars() looks up its price. Ownership
 * is read from the settings and not written here.
 */
#include "frontend/carSelection.h"

#include "frontend/MenuSteps.h"
#include "frontend/ShowroomCatalogue.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"
#include "state/TotalCoins.h"

#include <array>

namespace {

constexpr float kRayLength = 500.f;
constexpr std::size_t kNormalLook = 0;
constexpr std::size_t kPressedLook = 1;
constexpr int kDevCoins = 999999;

// Hit names in the order of buttonRenders.
constexpr std::array<const char*, 5> kButtonNames{"next", "previous", "play", "buycar", "wwq"};

// The result is also the button's slot in buttonRenders: "play" gives 2. Any other object the ray
// can meet gives -1 and keeps its look.
int buttonIndex(const std::string& name) {
    for (std::size_t i = 0; i < kButtonNames.size(); ++i) {
        if (name == kButtonNames[i]) return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void carSelection::reportOnce(const std::string& line) {
    // insert() tells whether the line is new, so a problem met on every click is logged once per
    // distinct text.
    if (reported_.insert(line).second) rw::Log::info(line);
}

void carSelection::start() { rw::Log::info("carSelection is on " + gameObject().name()); }

void carSelection::onEnable() {
    // Car 0 keeps whichever button is already showing. For the others the flag is read again, to
    // pick up one set while the showroom was switched off.
    if (carIndex.value == 0) return;
    showPlay(rw::Settings::getInt(Keys::iscarPurchased(carIndex.value), 0) == Keys::Purchased);
}

void carSelection::update() {
    const glm::vec2 pointer = rw::Input::pointerPosition();
    if (rw::Input::pointerDown()) MouseDown(glm::vec3(pointer, 0.f));
    if (rw::Input::pointerUp()) MouseUp(glm::vec3(pointer, 0.f));
    // The keys below work in developer mode only: releasing P adds kDevCoins, releasing Q clears
    // the wallet.
    if (!rw::Application::devMode()) return;
    TotalCoins* wallet = TotalCoins::Static.get();
    if (!wallet) return;
    if (rw::Input::getKeyUp(rw::Key::P)) wallet->AddCoins(kDevCoins);
    if (rw::Input::getKeyUp(rw::Key::Q)) wallet->ClearCoins();
}

const rw::CallTable& carSelection::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("showNextcar", &carSelection::showNextcar)
                                           .on("showPreviouscar", &carSelection::showPreviouscar)
                                           .on("showcarINFO", &carSelection::showcarINFO)
                                           .on("purchasecars", &carSelection::purchasecars);
    return table;
}

// A pointer the interface took (a pop-up's button, the way back) is not cast into the scene, so a
// click on a 2D button never also presses the 3D button behind it.
bool carSelection::castFrom(glm::vec3 a) {
    // Cleared first, so that an early return cannot leave the previous target in `hit`.
    hit = rw::RaycastHit{};
    const glm::vec2 pixel(a);
    if (rw::UiSystem::get().hitTest(pixel)) return false;
    rw::Camera* camera = uiCamera.get();
    if (!camera) {
        reportOnce("carSelection has no uiCamera; the showroom's buttons cannot be picked.");
        return false;
    }
    const rw::Ray ray = camera->screenPointToRay(pixel);
    return rw::Physics::raycast(ray.origin, ray.direction, kRayLength, hit);
}

void carSelection::setLook(std::size_t button, std::size_t texture) {
    // Both lists are filled from outside, so either may be too short or hold an empty entry; that
    // is reported and the look stays as it was.
    rw::MeshRenderer* renderer = button < buttonRenders.size() ? buttonRenders[button].get() : nullptr;
    if (!renderer || texture >= buttonTexture.size()) {
        reportOnce("carSelection is missing button renderer " + std::to_string(button) + " or button texture " +
                   std::to_string(texture) + ".");
        return;
    }
    renderer->material().texture = buttonTexture[texture];
}

void carSelection::MouseDown(glm::vec3 a) {
    if (!castFrom(a)) return;
    rw::GameObject* target = hit.gameObject.get();
    if (!target) return;
    menu::click();
    rw::Log::info("mouse hit on " + target->name());
    if (const int i = buttonIndex(target->name()); i >= 0) setLook(static_cast<std::size_t>(i), kPressedLook);
}

void carSelection::MouseUp(glm::vec3 a) {
    // Every button is reset before the cast, because the pointer may have slid off the one that
    // was pressed. The release then acts on whatever lies under the pointer now.
    for (std::size_t i = 0; i < buttonRenders.size(); ++i) setLook(i, kNormalLook);
    if (!castFrom(a)) return;
    if (rw::GameObject* target = hit.gameObject.get()) release(target->name());
}

void carSelection::release(const std::string& name) {
    if (name == "next") {
        showNextcar();
    } else if (name == "previous") {
        showPreviouscar();
    } else if (name == "play") {
        menu::setActive(loadingLevelObj, true);
        gameObject().setActive(false);
    } else if (name == "buycar") {
        purchasecars();
    }
}

void carSelection::stepCar(int by) {
    const int count = static_cast<int>(carMeshObjs.size());
    if (count == 0) {
        reportOnce("carSelection has no car models to show.");
        return;
    }
    // A remainder in C++ can be negative, hence the added count: with 6 models, stepping back from
    // car 0 gives -1 % 6 = -1, then (-1 + 6) % 6 = 5. Stepping on from car 5 gives 0.
    carIndex = ((carIndex.value + by) % count + count) % count;
    for (const auto& car : carMeshObjs) menu::setActive(car, false);
    menu::setActive(carMeshObjs[static_cast<std::size_t>(carIndex.value)], true);
    showcarINFO();
}

void carSelection::showNextcar() { stepCar(1); }

void carSelection::showPreviouscar() { stepCar(-1); }

void carSelection::showPlay(bool purchased) {
    menu::setActive(playButton, purchased);
    menu::setActive(buyButton, !purchased);
}

void carSelection::showcarINFO() {
    const int row = carIndex.value;
    // The index wraps on the number of models, which may exceed the catalogue's, so it is checked
    // before it is used as a row.
    if (row < 0 || row >= ShowroomCatalogue::kCount) {
        reportOnce("carSelection has no catalogue row " + std::to_string(row) + "; the texts are left as they are.");
        return;
    }
    const ShowroomCatalogue::Row& car = ShowroomCatalogue::kRows[static_cast<std::size_t>(row)];
    if (rw::TextMesh* t = headingText.get()) t->setText(car.model);
    if (rw::TextMesh* t = carSpeedDisplayText.get()) t->setText(car.speed);
    if (rw::TextMesh* t = carPriceDisplayText.get()) t->setText(car.price);
    // A car that is not for sale counts as purchased and shows play without needing a stored flag.
    const bool purchased = !ShowroomCatalogue::forSale(row) ||
                           rw::Settings::getInt(Keys::iscarPurchased(row), 0) == Keys::Purchased;
    showPlay(purchased);
}

void carSelection::purchasecars() {
    const int row = carIndex.value;
    if (!ShowroomCatalogue::forSale(row)) return;
    TotalCoins* wallet = TotalCoins::Static.get();
    if (!wallet) {
        reportOnce("carSelection finds no coin wallet; nothing can be bought.");
        return;
    }
    // Takes no coins, it only chooses the panel: for a price of 1000, a balance of 999 opens
    // InAPPMenu and 1000 opens buyPopUp.
    const bool tooFew = wallet->totalCoins < ShowroomCatalogue::kRows[static_cast<std::size_t>(row)].coinsNeeded;
    const rw::Ref<rw::GameObject>& panel = tooFew ? InAPPMenu : buyPopUp;
    // Without the panel to open, putting the showroom away would leave the player with no buttons.
    if (!panel) {
        reportOnce(std::string("carSelection has no ") + (tooFew ? "InAPPMenu" : "buyPopUp") + " to open.");
        return;
    }
    panel->setActive(true);
    gameObject().setActive(false);
}
