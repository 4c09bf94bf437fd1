#pragma once
// Whether the device reports any network: what the ad start-up and every guarded ad call test first.
// Only the platform's own view counts; no server is contacted, so a network without internet access
// counts as connected and the ad requests then fail inside the networks.
#include "platform/core/Behaviour.h"

class CheckInternetConnectionScript : public rw::Behaviour {
public:
    RW_COMPONENT(CheckInternetConnectionScript)

    static bool isInternetConnected();
};
