/*
 * Switches between consent panel and menu and keeps the banners in step: they are asked to show
 * when the menu is up and to hide when the panel is. The stored consent decides the state on
 * awake, and the buttons change it afterwards.
 */
#include "ads/PrivacyCanvas.h"

#include "ads/AdCallGuard.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "state/Keys.h"

namespace {
constexpr int kRewardedSceneIndex = 2;

// The behaviour and its operation are given as text, so renaming either there must be matched
// here.
void showAllBanners() { callAdOperation("AdCallScriptBannerAll", "ShowAllBannerAds"); }
void hideAllBanners() { callAdOperation("AdCallScriptBannerAll", "HideAllBannerAds"); }
} // namespace

bool PrivacyCanvas::consentGiven() { return rw::Settings::getString(Keys::Privacy, "") == Keys::PrivacyAccepted; }

void PrivacyCanvas::awake() {
    if (consentGiven()) {
        showConsentPanel(false);
        showAllBanners();
    } else {
        showConsentPanel(true);
        hideAllBanners();
    }
}

const rw::CallTable& PrivacyCanvas::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("privacyDoneBtn", &PrivacyCanvas::privacyDoneBtn)
                                           .on("privacyOpenBtn", &PrivacyCanvas::privacyOpenBtn)
                                           .on("OpenRewardedScene", &PrivacyCanvas::OpenRewardedScene);
    return table;
}

void PrivacyCanvas::privacyDoneBtn() {
    // The store commits at the end of this frame by itself; consent needs no flush of its own.
    rw::Settings::setString(Keys::Privacy, Keys::PrivacyAccepted);
    showConsentPanel(false);
    showAllBanners();
}

// Only the display changes, so loading the scene again without pressing done brings back the menu.
void PrivacyCanvas::privacyOpenBtn() {
    showConsentPanel(true);
    hideAllBanners();
}

void PrivacyCanvas::OpenRewardedScene() { rw::SceneManager::loadScene(kRewardedSceneIndex); }

void PrivacyCanvas::showConsentPanel(bool on) {
    // The two are always set to opposite states, and each is tested separately, so an unassigned
    // one does not stop the other.
    if (rw::GameObject* p = privacyCanvas.get()) p->setActive(on);
    if (rw::GameObject* m = menuCanvas.get()) m->setActive(!on);
}
