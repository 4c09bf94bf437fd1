/*
 * Draws a frame through OpenGL: solid things, ground, sky, trails, particles and texts for each
 * camera, then the interface over them. drawAll builds the interface first, because its opaque
 * images mask the scene behind them, then runs drawCamera per camera and drawUi last. The bound
 * program, the last material look and the cull state are remembered between draws, so code that
 * changes them must go through useOther or clear lookValid. GPU copies of meshes and textures are
 * made on first use and freed by sweep once their owners are gone. The GL context must be current
 * throughout, in the destructor too.
 */
#include "platform/render/gl/GlRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shapes.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiBatch.h"
#include "platform/render/gl/Shaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace rw::gl {

namespace {

// GPU copy of one mesh. The weak owner keeps nothing alive: it only tells sweep when the handles
// can be deleted.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    std::weak_ptr<const Mesh> owner;
};

struct GpuTexture {
    GLuint id = 0;
    std::weak_ptr<const Texture> owner;
};

// A linked mesh shader and the places of its uniforms. Uniform values belong to the program, so
// each of the two variants has to be given the camera and light values itself.
struct MeshProgram {
    GLuint id = 0;
    GLint model, viewProjection, normalMatrix, colour, uvScale, uvOffset, worldUv, lit, emission, ambient, sunDirection,
        sunColour, pointCount, pointPosition, pointColour, pointRange, texture, cameraPosition, fogRamp,
        fogColour;
};

struct SkyProgram {
    GLuint id = 0;
    bool failed = false; // built when a sky first needs it; a driver that refuses it is told once
    GLint inverseViewProjection, cameraPosition, top, horizon, bottom, sunDirection, sunColour, sunSize, stars, clouds,
        cloudColour, cloudNoise;
};

// A cube map of something that depends on the view direction alone, baked the first time a sky
// needs it and kept for every location after.
struct SkyMap {
    GLuint texture = 0;
    bool failed = false;
};

struct UiProgram {
    GLuint id = 0;
    GLint matrix, texture;
};

struct SmoothingProgram {
    GLuint id = 0;
    GLint texture, texel;
};

// Texels along a face of the sky's cloud noise: the band's finest octave near the horizon still
// spans a few of them, and the map takes 1.5 MB.
constexpr int kCloudNoiseSize = 512;
// How far the smoothing pass reads around a pixel: one texel, its neighbours; a pixel more is
// kept in hand so that a change of the filter need not move the interface's occluders.
constexpr float kSmoothingReach = 2.f;
// How a material meets the fog: not at all, fading into its colour, or (a glow) into black.
constexpr int kNoFog = 0, kFogToColour = 1, kFogToBlack = 2;
// The sky programs by what they add to the gradient and the sun.
constexpr int kSkyClouds = 1, kSkyStars = 2, kSkyVariants = 4;

// Where a camera's picture goes before the smoothing pass.
struct Target {
    GLuint fbo = 0;
    // A texture in the target that the smoothing pass samples, a renderbuffer in the one for
    // captures; the two need different delete calls, so a target must not change kind.
    GLuint colour = 0; // texture or renderbuffer
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

// One draw call's worth of an indexed mesh. The material is borrowed and must stay put until the
// camera's lists are drawn; first counts indices, not bytes.
struct DrawItem {
    GLuint vao = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.f};
    float distance = 0.f;
    int sortingOrder = 0;
};

// The version line has to be the first thing in a shader, so compile puts this before any prelude.
// OpenGL ES also needs a default float precision in fragment shaders.
std::string shaderHeader() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GLuint compile(GLenum type, const char* body, std::string& error, const char* prelude = "") {
    const std::string src = shaderHeader() + prelude + body;
    const char* text = src.c_str();
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("a shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// `prelude` goes before the fragment shader's body: functions two programs share.
GLuint link(const char* vertex, const char* fragment, std::string& error, const char* prelude = "") {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error, prelude);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it: it goes with the program, so later cleanup need
    // only delete the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("a shader program does not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Writes into the vertex array bound now and ties it to the array buffer bound now, so callers
// bind both first. Uploading new data to the same buffer later keeps the layout valid.
void vertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

// UiVertex with a third coordinate, so that one layout and one vertex shader serve the flat
// interface, the world texts and the occluders' depth.
struct UiVertex3 {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec2 local;
    glm::vec4 shape;
};

void uiLayout() {
    const GLsizei stride = sizeof(UiVertex3);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex3, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex3, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex3, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex3, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex3, shape)));
}

// A white dot whose alpha falls from 1 at the centre to 0 at the inscribed circle. Halfway out, a
// = 0.5 gives 0.25 * (3 - 1) = 0.5; the curve is flat at both ends, so neither the middle nor the
// rim shows a crease.
TextureRef softDot() {
    return Texture::generate(64, 64, [](glm::vec2 uv) {
        const float d = glm::length(uv - glm::vec2(0.5f)) * 2.f;
        const float a = std::clamp(1.f - d, 0.f, 1.f);
        return glm::vec4(1.f, 1.f, 1.f, a * a * (3.f - 2.f * a));
    }, false, true);
}

} // namespace

// The material values last sent to the mesh program.
struct Look {
    glm::vec4 colour;
    glm::vec2 scale, offset;
    glm::vec3 emission;
    float worldUv;
    bool lit;
    int fog;
    GLuint texture;
    bool doubleSided;
    bool operator==(const Look&) const = default;
};

// Everything behind the renderer's public face. GL handles start at 0, which the delete calls
// ignore, so destroy also works after an init that stopped half way.
struct GlRenderer::State {
    std::string description;
    Look lastLook{};
    // False means that the program, the cull state or the bound texture may no longer match
    // lastLook, and the next material is sent in full.
    bool lookValid = false;
    MeshProgram plainMesh, texturedMesh;
    const MeshProgram* boundMesh = nullptr; // null while another program is in use
    SkyProgram skies[kSkyVariants];
    UiProgram uiImage, uiPlain, uiText;
    SmoothingProgram smoothing;
    // The programs a 3D camera needs, built at its first frame: a launch shows the splash (the
    // interface program only) without waiting for them.
    bool worldProgramsReady = false;
    bool worldProgramsFailed = false;
    SkyMap cloudNoise;
    // counting grows during a frame; stats takes it over at the end, so lastFrame reports the last
    // finished one.
    GlRenderer::FrameStats stats, counting;
    bool timingPhases = false;
    std::chrono::steady_clock::time_point phaseStart;
    // For draws whose vertices come from no buffer: a core profile context still wants a vertex
    // array bound.
    GLuint emptyVao = 0;
    GLuint streamVao = 0, streamVbo = 0;
    GLuint uiVao = 0, uiVbo = 0;
    // The occluders are uploaded once a frame and drawn for each camera; a buffer of their own
    // keeps them from being overwritten by the texts drawn in between.
    GLuint occluderVao = 0, occluderVbo = 0;
    GLsizei occluderVertices = 0;
    GLuint white = 0;
    GLuint fontTexture = 0;
    bool fontReady = false;
    // This reference and groundMesh keep sweep from freeing what later frames use again.
    TextureRef particleTexture;
    MeshRef groundMesh;
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    Target scene;   // for the smoothing pass
    Target picture; // for captures
    long frames = 0;

