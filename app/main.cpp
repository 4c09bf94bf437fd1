// roadwrath: the game's program. Options are described by --help.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScenarioScript.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {
// The message as the one line the program prints.
int fail(const char* what, int code) {
    std::string line(what);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "roadwrath: %s\n", line.c_str());
    return code;
}
} // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        app::Game game(app::parseCommandLine(args));
        return game.run();
    } catch (const app::UsageError& e) {
        return fail(e.what(), 2);
    } catch (const app::ScriptError& e) {
        return fail(e.what(), 2);
    } catch (const std::exception& e) {
        // Whatever else stops the game is one plain line too, never an abort with a core dump.
        return fail(e.what(), 1);
    } catch (...) {
        return fail("stopped by an unexpected failure", 1);
    }
}
