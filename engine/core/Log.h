#pragma once
/// Levelled log to stderr, to a log file in the data folder, and to any capture sink a test installs.
/// Thread-safe; the texts the game's rules fix are written exactly as given.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Lowest level written to stderr and the file (capture sinks see everything).
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();
    /// Opens the log file afresh, a non-empty one already there moving to "<path>.1" (the previous run's log);
    /// an empty path closes it. Each line in the file starts with a UTC time stamp ("2026-12-25T09:48:37.123Z
    /// [info] text"); stderr and sinks get the bare line. Warnings and errors are flushed at once, other
    /// lines every flushEveryLines lines, on Flush() (the game's frame loop calls it after every frame) and
    /// when the file is closed (also at exit).
    static bool OpenFile(const std::string& path);
    /// A file that would grow past this many bytes is renamed to "<path>.1" (replacing the older one) and
    /// started afresh. 0: no limit.
    static void SetFileLimit(size_t bytes);
    static constexpr size_t defaultFileLimit = 4 * 1024 * 1024;
    static constexpr int flushEveryLines = 64;
    /// Writes buffered lines of the log file to disk now.
    static void Flush();
    static void SetStderr(bool enabled);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

/// Collects every log entry while alive; tests assert on exact texts with it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text) const;             ///< an entry equal to text
    bool ContainsSubstring(std::string_view text) const;    ///< an entry containing text
    int Count(std::string_view text) const;                  ///< entries equal to text
    int CountAtLevel(LogLevel level) const;
    void Clear();

private:
    int sinkId;
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace Engine