    // Per camera while drawing.
    glm::mat4 viewProjection{1.f};
    glm::mat4 view{1.f};
    glm::vec3 eye{0.f};
    bool cw = false;

    bool init(std::string& error);
    bool initWorldPrograms(std::string& error);
    bool worldPrograms();
    bool linkMesh(MeshProgram& p, const char* defines, std::string& error);
    const MeshProgram& useMesh(const Material& m);
    void useOther(GLuint program);
    const SkyProgram* skyProgram(int variant);
    bool bake(SkyMap& map, const char* fragment, int size, GLint filter);
    void drawElements(GLsizei count, std::uintptr_t firstIndex);
    void drawArrays(GLint first, GLsizei count);
    void destroy();
    GLuint texture(const TextureRef& t);
    const GpuMesh* gpu(const MeshRef& m);
    void sweep();
    void ensureTarget(Target& t, int w, int h, bool sampled);
    void drawAll(const SceneFrame& frame, GLuint targetFbo, int w, int h);
    // One camera's picture: its view, the cleared target, what it draws sorted, then phase by phase.
    struct CameraItems {
        std::vector<DrawItem> opaque, blended;
    };
    void drawCamera(const SceneFrame& frame, const CameraFrame& cam, bool clearColour, int w, int h);
    void lookThrough(const CameraFrame& cam);
    void beginCamera(const SceneFrame& frame, const CameraFrame& cam, bool clearColour, int w, int h);
    static void addItem(const DrawItem& d, CameraItems& items);
    void collectMeshes(const SceneFrame& frame, const CameraFrame& cam, int h, CameraItems& items);
    void collectBatches(const SceneFrame& frame, const CameraFrame& cam, CameraItems& items);
    void frameUniforms(const SceneFrame& frame);
    void meshFrameUniforms(const SceneFrame& frame, const MeshProgram& mesh);
    void fogUniforms(const MeshProgram& mesh, int fogMode);
    void materialUniforms(const Material& m, const glm::mat4& model, float worldUv = 0.f);
    void setBlend(const Material& m);
    void drawItem(const DrawItem& d);
    void drawGround(const CameraFrame& cam);
    void drawSky(const glm::mat4& inverseViewProjection);
    void drawStream(const std::vector<Vertex>& vertices, const Material& m);
    void drawParticles(const SceneFrame& frame, const CameraFrame& cam);
    void drawTrails(const SceneFrame& frame);
    void useUi(const UiProgram& p, const glm::mat4& matrix);
    void drawTexts(const SceneFrame& frame);
    void findOccluders(const UiBatch& batch);
    void drawOccluders(int w, int h);
    void drawUi(const UiBatch& batch, int w, int h);
    void smoothingPass(GLuint targetFbo, int w, int h);
    void startPhases();
    void endPhase(Phase p);
};

// Gives -1 for a name the linked program does not use, and OpenGL ignores values set at -1. A
// variant compiled without a feature therefore needs no checks where its uniforms are set.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

void GlRenderer::State::startPhases() {
    if (!timingPhases) return;
    glFinish();
    phaseStart = std::chrono::steady_clock::now();
}

void GlRenderer::State::endPhase(Phase p) {
    if (!timingPhases) return;
    // Waits for the work issued so far, so that its cost is booked to this phase and not a later
    // one.
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    // Added up, since each camera runs the phases again: 2 ms and 3 ms of solids report as 5.
    counting.phaseMs[static_cast<int>(p)] += std::chrono::duration<double, std::milli>(now - phaseStart).count();
    phaseStart = now;
}

bool GlRenderer::State::linkMesh(MeshProgram& p, const char* defines, std::string& error) {
    p.id = link(shaders::kMeshVertex, shaders::kMeshFragment, error, defines);
    if (!p.id) return false;
    auto u = [&](const char* name) { return uniform(p.id, name); };
    p.model = u("uModel");
    p.viewProjection = u("uViewProjection");
    p.normalMatrix = u("uNormalMatrix");
    p.colour = u("uColour");
    p.uvScale = u("uUvScale");
    p.uvOffset = u("uUvOffset");
    p.worldUv = u("uWorldUv");
    p.lit = u("uLit");
    p.emission = u("uEmission");
    p.ambient = u("uAmbient");
    p.sunDirection = u("uSunDirection");
    p.sunColour = u("uSunColour");
    p.pointCount = u("uPointCount");
    p.pointPosition = u("uPointPosition[0]");
    p.pointColour = u("uPointColour[0]");
    p.pointRange = u("uPointRange[0]");
    p.texture = u("uTexture");
    p.cameraPosition = u("uCameraPosition");
    p.fogRamp = u("uFogRamp");
    p.fogColour = u("uFogColour");
    return true;
}

bool GlRenderer::State::initWorldPrograms(std::string& error) {
    if (!linkMesh(plainMesh, "", error) || !linkMesh(texturedMesh, "#define TEXTURED\n", error)) return false;
    smoothing.id = link(shaders::kFullScreenVertex, shaders::kSmoothingFragment, error);
    if (!smoothing.id) return false;
    smoothing.texture = uniform(smoothing.id, "uTexture");
    smoothing.texel = uniform(smoothing.id, "uTexel");
    return true;
}

// variant is a sum of kSkyClouds and kSkyStars, 0 to 3, and picks one of the four slots. Each is
// built when first asked for; null means the driver refused it and the caller draws no sky.
const SkyProgram* GlRenderer::State::skyProgram(int variant) {
    SkyProgram& p = skies[variant];
    if (p.id) return &p;
    if (p.failed) return nullptr;
    std::string defines, error;
    if (variant & kSkyClouds) defines += "#define CLOUDS\n";
    if (variant & kSkyStars) defines += "#define STARS\n";
    defines += shaders::kSkyNoise; // the stars' hash
    p.id = link(shaders::kSkyVertex, shaders::kSkyFragment, error, defines.c_str());
    if (!p.id) {
        Log::error("the sky is off: " + error);
        p.failed = true;
        return nullptr;
    }
    auto u = [&](const char* name) { return uniform(p.id, name); };
    p.inverseViewProjection = u("uInverseViewProjection");
    p.cameraPosition = u("uCameraPosition");
    p.top = u("uTop");
    p.horizon = u("uHorizon");
    p.bottom = u("uBottom");
    p.sunDirection = u("uSunDirection");
    p.sunColour = u("uSunColour");
    p.sunSize = u("uSunSize");
    p.stars = u("uStars");
    p.clouds = u("uClouds");
    p.cloudColour = u("uCloudColour");
    p.cloudNoise = u("uCloudNoise");
    return &p;
}

// Builds the 3D programs at the first call and remembers the outcome either way, so a refusal
// costs one attempt and one log line.
bool GlRenderer::State::worldPrograms() {
    if (worldProgramsReady) return true;
    if (worldProgramsFailed) return false;
    std::string error;
    if (!initWorldPrograms(error)) {
        // The sources are the renderer's own: a driver that refuses them draws the interface only.
        Log::error("3D drawing is off: " + error);
        worldProgramsFailed = true;
        return false;
    }
    worldProgramsReady = true;
    return true;
}

