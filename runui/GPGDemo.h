#pragma once
// The leaderboard hook of the run's HUD. There is no game-services leaderboard on this build, so
// both operations do nothing; a real one would be connected here.
#include "platform/core/Behaviour.h"

class GPGDemo : public rw::Behaviour {
public:
    RW_COMPONENT(GPGDemo)

    void OnAddScoreToLeaderBorad(long score);
    void OnShowLeaderBoard();
    const rw::CallTable& calls() const override;
};
