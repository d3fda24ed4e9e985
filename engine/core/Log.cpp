#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace Engine {

namespace {

/// "2026-12-25T09:48:37.123Z": UTC, so that lines from two machines or a clock change still sort.
constexpr size_t kStampLength = 24;
void Stamp(char (&out)[kStampLength + 1]) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const size_t n = std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(out + n, sizeof out - n, ".%03dZ", static_cast<int>(ms));
}

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string filePath;
    size_t fileLimit = Log::defaultFileLimit;
    size_t fileBytes = 0;      // written to the current file (buffered or not)
    int unflushedLines = 0;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
    ~LogState() {
        if (file) std::fclose(file);  // flushes what is still buffered at exit
    }

    void FlushFile() {
        if (!file || unflushedLines == 0) return;  // the frame loop asks every frame: most have nothing
        std::fflush(file);
        unflushedLines = 0;
    }

    /// The full file becomes "<path>.1" (replacing the older one) and a fresh one starts, so the log never
    /// takes more than about twice its limit on disk.
    void Rotate() {
        std::fclose(file);
        std::error_code ec;
        std::filesystem::rename(filePath, filePath + ".1", ec);
        file = std::fopen(filePath.c_str(), "w");
        fileBytes = 0;
        unflushedLines = 0;
    }

    void WriteFile(LogLevel lineLevel, std::string_view text) {
        const size_t lineBytes =
            kStampLength + 1 + std::char_traits<char>::length(LogLevelName(lineLevel)) + text.size() + 4;
        if (fileLimit > 0 && fileBytes > 0 && fileBytes + lineBytes > fileLimit) {
            Rotate();
            if (!file) return;
        }
        char stamp[kStampLength + 1];
        Stamp(stamp);
        std::fprintf(file, "%s [%s] %.*s\n", stamp, LogLevelName(lineLevel), int(text.size()), text.data());
        fileBytes += lineBytes;
        ++unflushedLines;
        // Warnings and errors reach the disk at once (they matter most when the game dies next); the rest in
        // batches, as a flush per line of every UI event cost a write call each.
        if (lineLevel >= LogLevel::Warning || unflushedLines >= Log::flushEveryLines) FlushFile();
    }
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        default: return "off";
    }
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level >= s.level) {
            if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
            if (s.file) s.WriteFile(level, text);
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so that one may log (or be removed) without deadlocking.
    LogEntry entry{level, std::string(text)};
    for (auto& sink : sinks) sink(entry);
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::GetLevel() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath = path;
    s.fileBytes = 0;
    s.unflushedLines = 0;
    if (path.empty()) return true;
    // The previous run's log is what a player sends after a crash: it moves aside instead of being truncated
    // (an empty one does not push out the one before it).
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > 0 && !ec) std::filesystem::rename(path, path + ".1", ec);
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

void Log::SetFileLimit(size_t bytes) {
    std::lock_guard lock(State().mutex);
    State().fileLimit = bytes;
}

void Log::Flush() {
    std::lock_guard lock(State().mutex);
    State().FlushFile();
}

void Log::SetStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogCapture::LogCapture() : state(std::make_shared<State>()) {
    auto s = state;
    sinkId = Log::AddSink([s](const LogEntry& e) {
        std::lock_guard lock(s->mutex);
        s->entries.push_back(e);
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(state->mutex);
    return state->entries;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsSubstring(std::string_view text) const {
    std::lock_guard lock(state->mutex);
    for (auto& e : state->entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(state->mutex);
    int n = 0;
    for (auto& e : state->entries)
        if (e.text == text) ++n;
    return n;
}

int LogCapture::CountAtLevel(LogLevel level) const {
    std::lock_guard lock(state->mutex);
    int n = 0;
    for (auto& e : state->entries)
        if (e.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(state->mutex);
    state->entries.clear();
}

}  // namespace Engine
