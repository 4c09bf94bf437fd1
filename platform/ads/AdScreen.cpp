/*
 * Turns the service's current state into two canvases, one for the full-screen advert and one for
 * the banners. sync runs once a frame after the service has moved its clock, and tears both down
 * and builds them again only when the screen version has changed; the countdown and close label
 * are updated in place. Taps go back through AdSdks::simulation(), so nothing here changes an
 * advert directly: the result shows up as a new version at the next sync.
 */
#include "platform/ads/AdScreen.h"

#include "platform/ads/AdSdks.h"
#include "platform/ads/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rw {

namespace {

const glm::vec4 kCurtain(0.05f, 0.05f, 0.08f, 1.f);
const glm::vec4 kBannerColour(0.96f, 0.96f, 0.90f, 1.f);
const glm::vec4 kBannerText(0.10f, 0.10f, 0.12f, 1.f);
const glm::vec4 kCloseColour(0.25f, 0.25f, 0.30f, 0.95f);
const glm::vec4 kLight(1.f);
const glm::vec2 kCloseSize(200.f, 84.f);

std::string formatName(AdFormat f) {
    switch (f) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Banner: return "Banner";
    case AdFormat::Rewarded: return "Rewarded video";
    }
    return {};
}

// Fractions of the canvas, measured from its bottom left corner: top left gives {0, 1}, and
// whatever is neither side nor edge falls in the middle at 0.5.
glm::vec2 anchorOf(BannerPlacement p) {
    const float x = p.align == BannerAlign::Left ? 0.f : p.align == BannerAlign::Right ? 1.f : 0.5f;
    const float y = p.edge == BannerEdge::Bottom ? 0.f : p.edge == BannerEdge::Top ? 1.f : 0.5f;
    return {x, y};
}

// Sizes arrive in points and are doubled: a 320 by 50 banner takes 640 by 100 canvas units.
RectLayout bannerLayout(const BannerOnScreen& b) {
    const float height = static_cast<float>(b.size.height) * AdScreen::kReferenceUnitsPerPoint;
    const glm::vec2 anchor = anchorOf(b.placement);
    if (b.size.width == 0) {
        // A smart banner spans the whole width at its edge.
        RectLayout l;
        l.anchorMin = {0.f, anchor.y};
        l.anchorMax = {1.f, anchor.y};
        // The pivot sits on the same edge as the anchors, so the strip grows inwards and stays on
        // screen.
        l.pivot = {0.5f, anchor.y};
        // Width comes from the stretched anchors; a delta of 0 adds nothing to it.
        l.sizeDelta = {0.f, height};
        return l;
    }
    return RectLayout::pinned(anchor, {static_cast<float>(b.size.width) * AdScreen::kReferenceUnitsPerPoint, height});
}

GameObject* keptCanvas(const std::string& name, int sortingOrder) {
    GameObject* canvas = ui::makeCanvas(name, sortingOrder);
    dontDestroyOnLoad(canvas);
    return canvas;
}

// Destroys at once, so the old canvas is gone before one of the same name is built. An object that
// has already gone is only forgotten.
void drop(Ref<GameObject>& object) {
    if (GameObject* g = object.get()) World::get().destroyImmediate(*g);
    object.reset();
}

} // namespace

void AdScreen::sync(const AdService& service) {
    // Objects built and gone since were taken by a fresh launch of the world, which the version
    // knows nothing about.
    const bool lost = (builtFullScreen_ && !fullScreen_) || (builtBanners_ && !banners_);
    // version_ starts at the largest value while the service counts from 0, so the first call
    // builds.
    if (service.screenVersion() != version_ || lost) {
        version_ = service.screenVersion();
        buildFullScreen(service);
        buildBanners(service);
        // An empty screen is a valid result. These flags tell it apart from a canvas that was
        // built and then lost, which would otherwise go unnoticed or force a rebuild every frame.
        builtFullScreen_ = bool(fullScreen_);
        builtBanners_ = bool(banners_);
    }
    // Passing time does not change the version, so the countdown needs its own update.
    if (fullScreen_) updateCountdown(service);
}

