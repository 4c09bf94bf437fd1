#include "app/ScenarioScript.h"

#include <fstream>
#include <map>
#include <sstream>

namespace app {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string w;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    w += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    w += line[i++];
                }
            }
            if (!closed) throw std::invalid_argument("a quoted word is not closed");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(w);
    }
    return words;
}

namespace {
struct Arity {
    std::size_t min, max;
    const char* usage;
};
const std::map<std::string, Arity>& grammar() {
    static const std::map<std::string, Arity> g = {
        {"wait", {1, 1, "wait SECONDS"}},
        {"frames", {1, 1, "frames N"}},
        {"press", {1, 1, "press NAME"}},
        {"down", {1, 1, "down NAME"}},
        {"up", {1, 1, "up NAME"}},
        {"key", {2, 2, "key down|up|tap KEY"}},
        {"pointer", {3, 3, "pointer down|up X Y"}},
        {"touch", {4, 4, "touch down|up ID X Y"}},
        {"tilt", {1, 3, "tilt X [Y Z]"}},
        {"set", {3, 3, "set KEY int|float|string VALUE"}},
        {"delete-all", {0, 0, "delete-all"}},
        {"load", {1, 1, "load NAME|INDEX"}},
        {"net", {1, 1, "net on|off"}},
        {"dump", {1, 1, "dump FILE"}},
        {"screenshot", {1, 1, "screenshot FILE"}},
        {"quit", {0, 0, "quit"}},
    };
    return g;
}
} // namespace

ScenarioScript ScenarioScript::parse(const std::string& text, const std::string& fileName) {
    ScenarioScript s;
    s.file_ = fileName;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        try {
            words = splitWords(line);
        } catch (const std::invalid_argument& e) {
            throw ScriptError(fileName, number, e.what());
        }
        if (words.empty()) continue;
        auto it = grammar().find(words[0]);
        if (it == grammar().end()) throw ScriptError(fileName, number, "unknown command '" + words[0] + "'");
        const std::size_t args = words.size() - 1;
        if (args < it->second.min || args > it->second.max)
            throw ScriptError(fileName, number, std::string("expected '") + it->second.usage + "'");
        s.commands_.push_back({number, std::move(words)});
    }
    return s;
}

ScenarioScript ScenarioScript::load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw ScriptError(path, 0, "cannot read the script file");
    std::ostringstream buf;
    buf << f.rdbuf();
    return parse(buf.str(), path);
}

} // namespace app
