#pragma once
// Draws meshes into a texture on the CPU: pictures of models for the interface, made the same way
// headless, in tests and in a window, and the same bytes on every machine. It lights and fogs a
// surface as the window's renderer does (per-vertex light, per-pixel fog), with one sun and ambient.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace rw {

class GameObject;

// One mesh to draw, placed in the world.
struct RasterDrawable {
    MeshRef mesh;
    glm::mat4 world{1.f};
    // One per sub-mesh; a sub-mesh past the end uses the last one (as a MeshRenderer's).
    std::vector<Material> materials{Material{}};
    int sortingOrder = 0; // transparent ones draw in ascending order, then far to near
    // Above 0: texture coordinates come from world x and z over this many units (an endless ground).
    float worldUv = 0.f;
    // An endless ground under everything: drawn after the other solid things, where they left it showing.
    bool drawnLast = false;
};

struct RasterCamera {
    glm::vec3 eye{0.f, 2.f, -6.f};
    glm::vec3 target{0.f};
    glm::vec3 up{0.f, 1.f, 0.f};
    float fieldOfView = 40.f; // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000.f;
};

struct RasterLight {
    glm::vec3 direction{-0.4f, -0.8f, 0.45f}; // the way the light travels
    glm::vec3 colour{1.f};
    glm::vec3 ambient{0.35f, 0.37f, 0.42f};
};

struct RasterBackground {
    enum class Kind {
        Transparent, // alpha 0 wherever nothing is drawn
        Gradient,    // from `top` on the top row to `bottom` on the bottom row (alpha included)
        Sky,         // the sky material, seen along each pixel's ray as the window draws it
    };
    Kind kind = Kind::Gradient;
    glm::vec4 top{0.3f, 0.3f, 0.34f, 1.f};
    glm::vec4 bottom{0.12f, 0.12f, 0.14f, 1.f};
    SkyMaterial sky;
};

struct RasterSettings {
    int width = 256;
    int height = 160;
    bool supersample = true; // 2×2 samples per pixel, for smooth edges
    RasterCamera camera;
    RasterLight light;
    RasterBackground background;
    FogSettings fog{false};
};

class SoftwareRaster {
public:
    // The picture, rows bottom-up as Texture keeps them. Each side is kept within 1 .. 4096.
    TextureRef draw(const std::vector<RasterDrawable>& drawables, const RasterSettings& settings);

private:
    struct Sample {
        glm::vec4 colour;
        float depth; // 1 / view distance; 0 where nothing is drawn
    };
    struct Vertex {
        glm::vec4 clip;
        glm::vec4 colour;
        glm::vec2 uv;
    };
    struct Frame;
    struct Triangle;

    static Frame frameFor(const RasterSettings& settings);
    void clear(const Frame& f);
    void drawOne(const RasterDrawable& d, const Frame& f, bool blended);
    void shadeVertices(const RasterDrawable& d, const Material& m, const Frame& f);
    void drawTriangle(const Vertex* v, const Material& m, const Frame& f);
    void fillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Material& m, const Frame& f);
    template <int N>
    void fillPixels(const Triangle& t, const Material& m, const Frame& f);
    static bool setUp(const Vertex& a, const Vertex& b, const Vertex& c, const Frame& f, Triangle& t);
    glm::vec4 shade(const Triangle& t, float x, float y, const Material& m, const Frame& f) const;
    static void blend(Sample& s, const glm::vec4& colour, BlendMode mode);
    void fillSky(const Frame& f);
    static glm::vec3 skyAlong(glm::vec3 direction, const Frame& f);
    static glm::vec3 skyDetail(glm::vec3 direction, const Frame& f);
    TextureRef resolve(const Frame& f) const;

    std::vector<Sample> samples_;
    std::vector<Vertex> shaded_;
    std::vector<glm::vec3> worldPositions_;
    std::vector<glm::vec3> skyGrid_;
};

// Everything a subtree would draw, wherever its objects' active flags stand: each mesh renderer
// under root (root's own included) with its world matrix and materials. The world is only read.
std::vector<RasterDrawable> gatherDrawables(const GameObject& root);

// The world box around every drawable; empty for an empty list.
Bounds boundsOf(const std::vector<RasterDrawable>& drawables);

} // namespace rw
