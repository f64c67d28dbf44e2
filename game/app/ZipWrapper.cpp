// Zip and unzip over the archive format, with the callbacks' hooks and safe output paths.
#include "game/app/ZipWrapper.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "kit/save/LogExcerpt.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr int COMPRESSION_LEVEL = 6;
// WriteEntry hands the stream at most this many bytes per write call.
constexpr std::size_t CHUNK = 1024;

std::string Combine(const std::string& parent, const std::string& name) {
    // "data" and "a.txt" give "data/a.txt"; an empty parent gives just "a.txt", so top-level
    // entries get no leading slash. The separator is "/" on every platform, as zip names need.
    return parent.empty() ? name : parent + "/" + name;
}

// Both overloads accept a null callback, so each exit path can report its result without a check
// of its own. There are two because the callback classes share no base.
void Finished(ZipWrapper::ZipCallback* callback, bool result) {
    if (callback != nullptr) {
        callback->OnFinished(result);
    }
}

void Finished(ZipWrapper::UnzipCallback* callback, bool result) {
    if (callback != nullptr) {
        callback->OnFinished(result);
    }
}

/// Folder contents in name order, so archives come out the same on every machine.
std::vector<fs::directory_entry> Sorted(const fs::path& folder) {
    // The listing is complete before any child is handled, and ZipDirectory walks the same list
    // twice.
    std::vector<fs::directory_entry> entries{fs::directory_iterator(folder), fs::directory_iterator()};
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

/// Where an entry lands under the output folder; empty when its name is absolute or climbs above it.
fs::path Destination(const fs::path& output, const std::string& name) {
    std::string relative = name;
    // Backslashes count as separators, so "..\x" is judged as "../x" on platforms where a
    // backslash is an ordinary name character.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    // Normalizing first folds inner steps: "a/../b.txt" becomes "b.txt" and is accepted, while
    // "a/../../b.txt" becomes "../b.txt" and is refused below.
    const fs::path rel = fs::path(relative).lexically_normal();
    // Joining an absolute path with operator/ would discard the output folder. The root checks
    // also catch Windows forms that is_absolute misses, such as "C:x" and "/x".
    if (rel.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        return {};
    }
    for (const fs::path& part : rel) {
        if (part == "..") {
            return {};
        }
    }
    return output / rel;
}

/// Whether the target, or a folder between the output folder and it, already is a link: writing there would
/// follow it out of the folder.
bool ThroughLink(const fs::path& output, const fs::path& target) {
    // The walk starts below the output folder, which may itself be a link. For "out" and
    // "out/a/b.txt" it tests "out/a", then "out/a/b.txt".
    fs::path at = output;
    for (const fs::path& part : target.lexically_relative(output)) {
        at /= part;
        std::error_code error;
        // symlink_status looks at the link itself, not at what it points to. A part that does not
        // exist yet is no link, and the error code keeps it from throwing.
        if (fs::is_symlink(fs::symlink_status(at, error))) {
            return true;
        }
    }
    return false;
}

std::vector<std::uint8_t> ReadFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ZipError("cannot read " + file.string());
    }
    // Stream buffer iterators copy raw bytes; formatted reading would drop whitespace.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteEntry(const fs::path& target, const std::vector<std::uint8_t>& data) {
    // An archive need not list a folder before the files in it, so missing parents are made here.
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    // 2500 bytes go out as 1024, 1024 and 452. Empty data skips the loop and still leaves an empty
    // file; a failed open or write ends it, and the check after the flush raises.
    for (std::size_t at = 0; out && at < data.size(); at += CHUNK) {
        out.write(reinterpret_cast<const char*>(data.data() + at),
                  static_cast<std::streamsize>(std::min(CHUNK, data.size() - at)));
    }
    // Flushing before the check brings out errors on bytes still held in the buffer, which the
    // destructor would swallow.
    out.flush();
    if (!out) {
        throw fs::filesystem_error("cannot write the file", target, std::make_error_code(std::errc::io_error));
    }
}

} // namespace

