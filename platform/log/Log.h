#pragma once
// The development log: plain lines for developers, never shown to the player.
// Every line is kept in memory (the state snapshot lists them) and may be echoed to stderr.
#include <string>
#include <vector>

namespace rw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    long frame = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void info(const std::string& text);
    static void warning(const std::string& text);
    static void error(const std::string& text);
    static void write(LogLevel level, const std::string& text);

    static const std::vector<LogLine>& lines();
    static void clear();

    // Which lines are copied to stderr as they are written; headless runs echo only warnings and errors.
    static void setEcho(LogLevel minimum, bool enabled);

    // The frame number stamped on new lines; the main loop keeps it current.
    static void setFrame(long frame);

    static const char* levelName(LogLevel level);
};

} // namespace rw
