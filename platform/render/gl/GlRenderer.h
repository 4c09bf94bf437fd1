#pragma once
// The OpenGL back end: a forward renderer over OpenGL 3.3 core that uses only what OpenGL ES 3.0 has
// too (the shaders compile as either), so it ports to phones unchanged. It needs a current context
// when it is made and whenever it draws.
#include "platform/render/Renderer.h"

#include <memory>
#include <string>

namespace rw::gl {

class GlRenderer final : public Renderer {
public:
    // Null, with the reason, when the current context is missing or too old.
    static std::unique_ptr<GlRenderer> create(std::string& error);
    ~GlRenderer() override;

    const char* name() const override { return "gl"; }
    void draw(const SceneFrame& frame, int width, int height) override;
    bool capture(const SceneFrame& frame, int width, int height, Picture& out, std::string& error) override;

    // What the context says it is, for the log.
    const std::string& description() const;

    // The parts of a frame, in the order they are drawn.
    enum class Phase { Prepare, Solids, Ground, Sky, Blended, Particles, Smoothing, Interface, Count };
    static constexpr int kPhaseCount = static_cast<int>(Phase::Count);
    static const char* phaseName(Phase p);

    // What the last drawn frame asked of GL, for benchmarks that compare it with a bare program.
    struct FrameStats {
        int drawCalls = 0;
        long triangles = 0;
        int cameraPasses = 0;    // cameras drawn
        int smoothingPasses = 0; // full-screen anti-aliasing passes
        double phaseMs[kPhaseCount] = {}; // only while phases are timed
    };
    const FrameStats& lastFrame() const;
    // Waits for GL to finish after each phase and times it, to find where a frame's time goes. The
    // waits make the whole frame slower: a profiling aid, never on while playing.
    void timePhases(bool on);

    struct State;

private:
    GlRenderer();
    std::unique_ptr<State> s_;
};

// The version the current context reports, as a short text ("4.5 (Core Profile) Mesa 22.3.6").
std::string contextVersion();

} // namespace rw::gl
