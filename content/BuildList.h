#pragma once
// The game's scenes in build order.
namespace content {

// Registers every scene of the game with the scene manager.
void installBuildList();

} // namespace content
