#pragma once
// Tells the player, in plain words, when progress cannot be saved (a full disk, a read-only or
// locked file) and that it is kept until the game can save again; gone as soon as saving works.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>

namespace rw {
class Text;
}

class SaveWarning : public rw::Behaviour {
public:
    RW_COMPONENT(SaveWarning)

    rw::Ref<rw::GameObject> banner;
    rw::Ref<rw::Text> label;

    void update() override;

private:
    std::string shown_;
};
