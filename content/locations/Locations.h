#pragma once
// The ten locations of the run, in "location" order (0 desert … 9 townDay). Each is one scenery root
// named after its button: while it is active it brings its own fog, ground and light, the opening
// stretch of road is lined with its props, and its spawners keep cloning more ahead of the vehicle.
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/RenderSettings.h"

#include <vector>

namespace rw {
class GameObject;
}

namespace content::locations {

inline constexpr int kLocationCount = 10;

// One scenery root, built inactive; showing it is the scene's choice.
rw::GameObject* buildLocation(int index, rw::GameObject* parent = nullptr);
// All ten under one "Locations" object, in order (the scene handler's AllScens). When showStored,
// the stored location's root is shown; the others stay hidden.
std::vector<rw::Ref<rw::GameObject>> buildLocations(bool showStored = true);

rw::SkyMaterial locationSky(int index);
// One sky per location, in order (the scene handler's skys).
std::vector<rw::SkyMaterial> locationSkies();
// What one side's spawner of a location clones; the list ends with a repeat of its first entry,
// since the spawner never picks the last one.
std::vector<rw::Template> locationProps(int index, bool leftSide, bool far);

} // namespace content::locations
