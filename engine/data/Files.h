// Whole-file reads and crash-safe writes: a temporary file renamed over the target.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Thread-safe: the level-snapshot writer calls these from its own thread.
namespace eng::files {

using Path = std::filesystem::path;

/// Writes "<name>.tmp-<pid>-<n>" beside the target, flushes and fsyncs it, renames it over the
/// target and fsyncs the folder. A crash at any moment leaves the old or the new file whole.
/// On failure the temp file is removed, the reason logged, the old file untouched: false.
/// The folder must exist. Temp files left by killed processes are removed on the first write
/// of that target in this process.
[[nodiscard]] bool WriteAtomic(const Path& path, std::string_view bytes);

/// The whole file as bytes; nothing when it is missing (silently) or unreadable (logged).
[[nodiscard]] std::optional<std::string> ReadAll(const Path& path);

/// Whether a regular file (or a link to one) is at the path.
[[nodiscard]] bool Exists(const Path& path);

/// Removes the file; true when no file is there afterwards (also when there was none).
bool Remove(const Path& path);

/// Renames a corrupt file to "<name>.corrupt-<yyyyMMddHHmmss>" (local time) beside it, with
/// "-1", "-2", ... added when that name is taken; never replaces another file. Answers the new
/// path, or an empty path when the file is missing or the rename failed (logged).
Path SetAside(const Path& path);

/// Creates the folder and its parents; true when it exists afterwards.
bool CreateDirectories(const Path& dir);

/// Removes "<name>.tmp-<pid>-<n>" files beside the target whose writing process is gone;
/// answers how many were removed.
int RemoveStaleTemps(const Path& path);

} // namespace eng::files
