// Drawing in a real window at 1280 x 720: run it under Xvfb (xvfb-run -a -s "-screen 0 1280x720x24"
// build/release/tests/bench_render), where Mesa's software rasteriser draws.
//  - BM_BusyRunFrame: the autopilot plays "GamePlay" (traffic, zombies, guns, nitrous, anti-aliased
//    camera) and every frame is timed from the start of its step to the end of its swap; the
//    counters give the median and the 99th percentile in milliseconds, and the process's peak
//    resident memory.
//  - BM_BusyRunFrameFloor: the same run's frames counted (draw calls, triangles, camera and
//    smoothing passes), then a bare GL program that asks exactly that much of GL, timed the same
//    way in the same window: its floor; then its scene and its copy each timed on its own (counters
//    scene_ms and smoothing_ms). Run both with LP_NUM_THREADS=8 and =1 (scripts/bench does).
//  - BM_BusyFramePhases: the same frames with each drawing phase timed on its own, to see where
//    the time goes; scripts/bench shows the phases beside the floor's two parts.
//  - BM_LaunchToFirstSplashFrame: from nothing (no window, no font, no shaders) to the first drawn
//    and presented frame of the splash, which starts building the menu behind it; and on to the
//    first frame of the menu once a tap lets it in (counter menu_ms).
//  - BM_LaunchToFirstMenuFrame: from nothing to the first drawn and presented frame of the menu
//    scene, as a launch with --scene MainMenu does it.
//  - BM_MenuShowcaseFrame: the vehicle screen with its turntable turning under the menu's
//    interface, every frame timed from the start of its step to the end of its swap.
// The launch figures are each a process's first window: run them one per process
// (--benchmark_filter=BM_LaunchToFirstSplashFrame, then =BM_LaunchToFirstMenuFrame).
#include "app/Autopilot.h"
#include "app/WindowRunner.h"
#include "content/BuildList.h"
#include "content/visuals/Sprites.h"
#include "platform/app/FrameLoop.h"
#include "platform/audio/SoundLog.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scenes/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

#include "platform/render/Mesh.h"
#include "platform/render/gl/GlRenderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void startServices() {
    rw::resetEngine();
    rw::World& w = rw::World::get();
    w.addSystem(&app::Autopilot::get());
    w.addSystem(&rw::InputState::get());
    w.addSystem(&rw::UiSystem::get());
    w.addSystem(&rw::PhysicsSystem::get());
    w.addSystem(&rw::SoundLog::system());
    w.addSystem(&rw::SettingsCommit::get());
    w.addSystem(&rw::RenderSystem::get());
    content::visuals::registerSprites();
    content::installBuildList();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

double peakResidentMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A window with the game's services started in it, as the program opens it; closed with the world
// reset, so the next benchmark starts from a fresh launch.
struct GameWindow {
    std::unique_ptr<app::WindowRunner> window;

