#pragma once
// The run's weather, as the menu stored it in "WeatherIndex": blowing sand, rain, snow or fog around
// the run camera, from the first frame of the run. Its objects go to the settings panel's effect
// lists (GameSettings), whose "Weather effects" switch turns them off and on. A stored value that
// names no weather shows clear weather and says so once in the log.
namespace rw {
class GameObject;
class Scene;
} // namespace rw

namespace content {

// After the HUD is built: the settings panel must be in the scene to take the effects.
void placeWeather(rw::Scene& scene, rw::GameObject& cameraRig);

} // namespace content
