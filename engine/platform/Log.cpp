/*
 * Formats a log line and hands it to stderr, an optional file and an optional sink. The
 * destinations and the minimum level sit in one shared state behind a mutex, which Write and the
 * setters take, so lines from different threads are not mixed within each other. The sink gets the
 * bare message and its level, without the timestamp.
 */
#include "engine/platform/Log.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

namespace hl {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minLevel = LogLevel::Info;
    bool isStderrEnabled = true;
    std::FILE* file = nullptr;
    Log::Sink sink;
};

// Built on the first call, so logging also works from the constructors of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

// "2024-05-01T12:34:56.789Z", UTC so lines from different machines compare.
std::string TimestampNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The part below a second: 1714566896789 ms since the epoch leaves 789, while seconds holds
    // 1714566896.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "DEBUG";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "?";
}

bool Log::ParseLevel(std::string_view text, LogLevel& level) {
    std::string lower(text);
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "debug")
        level = LogLevel::Debug;
    else if (lower == "info")
        level = LogLevel::Info;
    else if (lower == "warning")
        level = LogLevel::Warning;
    else if (lower == "error")
        level = LogLevel::Error;
    else
        return false;
    return true;
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    Sink sink;
    {
        std::lock_guard lock(state.mutex);
        if (level < state.minLevel) return;
        std::string line = TimestampNow();
        line += " [";
        line += LevelName(level);
        line += "] ";
        line += message;
        line += '\n';
        if (state.isStderrEnabled) std::fwrite(line.data(), 1, line.size(), stderr);
        if (state.file) {
            std::fwrite(line.data(), 1, line.size(), state.file);
            // Flushed per line so the last lines before a crash are on disk.
            std::fflush(state.file);
        }
        // Copied under the lock, so a SetSink on another thread cannot destroy the function while
        // it runs below.
        sink = state.sink;
    }
    // Outside the lock, so a sink may log without deadlocking.
    if (sink) sink(level, message);
}

LogLevel Log::MinLevel() {
    std::lock_guard lock(State().mutex);
    return State().minLevel;
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
}

bool Log::OpenFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) {
        // Taken first, since building the message or logging it may change errno.
        const std::string reason = std::strerror(errno);
        Error("cannot open log file " + path.string() + ": " + reason);
        return false;
    }
    // Locked only after the failure branch: Error goes through Write, which takes this same
    // non-recursive mutex. A failed open leaves the earlier file in use.
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = file;
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetStderrEnabled(bool isEnabled) {
    std::lock_guard lock(State().mutex);
    State().isStderrEnabled = isEnabled;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}

}  // namespace hl
