/*
 * Passes each message through one process-wide state: the switch is checked first, then the line
 * goes to stderr and to the registered sinks, all under a single mutex. LogCapture is such a sink,
 * registered for its own lifetime, and keeps its lines under a second mutex so they can be read
 * while other threads log.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool console = true;
    int nextHandle = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State() {
    // Built on first use, so logging works even during another file's static initialisation.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.enabled && level != LogLevel::Error) {
        return;
    }
    if (s.console) {
        // A string_view need not end in a null, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    // Sinks run in handle order with the mutex held. It is not recursive, so a sink must not call
    // back into Log.
    for (auto& [handle, sink] : s.sinks) {
        sink(level, message);
    }
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}

bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Handles count up from 1 and are not handed out again after removal, so a stale handle does
    // not remove a newer sink.
    int handle = s.nextHandle++;
    s.sinks.emplace(handle, std::move(sink));
    return handle;
}

void Log::RemoveSink(int handle) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(handle);
}

LogCapture::LogCapture() {
    m_handle = Log::AddSink([this](LogLevel level, std::string_view message) {
        std::lock_guard lock(m_mutex);
        m_lines.emplace_back(level, std::string(message));
    });
}

// Waits for the log's mutex, so no write is still using this object when its members are
// destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(m_handle); }

std::vector<std::pair<LogLevel, std::string>> LogCapture::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const auto& line : m_lines) {
        // A line counts once, however often the text occurs in it.
        n += line.second.find(text) != std::string::npos ? 1 : 0;
    }
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const auto& line : m_lines) {
        n += (line.first == level && line.second.find(text) != std::string::npos) ? 1 : 0;
    }
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace eng
