#pragma once
// The Velmo ads SDK as the game calls it: one initialisation with a game id and a test-mode flag,
// then placements the SDK loads (and reloads) by itself; the game only asks whether a placement is
// ready and shows it. Banners are one strip per app, positioned before it is shown.
#include "platform/ads/AdSignal.h"

#include <string>

namespace rw {

enum class VelmoShowResult { Failed, Skipped, Finished };
enum class VelmoBannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

class VelmoSdk {
public:
    // The placement that isReady() and show() without an argument mean.
    static constexpr const char* kDefaultPlacement = "video";

    virtual ~VelmoSdk() = default;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool testMode() const = 0;

    virtual bool isReady() const = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual void show() = 0;
    virtual void show(const std::string& placementId) = 0;

    virtual void bannerSetPosition(VelmoBannerPosition position) = 0;
    virtual void bannerShow(const std::string& placementId) = 0;
    // Hidden, not destroyed: a later bannerShow brings it back.
    virtual void bannerHide() = 0;

    // The listener notifications: a placement became ready, the SDK reports an error (message), a
    // placement started showing, a placement finished with its result (any Velmo advert, whatever
    // its placement).
    AdSignal<const std::string&> onReady;
    AdSignal<const std::string&> onError;
    AdSignal<const std::string&> onStart;
    AdSignal<const std::string&, VelmoShowResult> onFinish;
};

} // namespace rw
