#pragma once
// The touch splash: the menu scene is built behind it from the first frame, and is let in by a touch
// or after 4 s, whichever comes first. The back key held quits.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>

namespace rw {
class AsyncLoad;
}

class SpalshScreen : public rw::Behaviour {
public:
    RW_COMPONENT(SpalshScreen)

    rw::Ref<rw::GameObject> logo;

    void start() override;
    void update() override;
    const rw::CallTable& calls() const override;

    void loadMenuLevel();

private:
    // Starts the held menu load unless one is already under way; every request shares it.
    void beginMenuLoad();

    std::shared_ptr<rw::AsyncLoad> menuLoad_;
    bool menuLoadAsked_ = false;
    int framesShown_ = 0;
};
