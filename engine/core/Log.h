// The log: three levels, a global switch, and sinks that tests can capture.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class LogLevel : int { Info = 0, Warning = 1, Error = 2 };

/// Thread-safe; the level-snapshot writer logs from its own thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    /// The settings' log switch. Errors are always written.
    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool Enabled();

    /// Whether lines also go to stderr (on by default).
    static void SetConsole(bool enabled);

    /// Adds a sink that sees every line written; returns a handle for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
};

/// Records every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<std::pair<LogLevel, std::string>> Lines() const;
    /// Number of lines containing the text (at the given level, or any level).
    [[nodiscard]] int Count(std::string_view text) const;
    [[nodiscard]] int Count(LogLevel level, std::string_view text) const;
    [[nodiscard]] bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<LogLevel, std::string>> m_lines;
    int m_handle = 0;
};

} // namespace eng
