#pragma once
// The game's log: every line goes to stderr and, once OpenFile() was called, is appended to a
// file as well (the app opens "<data dir>/hivelark.log"). Lines below MinLevel() are dropped.
//
//   hl::Log::Info("menu scene loaded");
//   hl::Log::Warning("preferences file was damaged: " + path.string());
//
// Never pass a secret (passphrase, token) to the log; Settings masks secret values for you.
// Safe to call from any thread: the one worker-thread callback of the game may log too.
#include <filesystem>
#include <functional>
#include <string_view>

namespace hl {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    // An extra destination for every line that passes the level filter (tests, a debug console).
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    static LogLevel MinLevel();
    static void SetMinLevel(LogLevel level);
    // "debug", "info", "warning" or "error" (any case); false for other texts.
    static bool ParseLevel(std::string_view text, LogLevel& level);
    static std::string_view LevelName(LogLevel level);

    // Appends to path from now on (closing any earlier file). False, with an Error line on
    // stderr, when the file cannot be opened.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    static void SetStderrEnabled(bool isEnabled);
    static void SetSink(Sink sink);
};

}  // namespace hl
