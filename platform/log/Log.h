#pragma once
// The development log: plain lines for developers, never shown to the player.
// The most recent lines are kept in memory (the state snapshot lists them) and may be echoed to
// stderr; older ones are counted, not kept, so a long session does not grow without end.
#include <cstddef>
#include <deque>
#include <string>

namespace rw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    long frame = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    // How many of the most recent lines are kept.
    static constexpr std::size_t kKeptLines = 2000;

    static void info(const std::string& text);
    static void warning(const std::string& text);
    static void error(const std::string& text);
    static void write(LogLevel level, const std::string& text);

    // The kept lines, oldest first.
    static const std::deque<LogLine>& lines();
    // Lines written since the last clear that are no longer kept.
    static long dropped();
    static void clear();

    // Which lines are copied to stderr as they are written; headless runs echo only warnings and errors.
    static void setEcho(LogLevel minimum, bool enabled);

    // The frame number stamped on new lines; the main loop keeps it current.
    static void setFrame(long frame);

    static const char* levelName(LogLevel level);
};

} // namespace rw