// Makes what the interface needs and what all frames share; false with error set when an interface
// program cannot be built. The three programs come from the same sources with different defines.
bool GlRenderer::State::init(std::string& error) {
    for (auto [p, defines] : {std::pair{&uiImage, ""}, {&uiPlain, "#define PLAIN\n"}, {&uiText, "#define TEXT\n"}}) {
        p->id = link(shaders::kUiVertex, shaders::kUiFragment, error, defines);
        if (!p->id) return false;
        p->matrix = uniform(p->id, "uMatrix");
        p->texture = uniform(p->id, "uTexture");
    }

    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    vertexLayout();
    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiVbo);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    uiLayout();
    glGenVertexArrays(1, &occluderVao);
    glGenBuffers(1, &occluderVbo);
    glBindVertexArray(occluderVao);
    glBindBuffer(GL_ARRAY_BUFFER, occluderVbo);
    uiLayout();
    glBindVertexArray(0);

    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default filter wants mip levels; without a plain filter a texture that has level 0 alone
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const Font& font = Font::interfaceFont();
    if (font.loaded()) {
        glGenTextures(1, &fontTexture);
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        // Atlas rows are one byte per pixel, and by default each row is expected to start on a
        // multiple of 4: a width of 510 would be read as 512 and shear the picture. Set back to 4
        // after the upload.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.atlasWidth(), font.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font.atlas().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        fontReady = true;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    particleTexture = softDot();
    groundMesh = shapes::plane(glm::vec2(1.f)).build();
    return true;
}

// Deletes the GL objects the state owns. It also runs when init has failed, with some handles
// still 0.
void GlRenderer::State::destroy() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes.clear();
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    textures.clear();
    for (Target* t : {&scene, &picture}) {
        if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
        // The scene's colour is a texture, the capture picture's a renderbuffer, and each has its
        // own delete call.
        if (t == &scene) {
            if (t->colour) glDeleteTextures(1, &t->colour);
        } else if (t->colour) {
            glDeleteRenderbuffers(1, &t->colour);
        }
        if (t->depth) glDeleteRenderbuffers(1, &t->depth);
        *t = Target{};
    }
    for (GLuint p : {plainMesh.id, texturedMesh.id, uiImage.id, uiPlain.id, uiText.id, smoothing.id}) {
        if (p) glDeleteProgram(p);
    }
    for (const SkyProgram& p : skies) {
        if (p.id) glDeleteProgram(p.id);
    }
    if (cloudNoise.texture) glDeleteTextures(1, &cloudNoise.texture);
    GLuint vaos[] = {emptyVao, streamVao, uiVao, occluderVao};
    glDeleteVertexArrays(4, vaos);
    GLuint bufs[] = {streamVbo, uiVbo, occluderVbo};
    glDeleteBuffers(3, bufs);
    if (white) glDeleteTextures(1, &white);
    if (fontTexture) glDeleteTextures(1, &fontTexture);
}

// GL name for a texture, uploaded at its first use; null gives the white pixel. An upload binds
// the new texture on the active unit, so callers bind what they want after this call.
GLuint GlRenderer::State::texture(const TextureRef& t) {
    if (!t) return white;
    auto it = textures.find(t->id());
    if (it != textures.end()) return it->second.id;
    GpuTexture g;
    g.owner = t;
    glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
    const GLint wrap = t->repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t->smooth()) {
        // The levels are made here, not by glGenerateMipmap (see halvedRgba).
        std::vector<std::uint8_t> level = t->pixels();
        int w = t->width(), h = t->height();
        // Goes down to one by one: a chain that stops sooner makes the texture incomplete, and it
        // would sample as black. An 8 by 2 texture gets levels of 4 by 1, 2 by 1 and 1 by 1.
        for (GLint n = 1; w > 1 || h > 1; ++n) {
            level = halvedRgba(level, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        }
        // One mip level per sample: trilinear filtering costs a software rasteriser dearly for
        // little that shows at this resolution.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    textures.emplace(t->id(), g);
    return g.id;
}

// GPU copy of a mesh, made at first use; null when there is nothing to draw. The pointer holds
// until sweep erases the entry at the end of a frame: adding other meshes does not move it.
const GpuMesh* GlRenderer::State::gpu(const MeshRef& m) {
    if (!m || m->indices().empty()) return nullptr;
    auto it = meshes.find(m->id());
    if (it != meshes.end()) return &it->second;
    GpuMesh g;
    g.owner = m;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->vertices().size() * sizeof(Vertex)), m->vertices().data(),
                 GL_STATIC_DRAW);
    vertexLayout();
    // The index buffer binding is part of the vertex array, so it is made while the array is
    // bound; drawItem then needs to bind the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices().size() * sizeof(std::uint32_t)),
                 m->indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return &meshes.emplace(m->id(), g).first->second;
}

