#pragma once
// Sits on scene objects and does nothing.
#include "platform/core/Behaviour.h"

class MyEnableScript : public rw::Behaviour {
public:
    RW_COMPONENT(MyEnableScript)
};
