#pragma once
// Carries out a scenario script, advancing the game frame by frame between commands.
#include "app/ScenarioScript.h"

#include <functional>

namespace app {

class ScriptRunner {
public:
    ScriptRunner(const ScenarioScript& script, double dt, long frameLimit);

    // Runs the whole script; throws ScriptError on a command that cannot be carried out.
    // Returns when the script ends, quits, the application quits or the frame limit is reached.
    void run();
    long framesRun() const { return frames_; }
    // Runs after every frame the script advances (the window presents it); false stops the script.
    void setAfterFrame(std::function<bool()> hook) { afterFrame_ = std::move(hook); }

private:
    void execute(const ScriptCommand& c);
    // One per command.
    void wait(const ScriptCommand& c);
    void frames(const ScriptCommand& c);
    void press(const ScriptCommand& c);
    void widgetPointer(const ScriptCommand& c);
    void key(const ScriptCommand& c);
    void pointer(const ScriptCommand& c);
    void touch(const ScriptCommand& c);
    void tilt(const ScriptCommand& c);
    void set(const ScriptCommand& c);
    void deleteAll(const ScriptCommand& c);
    void load(const ScriptCommand& c);
    void net(const ScriptCommand& c);
    void dump(const ScriptCommand& c);
    void screenshot(const ScriptCommand& c);
    void quit(const ScriptCommand& c);
    void ad(const ScriptCommand& c);
    bool advance(long frames); // false once the game should stop
    [[noreturn]] void fail(const ScriptCommand& c, const std::string& what) const;

    const ScenarioScript& script_;
    double dt_;
    long frameLimit_;
    long frames_ = 0;
    bool stopped_ = false;
    std::function<bool()> afterFrame_;
};

} // namespace app
