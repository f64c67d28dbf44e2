// The preference store: typed key-value pairs kept in memory and saved to "prefs.json".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// Main thread only. The store loads "prefs.json" from the data folder on first use and writes
/// it atomically on Save (the frame loop also saves at pause and quit). Keys keep the order in
/// which they were first set. A key holds one kind: Get of another kind answers the default.
/// A file that cannot be read as a JSON object is set aside beside itself and the store starts
/// empty; single members of an unknown kind are dropped with a log line.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    [[nodiscard]] static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the store when it changed since the last load or save; false when the write
    /// failed (logged; the changes stay in memory for the next Save).
    static bool Save();

    /// Drops what is in memory, unsaved changes included, and reads the file again; for tests
    /// and after the data folder changed.
    static void Reload();

    /// The file in the current data folder.
    [[nodiscard]] static std::filesystem::path FilePath();
};

} // namespace eng
