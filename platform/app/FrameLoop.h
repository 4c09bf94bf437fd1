#pragma once
// One frame of the game, in the fixed order every behaviour relies on.
namespace rw {

class FrameLoop {
public:
    // Advances the game by one frame of the given unscaled length in seconds.
    static void step(double frameSeconds);
    // Most fixed steps one frame may run; a long stall is not caught up all at once.
    static constexpr int kMaxFixedStepsPerFrame = 17;
};

// A fresh launch for tests: the world, every class-wide field, the scene list, time and the log.
void resetEngine();

} // namespace rw
