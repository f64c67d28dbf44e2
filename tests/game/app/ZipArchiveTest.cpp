// Reading archives: entries whose sizes disagree with their data.
#include "game/app/ZipArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

using app::ZipArchiveReader;
using app::ZipError;

namespace {

// Builds a one-entry zip archive in memory, byte by byte, and checks how the reader treats a wrong
// uncompressed size. StoredArchive writes the local header, the data, the central directory and
// the end record through the two little-endian helpers. Opening the archive lists the entry in
// every case; a size that disagrees with the data only shows in Read, which throws ZipError.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low half goes first, so 0x04034b50 is written as the bytes 50 4B 03 04.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFFu);
    Put16(out, v >> 16);
}

/// One stored entry whose directory claims declaredSize uncompressed bytes.
std::vector<std::uint8_t> StoredArchive(const std::string& name, const std::string& data, std::uint32_t declaredSize) {
    // The checksum covers the real data and is right in every case, so only the declared size can
    // make a read fail.
    const auto crc = static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
    const auto size = static_cast<std::uint32_t>(data.size());
    std::vector<std::uint8_t> out;
    Put32(out, 0x04034b50);
    for (std::uint32_t v : {20u, 0u, 0u, 0u, 0x21u}) {
        Put16(out, v); // version, flags, stored, time, date
    }
    Put32(out, crc);
    Put32(out, size);
    Put32(out, declaredSize);
    Put16(out, static_cast<std::uint32_t>(name.size()));
    Put16(out, 0);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), data.begin(), data.end());
    // The end record needs this offset. For "a.txt" holding "hello" it is 30 header bytes + 5 + 5
    // = 40.
    const auto directoryAt = static_cast<std::uint32_t>(out.size());
    Put32(out, 0x02014b50);
    for (std::uint32_t v : {20u, 20u, 0u, 0u, 0u, 0x21u}) {
        Put16(out, v); // made by, needed, flags, stored, time, date
    }
    Put32(out, crc);
    Put32(out, size);
    Put32(out, declaredSize);
    Put16(out, static_cast<std::uint32_t>(name.size()));
    for (int i = 0; i < 4; ++i) {
        Put16(out, 0); // extra, comment, disk, internal attributes
    }
    Put32(out, 0); // external attributes
    Put32(out, 0); // the local header's offset
    out.insert(out.end(), name.begin(), name.end());
    const auto directorySize = static_cast<std::uint32_t>(out.size()) - directoryAt;
    Put32(out, 0x06054b50);
    // This disk, the directory's disk, the entries on this disk and the entries in all.
    for (std::uint32_t v : {0u, 0u, 1u, 1u}) {
        Put16(out, v);
    }
    Put32(out, directorySize);
    Put32(out, directoryAt);
    Put16(out, 0);
    return out;
}

TEST(ZipArchiveReader, AStoredEntryIsReadOnlyWhenItsDataHasTheSizeItsDirectorySays) {
    struct Case {
        std::uint32_t declared;
        bool reads;
    };
    // The data is 5 bytes long, so 6 and 4 miss by one on either side. The low 16 bits of
    // 0x03000005 are also 5, so a comparison on a shortened size would wrongly accept it.
    for (const Case& c : {Case{5, true}, Case{6, false}, Case{4, false}, Case{0x03000005, false}}) {
        SCOPED_TRACE(c.declared);
        const ZipArchiveReader reader(StoredArchive("a.txt", "hello", c.declared), "");
        ASSERT_EQ(reader.Entries().size(), 1u);
        if (c.reads) {
            const std::vector<std::uint8_t> bytes = reader.Read(0);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
        } else {
            EXPECT_THROW((void)reader.Read(0), ZipError);
        }
    }
}

} // namespace
