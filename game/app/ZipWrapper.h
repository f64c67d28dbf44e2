// Packing files and folders into zip archives and unpacking archives from a file, bytes or a stream.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "game/app/ZipArchive.h"

namespace app {

/// Synchronous, on the calling thread. Failures of single files, folders and entries are logged with a
/// "[ZipUtility.<operation>]: " prefix and answer false after OnFinished(false).
class ZipWrapper {
public:
    ZipWrapper() = delete;

    class ZipCallback {
    public:
        virtual ~ZipCallback() = default;
        /// False skips the entry (a folder with everything in it), with success.
        virtual bool OnPreZip(const ZipEntry& /*entry*/) { return true; }
        virtual void OnPostZip(const ZipEntry& /*entry*/) {}
        virtual void OnFinished(bool /*result*/) {}
    };

    class UnzipCallback {
    public:
        virtual ~UnzipCallback() = default;
        /// False skips the entry.
        virtual bool OnPreUnzip(const ZipEntry& /*entry*/) { return true; }
        virtual void OnPostUnzip(const ZipEntry& /*entry*/) {}
        virtual void OnFinished(bool /*result*/) {}
    };

    /// Packs each file or folder of the list at the top of a new archive (deflate level 6, encrypted with
    /// a non-empty password). A path that is neither stops the work. Raises ZipError when the output file
    /// cannot be created.
    static bool Zip(const std::vector<std::filesystem::path>& fileOrDirectoryArray,
                    const std::filesystem::path& outputPathName, const std::string& password = "",
                    ZipCallback* zipCallback = nullptr);

    /// What an unzip inflates at most, per entry and in all; an archive beyond either fails.
    struct UnzipLimits {
        std::uint64_t perEntry = std::uint64_t{256} * 1024 * 1024;
        std::uint64_t total = std::uint64_t{1024} * 1024 * 1024;
    };
    static void SetUnzipLimits(UnzipLimits limits);
    [[nodiscard]] static UnzipLimits GetUnzipLimits() { return s_limits; }

    /// Unpacks an archive file into outputPath; every error (a damaged archive, a wrong password, an entry
    /// beyond the limits) is logged and answers false. Entries that would land outside the folder or go
    /// through a link already in it are skipped with a warning.
    static bool UnzipFile(const std::filesystem::path& filePathName, const std::filesystem::path& outputPath,
                          const std::string& password = "", UnzipCallback* unzipCallback = nullptr);
    /// The same from bytes.
    static bool UnzipFile(std::span<const std::uint8_t> fileBytes, const std::filesystem::path& outputPath,
                          const std::string& password = "", UnzipCallback* unzipCallback = nullptr);
    /// The same from a readable stream.
    static bool UnzipFile(std::istream* inputStream, const std::filesystem::path& outputPath,
                          const std::string& password = "", UnzipCallback* unzipCallback = nullptr);

    /// One file as the entry parentRelPath + "/" + its name (its name alone at the top).
    static bool ZipFile(const std::filesystem::path& file, const std::string& parentRelPath,
                        ZipArchiveWriter& zipOutputStream, ZipCallback* zipCallback = nullptr);
    /// One folder, its files (".meta" files left out) and its sub-folders, under parentRelPath.
    static bool ZipDirectory(const std::filesystem::path& folder, const std::string& parentRelPath,
                             ZipArchiveWriter& zipOutputStream, ZipCallback* zipCallback = nullptr);

private:
    static bool Unzip(std::vector<std::uint8_t> bytes, const std::filesystem::path& outputPath,
                      const std::string& password, UnzipCallback* unzipCallback);
    /// Raises on the first failure.
    static void UnzipEntries(std::vector<std::uint8_t> bytes, const std::filesystem::path& outputPath,
                             const std::string& password, UnzipCallback* unzipCallback);

    static UnzipLimits s_limits;
};

} // namespace app