// Everything hangs below the one canvas, so dropping that removes the labels and buttons too.
void AdScreen::buildFullScreen(const AdService& service) {
    drop(fullScreen_);
    const std::optional<FullScreenAd> ad = service.fullScreenAd();
    if (!ad) return;
    GameObject* canvas = keptCanvas("AdSdkFullScreen", kFullScreenSortingOrder);
    fullScreen_ = canvas;
    // The curtain takes every pointer, so nothing of the game underneath can be pressed; a tap on it
    // is a click on the advert.
    Button* curtainButton = ui::makeButton(canvas, "AdSdkCurtain", "", RectLayout::fill());
    curtainButton->onClick([] { AdSdks::simulation().clickFullScreen(); });
    GameObject* curtain = &curtainButton->gameObject();
    if (auto* img = curtain->getComponent<Image>()) img->colour = kCurtain;
    Text* name = ui::makeText(curtain, "AdSdkNetwork", std::string(adNetworkName(ad->network)),
                              RectLayout::centred({900.f, 140.f}, {0.f, 90.f}), 110.f);
    name->bold = true;
    name->colour = kLight;
    // Labels let the pointer through to the curtain, so a tap on the text still counts as a click.
    name->raycastTarget = false;
    Text* kind = ui::makeText(curtain, "AdSdkFormat", formatName(ad->format) + " - test advert, nothing was downloaded",
                              RectLayout::centred({1100.f, 60.f}, {0.f, -10.f}), 36.f);
    kind->colour = kLight;
    kind->raycastTarget = false;
    Text* count = ui::makeText(curtain, "AdSdkCountdown", "", RectLayout::centred({400.f, 90.f}, {0.f, -110.f}), 64.f);
    count->colour = kLight;
    count->raycastTarget = false;
    countdown_ = count;
    Button* close = ui::makeButton(curtain, "AdSdkClose", "CLOSE", RectLayout::pinned({1.f, 1.f}, kCloseSize, {-24.f, -24.f}));
    if (auto* img = close->gameObject().getComponent<Image>()) {
        img->colour = kCloseColour;
        img->cornerRadius = 16.f;
    }
    if (!close->gameObject().children().empty()) {
        if (auto* t = close->gameObject().children().front()->getComponent<Text>()) {
            t->colour = kLight;
            t->bold = true;
            closeLabel_ = t;
        }
    }
    close->onClick([] {
        // Before a rewarded video's end the control is its skip.
        SimulatedAds& sim = AdSdks::simulation();
        // Close is refused while a rewarded video has time left, and then Skip ends it as skipped.
        // Once the time is up Close succeeds and reports it finished, so the order of the two
        // decides the reward.
        if (!sim.act(AdAction::Close)) sim.act(AdAction::Skip);
    });
}

void AdScreen::buildBanners(const AdService& service) {
    drop(banners_);
    const std::vector<BannerOnScreen> shown = service.banners();
    if (shown.empty()) return;
    GameObject* canvas = keptCanvas("AdSdkBanners", kBannerSortingOrder);
    banners_ = canvas;
    for (const BannerOnScreen& b : shown) {
        const std::string name(adNetworkName(b.network));
        Button* strip = ui::makeButton(canvas, "AdSdkBanner" + name, "", bannerLayout(b));
        if (auto* img = strip->gameObject().getComponent<Image>()) img->colour = kBannerColour;
        // The id is copied, because b belongs to a list that is gone by the time of a tap.
        strip->onClick([advert = b.advert] { AdSdks::simulation().click(advert); });
        Text* t = ui::makeText(&strip->gameObject(), "AdSdkBannerText", name + " test banner", RectLayout::fill(), 34.f);
        t->colour = kBannerText;
        t->bold = true;
        t->raycastTarget = false;
    }
}

void AdScreen::updateCountdown(const AdService& service) {
    const std::optional<FullScreenAd> ad = service.fullScreenAd();
    if (!ad) return;
    if (Text* t = countdown_.get()) {
        const int seconds = countdownSeconds(ad->remaining);
        t->setText(seconds > 0 ? std::to_string(seconds) : "");
    }
    if (Text* t = closeLabel_.get()) t->setText(ad->canClose ? "CLOSE" : "SKIP");
}

// Rounds up, so 4.2 shows 5. Taking off a millionth first keeps 3.0000001 at 3 instead of 4, and
// the lower bound keeps negative time at 0.
int AdScreen::countdownSeconds(double remaining) {
    return std::max(0, static_cast<int>(std::ceil(remaining - 1e-6)));
}

// Banners at one edge share an anchor and overlap, so the tallest counts and not the sum: 50 and
// 90 points at the top reserve 180 units. One at neither edge reserves nothing.
BannerInsets AdScreen::insets(const AdService& service) {
    BannerInsets in;
    for (const BannerOnScreen& b : service.banners()) {
        const float h = static_cast<float>(b.size.height) * kReferenceUnitsPerPoint;
        if (b.placement.edge == BannerEdge::Top) in.top = std::max(in.top, h);
        if (b.placement.edge == BannerEdge::Bottom) in.bottom = std::max(in.bottom, h);
    }
    return in;
}

} // namespace rw
