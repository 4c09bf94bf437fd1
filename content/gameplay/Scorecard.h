#pragma once
// The scorecard of the game-end panel: its four count-up lines, the new-best sticker and the
// panel's buttons, driven by a GameEnd behaviour on the panel. It fills the panel's "Scorecard"
// area and takes its "ButtonGroup" when the panel has them, and makes its own otherwise.
namespace rw {
class GameObject;
}

namespace content {

void buildScorecard(rw::GameObject* gameEndPanel);

} // namespace content
