// The nitrous store (a row per vehicle with its bought charges and the next charge's price), its
// not-enough-coins panel, and the coin packs.
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/menu/MenuScreens.h"

#include "frontend/InAppMenu.h"
#include "frontend/StoreMenu.h"
#include "frontend/UnsufficentCoinsMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"

#include <string>

namespace content::menu {

namespace {
using rw::RectLayout;

// Must match the eight entries in the icons and prices tables of buildStore. A larger value would
// index past the end of both.
constexpr int kStoreVehicles = 8;
// Slots step by 50 from 172, so the four start at 172, 222, 272 and 322, each 44 wide with a gap
// of 6.
constexpr int kChargesPerVehicle = 4;
const glm::vec2 kRowSize(590.f, 104.f);
const glm::vec4 kNitro(0.35f, 0.70f, 1.f, 1.f);
const glm::vec4 kEmptySlot(1.f, 1.f, 1.f, 0.12f);

// Carries the parts of a finished row that the store component has to keep. The rest of the row
// stays reachable only through the object tree.
struct StoreRow {
    std::vector<rw::Ref<rw::GameObject>> icons;
    rw::Text* price = nullptr;
};

// Builds row n, counted from 1, and returns its charge icons in slot order together with its price
// label. The BUY button is wired here, but storing the returned handles is left to buildStore.
StoreRow storeRow(rw::GameObject* panel, StoreMenu* store, int n) {
    // Fills the left column top to bottom, then the right. For n = 6, col is 1 and row is 1, which
    // puts the centre at x = 307, y = 140 - 116 = 24.
    const int col = (n - 1) / 4, row = (n - 1) % 4;
    const glm::vec2 at(col == 0 ? -kRowSize.x * 0.5f - 12.f : kRowSize.x * 0.5f + 12.f, 140.f - row * (kRowSize.y + 12.f));
    rw::GameObject* box = card(panel, "Row" + std::to_string(n), RectLayout::centred(kRowSize, at));
    // Picture names count from 0 while row and button names count from 1, so Row1 shows vehicle0.
    picture(box, "Vehicle", "vehicle" + std::to_string(n - 1), RectLayout::pinned({0.f, 0.5f}, {150.f, 94.f}, {10.f, 0.f}));
    StoreRow r;
    for (int c = 0; c < kChargesPerVehicle; ++c) {
        // The faint slot and the bright charge share this layout, so switching a charge on fills
        // its slot without anything moving.
        const RectLayout slot = RectLayout::pinned({0.f, 0.5f}, {44.f, 44.f}, {172.f + c * 50.f, 16.f});
        picture(box, "Slot" + std::to_string(c), "nitro", slot, kEmptySlot);
        rw::Image* icon = picture(box, "Charge" + std::to_string(c), "nitro", slot, kNitro);
        // Charges start hidden, so a fresh row shows four empty slots until something activates
        // its icons.
        icon->gameObject().setActive(false);
        r.icons.emplace_back(&icon->gameObject());
    }
    picture(box, "CoinIcon", "coin", RectLayout::pinned({0.f, 0.5f}, {30.f, 30.f}, {176.f, -28.f}), colours::kCoin);
    r.price = label(box, "Price", "100", RectLayout::pinned({0.f, 0.5f}, {160.f, 36.f}, {212.f, -28.f}), 28.f, rw::TextAlign::Left,
                    colours::kCoin);
    // Each row's button names the same handler on the same store, so the number in the button's
    // name is what tells the rows apart.
    button(box, "Nitrous" + std::to_string(n), "BUY", RectLayout::pinned({1.f, 0.5f}, {150.f, 92.f}, {-10.f, 0.f}), store,
           "OnButtonClick", ButtonStyle::Accent, 34.f);
    return r;
}

// Needs parts.canvas, and fills in parts.store and parts.noCoinsStore, which buildStoreScreens
// relies on afterwards.
void buildStore(MenuParts& parts) {
    parts.store = screen(parts.canvas, "Store", "NITROUS STORE");
    label(parts.store, "Intro", "Each charge is one more five-second boost in every run with that vehicle.",
          RectLayout::pinned({0.5f, 1.f}, {1100.f, 40.f}, {0.f, -80.f}), 26.f, rw::TextAlign::Centre, colours::kMuted);
    auto* store = parts.store->addComponent<StoreMenu>();
    // The component has separately numbered fields instead of arrays. These tables of pointers let
    // the loop reach them by index, so entry n - 1 must stay the field numbered n.
    std::vector<rw::Ref<rw::GameObject>>* icons[] = {&store->Nitrous1, &store->Nitrous2, &store->Nitrous3, &store->Nitrous4,
                                                     &store->Nitrous5, &store->Nitrous6, &store->Nitrous7, &store->Nitrous8};
    rw::Ref<rw::Text>* prices[] = {&store->Nitrous1cost_text, &store->Nitrous2cost_text, &store->Nitrous3cost_text,
                                   &store->Nitrous4cost_text, &store->Nitrous5cost_text, &store->Nitrous6cost_text,
                                   &store->Nitrous7cost_text, &store->Nitrous8cost_text};
    for (int n = 1; n <= kStoreVehicles; ++n) {
        StoreRow r = storeRow(parts.store, store, n);
        *icons[n - 1] = r.icons;
        *prices[n - 1] = r.price;
    }
    store->StoreMenuParent = parts.store;

    // modal returns the inner card. Its parent is the whole panel, and that is what carries the
    // component and gets stored, while labels and buttons go on the card.
    rw::GameObject* noCard = modal(parts.canvas, "UnSufficentCoins", "NOT ENOUGH COINS", {640.f, 380.f});
    parts.noCoinsStore = noCard->parentObject();
    label(noCard, "Message", "That charge costs more than you have. Earn coins in runs.", RectLayout::fill({40.f, 140.f, 40.f, 100.f}), 32.f);
    auto* no = parts.noCoinsStore->addComponent<UnsufficentCoinsMenu>();
    button(noCard, "Ok", "OK", RectLayout::pinned({0.5f, 0.f}, {260.f, 96.f}, {0.f, 36.f}), no, "OnButtonClick");
    no->UnsufficentMenu = parts.noCoinsStore;
    no->PlayerSelection = parts.store;
    // The link runs both ways: the store knows the panel, and the panel knows the store as its
    // PlayerSelection.
    store->unSufficentCoinsParent = parts.noCoinsStore;
}

void buildCoinPacks(MenuParts& parts) {
    rw::GameObject* box = modal(parts.canvas, "InnApp", "COIN PACKS", {980.f, 560.f});
    parts.coinPacks = box->parentObject();
    auto* packs = parts.coinPacks->addComponent<InAppMenu>();
    const char* amounts[] = {"1,000", "5,000", "20,000"};
    for (int i = 0; i < 3; ++i) {
        // Offsets are -300, 0 and 300 for cards 280 wide, which leaves 20 between neighbours and
        // fits the 980 box.
        rw::GameObject* pack = card(box, "Pack" + std::to_string(i + 1), RectLayout::centred({280.f, 270.f}, {(i - 1) * 300.f, 36.f}),
                                    colours::kSecondary);
        picture(pack, "Coin", "coin", RectLayout::pinned({0.5f, 1.f}, {90.f, 90.f}, {0.f, -20.f}), colours::kCoin);
        label(pack, "Amount", std::string(amounts[i]) + " coins", RectLayout::pinned({0.5f, 1.f}, {260.f, 44.f}, {0.f, -114.f}), 32.f);
        button(pack, "Buy" + std::to_string(i + 1), "SOON", RectLayout::pinned({0.5f, 0.f}, {200.f, 80.f}, {0.f, 14.f}), packs,
               "OnButtonClicked", ButtonStyle::Quiet, 28.f);
    }
    label(box, "NotOnSale", "Coin packs are not on sale yet: every coin is earned on the road.",
          RectLayout::pinned({0.5f, 0.f}, {900.f, 40.f}, {0.f, 130.f}), 26.f, rw::TextAlign::Centre, colours::kMuted);
    button(box, "Back", "BACK", RectLayout::pinned({0.5f, 0.f}, {280.f, 92.f}, {0.f, 24.f}), packs, "OnButtonClicked",
           ButtonStyle::Secondary);
    packs->InAppMenuParent = parts.coinPacks;
}
} // namespace

// The order matters: the last link needs both the panel from buildStore and the one from
// buildCoinPacks. The component lookup is dereferenced directly, so buildStore must already have
// attached it.
void buildStoreScreens(MenuParts& parts) {
    buildStore(parts);
    buildCoinPacks(parts);
    parts.noCoinsStore->getComponent<UnsufficentCoinsMenu>()->InAppMenuParent = parts.coinPacks;
}

} // namespace content::menu
