#pragma once
// What surrounds a scene: the sky, the fog, the ambient light and an endless ground plane. A scene
// recipe sets them, and a RenderEnvironment on an object applies its own while it is enabled, so
// switching on a location's scenery root brings that location's fog and ground with it.
#include "platform/core/ClassField.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <glm/glm.hpp>

#include <string>

namespace rw {

// A gradient sky: straight up, at the horizon, and below it; with a sun or moon disc and, at night,
// stars.
struct SkyMaterial {
    std::string name = "Default-Skybox";
    glm::vec3 top{0.25f, 0.45f, 0.78f};
    glm::vec3 horizon{0.70f, 0.80f, 0.90f};
    glm::vec3 bottom{0.35f, 0.33f, 0.30f};
    glm::vec3 sunDirection{0.3f, 0.5f, 0.8f}; // toward the sun
    glm::vec3 sunColour{1.f, 0.95f, 0.8f};
    float sunSize = 0.03f;  // angular radius in radians; 0 for none
    float stars = 0.f;      // 0..1
    float clouds = 0.f;     // 0..1 cover of the soft cloud band
    glm::vec3 cloudColour{1.f};
};

struct FogSettings {
    bool enabled = true;
    glm::vec3 colour{0.70f, 0.80f, 0.90f};
    float start = 60.f; // world units from the camera
    float end = 320.f;
};

// A flat ground under everything, endless in x and z, textured in world space so it never shows a
// seam as the camera travels.
struct GroundSettings {
    bool enabled = false;
    float height = -0.02f;
    Material material;
    float tileSize = 8.f; // world units one texture repeat covers
};

// A sun given by the environment rather than by a Light in the scene: a location's day or night
// light travels with its scenery.
struct SunSettings {
    bool enabled = false;
    glm::vec3 direction{0.f, -1.f, 0.f}; // the way the light travels
    glm::vec3 colour{1.f};               // times its intensity
};

class RenderSettings {
public:
    static SkyMaterial& skybox() { return sky_.value; }
    static void setSkybox(const SkyMaterial& sky) { sky_ = sky; }
    // Whether cameras clear to the sky (true) or to their background colour.
    static bool skyEnabled() { return skyEnabled_.value; }
    static void setSkyEnabled(bool on) { skyEnabled_ = on; }
    static FogSettings& fog() { return fog_.value; }
    static glm::vec3& ambientLight() { return ambient_.value; }
    static GroundSettings& ground() { return ground_.value; }
    // When enabled, used instead of the strongest directional Light.
    static SunSettings& sun() { return sun_.value; }
    // Back to the defaults: a scene recipe that draws in 3D starts from here.
    static void reset();

private:
    static inline ClassField<SkyMaterial> sky_{};
    static inline ClassField<bool> skyEnabled_{true};
    static inline ClassField<FogSettings> fog_{};
    static inline ClassField<glm::vec3> ambient_{glm::vec3(0.35f, 0.37f, 0.42f)};
    static inline ClassField<GroundSettings> ground_{};
    static inline ClassField<SunSettings> sun_{};
};

// Applies its values to RenderSettings whenever it is enabled (the last one enabled wins).
class RenderEnvironment : public Component {
public:
    RW_COMPONENT(RenderEnvironment)

    bool setsSky = false;
    SkyMaterial sky;
    FogSettings fog;
    glm::vec3 ambientLight{0.35f, 0.37f, 0.42f};
    GroundSettings ground;
    SunSettings sun;

    void apply() const;
    void onEnable() override { apply(); }
};

} // namespace rw
