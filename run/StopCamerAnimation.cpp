#include "run/StopCamerAnimation.h"

// Kept as hooks so a scene can rely on the component being there; they do nothing by design.
void StopCamerAnimation::onEnable() {}
void StopCamerAnimation::onDisable() {}