// Called by drawAll once no camera's draw list is in use, since the lists carry the handles
// deleted here.
void GlRenderer::State::sweep() {
    // Meshes and textures nobody holds any more (a destroyed wreck's, a finished scene's) free their
    // buffers a few times a second rather than every frame.
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives t a colour and a depth buffer of w by h, or returns at once when it already has that size.
// The early return leaves the bound framebuffer as it was, so callers bind t.fbo themselves.
// sampled must be the same at each call for a target, because it also picks how the old colour is
// deleted.
void GlRenderer::State::ensureTarget(Target& t, int w, int h, bool sampled) {
    if (t.fbo && t.width == w && t.height == h) return;
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.colour) {
        if (sampled) {
            glDeleteTextures(1, &t.colour);
        } else {
            glDeleteRenderbuffers(1, &t.colour);
        }
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = Target{};
    t.width = w;
    t.height = h;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (sampled) {
        glGenTextures(1, &t.colour);
        glBindTexture(GL_TEXTURE_2D, t.colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The smoothing pass reads whole texels: a filtered read costs a software rasteriser more.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colour, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glGenRenderbuffers(1, &t.colour);
        glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
    }
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// Runs for each camera before its first mesh. Values set on one program do not reach the other, so
// both get them; clearing lookValid also lets changed fog settings through, since Look holds only
// the fog mode.
void GlRenderer::State::frameUniforms(const SceneFrame& frame) {
    for (const MeshProgram* mesh : {&plainMesh, &texturedMesh}) {
        glUseProgram(mesh->id);
        boundMesh = mesh;
        lookValid = false;
        meshFrameUniforms(frame, *mesh);
    }
}

void GlRenderer::State::meshFrameUniforms(const SceneFrame& frame, const MeshProgram& mesh) {
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(mesh.ambient, 1, glm::value_ptr(RenderSettings::ambientLight()));
    // Normalising a zero vector gives NaN and would spoil the lighting; a sun without a direction
    // shines straight down.
    const glm::vec3 sunDir = glm::length(frame.sun.direction) > 0.f ? glm::normalize(frame.sun.direction) : glm::vec3(0.f, -1.f, 0.f);
    glUniform3fv(mesh.sunDirection, 1, glm::value_ptr(sunDir));
    glUniform3fv(mesh.sunColour, 1, glm::value_ptr(frame.sun.colour));
    glm::vec3 pos[4]{}, col[4]{};
    // Four slots are sent whatever the number of lights. Those past n hold black, at the origin,
    // with a range of 1 rather than 0; lights after the fourth are left out.
    float range[4]{1.f, 1.f, 1.f, 1.f};
    const int n = static_cast<int>(std::min<std::size_t>(frame.pointLights.size(), 4));
    for (int i = 0; i < n; ++i) {
        pos[i] = frame.pointLights[static_cast<std::size_t>(i)].position;
        col[i] = frame.pointLights[static_cast<std::size_t>(i)].colour;
        range[i] = frame.pointLights[static_cast<std::size_t>(i)].range;
    }
    glUniform1i(mesh.pointCount, n);
    glUniform3fv(mesh.pointPosition, 4, glm::value_ptr(pos[0]));
    glUniform3fv(mesh.pointColour, 4, glm::value_ptr(col[0]));
    glUniform1fv(mesh.pointRange, 4, range);
    glUniform3fv(mesh.cameraPosition, 1, glm::value_ptr(eye));
    glUniform1i(mesh.texture, 0);
}

// Picks the variant by whether the material has a texture. A switch clears lookValid because the
// other program still holds the uniforms of an older draw.
const MeshProgram& GlRenderer::State::useMesh(const Material& m) {
    const MeshProgram& p = m.texture ? texturedMesh : plainMesh;
    if (boundMesh != &p) {
        glUseProgram(p.id);
        boundMesh = &p;
        lookValid = false;
    }
    return p;
}

// The way in for any program that is not a mesh one: forgetting boundMesh makes the next useMesh
// bind its program again.
void GlRenderer::State::useOther(GLuint program) {
    glUseProgram(program);
    boundMesh = nullptr;
    lookValid = false;
}

// Sends one draw's matrices and, when they changed, the material's values. The matrices go out
// before the comparison because Look does not hold them. worldUv stays 0 unless drawGround passes
// its tile size.
void GlRenderer::State::materialUniforms(const Material& m, const glm::mat4& model, float worldUv) {
    const MeshProgram& mesh = useMesh(m);
    glUniformMatrix4fv(mesh.model, 1, GL_FALSE, glm::value_ptr(model));
    // The inverse transpose keeps normals square to their surface under uneven scaling: a model
    // stretched by 2 along x must halve the normal's x, not double it.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    // Consecutive draws mostly share a look (the opaque list is sorted so): each uniform that did
    // not change is a driver call and a state check saved.
    const bool fogOn = m.fogged && RenderSettings::fog().enabled;
    // An additive glow fades to black, since adding the fog's colour would brighten the fog behind
    // it.
    const int fogMode = !fogOn ? kNoFog : (m.blend == BlendMode::Additive ? kFogToBlack : kFogToColour);
    const GLuint tex = texture(m.texture);
    Look look{m.colour, m.textureScale, m.textureOffset, m.emission, worldUv, m.lit, fogMode, tex, m.doubleSided};
    // The bound texture and the cull state are part of the look as well, so they are still right
    // when nothing is sent.
    if (lookValid && look == lastLook) return;
    glUniform4fv(mesh.colour, 1, glm::value_ptr(m.colour));
    glUniform2fv(mesh.uvScale, 1, glm::value_ptr(m.textureScale));
    glUniform2fv(mesh.uvOffset, 1, glm::value_ptr(m.textureOffset));
    glUniform1f(mesh.worldUv, worldUv);
    glUniform1i(mesh.lit, m.lit ? 1 : 0);
    glUniform3fv(mesh.emission, 1, glm::value_ptr(m.emission));
    fogUniforms(mesh, fogMode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    lastLook = look;
    lookValid = true;
}

// Distance * x + y gives the share of fog: with start 50 and end 250, x is 0.005 and y is -0.25,
// so it is 0 at 50, 0.5 at 150 and 1 at 250. With no fog both are 0, which gives 0 at any
// distance.
void GlRenderer::State::fogUniforms(const MeshProgram& mesh, int fogMode) {
    const FogSettings& fog = RenderSettings::fog();
    glm::vec2 ramp(0.f);
    if (fogMode != kNoFog) {
        // Keeps the division finite when end is at or before start; the fog then begins as a wall
        // at start.
        ramp.x = 1.f / std::max(fog.end - fog.start, 0.001f);
        ramp.y = -fog.start * ramp.x;
    }
    const glm::vec3 colour = fogMode == kFogToBlack ? glm::vec3(0.f) : fog.colour;
    glUniform2fv(mesh.fogRamp, 1, glm::value_ptr(ramp));
    glUniform3fv(mesh.fogColour, 1, glm::value_ptr(colour));
}

// Sets blending and depth writing together. Blended things leave depth unwritten, so that one does
// not hide another drawn later.
void GlRenderer::State::setBlend(const Material& m) {
    switch (m.blend) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case BlendMode::Transparent:
        glEnable(GL_BLEND);
        // Alpha gets factors of its own: 0.5 drawn over 0.5 ends at 0.5 + 0.5 * 0.5 = 0.75, where
        // the colour's factors would give 0.25 + 0.25 = 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
}

// Index offsets are given to OpenGL in bytes: index 36 is 36 * 4 = 144. Going through here or
// drawArrays keeps the frame's counts right; bake draws directly and is not counted.
void GlRenderer::State::drawElements(GLsizei count, std::uintptr_t firstIndex) {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));
    ++counting.drawCalls;
    counting.triangles += count / 3;
}

void GlRenderer::State::drawArrays(GLint first, GLsizei count) {
    glDrawArrays(GL_TRIANGLES, first, count);
    ++counting.drawCalls;
    counting.triangles += count / 3;
}

void GlRenderer::State::drawItem(const DrawItem& d) {
    materialUniforms(*d.material, d.model);
    glBindVertexArray(d.vao);
    drawElements(static_cast<GLsizei>(d.count), d.first);
}

void GlRenderer::State::drawGround(const CameraFrame& cam) {
    // The endless ground, centred under the camera and textured in world space. It goes in after
    // the solid things so that only the ground nothing stands on is shaded. Drawn first it lost
    // every near tie to the road laid just above it; drawn last it is pushed back a little to lose
    // them still (the plane is huge, and its depth across the screen is that much less exact).
    const GroundSettings& ground = RenderSettings::ground();
    const GpuMesh* g = ground.enabled ? gpu(groundMesh) : nullptr;
    if (!g) return;
    // A far clip of 300 scales the plane to 600; a short one still gets at least 100.
    const float size = std::max(cam.farClip, 50.f) * 2.f;
    const glm::mat4 model = glm::translate(glm::mat4(1.f), glm::vec3(eye.x, ground.height, eye.z)) *
                            glm::scale(glm::mat4(1.f), glm::vec3(size, 1.f, size));
    setBlend(ground.material);
    materialUniforms(ground.material, model, std::max(ground.tileSize, 0.01f));
    glBindVertexArray(g->vao);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.f, 1.f);
    drawElements(static_cast<GLsizei>(groundMesh->indices().size()), 0);
    // Left on, the offset would push back everything drawn after the ground.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Draws the sky with one triangle whose corners the shader makes up, as no vertex buffer is bound.
// If the cloud noise cannot be baked the sky is drawn without clouds; if its program cannot be
// built, not at all.
void GlRenderer::State::drawSky(const glm::mat4& inverseViewProjection) {
    const SkyMaterial& s = RenderSettings::skybox();
    // Baked first: a bake binds programs and targets of its own.
    int variant = 0;
    if (s.clouds > 0.f && bake(cloudNoise, shaders::kCloudBakeFragment, kCloudNoiseSize, GL_LINEAR)) variant |= kSkyClouds;
    if (s.stars > 0.f) variant |= kSkyStars;
    const SkyProgram* p = skyProgram(variant);
    if (!p) return;
    useOther(p->id);
    glUniformMatrix4fv(p->inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverseViewProjection));
    glUniform3fv(p->cameraPosition, 1, glm::value_ptr(eye));
    glUniform3fv(p->top, 1, glm::value_ptr(s.top));
    glUniform3fv(p->horizon, 1, glm::value_ptr(s.horizon));
    glUniform3fv(p->bottom, 1, glm::value_ptr(s.bottom));
    const glm::vec3 sun = glm::length(s.sunDirection) > 0.f ? glm::normalize(s.sunDirection) : glm::vec3(0.f, 1.f, 0.f);
    glUniform3fv(p->sunDirection, 1, glm::value_ptr(sun));
    glUniform3fv(p->sunColour, 1, glm::value_ptr(s.sunColour));
    glUniform1f(p->sunSize, s.sunSize);
    glUniform1f(p->stars, s.stars);
    glUniform1f(p->clouds, s.clouds);
    glUniform3fv(p->cloudColour, 1, glm::value_ptr(s.cloudColour));
    // Unit 1, because unit 0 belongs to the flat textures of the other programs; the active unit
    // is put back to 0 after the bind.
    glUniform1i(p->cloudNoise, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cloudNoise.texture);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    // Less or equal, as a sky at the far plane has exactly the depth of 1 that the clear left.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    drawArrays(0, 3);
    glDepthMask(GL_TRUE);
}

// Renders the fragment shader once into each face the sky looks at and keeps the cube map; later
// calls return at once. It runs in the middle of a camera's picture, so it saves and restores the
// framebuffer and viewport; the blend and cull states it changes are set again by drawSky.
bool GlRenderer::State::bake(SkyMap& map, const char* fragment, int size, GLint filter) {
    if (map.texture) return true;
    if (map.failed) return false;
    // The bake's program is used once, so it is built here rather than with the others.
    std::string error;
    const GLuint program = link(shaders::kFullScreenVertex, fragment, error, shaders::kSkyNoise);
    if (!program) {
        Log::error("part of the sky is off: " + error);
        map.failed = true;
        return false;
    }
    glGenTextures(1, &map.texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, map.texture);
    for (int face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, filter);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    // OpenGL ES filters across cube faces always; desktop OpenGL only when asked.
    if (epoxy_is_desktop_gl()) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // Each face's (s, t, 1) to its direction, in the order and orientation OpenGL lays faces out.
    // The face below the horizon stays empty: the sky only ever looks these up above it.
    const glm::mat3 faces[5] = {
        {{0.f, 0.f, -1.f}, {0.f, -1.f, 0.f}, {1.f, 0.f, 0.f}},  // +x
        {{0.f, 0.f, 1.f}, {0.f, -1.f, 0.f}, {-1.f, 0.f, 0.f}},  // -x
        {{1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 1.f, 0.f}},    // +y
        {{1.f, 0.f, 0.f}, {0.f, -1.f, 0.f}, {0.f, 0.f, 1.f}},   // +z
        {{-1.f, 0.f, 0.f}, {0.f, -1.f, 0.f}, {0.f, 0.f, -1.f}}, // -z
    };
    // In the same order as faces: entry i of one is drawn with entry i of the other.
    const GLenum targets[5] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z,
                               GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
    GLint previous = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, size, size);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    useOther(program);
    glBindVertexArray(emptyVao);
    // The face that is never drawn is still cleared: its storage was made without data and could
    // hold anything.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, map.texture, 0);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    const GLint face = uniform(program, "uFace");
    for (int i = 0; i < 5; ++i) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, targets[i], map.texture, 0);
        glUniformMatrix3fv(face, 1, GL_FALSE, glm::value_ptr(faces[i]));
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glDeleteFramebuffers(1, &fbo);
    glDeleteProgram(program);
    glEnable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return true;
}

