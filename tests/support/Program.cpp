/*
 * Starts the game binary as a child process and returns its exit code with everything it printed,
 * and provides scratch directories that delete themselves. runProgram sends the child's two output
 * streams to files in such a directory, waits for the child to end and reads them back before the
 * directory goes. A missing binary path or a failed start is recorded as a test failure and gives
 * back the result as constructed.
 */
#include "Program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace rw::test {

namespace {
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}
} // namespace

ProgramResult runProgram(const std::vector<std::string>& args) {
    ProgramResult r;
    const char* bin = std::getenv("ROADWRATH_BIN");
    if (!bin || !*bin) {
        ADD_FAILURE() << "ROADWRATH_BIN is not set; run the tests through ctest";
        return r;
    }
    TempDir io;
    const std::string outPath = io.file("stdout"), errPath = io.file("stderr");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // With files in place of pipes, a child that prints a lot can't block on a full pipe while the
    // parent sits in waitpid.
    posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(bin));
    // The pointers borrow from args, which outlives the spawn call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, bin, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << bin;
        return r;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal gets the shell's form of code: signal 9 gives 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

TempDir::TempDir() {
    std::string tmpl = testing::TempDir() + "rwtest-XXXXXX";
    // mkdtemp fills in the X's inside the string itself. If it fails, path_ stays empty and the
    // destructor removes nothing.
    if (char* made = mkdtemp(tmpl.data())) path_ = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    // This overload reports file errors through ec, so a failed removal doesn't throw from a
    // destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& text) const {
    std::ofstream f(file(name), std::ios::binary);
    f << text;
}

} // namespace rw::test
