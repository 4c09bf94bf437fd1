#pragma once
// Shows "V" and the version on its own label.
#include "platform/core/Behaviour.h"

#include <string>

class VersionShowScript : public rw::Behaviour {
public:
    RW_COMPONENT(VersionShowScript)

    std::string version;

    void start() override;
};
