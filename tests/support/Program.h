#pragma once
// Runs the built roadwrath program as a child process, for tests of the program as a player or a
// script sees it.
#include <string>
#include <vector>

namespace rw::test {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// ROADWRATH_BIN, which CTest sets, names the program.
ProgramResult runProgram(const std::vector<std::string>& args);

// A fresh folder under the test temp dir, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

} // namespace rw::test
