#pragma once
// The leaderboard hook of the run's HUD. There is no game-services leaderboard on this build, so
// adding a score does nothing; showing the board opens the local one of the longest runs instead,
// over the panel it was asked from, until its close button (or the back key) shuts it.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <vector>

class GPGDemo : public rw::Behaviour {
public:
    RW_COMPONENT(GPGDemo)

    rw::Ref<rw::GameObject> boardPanel;  // the local board, hidden until asked for
    rw::Ref<rw::GameObject> returnPanel; // the panel it opens from, shown again on close
    std::vector<rw::Ref<rw::Text>> rows; // one per place, longest run first

    void OnAddScoreToLeaderBorad(long score);
    void OnShowLeaderBoard();
    void OnCloseLeaderBoard();
    bool showing() const;
    const rw::CallTable& calls() const override;

private:
    void fillRows();

    bool reportedNoBoard_ = false;
};
