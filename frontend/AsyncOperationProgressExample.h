#pragma once
// A loading screen with a progress bar that stops at 90 % and waits for the player's "Play Now".
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

namespace rw {
class Button;
class Scrollbar;
class Text;
}

class AsyncOperationProgressExample : public rw::Behaviour {
public:
    RW_COMPONENT(AsyncOperationProgressExample)

    rw::Ref<rw::Text> m_Text;
    rw::Ref<rw::Button> m_Button;
    bool isPlayClick = false;
    rw::Ref<rw::GameObject> PlayNowBtn;
    rw::Ref<rw::Scrollbar> scroller;

    const rw::CallTable& calls() const override;

    void LoadButton(std::string SceneName);
    void LoadScene(std::string SceneName);
    void PlayNow();

private:
    rw::Routine loadWithProgress(std::string sceneName);
};
