// Scene 3, for developers: every network's banner, interstitial and rewarded video by hand. One row
// per network; the buttons are named after the operations they call, as the test scripts press them.
#include "content/scenes/Scenes.h"
#include "content/scenes/ads/AdScenes.h"
#include "content/scenes/menu/MenuKit.h"

#include "ads/AdColonyRewardedAdScript.h"
#include "ads/AdmobRewardedAdScriptLegacy.h"
#include "ads/AppLovinRewardedAdScript.h"
#include "ads/ChartboostRewadedAdScript.h"
#include "ads/InterfaceBannerAdsButtonScript.h"
#include "ads/InterfaceInstersialAdsButtonScript.h"
#include "ads/VelmoRewardedAdScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"

#include <string>
#include <vector>

namespace content {

namespace {
using rw::RectLayout;
using namespace menu;

// rewardedVideoObject stores this as the name of the text to update and topBar gives it to the
// balance label, so both calls must receive the same string.
constexpr const char* kCoinLabel = "RewardCoinsText";
constexpr const char* kMenuScene = "MainMenu";

// A button of the panel: the operation it calls, which is also its name, and its caption.
struct PanelButton {
    const char* operation;
    const char* caption;
};
// One line of the panel. An empty group is allowed: it builds no buttons and leaves its columns
// blank, as Chartboost's banner group does. The operation strings have to match the target
// script's method names letter for letter, odd spellings included.
struct NetworkRow {
    const char* network;
    std::vector<PanelButton> banner;
    std::vector<PanelButton> interstitial;
    std::vector<PanelButton> rewarded; // on the rewarded-video object's script of that network
    const char* status;                // the rewarded script's own label
};

// The table is built on the first call and shared by reference after that. Its order is the order
// of the rows from top to bottom, and allRow counts on exactly five entries when it places its own
// row.
const std::vector<NetworkRow>& rows() {
    static const std::vector<NetworkRow> table{
        {.network = "Velmo",
         .banner = {{"LoadVelmoBanner", "LOAD"}, {"ShowVelmoBanner", "SHOW"}, {"DestroyVelmoBanner", "HIDE"}},
         .interstitial = {{"ShowVelmoAd", "SHOW"}},
         .rewarded = {{"ShowRewardedAdVelmo", "WATCH"}},
         .status = "StatusVelmo"},
        {.network = "AdMob",
         .banner = {{"LoadAdmobBanner", "LOAD"}, {"ShowAdmobBanner", "SHOW"}, {"HideAdmobBanner", "HIDE"},
                    {"DsetroyAdmobBanner", "DESTROY"}},
         .interstitial = {{"LoadAdmobAd", "LOAD"}, {"ShowAdmobAdd", "SHOW"}},
         .rewarded = {{"LoadRewardedAddAdmob", "LOAD"}, {"ShowRewardedAdAdmob", "WATCH"}},
         .status = "StatusAdmob"},
        {.network = "AppLovin",
         .banner = {{"LoadAppLovinBanner", "LOAD"}, {"ShowAppLovinBanner", "SHOW"}, {"HideAppLovinBanner", "HIDE"}},
         .interstitial = {{"LoadAppLovinAdd", "LOAD"}, {"ShowAppLovinAdd", "SHOW"}},
         .rewarded = {{"ShowRewardedAdApplovin", "WATCH"}},
         .status = "StatusAppLovin"},
        {.network = "Chartboost",
         .banner = {},
         .interstitial = {{"LoadChartboostAdd", "LOAD"}, {"ShowChartboostAdd", "SHOW"}},
         .rewarded = {{"ShowChartboostRewardedVedio", "WATCH"}},
         .status = "StatusChartboost"},
        {.network = "AdColony",
         .banner = {{"LoadAddcolonyBanner", "LOAD"}, {"ShowAddcolonyBanner", "SHOW"}, {"HideAddcolonyBanner", "HIDE"}},
         .interstitial = {{"LoadAddColonyAdd", "LOAD"}, {"ShowAddColonyAdd", "SHOW"}},
         .rewarded = {{"LoadAdcolonyRewardedAd", "LOAD"}, {"ShowAdColonyRewardedAd", "WATCH"}},
         .status = "StatusAdColony"},
    };
    return table;
}

// Columns from the panel's left edge and rows from its top, in reference units.
constexpr float kSlot = 100.f;
// A 100-wide button plus a gap of 8. The columns below follow from it: four banner buttons end at
// 170 + 3 * 108 + 100 = 594, short of 620; two interstitial buttons end at 828, short of 854; two
// rewarded buttons end at 1062, short of 1070. A fifth banner button or a third in the other
// groups would run into the next column.
constexpr float kSlotPitch = 108.f;
// A developer's panel, so rows are tighter than a player's buttons: all six fit above a banner.
constexpr float kRowHeight = 72.f;
constexpr float kRowPitch = 78.f;
constexpr float kHeadingHeight = 32.f;
// The headings start at -6 and are 32 high, so they end at -38 and leave 6 units before the first
// row.
constexpr float kFirstRow = -44.f;
constexpr float kNetworkColumn = 20.f;
constexpr float kBannerColumn = 170.f;
constexpr float kInterstitialColumn = 620.f;
constexpr float kRewardedColumn = 854.f;
constexpr float kStatusColumn = 1070.f;

// Pins to the panel's top left corner, so x grows to the right and a lower row has a more negative
// y.
RectLayout cell(float x, float y, float width = kSlot, float height = kRowHeight) {
    return RectLayout::pinned({0.f, 1.f}, {width, height}, {x, y});
}

// Places the buttons of one group from left to right. x is a copy, so stepping it does not move
// the caller's column. Each operation is passed twice, as the object's name and as the method to
// call on the one target the group shares.
void buttonGroup(rw::GameObject* panel, float x, float y, const std::vector<PanelButton>& group, rw::Behaviour* target,
                 float fontSize = 20.f) {
    for (const PanelButton& b : group) {
        button(panel, b.operation, b.caption, cell(x, y), target, b.operation, ButtonStyle::Secondary, fontSize);
        x += kSlotPitch;
    }
}

// The rewarded buttons call the script of their network on the rewarded-video object.
rw::Behaviour* rewardedScript(rw::GameObject* rewarded, const std::string& network) {
    // The names compared here are the network fields of rows(). AdColony has no test of its own
    // and takes whatever is left over, so a new network needs a branch here or its buttons would
    // call AdColony's script.
    if (network == "Velmo") return rewarded->getComponent<VelmoRewardedAdScript>();
    if (network == "AdMob") return rewarded->getComponent<AdmobRewardedAdScriptLegacy>();
    if (network == "AppLovin") return rewarded->getComponent<AppLovinRewardedAdScript>();
    if (network == "Chartboost") return rewarded->getComponent<ChartboostRewadedAdScript>();
    return rewarded->getComponent<AdColonyRewardedAdScript>();
}

void headings(rw::GameObject* panel) {
    const float y = -6.f;
    // The width covers the group exactly: 4 * 108 - 8 = 424, which is four buttons and the three
    // gaps between them. The interstitial heading does the same for two buttons, with 208.
    label(panel, "BannerHeading", "BANNER", cell(kBannerColumn, y, 4 * kSlotPitch - 8.f, kHeadingHeight), 24.f,
          rw::TextAlign::Centre, colours::kHeading);
    label(panel, "InterstitialHeading", "INTERSTITIAL", cell(kInterstitialColumn, y, 2 * kSlotPitch - 8.f, kHeadingHeight),
          24.f, rw::TextAlign::Centre, colours::kHeading);
    // Wider than its two buttons, as it also spans most of the status column: it runs from 854 to
    // 1254.
    label(panel, "RewardedHeading", "REWARDED VIDEO", cell(kRewardedColumn, y, 400.f, kHeadingHeight), 24.f,
          rw::TextAlign::Centre, colours::kHeading);
}

void allRow(rw::GameObject* panel, InterfaceBannerAdsButtonScript* banners, InterfaceInstersialAdsButtonScript* interstitials) {
    // The sixth row, set 8 units further down than the pitch alone would put it: -44 - 5 * 78 - 8
    // = -442. The 5 is the number of networks in rows() and has to change with it.
    const float y = kFirstRow - 5 * kRowPitch - 8.f;
    buttonGroup(panel, kBannerColumn, y, {{"LoadAllBanners", "LOAD ALL"}, {"ShowAllBanners", "SHOW ALL"}, {"HideAllBanners", "HIDE ALL"}},
                banners, 17.f);
    button(panel, "ShowAllAdds", "SHOW ALL", cell(kInterstitialColumn, y, 2 * kSlotPitch - 8.f), interstitials, "ShowAllAdds",
           ButtonStyle::Primary, 22.f);
    // Built without a target and bound afterwards, because this operation takes an argument, the
    // scene to open. The two menu buttons reach the same scene through different scripts: this one
    // through the banner script, the next through the interstitial script.
    button(panel, "OpenNextSceneNormal", "MENU", cell(kRewardedColumn, y), nullptr, "", ButtonStyle::Quiet, 20.f)
        ->bind(banners, "OpenNextSceneNormal", kMenuScene);
    button(panel, "OpenNextSceneAsync", "MENU, LOADING BAR", cell(kRewardedColumn + kSlotPitch, y, 2 * kSlotPitch), nullptr, "",
           ButtonStyle::Quiet, 20.f)
        ->bind(interstitials, "OpenNextSceneAsync", kMenuScene);
}
} // namespace

void buildAdTestScene(rw::Scene&) {
    buildSoundManager();
    rw::GameObject* canvas = rw::ui::makeCanvas("AdTestCanvas");
    rw::ui::makePanel(canvas, "Backdrop", RectLayout::fill(), glm::vec4(0.08f, 0.08f, 0.10f, 1.f));
    // False gives each network its own button and label. The object has to exist before the top
    // bar and the rows are built, since both look up its scripts to bind their buttons.
    rw::GameObject* rewarded = adscenes::rewardedVideoObject(false, kCoinLabel);
    adscenes::topBar(canvas, rewarded, kCoinLabel);
    // Under the rows: the middle of the top bar is where the banners under test appear.
    heading(canvas, "Title", "AD TEST PANEL", RectLayout::pinned({1.f, 0.f}, {400.f, 60.f}, {-20.f, 10.f}), 30.f);

    rw::GameObject* panel = screen(canvas, "AdTestPanel", "", true);
    // Both scripts sit on the panel and serve all the rows: each network's buttons differ in the
    // operation they name, not in their target. The rewarded group is the exception and gets a
    // script per network.
    auto* banners = panel->addComponent<InterfaceBannerAdsButtonScript>();
    auto* interstitials = panel->addComponent<InterfaceInstersialAdsButtonScript>();
    headings(panel);
    float y = kFirstRow;
    for (const NetworkRow& row : rows()) {
        label(panel, std::string(row.network) + "Name", row.network, cell(kNetworkColumn, y, 140.f), 26.f, rw::TextAlign::Left);
        buttonGroup(panel, kBannerColumn, y, row.banner, banners);
        buttonGroup(panel, kInterstitialColumn, y, row.interstitial, interstitials);
        buttonGroup(panel, kRewardedColumn, y, row.rewarded, rewardedScript(rewarded, row.network));
        // The label starts empty and no script is handed a pointer to it here, so its name is the
        // one link to the script that reports through it.
        label(panel, row.status, "", cell(kStatusColumn, y, 190.f), 22.f, rw::TextAlign::Left, colours::kMuted);
        y -= kRowPitch;
    }
    allRow(panel, banners, interstitials);
}

} // namespace content
