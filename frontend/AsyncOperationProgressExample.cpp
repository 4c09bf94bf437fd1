#include "frontend/AsyncOperationProgressExample.h"

#include "frontend/FloatText.h"
#include "platform/log/Log.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

#include <memory>

namespace {

constexpr float kHeldProgress = 0.9f; // where a load with held activation stops
constexpr float kBarLead = 0.1f;      // the bar runs this far ahead, so it is full at the hold
constexpr const char* kReadyCaption = "Click Play Now Button To Continue";

rw::Behaviour* behaviourNamed(rw::GameObject& object, const char* className) {
    for (const auto& c : object.components()) {
        auto* b = dynamic_cast<rw::Behaviour*>(c.get());
        if (b && std::string(className) == b->className()) return b;
    }
    return nullptr;
}

// The interstitial mediation opened this screen on its own loading-bar panel; once the player goes
// on, that panel is put away again. This is the one place the hide happens: the ad object and its
// interstitial behaviour are reached by name only, and without either nothing is done.
void hideInterstitialLoadingBar() {
    rw::GameObject* adObject = rw::GameObject::find("AdCallScriptPrefab");
    if (!adObject) return;
    rw::Behaviour* interstitial = behaviourNamed(*adObject, "AdCallScriptsInterstitialAll");
    if (!interstitial) return;
    interstitial->callByName("HideLoadingBarPanel");
}

} // namespace

const rw::CallTable& AsyncOperationProgressExample::calls() const {
    static const rw::CallTable table = rw::CallTable()
                                           .on("LoadButton", &AsyncOperationProgressExample::LoadButton)
                                           .on("LoadScene", &AsyncOperationProgressExample::LoadScene)
                                           .on("PlayNow", &AsyncOperationProgressExample::PlayNow);
    return table;
}

void AsyncOperationProgressExample::LoadButton(std::string SceneName) { startRoutine(loadWithProgress(SceneName)); }

void AsyncOperationProgressExample::LoadScene(std::string SceneName) { startRoutine(loadWithProgress(SceneName)); }

void AsyncOperationProgressExample::PlayNow() { isPlayClick = true; }

rw::Routine AsyncOperationProgressExample::loadWithProgress(std::string sceneName) {
    co_await rw::NextFrame{};
    const std::shared_ptr<rw::AsyncLoad> load = rw::SceneManager::loadSceneAsync(sceneName);
    if (!load) co_return; // not in the build list; the scene manager has said so
    load->allowSceneActivation = false;
    rw::Log::info("Pro :" + defaultFloatText(load->progress()));
    while (!load->isDone()) {
        const float progress = load->progress();
        if (rw::Text* t = m_Text.get()) t->setText("Loading progress: " + defaultFloatText(progress * 100.f) + "%");
        if (rw::Scrollbar* bar = scroller.get()) bar->setSize(progress + kBarLead);
        if (progress >= kHeldProgress) {
            if (rw::Text* t = m_Text.get()) t->setText(kReadyCaption);
            if (rw::GameObject* g = PlayNowBtn.get()) g->setActive(true);
            if (isPlayClick) {
                load->allowSceneActivation = true;
                hideInterstitialLoadingBar();
            }
        }
        co_await rw::NextFrame{};
    }
}
