/*
 * Restores the shared surroundings to their defaults, or overwrites them with a component's
 * copies; the sky is replaced only when setsSky is on.
 */
#include "platform/render/RenderSettings.h"

namespace rw {

void RenderSettings::reset() {
    sky_ = SkyMaterial{};
    skyEnabled_ = true;
    fog_ = FogSettings{};
    ambient_ = glm::vec3(0.35f, 0.37f, 0.42f);
    ground_ = GroundSettings{};
    sun_ = SunSettings{};
}

void RenderEnvironment::apply() const {
    if (setsSky) RenderSettings::setSkybox(sky);
    RenderSettings::fog() = fog;
    RenderSettings::ambientLight() = ambientLight;
    RenderSettings::ground() = ground;
    RenderSettings::sun() = sun;
}

} // namespace rw
