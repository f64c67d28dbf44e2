// Host services: the browser, the clipboard, quitting, the device's model and id, wiping prefs.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Main thread only (the launcher and hooks are called on the caller's thread).
class SystemServices {
public:
    /// Starts a program from its argv (argv[0] looked up on PATH); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    /// Opens an http, https or mailto address in the system's handler (`xdg-open`), passing
    /// it as one argument, never through a shell. Other schemes, an empty address and control
    /// characters are refused with a log line. True when the handler started.
    static bool OpenUrl(std::string_view url);
    [[nodiscard]] static bool IsOpenableUrl(std::string_view url);
    /// Replaces how programs start (tests record the argv); nullptr restores posix_spawnp.
    static void SetLauncher(Launcher launcher);

    /// The system clipboard when SDL video runs, else a clipboard inside the process.
    static void SetClipboard(std::string_view text);
    [[nodiscard]] static std::string GetClipboard();

    /// Asks the frame loop to stop (`Engine::Quit`), or calls the hook installed in its place.
    static void Quit();
    static void SetQuitHook(std::function<void()> hook);

    /// For example "Linux x86_64 desktop".
    [[nodiscard]] static std::string DeviceModel();
    /// A random id made on first use and kept in "device_id" in the data folder (written
    /// atomically), so it stays the same across runs; a file that holds no id is replaced.
    /// When the file cannot be written the id still holds for the run (logged).
    [[nodiscard]] static std::string DeviceId();
    /// The same, kept in the given folder.
    [[nodiscard]] static std::string DeviceId(const std::filesystem::path& dataFolder);
    [[nodiscard]] static bool IsDeviceId(std::string_view text);

    /// Deletes every preference key (`PlayerPrefs::DeleteAll`), or calls the hook installed in
    /// its place.
    static void DeleteAllPrefs();
    static void SetDeleteAllPrefsHook(std::function<void()> hook);

    /// Default launcher, no hooks, empty clipboard, device id read afresh: for tests.
    static void Reset();
};

} // namespace eng
