// roadwrath: the game's program. Options are described by --help.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScenarioScript.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        std::vector<std::string> args(argv + 1, argv + argc);
        app::Game game(app::parseCommandLine(args));
        return game.run();
    } catch (const app::UsageError& e) {
        std::fprintf(stderr, "roadwrath: %s\n", e.what());
        return 2;
    } catch (const app::ScriptError& e) {
        std::fprintf(stderr, "roadwrath: %s\n", e.what());
        return 2;
    }
}
