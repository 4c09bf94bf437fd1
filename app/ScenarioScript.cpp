/*
 * Reads scenario scripts into a list of checked commands for ScriptRunner to play. load fetches
 * the file's text and passes it to parse, which takes each line through a byte check, splitWords
 * and the grammar table before keeping it. Only names, word counts and the whole of an ad command
 * are judged here; other values are checked when the command runs. The first problem throws a
 * ScriptError with the file and, where there is one, the line.
 */
#include "app/ScenarioScript.h"

#include "app/AdScriptCommand.h"
#include "app/Quote.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace app {

// Quotes and # count only where a word begins: a#b is one word, while in "a #b" the rest is a
// comment. A closing quote ends the word even with no blank after it, and "" gives an empty word.
// A carriage return counts as a blank, so lines ending in CRLF read the same.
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
// min and max count the words after the command, not the command itself.
struct Arity {
    std::size_t min, max;
    const char* usage;
};
// A new command needs a row here and a handler in ScriptRunner::execute, which passes over a name
// it does not know without an error.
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
        {"ad", {1, 4, kAdUsage}},
    };
    return g;
}
} // namespace

namespace {
// Where the first byte that does not belong to well-formed UTF-8 is, or npos: no overlong forms,
// no surrogates, nothing past U+10FFFF.
std::size_t invalidUtf8At(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const auto b = static_cast<unsigned char>(line[i]);
        std::size_t length = 0;
        // Narrowing the second byte is enough to refuse the bad forms: E0 80 80 is overlong, ED A0
        // 80 is a surrogate and F4 90 80 80 lies past U+10FFFF. C0 and C1 could only start
        // overlong forms, so they are not accepted as first bytes.
        unsigned lo = 0x80, hi = 0xBF; // the range of the second byte
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return i;
        }
        // A character cut off by the end of the line is reported at its first byte, and the loop
        // below never reads past the end.
        if (i + length > line.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(line[i + k]);
            if (c < (k == 1 ? lo : 0x80u) || c > (k == 1 ? hi : 0xBFu)) return i;
        }
        i += length;
    }
    return std::string::npos;
}

// What is wrong with the line's bytes before it is read as words, or empty.
std::string badBytes(const std::string& line) {
    // NUL is valid UTF-8, so it needs its own test. The number readers work on C strings and would
    // stop at it, taking what came before as the whole word.
    if (const auto nul = line.find('\0'); nul != std::string::npos)
        return "the line holds a NUL byte at column " + std::to_string(nul + 1);
    if (const auto bad = invalidUtf8At(line); bad != std::string::npos)
        return "the line is not UTF-8 text (byte " + std::to_string(bad + 1) + ")";
    return {};
}

// parse skips this mark with substr(3), so its length and that number belong together.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
} // namespace

ScenarioScript ScenarioScript::parse(const std::string& text, const std::string& fileName) {
    ScenarioScript s;
    s.file_ = fileName;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of line 1.
    std::istringstream in(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(3) : text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (const std::string bad = badBytes(line); !bad.empty()) throw ScriptError(fileName, number, bad);
        std::vector<std::string> words;
        try {
            words = splitWords(line);
        } catch (const std::invalid_argument& e) {
            throw ScriptError(fileName, number, e.what());
        }
        // Blank and comment lines are dropped after number has counted them, so messages match the
        // line an editor shows.
        if (words.empty()) continue;
        auto it = grammar().find(words[0]);
        if (it == grammar().end()) throw ScriptError(fileName, number, "unknown command " + quote(words[0]));
        const std::size_t args = words.size() - 1;
        if (args < it->second.min || args > it->second.max)
            throw ScriptError(fileName, number, std::string("expected '") + it->second.usage + "'");
        // The parsed result is thrown away; ScriptRunner::ad parses the same words again and
        // relies on this check having passed.
        if (words[0] == "ad") {
            if (auto error = parseAdCommand(words); std::holds_alternative<std::string>(error))
                throw ScriptError(fileName, number, std::get<std::string>(error));
        }
        s.commands_.push_back({number, std::move(words)});
    }
    return s;
}

ScenarioScript ScenarioScript::load(const std::string& path) {
    std::error_code ec;
    // Some systems let a folder be opened as a file, so it is caught first. The error code keeps a
    // missing path from throwing here, and the open below reports it.
    if (std::filesystem::is_directory(path, ec)) throw ScriptError(path, 0, "this is a folder, not a script file");
    // Opening a stream need not set errno, so it is cleared to keep an old error out of the
    // message.
    errno = 0;
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        const std::string why = errno ? std::string(": ") + std::strerror(errno) : std::string();
        throw ScriptError(path, 0, "cannot read the script file" + why);
    }
    std::ostringstream buf;
    // For an empty file this marks buf as failed, not f, so the file gets past the read check and
    // earns its own message below.
    buf << f.rdbuf();
    if (f.bad()) throw ScriptError(path, 0, "cannot read the script file");
    const std::string text = buf.str();
    ScenarioScript s = parse(text, path);
    // A script that does nothing would end at once and look like one that passed.
    if (s.commands().empty())
        throw ScriptError(path, 0, text.empty() ? "the script file is empty" : "the script has no commands");
    return s;
}

} // namespace app
