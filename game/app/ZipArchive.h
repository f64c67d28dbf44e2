// The zip file format over libzip: an archive writer and reader in memory, with optional traditional encryption.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace app {

/// A damaged archive, a wrong password, an entry beyond the inflate limit, or an archive that cannot be written.
class ZipError : public std::runtime_error {
public:
    explicit ZipError(const std::string& what) : std::runtime_error(what) {}
};

/// One entry of an archive; a name ending in "/" is a folder.
struct ZipEntry {
    std::string name;
    std::uint64_t size = 0; ///< uncompressed bytes, as the archive says
    eng::DateTime dateTime;
    [[nodiscard]] bool IsDirectory() const { return !name.empty() && name.back() == '/'; }
};

/// Builds the archive in memory and writes it to the stream on Finish. Entries are compressed with deflate
/// at the given level and encrypted with the password when it is not empty.
class ZipArchiveWriter {
public:
    ZipArchiveWriter(std::ostream& out, int level, std::string password);
    ~ZipArchiveWriter();
    ZipArchiveWriter(const ZipArchiveWriter&) = delete;
    ZipArchiveWriter& operator=(const ZipArchiveWriter&) = delete;

    /// Raises ZipError when the entry cannot be added.
    void Add(const ZipEntry& entry, std::span<const std::uint8_t> data);
    /// Closes the archive and writes it out; raises ZipError when the stream fails.
    void Finish();

private:
    struct Impl;
    std::ostream& m_out;
    int m_level;
    std::string m_password;
    std::unique_ptr<Impl> m_impl;
};

/// Reads a whole archive held in memory through its central directory.
class ZipArchiveReader {
public:
    static constexpr std::uint64_t NO_LIMIT = std::numeric_limits<std::uint64_t>::max();

    /// Raises ZipError when the bytes are no archive.
    ZipArchiveReader(std::vector<std::uint8_t> bytes, std::string password);
    ~ZipArchiveReader();
    ZipArchiveReader(const ZipArchiveReader&) = delete;
    ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

    [[nodiscard]] const std::vector<ZipEntry>& Entries() const { return m_entries; }
    /// The entry's bytes; raises ZipError for damaged data, a wrong password, or more than limit bytes
    /// inflated (whatever size the archive claims).
    [[nodiscard]] std::vector<std::uint8_t> Read(std::size_t index, std::uint64_t limit = NO_LIMIT) const;

private:
    struct Impl;
    std::string m_password;
    std::vector<std::uint8_t> m_bytes; ///< the archive, read in place
    std::unique_ptr<Impl> m_impl;
    std::vector<ZipEntry> m_entries;
};

} // namespace app
