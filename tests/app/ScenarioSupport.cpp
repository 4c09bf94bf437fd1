/*
 * Starts the roadwrath program as a child process on a script and reads back the JSON snapshots it
 * dumps. A Scenario owns one folder with the data, scripts, captured output and dumps; the data
 * stays between runs, so a later run sees what an earlier one stored. run() is start() followed by
 * finish(), and a test that must act on the live process calls the two itself. The free functions
 * search a parsed snapshot and give a fallback answer when nothing matches.
 */
#include "ScenarioSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace rw::test::scenario {

namespace fs = std::filesystem;

// The process id keeps tests running in parallel apart. Two scenarios of the same name in one
// process would share the folder, and the second would wipe it.
Scenario::Scenario(const std::string& name) {
    dir_ = fs::path(::testing::TempDir()) / ("roadwrath-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
Scenario::~Scenario() {
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir_, ec); // kept for a look when a check failed
}

std::string Scenario::dumpPath(const std::string& name) const { return (dir_ / (name + ".json")).string(); }

pid_t Scenario::start(const std::string& script, const std::vector<std::string>& extraArgs) {
    const char* bin = std::getenv("ROADWRATH_BIN");
    if (!bin || !*bin) {
        ADD_FAILURE() << "ROADWRATH_BIN is not set; run this test through CTest, or set it to the roadwrath program";
        return -1;
    }
    // Scripts are numbered, so those of earlier runs are kept. The temporary stream closes at the
    // end of its statement, which puts the whole script on disk before the child starts.
    const fs::path scriptPath = dir_ / ("script" + std::to_string(++runs_) + ".txt");
    std::ofstream(scriptPath) << script;

    std::vector<std::string> args{bin, "--headless", "--data-dir", (dir_ / "data").string(), "--script",
                                  scriptPath.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // These pointers lead into the strings of args, so args must not change until the spawn is
    // done.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = (dir_ / "stdout.txt").string();
    const std::string err = (dir_ / "stderr.txt").string();
    // Truncated at each start: errors() tells of the latest run only.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, bin, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << bin;
        return -1;
    }
    return pid;
}

// Blocks until the child ends. A signal gives 128 plus its number, so SIGKILL (9) gives 137. The
// pid check matters because waitpid(-1) would wait for any child at all.
int Scenario::finish(pid_t pid) {
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int Scenario::run(const std::string& script, const std::vector<std::string>& extraArgs) {
    return finish(start(script, extraArgs));
}

// The empty object lets the search functions below answer "not found" after the failure is
// recorded.
nlohmann::json Scenario::dump(const std::string& name) const {
    std::ifstream in(dumpPath(name));
    if (!in) {
        ADD_FAILURE() << "no snapshot " << name;
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(in);
}

std::string Scenario::errors() const {
    std::ifstream in(dir_ / "stderr.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pointer leads into the snapshot, so it must not outlive it.
const nlohmann::json* objectAt(const nlohmann::json& snapshot, const std::string& path) {
    if (!snapshot.contains("objects")) return nullptr;
    for (const auto& o : snapshot["objects"]) {
        if (o["path"] == path) return &o;
    }
    return nullptr;
}

const nlohmann::json* firstTagged(const nlohmann::json& snapshot, const std::string& tag) {
    if (!snapshot.contains("objects")) return nullptr;
    for (const auto& o : snapshot["objects"]) {
        if (o["tag"] == tag) return &o;
    }
    return nullptr;
}

// Inactive objects count too.
int countTagged(const nlohmann::json& snapshot, const std::string& tag) {
    int n = 0;
    if (!snapshot.contains("objects")) return 0;
    for (const auto& o : snapshot["objects"]) n += o["tag"] == tag ? 1 : 0;
    return n;
}

// An absent path gives false just as an inactive object does; objectAt tells them apart.
bool activeAt(const nlohmann::json& snapshot, const std::string& path) {
    const nlohmann::json* o = objectAt(snapshot, path);
    return o && (*o)["activeInHierarchy"].get<bool>();
}

// The fallback names the path, so a failed comparison shows what was looked for.
std::string textAt(const nlohmann::json& snapshot, const std::string& path) {
    const nlohmann::json* o = objectAt(snapshot, path);
    return o && o->contains("text") ? (*o)["text"].get<std::string>() : "<no text at " + path + ">";
}

// Gives the frame of the first matching entry, or -1, which is below any real frame and so fails a
// "later than" check.
long firstSound(const nlohmann::json& snapshot, const std::string& clip) {
    if (!snapshot.contains("sounds")) return -1;
    for (const auto& s : snapshot["sounds"]) {
        if (s["clip"] == clip) return s["frame"].get<long>();
    }
    return -1;
}

} // namespace rw::test::scenario
