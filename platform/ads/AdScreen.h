#pragma once
// What the simulated SDKs put on screen, as a real SDK's own activity and views would: the
// full-screen advert with the network's name, a countdown and its close (or skip) control, and the
// banner strips. They are interface objects of their own, kept across scene loads and drawn above
// every game canvas; headless runs build the same objects and simply do not draw them.
#include "platform/core/Ref.h"

#include <cstdint>

namespace rw {

class AdService;
class GameObject;
class Text;

// Screen space the banners take at the top and bottom edges, in canvas reference units.
struct BannerInsets {
    float top = 0.f;
    float bottom = 0.f;
};

class AdScreen {
public:
    // A banner's density-independent point in canvas reference units: a 1280 × 720 reference
    // screen is a phone held sideways, about 640 × 360 points.
    static constexpr float kReferenceUnitsPerPoint = 2.f;
    // Above every game canvas.
    static constexpr int kBannerSortingOrder = 30000;
    static constexpr int kFullScreenSortingOrder = 30001;

    // The whole seconds a countdown shows; a sliver of rounding does not show as one more second.
    static int countdownSeconds(double remaining);

    // Brings the objects in line with the service; rebuilt only when what is on screen changed,
    // the countdown every frame an advert is up.
    void sync(const AdService& service);
    static BannerInsets insets(const AdService& service);

private:
    void buildFullScreen(const AdService& service);
    void buildBanners(const AdService& service);
    void updateCountdown(const AdService& service);

    Ref<GameObject> fullScreen_;
    Ref<GameObject> banners_;
    Ref<Text> countdown_;
    Ref<Text> closeLabel_;
    std::uint64_t version_ = ~std::uint64_t(0);
    bool builtFullScreen_ = false;
    bool builtBanners_ = false;
};

} // namespace rw
