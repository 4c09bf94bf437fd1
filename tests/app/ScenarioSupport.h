#pragma once
// Runs the real program on a scenario script, as CI and a player's bug report would, and reads the
// snapshots it dumps. CTest passes the program's path in ROADWRATH_BIN.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rw::test::scenario {

class Scenario {
public:
    // A fresh data folder and script folder per test.
    explicit Scenario(const std::string& name);
    ~Scenario();

    // Writes the script, runs `roadwrath --headless --data-dir D --script S` with the extra
    // arguments, and returns the exit code (-1 when the program could not be started).
    int run(const std::string& script, const std::vector<std::string>& extraArgs = {});
    // The same without waiting: the program's id, for a test that stops it from outside (-1 when it
    // could not be started); finish waits for it and gives the exit code (128 + signal when killed).
    pid_t start(const std::string& script, const std::vector<std::string>& extraArgs = {});
    static int finish(pid_t pid);
    // The snapshot a `dump NAME` of the last run wrote.
    nlohmann::json dump(const std::string& name) const;
    // Where `dump NAME` writes; scripts use it.
    std::string dumpPath(const std::string& name) const;
    // The data folder the program runs with.
    std::filesystem::path dataDir() const { return dir_ / "data"; }
    // What the program wrote to stderr in the last run.
    std::string errors() const;

private:
    std::filesystem::path dir_;
    int runs_ = 0;
};

// Lookups in a snapshot. Each returns null when nothing matches.
const nlohmann::json* objectAt(const nlohmann::json& snapshot, const std::string& path);
const nlohmann::json* firstTagged(const nlohmann::json& snapshot, const std::string& tag);
int countTagged(const nlohmann::json& snapshot, const std::string& tag);
bool activeAt(const nlohmann::json& snapshot, const std::string& path);
std::string textAt(const nlohmann::json& snapshot, const std::string& path);
// The frame of the first sound with this clip, or -1.
long firstSound(const nlohmann::json& snapshot, const std::string& clip);

} // namespace rw::test::scenario
