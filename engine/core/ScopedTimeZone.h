// Pins the process's local time zone for a scope (tests that need fixed local days).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// Sets TZ to the zone and calls tzset; the destructor puts the previous TZ back. Changes the whole process:
/// only for tests and tools, from one thread. A zone name without its tzdata file reads as UTC; Found()
/// tells and a warning is logged.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(std::string_view zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    /// Whether the zone is known: its tzdata file exists, or it is a POSIX rule such as "CST-8".
    [[nodiscard]] bool Found() const { return m_found; }

private:
    std::optional<std::string> m_previous;
    bool m_found = false;
};

} // namespace eng