// Uploads and draws triangles already in world space, hence the identity model. Callers set the
// blending first.
void GlRenderer::State::drawStream(const std::vector<Vertex>& vertices, const Material& m) {
    if (vertices.empty()) return;
    materialUniforms(m, glm::mat4(1.f));
    // Strips and billboards may face either way. materialUniforms may just have turned culling on,
    // so the look no longer describes the state and is marked stale.
    glDisable(GL_CULL_FACE);
    lookValid = false;
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    drawArrays(0, static_cast<GLsizei>(vertices.size()));
}

// Builds two triangles per particle, facing the camera, and draws them in at most two calls,
// transparent then additive. Particles outside the frustum are dropped one by one; the rest keep
// the emitters' order, with no sort by distance.
void GlRenderer::State::drawParticles(const SceneFrame& frame, const CameraFrame& cam) {
    // The first two rows of the view matrix are the camera's right and up in world space; glm
    // indexes by column first, so a row is read as [0][0], [1][0], [2][0].
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    for (BlendMode blend : {BlendMode::Transparent, BlendMode::Additive}) {
        std::vector<Vertex> v;
        for (const ParticleEmitter* e : frame.particles) {
            // An opaque emitter is drawn in the transparent pass.
            if (e->blend != blend && !(blend == BlendMode::Transparent && e->blend == BlendMode::Opaque)) continue;
            for (const auto& p : e->particles()) {
                const glm::vec3 c = e->worldPosition(p);
                const float h = e->sizeOf(p) * 0.5f;
                if (!cam.frustum.intersects(Bounds{c - glm::vec3(h), c + glm::vec3(h)})) continue;
                const glm::vec4 col = e->colourOf(p);
                const glm::vec3 a = c - right * h - up * h, b = c + right * h - up * h, cc = c + right * h + up * h,
                                d = c - right * h + up * h;
                const glm::vec3 n(0.f, 1.f, 0.f);
                v.push_back({a, n, col, {0.f, 0.f}});
                v.push_back({b, n, col, {1.f, 0.f}});
                v.push_back({cc, n, col, {1.f, 1.f}});
                v.push_back({a, n, col, {0.f, 0.f}});
                v.push_back({cc, n, col, {1.f, 1.f}});
                v.push_back({d, n, col, {0.f, 1.f}});
            }
        }
        if (v.empty()) continue;
        Material m;
        m.texture = particleTexture;
        m.blend = blend;
        m.lit = false;
        setBlend(m);
        drawStream(v, m);
    }
}