    explicit GameWindow(benchmark::State& state) {
        std::string error;
        window = app::WindowRunner::open(1280, 720, error);
        if (!window) {
            state.SkipWithError(("no window: " + error).c_str());
            return;
        }
        startServices();
    }
    ~GameWindow() {
        if (!window) return;
        window.reset();
        rw::World::get().removeSystem(&app::Autopilot::get());
        rw::resetEngine();
    }
    void frame() {
        rw::FrameLoop::step(1.0 / 60.0);
        window->afterFrame();
    }
    // Times `frames` frames, each from the start of its step to the end of its swap.
    void timeFrames(benchmark::State& state) {
        std::vector<double> ms;
        for (auto _ : state) {
            const auto t0 = Clock::now();
            frame();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        state.counters["median_ms"] = percentile(ms, 0.5);
        state.counters["p99_ms"] = percentile(ms, 0.99);
    }
};

// Into a busy run: the autopilot playing "GamePlay", past the first few seconds, when traffic and
// zombies are on the road. Null, the benchmark skipped, without a window or a GL renderer.
rw::gl::GlRenderer* intoBusyRun(GameWindow& w, benchmark::State& state) {
    if (!w.window) return nullptr;
    auto* gl = dynamic_cast<rw::gl::GlRenderer*>(rw::RenderSystem::get().renderer());
    if (!gl) {
        state.SkipWithError("the window has no GL renderer");
        return nullptr;
    }
    app::Autopilot::get().replay = true;
    rw::SceneManager::loadNow(rw::SceneManager::indexOf("GamePlay"));
    for (int i = 0; i < 300; ++i) w.frame();
    return gl;
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The font and the shaders are made once per process, as in a real launch: run one launch
// benchmark per process.
void BM_LaunchToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GameWindow w(state);
        if (!w.window) return;
        rw::SceneManager::loadNow(rw::SceneManager::indexOf("MainMenu"));
        rw::FrameLoop::step(1.0 / 60.0);
        w.window->present();
        state.SetIterationTime(msSince(t0) / 1000.0);
    }
}
BENCHMARK(BM_LaunchToFirstMenuFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaunchToFirstSplashFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GameWindow w(state);
        if (!w.window) return;
        rw::SceneManager::loadNow(0);
        rw::FrameLoop::step(1.0 / 60.0);
        w.window->present();
        state.SetIterationTime(msSince(t0) / 1000.0);
        // A tap on the splash: the menu built behind it comes in.
        rw::InputState::get().setPointer({640.f, 360.f}, true);
        for (int i = 0; i < 600 && !rw::GameObject::find("MenuCanvas"); ++i) w.frame();
        rw::FrameLoop::step(1.0 / 60.0);
        w.window->present();
        state.counters["menu_ms"] = msSince(t0);
        rw::InputState::get().setPointer({640.f, 360.f}, false);
    }
}
BENCHMARK(BM_LaunchToFirstSplashFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void click(const char* name) {
    if (rw::GameObject* g = rw::GameObject::find(name))
        if (auto* b = g->getComponent<rw::Button>()) b->click();
}

void BM_MenuShowcaseFrame(benchmark::State& state) {
    GameWindow w(state);
    if (!w.window) return;
    rw::Settings::setString("Privacy", "true"); // the main menu, not the consent panel
    rw::SceneManager::loadNow(rw::SceneManager::indexOf("MainMenu"));
    click("Play");
    click("vehicle");
    // Past the thumbnails painted over the first frames.
    for (int i = 0; i < 120; ++i) w.frame();
    w.timeFrames(state);
}
BENCHMARK(BM_MenuShowcaseFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_BusyRunFrame(benchmark::State& state) {
    GameWindow w(state);
    if (!intoBusyRun(w, state)) return;
    w.timeFrames(state);
    state.counters["peak_rss_MB"] = peakResidentMb();
}
BENCHMARK(BM_BusyRunFrame)->Iterations(1800)->Unit(benchmark::kMillisecond);

// Where a busy frame's time goes: each drawing phase waits for GL to finish and is timed (mean
// milliseconds per frame), beside the rest of the step (simulation, visibility, building the draw
// lists) and the swap. The waits stop GL from overlapping the phases with the CPU's work, so the sum
// is more than BM_BusyRunFrame: a profile, not a figure, shown under the frame in scripts/bench's
// table beside the floor's parts timed the same way.
void BM_BusyFramePhases(benchmark::State& state) {
    GameWindow w(state);
    rw::gl::GlRenderer* gl = intoBusyRun(w, state);
    if (!gl) return;
    gl->timePhases(true);
    using Phase = rw::gl::GlRenderer::Phase;
    double phases[rw::gl::GlRenderer::kPhaseCount] = {}, rest = 0.0, swap = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        rw::FrameLoop::step(1.0 / 60.0);
        const auto t1 = Clock::now();
        w.window->afterFrame();
        swap += std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
        double drawn = 0.0;
        for (int p = 0; p < rw::gl::GlRenderer::kPhaseCount; ++p) {
            phases[p] += gl->lastFrame().phaseMs[p];
            drawn += gl->lastFrame().phaseMs[p];
        }
        rest += std::chrono::duration<double, std::milli>(t1 - t0).count() - drawn;
        ++frames;
    }
    gl->timePhases(false);
    const double n = static_cast<double>(std::max(frames, 1L));
    for (int p = 0; p < rw::gl::GlRenderer::kPhaseCount; ++p)
        state.counters[std::string(rw::gl::GlRenderer::phaseName(static_cast<Phase>(p))) + "_ms"] = phases[p] / n;
    state.counters["step_rest_ms"] = rest / n;
    state.counters["swap_ms"] = swap / n;
}
BENCHMARK(BM_BusyFramePhases)->Iterations(600)->Unit(benchmark::kMillisecond);

// What a frame asks of GL and nothing more: the counted draw calls share the counted triangles,
// which tile the picture once (each pixel shaded once, by a program that only passes a colour
// through); each call changes one uniform; a camera pass draws into a picture with depth, and a
// smoothing pass copies it to the window texel by texel. The vertices are the game's own layout.
class BareFrame {
public:
    BareFrame(const rw::gl::GlRenderer::FrameStats& census, int width, int height) : census_(census), w_(width), h_(height) {
        program_ = link(kVertex, kFragment);
        tint_ = glGetUniformLocation(program_, "uTint");
        copy_ = link(kCopyVertex, kCopyFragment);
        makeGrid();
        glGenVertexArrays(1, &emptyVao_);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w_, h_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w_, h_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~BareFrame() {
        glDeleteProgram(program_);
        glDeleteProgram(copy_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteVertexArrays(1, &emptyVao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }

    void draw() {
        drawScene();
        drawSmoothing();
    }

    // The camera pass: into the picture with depth when a smoothing pass follows, else the window.
    void drawScene() {
        glBindFramebuffer(GL_FRAMEBUFFER, smoothing() ? fbo_ : 0);
        glViewport(0, 0, w_, h_);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glBindVertexArray(vao_);
        // The smoothing passes' own calls and triangles are drawn below.
        const long calls = std::max(1L, static_cast<long>(census_.drawCalls - census_.smoothingPasses));
        const long vertices = static_cast<long>(vertexCount_);
        for (long i = 0; i < calls; ++i) {
            const long first = vertices * i / calls / 3 * 3, last = vertices * (i + 1) / calls / 3 * 3;
            glUniform1f(tint_, static_cast<float>(i % 7) / 7.f);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(last - first));
        }
        glBindVertexArray(0);
    }

    // The smoothing pass's floor: the picture copied to the window texel by texel.
    void drawSmoothing() {
        if (!smoothing()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(copy_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

private:
    static constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColour;
uniform float uTint;
out vec4 vColour;
void main() { vColour = aColour * (0.8 + 0.2 * uTint); gl_Position = vec4(aPosition, 1.0); }
)";
    static constexpr const char* kFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";
    static constexpr const char* kCopyVertex = R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
    static constexpr const char* kCopyFragment = R"(#version 330 core
uniform sampler2D uTexture;
out vec4 fragColour;
void main() { fragColour = texelFetch(uTexture, ivec2(gl_FragCoord.xy), 0); }
)";

    static GLuint link(const char* vertex, const char* fragment) {
        auto shader = [](GLenum type, const char* src) {
            const GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            return s;
        };
        const GLuint vs = shader(GL_VERTEX_SHADER, vertex), fs = shader(GL_FRAGMENT_SHADER, fragment);
        const GLuint p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        glDeleteShader(vs);
        glDeleteShader(fs);
        return p;
    }

    // A grid of cells over the whole picture, two triangles a cell, as near the counted triangles as
    // a grid of the picture's shape gets.
    void makeGrid() {
        const long triangles = std::max(2L, census_.triangles - census_.smoothingPasses);
        const double aspect = static_cast<double>(w_) / static_cast<double>(h_);
        const int rows = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(triangles) / 2.0 / aspect))));
        const int cols = std::max(1, static_cast<int>(std::lround(static_cast<double>(triangles) / 2.0 / rows)));
        std::vector<rw::Vertex> v;
        v.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 6u);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const float x0 = -1.f + 2.f * static_cast<float>(c) / static_cast<float>(cols);
                const float x1 = -1.f + 2.f * static_cast<float>(c + 1) / static_cast<float>(cols);
                const float y0 = -1.f + 2.f * static_cast<float>(r) / static_cast<float>(rows);
                const float y1 = -1.f + 2.f * static_cast<float>(r + 1) / static_cast<float>(rows);
                const glm::vec4 col(static_cast<float>(c % 5) / 5.f, static_cast<float>(r % 3) / 3.f, 0.5f, 1.f);
                for (glm::vec2 p : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y0),
                                    glm::vec2(x1, y1), glm::vec2(x0, y1)})
                    v.push_back({glm::vec3(p, 0.5f), glm::vec3(0.f, 0.f, 1.f), col, p});
            }
        }
        vertexCount_ = v.size();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(rw::Vertex)), v.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(rw::Vertex), reinterpret_cast<void*>(offsetof(rw::Vertex, position)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(rw::Vertex), reinterpret_cast<void*>(offsetof(rw::Vertex, colour)));
        glBindVertexArray(0);
    }

    bool smoothing() const { return census_.smoothingPasses > 0; }

    rw::gl::GlRenderer::FrameStats census_;
    int w_, h_;
    GLuint program_ = 0, copy_ = 0, vao_ = 0, vbo_ = 0, emptyVao_ = 0, fbo_ = 0, colour_ = 0, depth_ = 0;
    GLint tint_ = -1;
    std::size_t vertexCount_ = 0;
};

