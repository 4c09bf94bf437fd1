#pragma once
// The consent screen. When the menu scene loads it shows the consent panel until the player has
// accepted it, else the main menu; accepting stores the consent and lets banners show, reopening
// hides them again without withdrawing the consent.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class PrivacyCanvas : public rw::Behaviour {
public:
    RW_COMPONENT(PrivacyCanvas)

    rw::Ref<rw::GameObject> privacyCanvas;
    rw::Ref<rw::GameObject> menuCanvas;

    // The consent check: as the scene loads, before any of its behaviours starts.
    void awake() override;
    const rw::CallTable& calls() const override;

    void privacyDoneBtn();
    void privacyOpenBtn();
    void OpenRewardedScene();

    // Consent counts only as the exact text "true"; "True", "1" or an absent key do not.
    static bool consentGiven();

private:
    void showConsentPanel(bool on);
};