// Builds six vertices for each pair of neighbouring points, in world space, and makes one draw per
// trail; a trail of fewer than two points has no strip.
void GlRenderer::State::drawTrails(const SceneFrame& frame) {
    for (const TrailRenderer* t : frame.trails) {
        const auto& pts = t->points();
        if (pts.size() < 2) continue;
        const std::size_t n = pts.size();
        // The strip turns its face to the camera, as trails usually do.
        auto side = [&](std::size_t i) {
            // Direction from the previous to the next point, so a joint gets one side vector that
            // both its segments share and the strip has no gap there. The ends use themselves in
            // place of the missing neighbour.
            const glm::vec3 a = pts[i > 0 ? i - 1 : i].position;
            const glm::vec3 b = pts[i + 1 < n ? i + 1 : i].position;
            glm::vec3 along = b - a;
            // Points on one spot give no direction, and a trail seen end on gives no side; both
            // get a fixed vector instead of NaN.
            if (glm::length(along) < 1e-5f) along = glm::vec3(0.f, 0.f, 1.f);
            glm::vec3 s = glm::cross(glm::normalize(along), glm::normalize(eye - pts[i].position));
            return glm::length(s) > 1e-5f ? glm::normalize(s) : glm::vec3(1.f, 0.f, 0.f);
        };
        std::vector<Vertex> v;
        v.reserve((n - 1) * 6);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            // Point 0 is the oldest, at the far end of the trail.
            const float k0 = static_cast<float>(i) / static_cast<float>(n - 1);
            const float k1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            // With 5 points, an end width of 0 and a start width of 0.4, point 2 has k = 2 / 4 =
            // 0.5, width 0.2 and reaches 0.1 to each side.
            const float w0 = glm::mix(t->endWidth, t->startWidth, k0) * 0.5f;
            const float w1 = glm::mix(t->endWidth, t->startWidth, k1) * 0.5f;
            const glm::vec3 s0 = side(i) * w0, s1 = side(i + 1) * w1;
            const glm::vec3 p0 = pts[i].position, p1 = pts[i + 1].position;
            const glm::vec3 nrm(0.f, 1.f, 0.f);
            const glm::vec4 c(1.f);
            v.push_back({p0 - s0, nrm, c, {0.f, k0}});
            v.push_back({p0 + s0, nrm, c, {1.f, k0}});
            v.push_back({p1 + s1, nrm, c, {1.f, k1}});
            v.push_back({p0 - s0, nrm, c, {0.f, k0}});
            v.push_back({p1 + s1, nrm, c, {1.f, k1}});
            v.push_back({p1 - s1, nrm, c, {0.f, k1}});
        }
        setBlend(t->material);
        drawStream(v, t->material);
    }
}

void GlRenderer::State::useUi(const UiProgram& p, const glm::mat4& matrix) {
    useOther(p.id);
    glUniformMatrix4fv(p.matrix, 1, GL_FALSE, glm::value_ptr(matrix));
    glUniform1i(p.texture, 0);
}

// Lays out all world texts into one buffer and draws them in one call, which works because they
// share the font texture and the matrix: the corners are moved to world space here.
void GlRenderer::State::drawTexts(const SceneFrame& frame) {
    const Font& font = Font::interfaceFont();
    if (!fontReady || frame.texts.empty()) return;
    std::vector<UiVertex3> v;
    for (const TextMesh* t : frame.texts) {
        if (t->text().empty()) continue;
        // Chosen so that lineHeight * pixelSize / bakeSize comes to characterSize: size 0.5, bake
        // size 48 and line height 60 give 0.4, and 60 * 0.4 / 48 = 0.5.
        const float pixelSize = t->characterSize * font.bakeSize() / std::max(font.lineHeight(), 1.f);
        const TextBlock block = layoutText(font, t->text(), pixelSize, t->bold, glm::vec2(0.f), glm::vec2(0.f), t->anchor, false);
        const glm::mat4 m = t->gameObject().transform().localToWorld();
        for (const GlyphQuad& q : block.quads) {
            const glm::vec2 corners[6] = {q.min, {q.max.x, q.min.y}, q.max, q.min, q.max, {q.min.x, q.max.y}};
            const glm::vec2 uvs[6] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, q.uvMin, q.uvMax, {q.uvMin.x, q.uvMax.y}};
            for (int i = 0; i < 6; ++i) {
                const glm::vec3 p = glm::vec3(m * glm::vec4(corners[i], 0.f, 1.f));
                v.push_back({p, uvs[i], t->colour, glm::vec2(0.f), glm::vec4(0.f, 0.f, 0.f, 1.f)});
            }
        }
    }
    if (v.empty()) return;
    useUi(uiText, viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is tested but not written: solid things in front hide a text, while the empty corners
    // of its quads hide nothing.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex3)), v.data(), GL_STREAM_DRAW);
    drawArrays(0, static_cast<GLsizei>(v.size()));
    lookValid = false;
}

void GlRenderer::State::lookThrough(const CameraFrame& cam) {
    // The game's world is left-handed: with the camera looking down +z, +x (the player's right) is
    // on the right of the screen. A right-handed view matrix puts it on the left, so it is mirrored
    // here; a view matrix that is already left-handed is drawn as it is.
    view = cam.view;
    const glm::vec3 camRight = cam.camera->gameObject().transform().right();
    const glm::vec4 r = cam.view * glm::vec4(cam.position + camRight, 1.f);
    glm::mat4 projection = cam.projection;
    // With a right-handed view x is -1, so mirrored is true, the determinant is positive, and cw
    // becomes true. A left-handed view needs no mirror but has a negative determinant, so cw is
    // true again. Two mirrors would cancel out.
    const bool mirrored = r.x < 0.f;
    if (mirrored) projection = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)) * projection;
    viewProjection = projection * view;
    eye = cam.position;
    // Meshes wind counter-clockwise seen from outside; one mirror (in the view or here) makes them
    // appear clockwise on screen.
    cw = mirrored != (glm::determinant(glm::mat3(view)) < 0.f);
}

