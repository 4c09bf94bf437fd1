#pragma once
// Wires the engine, the content and a runner together for one launch of the program.
#include "app/CommandLine.h"

#include <memory>
#include <string>

namespace app {

class WindowRunner;

class Game {
public:
    explicit Game(Options options);
    ~Game();

    // Returns the process exit code: 0 done, 1 cannot run here, 2 bad option or script.
    int run();

private:
    void startServices();
    void startScene();
    int runHeadless();
    int runScript();
    void printSummary() const;

    Options options_;
    std::unique_ptr<WindowRunner> window_; // none in headless runs
};

} // namespace app
