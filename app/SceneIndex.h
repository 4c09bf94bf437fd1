#pragma once
// Which scene `--scene` and a script's `load` ask for.
#include <string>

namespace app {

// The build index of the scene named by a build index in decimal digits, or by its name; -1 when
// the build list holds no such scene. An index never wraps into the list: 4294967300 is no scene.
int sceneIndexFor(const std::string& nameOrIndex);

} // namespace app
