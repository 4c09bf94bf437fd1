// Any bytes given to the script parser either parse or fail with a ScriptError that names the file;
// nothing else may escape it. A parsed script, written back with every word quoted, parses to the
// same words: quoting and escapes lose nothing and invent nothing.
#include "app/ScenarioScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kFile = "fuzz.script";

void fail(const char* what) {
    std::fprintf(stderr, "fuzz_script: %s\n", what);
    std::abort();
}

std::string quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::ScenarioScript script;
    try {
        script = app::ScenarioScript::parse(text, kFile);
    } catch (const app::ScriptError& e) {
        if (std::string(e.what()).rfind(std::string(kFile) + ":", 0) != 0) fail("a script error does not name the file");
        return 0;
    }

    int previousLine = 0;
    std::string rewritten;
    for (const app::ScriptCommand& command : script.commands()) {
        if (command.line <= previousLine) fail("command lines are not in order");
        if (command.words.empty() || command.words[0].empty()) fail("a command has no name");
        previousLine = command.line;
        for (const std::string& word : command.words) rewritten += quoted(word) + " ";
        rewritten += "\n";
    }

    app::ScenarioScript again;
    try {
        again = app::ScenarioScript::parse(rewritten, kFile);
    } catch (const app::ScriptError&) {
        fail("a parsed script, written back quoted, no longer parses");
    }
    if (again.commands().size() != script.commands().size()) fail("the rewritten script has another number of commands");
    for (std::size_t i = 0; i < script.commands().size(); ++i) {
        if (again.commands()[i].words != script.commands()[i].words) fail("quoting a word changed it");
    }
    return 0;
}
