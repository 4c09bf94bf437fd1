#pragma once
// Frame time as behaviours see it. Scaled values follow the time scale; at scale 0 the game stands
// still while unscaled time goes on.
namespace rw {

class Time {
public:
    static float deltaTime();          // scaled; the fixed step inside fixed updates
    static float unscaledDeltaTime();
    static float time();               // scaled seconds since launch
    static float unscaledTime();
    static float fixedDeltaTime() { return kFixedStep; }
    static float timeScale();
    static void setTimeScale(float scale);
    static float timeSinceLevelLoad(); // scaled seconds since the active scene was loaded
    static long frameCount();

    static constexpr float kFixedStep = 0.02f;
};

// The clock the frame loop advances; Time reads it.
struct Clock {
    long frame = 0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double timeScale = 1.0;
    double levelLoadTime = 0.0;
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;

    static Clock& get();
    void reset() { *this = Clock{}; }
};

} // namespace rw
