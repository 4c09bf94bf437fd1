#pragma once
// Scenario scripts: one command a line, driving the game as a player would.
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A script error; the message is printed as "roadwrath: FILE:LINE: what".
struct ScriptError : std::runtime_error {
    ScriptError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + what : file + ": " + what) {}
};

struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words; // words[0] is the command
};

class ScenarioScript {
public:
    // Reads and checks every line before anything runs, so a typo on line 40 fails at once. A
    // folder, an unreadable file and a script without a single command are errors too.
    static ScenarioScript load(const std::string& path);
    // Lines are UTF-8 text without NUL bytes; a byte-order mark may start the text.
    static ScenarioScript parse(const std::string& text, const std::string& fileName);

    const std::string& fileName() const { return file_; }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::string file_;
    std::vector<ScriptCommand> commands_;
};

// Splits a line into words; a double-quoted word may hold blanks, and \" and \\ inside it stand for
// themselves. Throws std::invalid_argument for an unclosed quote.
std::vector<std::string> splitWords(const std::string& line);

} // namespace app
