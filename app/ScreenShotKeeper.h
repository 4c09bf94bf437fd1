#pragma once
// The screenshot keys (G to L) work in every scene: one takeScreenShot, on an object named
// "ScreenShot" kept across scene loads, made once per launch before the first scene loads.
namespace app {

inline constexpr const char* kScreenShotObject = "ScreenShot";

// Makes the object unless the kept scene already holds it.
void keepScreenShotTool();

} // namespace app