// Prepares the target, the fixed state and the shared uniforms for one camera. Later cameras keep
// the colour and clear the depth, so they draw over the earlier picture.
void GlRenderer::State::beginCamera(const SceneFrame& frame, const CameraFrame& cam, bool clearColour, int w, int h) {
    glViewport(0, 0, w, h);
    // Clearing obeys the depth mask, so it has to be on before the clear.
    glDepthMask(GL_TRUE);
    if (clearColour) {
        const glm::vec4 bg = cam.background;
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // After the clear, which would wipe the occluders' depth, and before the scene drawing they
    // hold back. It binds an interface program, so frameUniforms comes later.
    drawOccluders(w, h);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(cw ? GL_CW : GL_CCW);
    glCullFace(GL_BACK);
    frameUniforms(frame);
}

void GlRenderer::State::addItem(const DrawItem& d, CameraItems& items) {
    (d.material->transparent() ? items.blended : items.opaque).push_back(d);
}

void GlRenderer::State::collectMeshes(const SceneFrame& frame, const CameraFrame& cam, int h, CameraItems& items) {
    // Past the end of the fog nothing shows, and a thing a pixel or two across is not worth its
    // vertices: both are left out of the drawing (the cameras still count them as in view).
    const FogSettings& fog = RenderSettings::fog();
    const float fogEnd = fog.enabled ? std::max(fog.end, fog.start) : 1e30f;
    // Pixels that one unit covers at distance 1: a 1080 high picture with a 90 degree view has
    // 1080 * 0.5 * 1 = 540.
    const float pixelsPerUnit = static_cast<float>(h) * 0.5f * cam.projection[1][1];
    auto worthDrawing = [&](const Bounds& b) {
        const float radius = glm::length(b.extents());
        const float dist = std::max(glm::distance(b.centre(), eye) - radius, 0.f);
        if (dist > fogEnd) return false;
        // Below 1.5 pixels of radius a thing is dropped: with 540 pixels per unit, radius 0.1 at
        // distance 50 gives 0.1 / 50 * 540 = 1.08 and goes, at 30 it gives 1.8 and stays. The
        // first test also keeps the division away from a distance of 0.
        return dist <= radius || radius / dist * pixelsPerUnit >= 1.5f;
    };
    for (const MeshRenderer* mr : frame.meshes) {
        // A batched mesh is drawn by collectBatches and would otherwise appear twice.
        if (mr->batched() || !mr->mesh) continue;
        const Bounds b = mr->worldBounds();
        if (!cam.frustum.intersects(b) || !worthDrawing(b)) continue;
        const GpuMesh* g = gpu(mr->mesh);
        if (!g) continue;
        const glm::mat4 model = mr->gameObject().transform().localToWorld();
        const float dist = glm::distance(b.centre(), eye);
        const auto& subs = mr->mesh->subMeshes();
        for (std::size_t i = 0; i < subs.size(); ++i) {
            if (subs[i].indexCount == 0) continue;
            addItem(DrawItem{g->vao, subs[i].firstIndex, subs[i].indexCount, &mr->materialFor(i), model, dist, mr->sortingOrder},
                    items);
        }
    }
}

// The sources of a group share one mesh, and any of them may be switched off by itself. Sources
// that still draw and whose index ranges touch merge into one item.
void GlRenderer::State::collectBatches(const SceneFrame& frame, const CameraFrame& cam, CameraItems& items) {
    for (const StaticBatch* sb : frame.batches) {
        for (const auto& group : sb->groups()) {
            if (!group.mesh || !cam.frustum.intersects(group.mesh->bounds())) continue;
            const GpuMesh* g = gpu(group.mesh);
            if (!g) continue;
            // Runs of sources that still draw become one call each.
            std::uint32_t runFirst = 0, runCount = 0;
            auto flush = [&] {
                // The group's mesh is already in world space, hence the identity model; distance 0
                // puts it ahead of farther items with the same texture.
                if (runCount) addItem(DrawItem{g->vao, runFirst, runCount, &group.material, glm::mat4(1.f), 0.f, 0}, items);
                runCount = 0;
            };
            for (const auto& src : group.sources) {
                const MeshRenderer* source = src.renderer.get();
                const bool on = source && source->isActiveAndEnabled() && source->mesh;
                if (!on) {
                    flush();
                    continue;
                }
                // Three sources of 36 indices at 0, 36 and 72: all on gives one call of 108; with
                // the middle one off it is two calls of 36, at 0 and 72.
                if (runCount && runFirst + runCount == src.firstIndex) {
                    runCount += src.indexCount;
                } else {
                    flush();
                    runFirst = src.firstIndex;
                    runCount = src.indexCount;
                }
            }
            // The last run has no source after it to end it.
            flush();
        }
    }
}

// The order matters: solids write depth first, ground and sky fill what they leave uncovered, and
// blended things come last because they need the colours behind them.
void GlRenderer::State::drawCamera(const SceneFrame& frame, const CameraFrame& cam, bool clearColour, int w, int h) {
    lookThrough(cam);
    beginCamera(frame, cam, clearColour, w, h);
    CameraItems items;
    collectMeshes(frame, cam, h, items);
    collectBatches(frame, cam, items);
    std::stable_sort(items.opaque.begin(), items.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // By texture first, which saves program and texture changes, then near to far, so that the
        // depth test can reject hidden pixels before they are shaded. Untextured items count as id
        // 0.
        const auto ta = a.material->texture ? a.material->texture->id() : 0, tb = b.material->texture ? b.material->texture->id() : 0;
        if (ta != tb) return ta < tb;
        return a.distance < b.distance;
    });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    endPhase(Phase::Prepare);
    for (const DrawItem& d : items.opaque) drawItem(d);
    endPhase(Phase::Solids);
    drawGround(cam);
    endPhase(Phase::Ground);
    // The sky goes in after the solid things, at the far plane, so it is shaded only where nothing
    // covers it: on a software rasteriser that is most of the frame's cost saved.
    if (clearColour && RenderSettings::skyEnabled()) {
        // Only the camera that cleared the colour gets a sky; a later one's would paint over the
        // earlier picture.
        drawSky(glm::inverse(viewProjection));
    }
    endPhase(Phase::Sky);

    std::stable_sort(items.blended.begin(), items.blended.end(), [](const DrawItem& a, const DrawItem& b) {
        // The sorting order set on the renderer wins over distance; within one order the farthest
        // is drawn first, as blending needs.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    // Trails go under the other blended items, whatever the distances.
    drawTrails(frame);
    for (const DrawItem& d : items.blended) {
        setBlend(*d.material);
        drawItem(d);
    }
    endPhase(Phase::Blended);
    drawParticles(frame, cam);
    drawTexts(frame);
    endPhase(Phase::Particles);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Reads the scene target and writes the smoothed picture to targetFbo with one full-screen
// triangle. The scene must be w by h too, as texel is one over the size: 1 / 1920 for a width of
// 1920.
void GlRenderer::State::smoothingPass(GLuint targetFbo, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glViewport(0, 0, w, h);
    // The interface's opaque places are not left out here as they are from the scene: clearing
    // and testing depth over the whole screen costs more than a banner's worth of smoothing.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    useOther(smoothing.id);
    glUniform1i(smoothing.texture, 0);
    glUniform2f(smoothing.texel, 1.f / static_cast<float>(w), 1.f / static_cast<float>(h));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.colour);
    glBindVertexArray(emptyVao);
    drawArrays(0, 3);
    ++counting.smoothingPasses;
    glEnable(GL_DEPTH_TEST);
    endPhase(Phase::Smoothing);
}

// Works out once per frame which screen rectangles the interface will cover; drawOccluders then
// uses them in each camera.
void GlRenderer::State::findOccluders(const UiBatch& batch) {
    // Flat opaque images laid square on the screen (most of them two triangles): inside them,
    // by their corner rounding, half a pixel of edge smoothing and the smoothing pass's reach,
    // every pixel ends up the image's own colour whatever the scene drew there.
    std::vector<UiVertex3> v;
    for (const UiDraw& d : batch.draws) {
        // Plain images only: a sprite or a glyph may have clear pixels.
        if (d.source != UiDraw::Source::White) continue;
        // A full image is six vertices from pushRect; each group of six is tested by itself, and a
        // group that fails only loses the saving.
        for (std::uint32_t i = d.first; i + 6 <= d.first + d.count; i += 6) {
            const UiVertex* q = &batch.vertices[i];
            // buildUi stores local before the turn, so position minus local is the centre for each
            // vertex only if the image is not turned; the loop checks all six against the first.
            const glm::vec2 centre = q[0].position - q[0].local;
            bool square = q[0].colour.a >= 1.f && q[0].shape.w == 0.f;
            glm::vec2 lo(0.f), hi(0.f);
            for (int k = 0; k < 6 && square; ++k) {
                square = q[k].colour.a >= 1.f && q[k].shape == q[0].shape &&
                         glm::all(glm::lessThan(glm::abs(q[k].position - q[k].local - centre), glm::vec2(1e-3f)));
                lo = glm::min(lo, q[k].local);
                hi = glm::max(hi, q[k].local);
            }
            // An image 100 wide filled to half from the left has local x from -50 to 0; hi falls
            // 50 short of the half width and the image is passed over.
            const glm::vec2 half(q[0].shape.x, q[0].shape.y);
            // Two triangles that make the whole rectangle, not a partly filled one.
            if (!square || glm::any(glm::greaterThan(glm::abs(lo + half) + glm::abs(hi - half), glm::vec2(1e-3f)))) continue;
            // A 200 by 60 button with corners of 8 shrinks from half sizes 100 and 30 by 8 + 0.5 +
            // 2 = 10.5 to 89.5 and 19.5.
            const glm::vec2 inner = half - glm::vec2(q[0].shape.z + 0.5f + kSmoothingReach);
            if (inner.x <= 0.f || inner.y <= 0.f) continue;
            const glm::vec2 a = centre - inner, b = centre + inner;
            for (glm::vec2 p : {a, glm::vec2(b.x, a.y), b, a, b, glm::vec2(a.x, b.y)})
                v.push_back({glm::vec3(p, 1.f), glm::vec2(0.f), glm::vec4(1.f), glm::vec2(0.f), glm::vec4(0.f)});
        }
    }
    // Set even when there are none, so that last frame's occluders are not drawn again.
    occluderVertices = static_cast<GLsizei>(v.size());
    if (v.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, occluderVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex3)), v.data(), GL_STREAM_DRAW);
}