bool ZipWrapper::Zip(const std::vector<fs::path>& fileOrDirectoryArray, const fs::path& outputPathName,
                     const std::string& password, ZipCallback* zipCallback) {
    if (fileOrDirectoryArray.empty() || outputPathName.empty()) {
        Finished(zipCallback, false);
        return false;
    }
    // Opening truncates, so an existing archive at this path loses its content even when a later
    // step fails.
    std::ofstream out(outputPathName, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw ZipError("cannot create " + outputPathName.string());
    }
    ZipArchiveWriter archive(out, COMPRESSION_LEVEL, password);
    for (const fs::path& path : fileOrDirectoryArray) {
        std::error_code error;
        // The error_code overloads make a missing or unreadable path answer false instead of
        // throwing, so it ends in the failure branch. The empty parent puts the entry at the top
        // of the archive.
        const bool ok = fs::is_directory(path, error)      ? ZipDirectory(path, "", archive, zipCallback)
                        : fs::is_regular_file(path, error) ? ZipFile(path, "", archive, zipCallback)
                                                           : false;
        if (!ok) {
            Finished(zipCallback, false);
            return false;
        }
    }
    try {
        // The writer sends the archive to the stream only here, after all entries are in, so out
        // must stay open until this returns.
        archive.Finish();
    } catch (const ZipError& error) {
        eng::Log::Error(std::string("[ZipUtility.Zip]: ") + error.what());
        Finished(zipCallback, false);
        return false;
    }
    Finished(zipCallback, true);
    return true;
}

bool ZipWrapper::ZipFile(const fs::path& file, const std::string& parentRelPath, ZipArchiveWriter& zipOutputStream,
                         ZipCallback* zipCallback) {
    try {
        ZipEntry entry;
        entry.name = Combine(parentRelPath, file.filename().string());
        // The entry carries the time of packing, not the file's modification time.
        entry.dateTime = eng::DateTime::Now();
        // The hook runs before the file is opened, so a refused file is never read, and its entry
        // still has size 0. Answering true lets the caller go on with the next file.
        if (zipCallback != nullptr && !zipCallback->OnPreZip(entry)) {
            return true;
        }
        const std::vector<std::uint8_t> data = ReadFileBytes(file);
        entry.size = data.size();
        zipOutputStream.Add(entry, data);
        if (zipCallback != nullptr) {
            zipCallback->OnPostZip(entry);
        }
        return true;
    } catch (const std::exception& error) {
        // Exceptions from reading, from Add and from the hooks all become false here, which makes
        // ZipDirectory and Zip stop.
        eng::Log::Error(std::string("[ZipUtility.ZipFile]: ") + error.what());
        return false;
    }
}

bool ZipWrapper::ZipDirectory(const fs::path& folder, const std::string& parentRelPath,
                              ZipArchiveWriter& zipOutputStream, ZipCallback* zipCallback) {
    try {
        // Children receive this path as their parent: folder "maps" under "data" becomes the entry
        // "data/maps/", and its file "a.txt" becomes "data/maps/a.txt".
        const std::string relative = Combine(parentRelPath, folder.filename().string());
        ZipEntry entry;
        // The trailing slash is what marks the entry as a folder for IsDirectory.
        entry.name = relative + "/";
        entry.dateTime = eng::DateTime::Now();
        if (zipCallback != nullptr && !zipCallback->OnPreZip(entry)) {
            return true;
        }
        // The folder gets an entry of its own without data, so an empty folder survives a round
        // trip.
        zipOutputStream.Add(entry, {});
        const std::vector<fs::directory_entry> children = Sorted(folder);
        for (const fs::directory_entry& child : children) {
            if (!child.is_regular_file()) {
                continue;
            }
            if (child.path().filename().string().ends_with(".meta")) {
                eng::Log::Warning(child.path().string() + " not to zip");
                continue;
            }
            if (!ZipFile(child.path(), relative, zipOutputStream, zipCallback)) {
                return false;
            }
        }
        // Sub-folders come after all files of this folder, and OnPostZip for the folder waits
        // until its whole subtree is packed.
        for (const fs::directory_entry& child : children) {
            if (child.is_directory() && !ZipDirectory(child.path(), relative, zipOutputStream, zipCallback)) {
                return false;
            }
        }
        if (zipCallback != nullptr) {
            zipCallback->OnPostZip(entry);
        }
        return true;
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("[ZipUtility.ZipDirectory]: ") + error.what());
        return false;
    }
}

bool ZipWrapper::UnzipFile(const fs::path& filePathName, const fs::path& outputPath, const std::string& password,
                           UnzipCallback* unzipCallback) {
    if (filePathName.empty() || outputPath.empty()) {
        Finished(unzipCallback, false);
        return false;
    }
    try {
        return Unzip(ReadFileBytes(filePathName), outputPath, password, unzipCallback);
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("[ZipUtility.UnzipFile]: ") + error.what());
        Finished(unzipCallback, false);
        return false;
    }
}

