#pragma once
// The program's options. A wrong option is a UsageError whose message is the one line printed.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    bool headless = false;
    double dt = 1.0 / 60.0;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::optional<std::string> scene; // a name or a build index
    std::string script;
    bool offline = false;
    std::string adsFile;
    bool dev = false;
    bool autopilot = false;
    std::optional<long> frames;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool help = false;
    bool version = false;
};

Options parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

} // namespace app