void GlRenderer::State::drawOccluders(int w, int h) {
    // Nearest depth where they are, so that nothing behind them is shaded; the colour is left alone.
    if (occluderVertices == 0) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // This projection sends z = 1, which findOccluders gives its vertices, to depth 0, the near
    // end of the range.
    useUi(uiPlain, glm::ortho(0.f, static_cast<float>(w), 0.f, static_cast<float>(h), -1.f, 1.f));
    glBindVertexArray(occluderVao);
    drawArrays(0, occluderVertices);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
}

// Draws the interface over the finished picture, without depth and in the batch's own order, which
// alone decides what covers what. The vertices are copied one for one, so each draw's first and
// count still fit.
void GlRenderer::State::drawUi(const UiBatch& batch, int w, int h) {
    if (batch.vertices.empty()) return;
    std::vector<UiVertex3> v;
    v.reserve(batch.vertices.size());
    for (const UiVertex& u : batch.vertices) v.push_back({glm::vec3(u.position, 0.f), u.uv, u.colour, u.local, u.shape});
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Clockwise and counter-clockwise radial fills wind opposite ways, so neither side may be
    // culled.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 ortho = glm::ortho(0.f, static_cast<float>(w), 0.f, static_cast<float>(h), -1.f, 1.f);
    const UiProgram* bound = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex3)), v.data(), GL_STREAM_DRAW);
    for (const UiDraw& d : batch.draws) {
        if (d.count == 0) continue;
        const UiProgram& p = d.source == UiDraw::Source::Font    ? uiText
                             : d.source == UiDraw::Source::White ? uiPlain
                                                                 : uiImage;
        if (bound != &p) useUi(p, ortho);
        bound = &p;
        GLuint tex = white;
        if (d.source == UiDraw::Source::Font) tex = fontTexture;
        // This may upload and so bind a texture itself, which is why the bind below comes after.
        if (d.source == UiDraw::Source::Sprite) tex = texture(d.sprite);
        glBindTexture(GL_TEXTURE_2D, tex);
        drawArrays(static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Draws a whole frame into targetFbo, 0 being the window. The first camera clears the colour and
// may be smoothed through the scene target; the others draw over it. Smoothing comes before the
// interface, so widgets and their text stay sharp.
void GlRenderer::State::drawAll(const SceneFrame& frame, GLuint targetFbo, int w, int h) {
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glViewport(0, 0, w, h);
    if (frame.cameras.empty()) {
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    counting = FrameStats{};
    startPhases();
    const Font& font = Font::interfaceFont();
    const UiBatch batch = buildUi(frame.canvases, fontReady ? &font : nullptr);
    findOccluders(batch);
    bool first = true;
    for (const CameraFrame& cam : frame.cameras) {
        if (!worldPrograms()) break;
        // Only the bottom camera can be smoothed: a pass over the whole picture would blur the
        // cameras below it a second time.
        const bool smooth = cam.antiAliased && first;
        if (smooth) {
            ensureTarget(scene, w, h, true);
            glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        }
        drawCamera(frame, cam, first, w, h);
        ++counting.cameraPasses;
        if (smooth) smoothingPass(targetFbo, w, h);
        first = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    drawUi(batch, w, h);
    glBindVertexArray(0);
    endPhase(Phase::Interface);
    stats = counting;
    // A launch's first frames are the splash's, interface only: the 3D programs are built after the
    // first has been shown, while the splash stays up, rather than before it.
    if (frame.cameras.empty() && frames > 0) worldPrograms();
    if (++frames % 30 == 0) sweep();
}

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() {
    if (s_) s_->destroy();
}

// Needs a current context. Returns null with error set when the version is too low or init fails;
// the half-made renderer is then cleaned up by its destructor.
std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error) {
    // Major times ten plus minor: 4.6 reads as 46, and a desktop 3.1 as 31, which is refused.
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        error = "OpenGL 3.3 (or OpenGL ES 3.0) is needed, this context has " + contextVersion();
        return nullptr;
    }
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    if (!r->s_->init(error)) return nullptr;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    r->s_->description = std::string(renderer ? renderer : "unknown") + ", OpenGL " + contextVersion();
    return r;
}

const std::string& GlRenderer::description() const { return s_->description; }

const GlRenderer::FrameStats& GlRenderer::lastFrame() const { return s_->stats; }

// Timing makes the processor wait for the graphics side after each phase, so a timed frame runs
// slower.
void GlRenderer::timePhases(bool on) { s_->timingPhases = on; }

const char* GlRenderer::phaseName(Phase p) {
    switch (p) {
    case Phase::Prepare: return "prepare";
    case Phase::Solids: return "solids";
    case Phase::Ground: return "ground";
    case Phase::Sky: return "sky";
    case Phase::Blended: return "blended";
    case Phase::Particles: return "particles";
    case Phase::Smoothing: return "smoothing";
    case Phase::Interface: return "interface";
    case Phase::Count: break;
    }
    return "?";
}

void GlRenderer::draw(const SceneFrame& frame, int width, int height) { s_->drawAll(frame, 0, width, height); }

// Draws the frame into an offscreen target and reads it back. It counts as a frame: lastFrame then
// describes the capture. On failure out is left untouched.
bool GlRenderer::capture(const SceneFrame& frame, int width, int height, Picture& out, std::string& error) {
    s_->ensureTarget(s_->picture, width, height, false);
    glBindFramebuffer(GL_FRAMEBUFFER, s_->picture.fbo);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the picture's framebuffer of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels cannot be made";
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    s_->drawAll(frame, s_->picture.fbo, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, s_->picture.fbo);
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom row first; pictures are stored top row first.
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3; row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = out.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = out.rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::copy_n(a, row, tmp.data());
        std::copy_n(b, row, a);
        std::copy_n(tmp.data(), row, b);
    }
    // The picture is opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

// Without a current context glGetString may give null, and building a string from null is
// undefined, hence the fallback.
std::string contextVersion() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "no version";
}

} // namespace rw::gl
