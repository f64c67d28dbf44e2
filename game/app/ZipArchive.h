// The zip file format: an archive writer and reader over raw deflate, with optional traditional encryption.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

/// A damaged archive, a wrong password, or an archive that cannot be written.
class ZipError : public std::runtime_error {
public:
    explicit ZipError(const std::string& what) : std::runtime_error(what) {}
};

/// One entry of an archive; a name ending in "/" is a folder.
struct ZipEntry {
    std::string name;
    std::uint64_t size = 0; ///< uncompressed bytes
    eng::DateTime dateTime;
    [[nodiscard]] bool IsDirectory() const { return !name.empty() && name.back() == '/'; }
};

/// Writes entries one after another to a stream, then the central directory on Finish. Entries are
/// compressed with deflate at the given level and encrypted with the password when it is not empty.
class ZipArchiveWriter {
public:
    ZipArchiveWriter(std::ostream& out, int level, std::string password);

    /// Raises ZipError when the stream fails or an entry is too large for the format.
    void Add(const ZipEntry& entry, std::span<const std::uint8_t> data);
    void Finish();

private:
    struct Written {
        ZipEntry entry;
        std::uint32_t crc = 0;
        std::uint32_t compressedSize = 0;
        std::uint32_t offset = 0;
        std::uint16_t method = 0;
        std::uint16_t flags = 0;
        std::uint32_t dosTime = 0;
    };
    void Put(std::span<const std::uint8_t> bytes);

    std::ostream& m_out;
    int m_level;
    std::string m_password;
    std::uint64_t m_offset = 0;
    std::vector<Written> m_entries;
};

/// Reads a whole archive held in memory through its central directory.
class ZipArchiveReader {
public:
    /// Raises ZipError when the bytes are no archive.
    ZipArchiveReader(std::vector<std::uint8_t> bytes, std::string password);

    [[nodiscard]] const std::vector<ZipEntry>& Entries() const { return m_entries; }
    /// The entry's bytes; raises ZipError for damaged data or a wrong password.
    [[nodiscard]] std::vector<std::uint8_t> Read(std::size_t index) const;

private:
    struct Location {
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint16_t dosTime = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t localOffset = 0;
    };
    std::vector<std::uint8_t> m_bytes;
    std::string m_password;
    std::vector<ZipEntry> m_entries;
    std::vector<Location> m_locations;
};