bool ZipWrapper::UnzipFile(std::span<const std::uint8_t> fileBytes, const fs::path& outputPath,
                           const std::string& password, UnzipCallback* unzipCallback) {
    if (fileBytes.empty() || outputPath.empty()) {
        Finished(unzipCallback, false);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    try {
        // The reader takes ownership of a vector, so the caller's span is copied. Only the copy is
        // guarded here, since Unzip reports its own failures.
        bytes.assign(fileBytes.begin(), fileBytes.end());
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("[ZipUtility.UnzipFile]: ") + error.what());
        Finished(unzipCallback, false);
        return false;
    }
    return Unzip(std::move(bytes), outputPath, password, unzipCallback);
}

bool ZipWrapper::UnzipFile(std::istream* inputStream, const fs::path& outputPath, const std::string& password,
                           UnzipCallback* unzipCallback) {
    if (inputStream == nullptr || outputPath.empty()) {
        Finished(unzipCallback, false);
        return false;
    }
    std::vector<std::uint8_t> bytes;
    try {
        // Reads from the stream's current position to its end; the archive needs all bytes in
        // memory because its directory is consulted before the entries.
        bytes.assign(std::istreambuf_iterator<char>(*inputStream), std::istreambuf_iterator<char>());
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("[ZipUtility.UnzipFile]: ") + error.what());
        Finished(unzipCallback, false);
        return false;
    }
    return Unzip(std::move(bytes), outputPath, password, unzipCallback);
}

// Shared by all unzips. UnzipEntries reads it again for each file entry, so a change applies from
// the next one on.
ZipWrapper::UnzipLimits ZipWrapper::s_limits;

void ZipWrapper::SetUnzipLimits(UnzipLimits limits) {
    s_limits = limits;
}

bool ZipWrapper::Unzip(std::vector<std::uint8_t> bytes, const fs::path& outputPath, const std::string& password,
                       UnzipCallback* unzipCallback) {
    try {
        // A failure part way leaves the entries already written in place; nothing is rolled back.
        UnzipEntries(std::move(bytes), outputPath, password, unzipCallback);
    } catch (const std::exception& error) {
        eng::Log::Error(std::string("[ZipUtility.UnzipFile]: ") + error.what());
        Finished(unzipCallback, false);
        return false;
    }
    Finished(unzipCallback, true);
    return true;
}

void ZipWrapper::UnzipEntries(std::vector<std::uint8_t> bytes, const fs::path& outputPath,
                              const std::string& password, UnzipCallback* unzipCallback) {
    // Opening the archive comes before creating the output folder, so bytes that are no archive
    // leave no folder behind.
    const ZipArchiveReader archive(std::move(bytes), password);
    fs::create_directories(outputPath);
    std::uint64_t inflated = 0;
    for (std::size_t i = 0; i < archive.Entries().size(); ++i) {
        const ZipEntry& entry = archive.Entries()[i];
        if (entry.name.empty() || (unzipCallback != nullptr && !unzipCallback->OnPreUnzip(entry))) {
            continue;
        }
        const fs::path target = Destination(outputPath, entry.name);
        if (target.empty()) {
            eng::Log::Warning("[ZipUtility.UnzipFile]: skipped an entry outside the output folder: " +
                              kit::LogExcerpt(entry.name));
            continue;
        }
        // Tested for each entry just before writing, so the answer reflects what the folder holds
        // at that moment.
        if (ThroughLink(outputPath, target)) {
            eng::Log::Warning("[ZipUtility.UnzipFile]: skipped an entry that would follow a link in the output "
                              "folder: " +
                              kit::LogExcerpt(entry.name));
            continue;
        }
        if (entry.IsDirectory()) {
            fs::create_directories(target);
            continue;
        }
        // The inner min keeps the unsigned subtraction from wrapping below zero. With the default
        // limits and 900 MiB already inflated, 124 MiB are left, so the next entry may inflate to
        // 124 MiB rather than 256.
        const std::uint64_t left = s_limits.total - std::min(inflated, s_limits.total);
        const std::vector<std::uint8_t> data = archive.Read(i, std::min(s_limits.perEntry, left));
        // Counts the bytes really produced, not the size the archive states.
        inflated += data.size();
        WriteEntry(target, data);
        if (unzipCallback != nullptr) {
            unzipCallback->OnPostUnzip(entry);
        }
    }
}

} // namespace app
