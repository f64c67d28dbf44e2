/*
 * Swaps the TZ environment variable for the object's lifetime, calling tzset after each change so
 * the C library picks it up. Nested scopes must end in reverse order, as each restores the value
 * it found.
 */
#include "engine/core/ScopedTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {

namespace {

bool ZoneKnown(const std::string& zone) {
    std::string name = zone;
    if (!name.empty() && name.front() == ':') {
        name.erase(0, 1);
    }
    // "CST-8" passes here, while "Etc/GMT+8" has a slash and is looked up as a file.
    if (name.find_first_of("0123456789") != std::string::npos && name.find('/') == std::string::npos) {
        return true; // a POSIX rule needs no file
    }
    const char* dir = std::getenv("TZDIR");
    std::error_code ec;
    const std::filesystem::path base = dir && *dir ? dir : "/usr/share/zoneinfo";
    return !name.empty() && std::filesystem::is_regular_file(base / name, ec);
}

} // namespace

ScopedTimeZone::ScopedTimeZone(std::string_view zone) {
    if (const char* old = std::getenv("TZ")) {
        m_previous = old;
    }
    const std::string name(zone);
    m_found = ZoneKnown(name);
    if (!m_found) {
        Log::Warning("ScopedTimeZone: time zone \"" + name + "\" not found (is tzdata installed?); local time is UTC");
    }
    setenv("TZ", name.c_str(), 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    // An unset TZ differs from an empty one, hence the optional.
    if (m_previous) {
        setenv("TZ", m_previous->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

} // namespace eng