// Frames the floor's parts are timed over, as many as BM_BusyFramePhases times.
constexpr int kPartFrames = 600;

void BM_BusyRunFrameFloor(benchmark::State& state) {
    GameWindow w(state);
    rw::gl::GlRenderer* gl = intoBusyRun(w, state);
    if (!gl) return;
    // The census of the frames BM_BusyRunFrame times: the median of each count over two seconds.
    std::vector<double> calls, triangles;
    rw::gl::GlRenderer::FrameStats census;
    for (int i = 0; i < 120; ++i) {
        w.frame();
        calls.push_back(gl->lastFrame().drawCalls);
        triangles.push_back(static_cast<double>(gl->lastFrame().triangles));
        census.cameraPasses = std::max(census.cameraPasses, gl->lastFrame().cameraPasses);
        census.smoothingPasses = std::max(census.smoothingPasses, gl->lastFrame().smoothingPasses);
    }
    census.drawCalls = static_cast<int>(percentile(calls, 0.5));
    census.triangles = static_cast<long>(percentile(triangles, 0.5));
    BareFrame bare(census, 1280, 720);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bare.draw();
        w.window->present();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    // Its two parts, each waited on as BM_BusyFramePhases waits on the game's phases, after the
    // timed frames so that the waits do not slow them: the floors of the game's scene phases and
    // of its smoothing pass, which scripts/bench shows beside them.
    double scene = 0.0, smoothing = 0.0;
    for (int i = 0; i < kPartFrames; ++i) {
        const auto t0 = Clock::now();
        bare.drawScene();
        glFinish();
        const auto t1 = Clock::now();
        bare.drawSmoothing();
        glFinish();
        scene += std::chrono::duration<double, std::milli>(t1 - t0).count();
        smoothing += msSince(t1);
        w.window->present();
    }
    state.counters["scene_ms"] = scene / kPartFrames;
    state.counters["smoothing_ms"] = smoothing / kPartFrames;
    state.counters["draw_calls"] = census.drawCalls;
    state.counters["triangles"] = static_cast<double>(census.triangles);
    state.counters["smoothing_passes"] = census.smoothingPasses;
}
BENCHMARK(BM_BusyRunFrameFloor)->Iterations(1800)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
