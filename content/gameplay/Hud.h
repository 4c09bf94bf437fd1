#pragma once
// The run's interface: HUD counters and buttons, the two steering layouts, the pause, settings and
// game-end panels, and the information panel that opens the run. The GamePlay scene recipe calls
// buildRunHud once, with the object the canvas goes under (null for a scene root).
namespace rw {
class GameObject;
}

namespace content {

void buildRunHud(rw::GameObject* parent);

} // namespace content
