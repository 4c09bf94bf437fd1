/*
 * Keeps the most recent log lines in memory, each stamped with the current frame number, and
 * echoes the more severe ones to stderr. The level helpers all go through write(), which works on
 * one shared state.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace rw {

namespace {
struct LogState {
    std::deque<LogLine> lines;
    long dropped = 0;
    long frame = 0;
    bool echo = true;
    LogLevel echoMinimum = LogLevel::Warning;
};
// Built on first use, so logging works even from another file's static initialisers.
LogState& state() {
    static LogState s;
    return s;
}
} // namespace

void Log::info(const std::string& text) { write(LogLevel::Info, text); }
void Log::warning(const std::string& text) { write(LogLevel::Warning, text); }
void Log::error(const std::string& text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, const std::string& text) {
    auto& s = state();
    s.lines.push_back({s.frame, level, text});
    // Each write adds one line, so removing one oldest line restores the limit.
    if (s.lines.size() > kKeptLines) {
        s.lines.pop_front();
        ++s.dropped;
    }
    // Compares numeric values, so LogLevel must rise with severity.
    if (s.echo && static_cast<int>(level) >= static_cast<int>(s.echoMinimum)) {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    }
}

const std::deque<LogLine>& Log::lines() { return state().lines; }
long Log::dropped() { return state().dropped; }

// The frame number and echo settings survive.
void Log::clear() {
    state().lines.clear();
    state().dropped = 0;
}

void Log::setEcho(LogLevel minimum, bool enabled) {
    state().echo = enabled;
    state().echoMinimum = minimum;
}

void Log::setFrame(long frame) { state().frame = frame; }

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

} // namespace rw
